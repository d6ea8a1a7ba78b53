/*
 * Answers the geometry, page and copy questions shared by the diagram blocks. Footprint turns the
 * type code into a picture size, and the drawn, click and band rectangles and the page cells are
 * built from it and m_ptPos. The rectangles follow a move by themselves, but the page cells need a
 * new UpdatePageCells call. Two copy paths divide the fields: CopyBaseTo carries identity into a
 * clone, and HandOverTo carries selection and run state into a successor.
 */
#include "CItemBase.h"

#include "FbdTextRoom.h"

#include <algorithm>

#include "Digits.h"

#include <climits>

namespace qm {

namespace {

constexpr int kSplitPointType = 36;

bool IsTallType(int type) noexcept { return (type >= 52 && type <= 54) || type == 66; }

/// a + b held inside the int range: a damaged file may put a block at its edge.
int Add(int a, int b) noexcept {
  const long long sum = static_cast<long long>(a) + b;
  // The sum is formed in 64 bits and then clamped, so INT_MAX + 60 stays INT_MAX instead of
  // overflowing.
  return sum < INT_MIN ? INT_MIN : sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

Rect Offset(const Rect& r, Point by) noexcept {
  return {Add(r.left, by.x), Add(r.top, by.y), Add(r.right, by.x), Add(r.bottom, by.y)};
}

}  // namespace

CItemBase::~CItemBase() = default;

std::unique_ptr<CItemBase> CItemBase::Clone() const { return nullptr; }

Size CItemBase::Footprint() const noexcept {
  if (m_nType == kSplitPointType) return {48, 24};
  if (IsTallType(m_nType)) return {60, 120};
  return {60, 60};
}

int CItemBase::LabelX(std::size_t length) const noexcept {
  const int width = m_nType == kSplitPointType ? kSplitLabelWidth : kLabelWidth;
  // Half the spare width goes to the left: 3 characters over a 60-wide block give (60 - 24) / 2 =
  // 18, and 10 characters give -10, so a long label overhangs. The 4096 cap keeps the
  // multiplication inside int.
  return m_ptPos.x + (width - kLabelAdvance * static_cast<int>(std::min<std::size_t>(length, 4096))) / 2;
}

std::array<Rect, 3> FbdTextRoom::BoxesOf(const CItemBase& block) {
  // The longest label a page or a route makes room for, in characters.
  constexpr std::size_t kRoomChars = 32;
  const Point at = block.m_ptPos;
  const bool split = block.m_nType == kSplitPointType;
  const auto label = [&](std::size_t length, int above) {
    length = std::min(length, kRoomChars);
    const int x = block.LabelX(length);
    return Rect(x, at.y - above, x + CItemBase::kLabelAdvance * static_cast<int>(length), at.y);
  };
  // The value and parameter text hangs from the picture's lower-left corner.
  const Size text = Of(block);
  const int bottom = at.y + block.Footprint().height;
  // A symbol label only when the block has one; the name always (a split point shows none).
  return {block.m_strLabel2.empty() ? Rect{}
                                    : label(block.m_strLabel2.size(), split ? CItemBase::kSplitLabelAbove : CItemBase::kLabelAbove),
          split ? Rect{} : label(block.m_strName.size(), CItemBase::kNameAbove),
          Rect(at.x, bottom, at.x + text.width, bottom + text.height)};
}

Rect CItemBase::DrawnRect() const noexcept {
  const Size size = Footprint();
  Rect r = Offset({0, 0, size.width, size.height}, m_ptPos);
  for (const Rect& text : FbdTextRoom::BoxesOf(*this)) {
    // An absent label comes back as an empty Rect at the origin; joining it would stretch the
    // result to (0, 0).
    if (text == Rect{}) continue;
    r = {std::min(r.left, text.left), std::min(r.top, text.top), std::max(r.right, text.right),
         std::max(r.bottom, text.bottom)};
  }
  return r;
}

Rect CItemBase::ClickRect() const noexcept {
  if (m_nType == kSplitPointType) return Offset({0, 0, 48, 24}, m_ptPos);
  return Offset({6, 0, 54, Footprint().height}, m_ptPos);
}

Rect CItemBase::BandRect() const noexcept {
  if (IsTallType(m_nType)) return ClickRect();  // the tall blocks select by their click strip
  const Size size = Footprint();
  return Offset({0, 0, size.width, size.height}, m_ptPos);
}

bool CItemBase::HitTest(int x, int y) const noexcept { return ClickRect().contains({x, y}); }

bool CItemBase::HitRect(const Rect& rect) const noexcept {
  return !BandRect().intersected(rect).isEmpty();
}

int CItemBase::PageCellNumber(int column, int row, int pageRows) noexcept {
  return column * pageRows + row + 1;
}

void CItemBase::UpdatePageCells(int pageRows) noexcept {
  const int column = m_ptPos.x / g_nPageCellWidth;
  const int row = m_ptPos.y / g_nPageCellHeight;
  const Size size = Footprint();
  const bool below = m_ptPos.y + size.height > (row + 1) * g_nPageCellHeight;
  // Crossing needs a strict excess: a 60-wide block at x 1030 ends at 1090 and stays in column 0,
  // at 1031 it reaches into column 1.
  const bool right = m_ptPos.x + size.width > (column + 1) * g_nPageCellWidth;
  m_nPage = PageCellNumber(column, row, pageRows);
  m_nPageBelow = below ? PageCellNumber(column, row + 1, pageRows) : 0;
  m_nPageRight = right ? PageCellNumber(column + 1, row, pageRows) : 0;
  m_nPageBelowRight = below && right ? PageCellNumber(column + 1, row + 1, pageRows) : 0;
}

int CItemBase::ChannelNumber() const noexcept {
  if (m_strName.size() < 2) return 0;
  return LeadingNumber(std::string_view(m_strName).substr(m_strName.size() - 2), 16);
}

void CItemBase::HandOverTo(CItemBase& successor) const {
  successor.m_bSelected = m_bSelected;
  successor.m_nPrevState = m_nPrevState;
  successor.m_nState = m_nState;
  successor.m_bEvaluated = m_bEvaluated;
  successor.m_bHeld = m_bHeld;
  successor.m_bSimulate = m_bSimulate;
  successor.m_bMonitor = m_bMonitor;
  // The class's own working values go through a virtual call that does nothing when the successor
  // is of another class.
  HandOverWorkTo(successor);
}

void CItemBase::CopyBaseTo(CItemBase& to) const {
  // Selection, output states and page cells are left at the new block's defaults, so the page
  // cells must be computed afresh for the copy.
  to.m_fZoom = m_fZoom;
  to.m_nPinCount = m_nPinCount;
  to.m_nType = m_nType;
  to.m_ptPos = m_ptPos;
  to.m_strLabel2 = m_strLabel2;
  to.m_strName = m_strName;
  to.m_strLabel3 = m_strLabel3;
}

}  // namespace qm
