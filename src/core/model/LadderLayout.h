#ifndef QM_CORE_MODEL_LADDERLAYOUT_H
#define QM_CORE_MODEL_LADDERLAYOUT_H

// Sizes of a ladder program's fixed arrays and the shapes of the rows they hold.
// Every table has its largest size whatever the model or layout.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

/// Bytes of the grid and of the link area.
inline constexpr std::size_t kGridBytes = 10000;
/// Display rows (program lines and comment rows) of the largest program.
inline constexpr int kMaxDisplayRows = 1500;
/// Bytes of one cell; a row is 4 (3-contact) or 6 (5-contact) cells.
inline constexpr int kCellBytes = 4;
inline constexpr int kMaxCellsPerRow = 6;
inline constexpr int kBytesPerLine3 = 16;
inline constexpr int kBytesPerLine5 = 24;

/// Comment rows: four lines of at most 51 characters, zero-terminated.
inline constexpr int kCommentLines = 4;
inline constexpr int kCommentLineBytes = 52;
using CommentLine = std::array<char, kCommentLineBytes>;
using CommentRow = std::array<CommentLine, kCommentLines>;

/// HMI/Text screens: slot n (1..31) is screen Hn, 64 cell bytes (4 lines of
/// 16) and 6 further bytes; slot 0 is no screen.
inline constexpr int kHmiSlots = 32;
inline constexpr int kHmiScreenBytes = 70;
inline constexpr int kHmiCellBytes = 64;
inline constexpr int kHmiLineBytes = 16;
using HmiScreen = std::array<std::uint8_t, kHmiScreenBytes>;
using HmiScreens = std::array<HmiScreen, kHmiSlots>;

/// The ladder view's cursor marks: per display row one int per grid column
/// (11 in the 5-contact grid, coil column last).
inline constexpr int kCursorColumns = 11;
using CursorMarks = std::array<std::array<int, kCursorColumns>, kMaxDisplayRows>;

/// Bytes of each of the tables T, C, G, R, H, L and P an undo snapshot keeps.
inline constexpr std::size_t kUndoTableBytes = 300;
inline constexpr int kUndoTables = 7;
/// Slots of the undo ring.
inline constexpr int kUndoSlots = 4;

/// Rows of the print link marks, per contact column.
inline constexpr int kPrintLinkRows = 2000;

/// Row kinds of m_rowKind.
inline constexpr std::uint8_t kRowProgram = 0;
inline constexpr std::uint8_t kRowComment = 1;

}  // namespace qm

#endif
