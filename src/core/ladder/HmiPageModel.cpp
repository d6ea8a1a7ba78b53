/*
 * Handles the display mode of one HMI/Text page and the exchange with the page editor.
 * EditorRequest collects the modes of the pages from the working table, and TakeEditorModes writes
 * the editor's result into the working table and the backup alike.
 */
#include "HmiPageModel.h"

#include <core/hmi/RenderHmiPages.h>

#include <algorithm>

namespace qm {

namespace {
constexpr int kHmiModeByte = 2;
constexpr std::uint8_t kDisplayed = 0x10;
}  // namespace

int HmiPageModel::ModeSelection() const noexcept {
  const int mode = DisplayMode();
  // Modes 1 and 2 are list entries 0 and 1.
  return mode == 1 || mode == 2 ? mode - 1 : -1;
}

void HmiPageModel::ChooseMode(int entry) {
  if (entry < 0 || entry > 1) return;
  std::uint8_t& byte = EntryByte(m_nIndex, kHmiModeByte);
  byte = static_cast<std::uint8_t>(((entry + 1) << 4) | (byte & 0x0F));
}

int HmiPageModel::ModeTextId() const noexcept {
  switch (DisplayMode()) {
    case 1: return 61515;
    case 2: return 61518;
    default: return 0;
  }
}

int HmiPageModel::NumberGroupTextId() const noexcept { return m_strEdition == "DAV" ? 0 : 61647; }

HmiEditorRequest HmiPageModel::EditorRequest() const {
  HmiEditorRequest request;
  const auto size = static_cast<std::size_t>(m_info.recordBytes);
  for (std::size_t page = 0; page < request.display.size(); ++page) {
    const std::size_t at = size * page + kHmiModeByte;
    request.display[page] = at < m_Table.size() && m_Table[at] == kDisplayed;
  }
  // A negative index opens the editor on the first page.
  request.firstPage = std::max(m_nIndex, 0);
  return request;
}

void HmiPageModel::TakeEditorModes(std::span<const std::uint8_t> programTable) {
  const auto size = static_cast<std::size_t>(m_info.recordBytes);
  for (std::size_t page = 0; page < static_cast<std::size_t>(HmiEditorRequest::kPages); ++page) {
    const std::size_t at = size * page + kHmiModeByte;
    // Offsets grow with the page, so the first one past the end ends the copy. Each table below
    // has its own bound.
    if (at >= programTable.size()) break;
    if (at < m_Table.size()) m_Table[at] = programTable[at];
    if (at < m_Backup.size()) m_Backup[at] = programTable[at];
  }
}

std::array<int, HmiPage::kCells> HmiPageModel::PreviewGlyphs() const {
  HmiGlyphGrid grid;
  // The grid is rendered from m_program, and the shown page is then copied out of it.
  RenderHmiPages(m_program, grid);
  std::array<int, HmiPage::kCells> glyphs{};
  const auto page = grid.Page(m_nIndex);
  std::copy(page.begin(), page.end(), glyphs.begin());
  return glyphs;
}

}  // namespace qm
