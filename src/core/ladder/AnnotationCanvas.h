#ifndef QM_CORE_LADDER_ANNOTATIONCANVAS_H
#define QM_CORE_LADDER_ANNOTATIONCANVAS_H

#include <core/platform/DrawContext.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CLADProgram;
struct LadderPaintInput;

/**
 * @brief The drawing surface of one function box: positions are offsets from
 *        X0 (plus the layout's shift) and from the top of the display row, as
 *        the box tables give them.
 */
class AnnotationCanvas final {
public:
  AnnotationCanvas(DrawContext& dc, int originX, int rowTop) noexcept
    : mDc(dc), mX(originX), mY(rowTop) {}

  /// A black text.
  void Text(int x, int y, std::string_view text);
  /// A magenta text; the colour goes back to black.
  void Magenta(int x, int y, std::string_view text);
  /// A line with the 1-pixel pen (box sides).
  void Thin(int x1, int y1, int x2, int y2);
  /// A line with the 2-pixel pen (brackets, serifs, stubs, ticks).
  void Thick(int x1, int y1, int x2, int y2);
  /// A tick joining an input text to the opening bracket.
  void Tick(int x1, int x2, int y) { Thick(x1, y, x2, y); }
  /// The box continued to the right, with its own brackets and name.
  void ExtensionBox(std::string_view name);

private:
  DrawContext& mDc;
  int mX;
  int mY;
};

/**
 * @brief Byte k of element n's entry in a parameter table (E[k]): the entry
 *        starts at table byte n x entry size; byte 0 is unused, byte 1 is
 *        0x80 + n + 1. Bytes beyond the table read as 0.
 */
class EntryBytes final {
public:
  EntryBytes(std::span<const std::uint8_t> table, std::size_t entrySize, int n) noexcept
    : mTable(table), mBase(entrySize * static_cast<std::size_t>(n < 0 ? 0 : n)) {}
  template <class Table>
  static EntryBytes Of(const Table& table, int n) noexcept {
    return EntryBytes(table.bytes, Table::kRecordBytes, n);
  }

  std::uint8_t operator[](int k) const noexcept {
    const std::size_t at = mBase + static_cast<std::size_t>(k < 0 ? 0 : k);
    return k >= 0 && at < mTable.size() ? mTable[at] : 0;
  }
  int Mode() const noexcept { return (*this)[2] >> 4; }
  /// Bytes k1, k2, k3 gathered into one encoded value.
  std::array<std::uint8_t, 3> Param(int k1, int k2, int k3) const noexcept {
    return {(*this)[k1], (*this)[k2], (*this)[k3]};
  }
  /// Bytes k..k + 2.
  std::array<std::uint8_t, 3> Param(int k) const noexcept { return Param(k, k + 1, k + 2); }

private:
  std::span<const std::uint8_t> mTable;
  std::size_t mBase;
};

/// Int i of element n's live record (LV[i]); 0 outside the records.
template <class Records>
int LiveValue(const Records& records, int n, int i) noexcept {
  if (n < 0 || static_cast<std::size_t>(n) >= records.size()) return 0;
  const auto& record = records[static_cast<std::size_t>(n)];
  return i >= 0 && static_cast<std::size_t>(i) < record.size() ? record[static_cast<std::size_t>(i)] : 0;
}

/// What every per-kind text painter reads.
struct AnnotationContext {
  AnnotationCanvas& canvas;
  const LadderPaintInput& input;
  const CLADProgram& program;
  bool fiveContact;
  bool live;  ///< monitored or simulated
  int n;      ///< element number - 1
};

// Texts shared by the box painters.
/// FormatParamText of three gathered bytes.
std::string Fpt(const std::array<std::uint8_t, 3>& bytes, int width, int encoding);
/// operand(l, v): "Low" (the letter L with the character o), else letter and two hex digits.
std::string OperandText(std::uint8_t letter, std::uint8_t number);
/// operand-lower(l, v): "Low" for the letter L, else letter and two lower-case hex digits.
std::string OperandTextLower(std::uint8_t letter, std::uint8_t number);
/// "%.5d" with one blank in front of a five-character text.
std::string B5Dec(int value);
/// The text with one blank in front when it has exactly five characters.
std::string B5(std::string text);
/// Inserts text at an index when the index lies inside or at the end of it.
void InsertAt(std::string& text, std::size_t index, std::string_view insert);

}  // namespace qm

#endif
