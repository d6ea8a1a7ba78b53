#ifndef QM_CORE_MODEL_LADUNDOSLOT_H
#define QM_CORE_MODEL_LADUNDOSLOT_H

#include <core/model/LadderLayout.h>

#include <array>
#include <cstdint>

namespace qm {

/// One snapshot of the undo ring of a ladder program: the editable program data
/// and the view's cursor marks (written only by the view).
struct LadUndoSlot {
  int rowsInUse = 0;
  std::array<std::uint8_t, kGridBytes> grid{};
  std::array<std::uint8_t, kGridBytes> linkArea{};
  std::array<std::uint8_t, kMaxDisplayRows> rowKind{};
  std::array<CommentRow, kMaxDisplayRows> commentText{};
  /// Bytes 0..299 of the T, C, G, R, H, L and P tables, in this order.
  std::array<std::array<std::uint8_t, kUndoTableBytes>, kUndoTables> tables{};
  CursorMarks cursorMarks{};
  HmiScreens hmiScreens{};
};

}  // namespace qm

#endif
