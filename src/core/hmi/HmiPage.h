#ifndef QM_CORE_HMI_HMIPAGE_H
#define QM_CORE_HMI_HMIPAGE_H

#include <array>
#include <cstdint>
#include <string>

namespace qm {

/// The byte codes of an HMI/Text page that are not characters.
namespace HmiCode {
inline constexpr std::uint8_t kParameterLine = 240;  ///< column 0: the line shows a set value
inline constexpr std::uint8_t kCurrentLine = 241;    ///< column 0: the line shows a current value
inline constexpr std::uint8_t kValueField = 242;     ///< a value field inside a line
inline constexpr std::uint8_t kPhoneMark = 243;      ///< cell 0: a phone-number page
inline constexpr std::uint8_t kPresetField = 244;    ///< a preset field (ladder front panel only)
inline constexpr std::uint8_t kUserPair = 254;       ///< a user glyph pair: the next byte is its number 5..64
inline constexpr std::uint8_t kDevicePair = 255;     ///< a device glyph pair: the next byte is its index 0..127
inline constexpr std::uint8_t kBlank = ' ';
inline constexpr std::uint8_t kFiller = '#';
}  // namespace HmiCode

/**
 * @brief One HMI/Text page: 64 bytes, one a cell, four lines of 16 from the top
 *        left; a new page is 64 blanks.
 *
 * The same bytes are the text of an FBD program's HMI block and of a ladder
 * program's page record; a reader goes through HmiPageWalker.
 */
struct HmiPage {
  static constexpr int kCells = 64;
  static constexpr int kLines = 4;
  static constexpr int kLineCells = 16;
  /// Pages of a program: H01..H1F.
  static constexpr int kPageCount = 31;
  /// The highest page that may be a phone-number page (H14).
  static constexpr int kLastPhonePage = 0x14;

  std::array<std::uint8_t, kCells> bytes;

  HmiPage() noexcept { bytes.fill(HmiCode::kBlank); }
  /// A page from the 64 text cells of an HMI block.
  static HmiPage FromText(const std::array<char, kCells>& text) noexcept;
  /// The page as the 64 text cells of an HMI block.
  std::array<char, kCells> ToText() const noexcept;

  /// The byte of a cell; a blank outside the page.
  std::uint8_t At(int cell) const noexcept {
    return cell >= 0 && cell < kCells ? bytes[static_cast<std::size_t>(cell)] : HmiCode::kBlank;
  }
  /// The first cell after the line that holds the cell.
  static constexpr int LineEnd(int cell) noexcept { return (cell / kLineCells + 1) * kLineCells; }
  bool IsPhonePage() const noexcept { return bytes[0] == HmiCode::kPhoneMark; }

  bool operator==(const HmiPage&) const = default;
};

/// "H%.2X" of a page number: the name of its HMI block.
std::string HmiPageName(int page);

}  // namespace qm

#endif
