/*
 * Puts an FBD program's blocks into top-to-bottom order and steps through it to find the next one
 * whose mark or symbol equals a text. The constructor fixes the order as block indices, and the
 * position in it carries over from search to search. Choosing a direction parks the position just
 * outside one end, so the next step lands on the first or last block.
 */
#include "FbdFindModel.h"

#include <core/fbd/FbdEditController.h>
#include <core/model/CFBDProgram.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace qm {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

FbdFindModel::FbdFindModel(const CFBDProgram* program) : m_pProgram(program) {
  if (program == nullptr) return;
  const int count = program->m_Blocks.GetCount();
  for (int i = 0; i < count; ++i) m_order.push_back(i);
  // The exchange order by y: blocks of equal height keep whatever place the
  // exchanges leave them, which users have learnt as "the order of Next".
  auto y = [program](int index) { return program->m_Blocks.At(index)->m_ptPos.y; };
  // The exchanges are not stable: with heights 5, 5, 3 for blocks 0, 1, 2 the result is 2, 1, 0,
  // so the two equal blocks change places. A library sort could order them differently.
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (y(m_order[static_cast<std::size_t>(j)]) < y(m_order[static_cast<std::size_t>(i)]))
        std::swap(m_order[static_cast<std::size_t>(i)], m_order[static_cast<std::size_t>(j)]);
    }
  }
}

void FbdFindModel::OnDirectionUp() noexcept {
  m_nDirection = kUp;
  m_nPosition = static_cast<int>(m_order.size());
}

void FbdFindModel::OnDirectionDown() noexcept {
  m_nDirection = kDown;
  m_nPosition = -1;
}

std::string FbdFindModel::NormaliseMark(std::string typed) {
  // The cast to unsigned char is needed because GB2312 bytes above 0x7F may be negative as char,
  // which toupper does not accept.
  for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (typed.size() > 1) {
    if (typed.compare(0, 2, "AI") == 0) ReplaceAll(typed, "AI", "Ai");
    ReplaceAll(typed, "HIGH", "High");
    ReplaceAll(typed, "LOW", "Low");
  }
  return typed;
}

bool FbdFindModel::Matches(int index, const std::string& mark, const std::string& symbol) const {
  const CItemBase* block = m_pProgram->m_Blocks.At(index);
  if (block == nullptr) return false;
  // An empty mark names no block; an empty symbol finds a block without one.
  if (m_nSearchKind == kMark) return !mark.empty() && block->m_strName == mark;
  return block->m_strLabel2 == symbol;
}

std::optional<int> FbdFindModel::FindNext(const std::string& mark, const std::string& symbol) {
  if (m_pProgram == nullptr) return std::nullopt;
  const std::string normalised = NormaliseMark(mark);
  const int count = static_cast<int>(m_order.size());
  const int step = m_nDirection == kDown ? 1 : -1;
  // The position moves only on a match, so a failed search can be repeated from the same place.
  for (int at = m_nPosition + step; at >= 0 && at < count; at += step) {
    const int index = m_order[static_cast<std::size_t>(at)];
    if (Matches(index, normalised, symbol)) {
      m_nPosition = at;
      return index;
    }
  }
  return std::nullopt;
}

Point FbdFindModel::CentredScroll(Point block, float zoom, Size client) noexcept {
  auto centred = [zoom](int at, int extent) {
    // For example, at 400, zoom 1.5 and extent 800 give 600 - 400 = 200. The clamp keeps the
    // conversion to int defined.
    const double v = static_cast<double>(at) * static_cast<double>(zoom) - static_cast<double>(extent / 2);
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2.0e9, 2.0e9));
  };
  return {centred(block.x, client.width), centred(block.y, client.height)};
}

void FbdFindModel::SelectAlone(FbdEditController& view, int index) {
  view.ClearSelection();
  view.SelectBlock(index);
}

}  // namespace qm
