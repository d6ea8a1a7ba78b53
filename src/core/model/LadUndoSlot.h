#ifndef QM_CORE_MODEL_LADUNDOSLOT_H
#define QM_CORE_MODEL_LADUNDOSLOT_H

#include <core/model/HeapArray.h>
#include <core/model/PagedArray.h>
#include <core/model/LadderLayout.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qm {

/// Bytes of the parameter tables an edit of the ladder can change: every table
/// the element editors work on (T, C, G, F, R, H, L, NQ, P, AS, MD, MX, MV, CV,
/// AR, PI, SHIFT, DR, MU, LG), whole. The analog and AQ settings belong to the
/// device settings dialogs and stay out of the ring.
inline constexpr std::size_t kUndoParamBytes = 10620;

/// One snapshot of the undo ring of a ladder program: everything an edit of the
/// ladder can change, and the view's cursor marks (written only by the view).
struct LadUndoSlot {
  /// The contact layout the grid bytes are in (m_bFiveContact); -1 in a slot
  /// no snapshot reached, which restores into the program's layout.
  int fiveContact = -1;
  int rowsInUse = 0;
  int commentLineCount = 0;
  int keyInputSwitch = 0;
  std::array<std::uint8_t, kGridBytes> grid{};
  std::array<std::uint8_t, kGridBytes> linkArea{};
  std::array<std::uint8_t, kMaxDisplayRows> rowKind{};
  /// Made only once the program has comment rows: most programs have none.
  PagedArray<CommentRow, kMaxDisplayRows> commentText;
  /// The parameter tables, packed in the order above.
  std::array<std::uint8_t, kUndoParamBytes> tables{};
  /// Made when the view first passes its marks: a snapshot taken on reading
  /// has none, and the marks are two thirds of a slot.
  HeapArray<CursorMarks::value_type, kMaxDisplayRows> cursorMarks;
  HmiScreens hmiScreens{};
  /// The operand comments as the project file stores them (symbols typed in
  /// an element editor or a symbol table); empty in a slot no snapshot reached.
  std::vector<std::uint8_t> notes;
};

}  // namespace qm

#endif
