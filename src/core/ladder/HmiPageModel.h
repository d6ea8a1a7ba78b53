#ifndef QM_CORE_LADDER_HMIPAGEMODEL_H
#define QM_CORE_LADDER_HMIPAGEMODEL_H

#include "InstructionPageModel.h"

#include <core/hmi/HmiPage.h>

#include <array>
#include <cstdint>
#include <span>

namespace qm {

/// What the ladder HMI/Text editor opens with: per page H01..H1F whether it
/// is displayed, and the page shown first (0-based).
struct HmiEditorRequest {
  static constexpr int kPages = 31;
  std::array<bool, kPages> display{};
  int firstPage = 0;
};

/**
 * @brief The HMI/Text coil page (H): the display mode in the high nibble of
 *        byte 2 (1 display, 2 no display; the low nibble kept) and the request
 *        that opens the HMI/Text editor on the shown page.
 *
 * The editor writes the display modes of all pages into the program on its
 * own OK; TakeEditorModes then brings them into both copies of the table, so
 * that the coil editor's OK does not put the old modes back.
 */
class HmiPageModel final : public InstructionPageModel {
public:
  using InstructionPageModel::InstructionPageModel;

  int DisplayMode() const noexcept { return RecordByte(2) >> 4; }
  /// The mode list's entry; -1 for a mode it lacks.
  int ModeSelection() const noexcept;
  void ChooseMode(int entry);
  /// "Display", "No display"; 0 for another mode.
  int ModeTextId() const noexcept;
  int NumberGroupTextId() const noexcept override;

  /// A page is displayed when its byte 2 is exactly 0x10 in the working copy.
  HmiEditorRequest EditorRequest() const;
  /// Byte 2 of every page from the program's H table after the editor's OK.
  void TakeEditorModes(std::span<const std::uint8_t> programTable);
  /// The shown page as the relay's LCD shows it offline (a glyph code per
  /// cell, values as their placeholders), for the page's preview.
  std::array<int, HmiPage::kCells> PreviewGlyphs() const;
};

}  // namespace qm

#endif
