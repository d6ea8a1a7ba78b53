#include "FbdViewGeometry.h"

#include <core/model/CFBDProgram.h>

#include <algorithm>
#include <climits>

namespace qm {
namespace {

/// Towards zero, held inside the int range (a damaged file's positions and page counts).
int Trunc(double v) noexcept {
  if (!(v > -2147483648.0)) return v != v ? 0 : INT_MIN;
  if (!(v < 2147483647.0)) return INT_MAX;
  return static_cast<int>(v);
}

/// A diagram has 1 to 8 page rows and columns (a paste may make the eighth).
int PageCount(int n) noexcept { return std::clamp(n, 1, FbdViewGeometry::kMaxPages); }

int CentringOffset(int client, int diagram) noexcept { return client > diagram ? (client - diagram) / 2 : 0; }

}  // namespace

FbdViewGeometry::FbdViewGeometry(float zoom, int columns, int rows, Size client, Point scroll) noexcept
    : mZoom(zoom), mColumns(PageCount(columns)), mRows(PageCount(rows)), mClient(client), mScroll(scroll) {
  const Size whole = ScrollSize();
  mOffset = {CentringOffset(client.width, whole.width), CentringOffset(client.height, whole.height)};
}

FbdViewGeometry FbdViewGeometry::ForProgram(const CFBDProgram& program, Size client, Point scroll) noexcept {
  return {program.m_fViewZoom, program.m_nPageColumns, program.m_nPageRows, client, scroll};
}

Size FbdViewGeometry::ScrollSizeOf(float zoom, int columns, int rows) noexcept {
  // Width: page width x zoom x columns; height: zoom x page height x rows.
  return {Trunc(static_cast<double>(g_nPageCellWidth) * static_cast<double>(zoom) * PageCount(columns)),
          Trunc(static_cast<double>(zoom) * g_nPageCellHeight * PageCount(rows))};
}

Size FbdViewGeometry::ScrollSize() const noexcept { return ScrollSizeOf(mZoom, mColumns, mRows); }

Size FbdViewGeometry::PageSize() const noexcept {
  return {Trunc(static_cast<double>(g_nPageCellWidth) * mZoom), Trunc(static_cast<double>(g_nPageCellHeight) * mZoom)};
}

bool FbdViewGeometry::IsSmallWindow() const noexcept {
  return mClient.width < g_nPageCellWidth * static_cast<double>(mZoom) &&
         mClient.height < g_nPageCellHeight * static_cast<double>(mZoom);
}

Point FbdViewGeometry::ToClient(Point page) const noexcept {
  // In single precision, as the block, wire and note painters convert.
  const auto f = [](int v) { return static_cast<float>(v); };
  return {Trunc(mZoom * f(page.x) - f(mScroll.x) + f(mOffset.x)), Trunc(mZoom * f(page.y) - f(mScroll.y) + f(mOffset.y))};
}

Rect FbdViewGeometry::ToClient(const Rect& page) const noexcept {
  const Point a = ToClient(Point{page.left, page.top});
  const Point b = ToClient(Point{page.right, page.bottom});
  return {a.x, a.y, b.x, b.y};
}

Point FbdViewGeometry::ToPage(Point client) const noexcept {
  const double z = mZoom > 0.0f ? mZoom : 1.0f;
  return {Trunc((client.x + mScroll.x - mOffset.x) / z), Trunc((client.y + mScroll.y - mOffset.y) / z)};
}

int FbdViewGeometry::Add(int a, int b) noexcept {
  return static_cast<int>(std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN),
                                     static_cast<long long>(INT_MAX)));
}

}  // namespace qm
