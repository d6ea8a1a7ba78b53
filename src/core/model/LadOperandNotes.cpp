/*
 * Turns an operand, given as a grid cell, an element record or a type code with an index, into a
 * key text and looks up its note in the program's comment table. The three lookups differ only in
 * how they obtain prefix and number; they meet in NoteOf, which gives an empty text when either
 * part is unusable. Storing takes another path and addresses the table by kind and number - 1
 * instead of by key text. The empty-line test stands apart and reads the row kinds, the grid and
 * its link bytes. Nothing is kept between calls.
 */
#include "LadOperandNotes.h"

#include "CLADProgram.h"
#include "Digits.h"
#include "ElementTypes.h"

#include <algorithm>

namespace qm {

namespace {

/// Where a prefix is chosen: a grid cell, or an element record of a dialog
/// (no LG and no symbol for F there).
enum class PrefixSource { Cell, Record };

// `upper` must be an upper-case letter: the second comparison adds the ASCII distance to its
// lower-case form.
bool Is(std::uint8_t byte, char upper) noexcept {
  return byte == static_cast<std::uint8_t>(upper) || byte == static_cast<std::uint8_t>(upper + ('a' - 'A'));
}

/// The key prefix of a letter, looking at the prefix byte for the two-letter
/// elements; empty when the letter has no symbol.
std::string PrefixOf(std::uint8_t letter, std::uint8_t pre, PrefixSource source) {
  // Falls back to `one` when the prefix byte does not match; an empty `one` marks a letter that
  // has no symbol on its own, so D without M before it yields no key.
  const auto pick = [&](char preLetter, const char* two, const char* one) -> std::string {
    return Is(pre, preLetter) ? two : one;
  };
  switch (letter) {
    case 'I': case 'i': return pick('P', "PI", "I");
    case 'X': case 'x': return pick('M', "MX", "X");
    case 'R': case 'r': return Is(pre, 'A') ? "AR" : pick('D', "DR", "R");
    case 'G': case 'g': return source == PrefixSource::Cell ? pick('L', "LG", "G") : "G";
    case 'S': case 's': return pick('A', "AS", "S");
    case 'D': case 'd': return pick('M', "MD", "");
    case 'U': return pick('M', "MU", "");
    case 'V': return Is(pre, 'M') ? "MV" : pick('C', "CV", "");
    case 'F': case 'f': return source == PrefixSource::Cell ? "F" : "";
    default: break;
  }
  // Letters that form a key alone, whatever the prefix byte holds. A blank cell is not among them
  // and so ends with an empty prefix.
  static constexpr std::string_view kPlain = "ZQJKYMNTCHPL";
  const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - ('a' - 'A') : letter);
  if (upper != '\0' && kPlain.find(upper) != std::string_view::npos) return std::string(1, upper);
  return {};
}

/// Element number of two hex digit bytes; negative when either is no hex digit.
int NumberOf(std::uint8_t high, std::uint8_t low) noexcept {
  // The digits '1' and 'F' give 1 * 16 + 15 = 31.
  const int h = HexDigitValue(static_cast<char>(high));
  const int l = HexDigitValue(static_cast<char>(low));
  return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// The number is formatted anew, so digits stored as "0a" still look up the key ending in "0A".
std::string NoteOf(const CLADProgram& program, const std::string& prefix, int number) {
  if (prefix.empty() || number < 0 || !program.m_pElemNote) return {};
  return program.m_pElemNote->GetNoteByText(prefix + LadOperandNotes::NumberText(number));
}

/// Key prefix of an element type code; none for a type without symbols.
const char* PrefixOfType(int elemType) noexcept {
  switch (elemType) {
    case ElemType::I: return "I";
    case ElemType::X: return "X";
    case ElemType::Z: return "Z";
    case ElemType::Q: return "Q";
    case ElemType::Y: return "Y";
    case ElemType::M: return "M";
    case ElemType::T: return "T";
    case ElemType::C: return "C";
    case ElemType::R: return "R";
    case ElemType::G: return "G";
    case ElemType::H: return "H";
    case ElemType::P: return "P";
    case ElemType::L: return "L";
    case ElemType::AS: return "AS";
    case ElemType::MD: return "MD";
    case ElemType::PI: return "PI";
    case ElemType::MX: return "MX";
    case ElemType::AR: return "AR";
    case ElemType::N: return "N";
    case ElemType::DR: return "DR";
    case ElemType::S: return "S";
    case ElemType::MU: return "MU";
    case ElemType::F: return "F";
    case ElemType::J: return "J";
    case ElemType::K: return "K";
    case ElemType::LG: return "LG";
    case ElemType::MV: return "MV";
    case ElemType::CV: return "CV";
    default: return nullptr;
  }
}

}  // namespace

std::string LadOperandNotes::NumberText(int number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  auto value = static_cast<unsigned int>(number);
  // Runs at least once, so that 0 yields a digit and, after padding, "00". Digits come lowest
  // first and are put in front: 26 gives 'A', then '1', hence "1A".
  do {
    text.insert(text.begin(), kHex[value % 16]);
    value /= 16;
  } while (value != 0);
  if (text.size() == 1) text.insert(text.begin(), '0');
  return text;
}

std::string LadOperandNotes::CellNote(const CLADProgram& program, int offset) {
  // The two digit bytes after the letter are read as well, so they must also lie inside the grid.
  if (offset < 0 || offset + 2 >= static_cast<int>(kGridBytes)) return {};
  const auto at = static_cast<std::size_t>(offset);
  const int width = program.m_bytesPerLine;
  // Only the coil cell has a prefix byte before its letter.
  const bool coil = width > 0 && offset >= 1 && offset % width == width - 3;
  // A contact's letter is the first byte of its cell, so the byte before it is not its own; with 0
  // here no two-letter prefix can match.
  const std::uint8_t pre = coil ? program.m_grid[at - 1] : 0;
  const std::string prefix = PrefixOf(program.m_grid[at], pre, PrefixSource::Cell);
  return NoteOf(program, prefix, NumberOf(program.m_grid[at + 1], program.m_grid[at + 2]));
}

std::string LadOperandNotes::GetOperandNote(const CLADProgram& program, int elemType, int index) {
  const char* prefix = PrefixOfType(elemType);
  // The null test must come before the call below, which builds a std::string from the pointer.
  // Index -1 is let through and stands for number 0.
  if (prefix == nullptr || index < -1) return {};
  return NoteOf(program, prefix, index + 1);
}

std::string LadOperandNotes::GetElementNote(const CLADProgram& program, ElementRecord record) {
  const std::string prefix = PrefixOf(record[1], record[0], PrefixSource::Record);
  return NoteOf(program, prefix, NumberOf(record[2], record[3]));
}

void LadOperandNotes::SetElementNote(CLADProgram& program, ElementRecord record, std::string_view text) {
  const int kind = OperandTypeFromPrefix(static_cast<char>(record[0]), static_cast<char>(record[1]));
  const int number = NumberOf(record[2], record[3]);
  if (kind == 0 || number < 0 || !program.m_pElemNote) return;
  NoteMap* map = program.m_pElemNote->FindList(kind);
  if (map == nullptr) map = &program.m_pElemNote->AddList(kind);
  if (text.empty()) {
    // Lists are keyed from number - 1, matching the index GetOperandNote takes: element 01 is
    // entry 0.
    map->Remove(number - 1);
  } else {
    map->Set(number - 1, text);
  }
}

int LadOperandNotes::IsLineEmpty(const CLADProgram& program, int row) {
  if (row < 0 || row >= kMaxDisplayRows) return 0;
  const auto kinds = program.m_rowKind.begin();
  if (kinds[row] == kRowComment) return 0;
  const int line = row - static_cast<int>(std::count(kinds, kinds + row, kRowComment));
  const int base = program.LineOffset(line);
  if (base < 0) return 0;

  // Offsets within a line that must be blank; the second list is checked only for the wider line
  // format.
  static constexpr int kLetterBytes3[] = {0, 1, 4, 5, 8, 9, 13, 14};
  static constexpr int kLetterBytes5[] = {17, 18, 21, 22};
  const auto blank = [&](int i) { return program.m_grid[static_cast<std::size_t>(base + i)] == ' '; };
  if (!std::all_of(std::begin(kLetterBytes3), std::end(kLetterBytes3), blank)) return 0;
  if (program.m_bytesPerLine == kBytesPerLine5 &&
      !std::all_of(std::begin(kLetterBytes5), std::end(kLetterBytes5), blank)) {
    return 0;
  }
  // Blank letters are not enough: a link byte above 1 anywhere in the line also makes it count as
  // used.
  const auto link = program.m_linkArea.begin() + base;
  return std::all_of(link, link + program.m_bytesPerLine, [](std::uint8_t b) { return b <= 1; }) ? 1 : 0;
}

}  // namespace qm
