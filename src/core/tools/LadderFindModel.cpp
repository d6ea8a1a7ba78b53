/*
 * Checks a typed ladder operand, turns it or a symbol into candidate texts, and compares these
 * with the bytes of the program's grid. Both commands prepare the candidates first and stop if the
 * operand is refused, the message having been shown by then. Find next moves the view's cursor to
 * one match, while Find all collects places that can be visited later by index. The list of places
 * is the only result kept between commands, and Find next empties it too. Grid traversal and
 * cursor marks are left to LadderGridScan, and messages and redrawing to the host.
 */
#include "LadderFindModel.h"

#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/CElemNote.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace qm {

namespace {

constexpr int kMsgInput = 61720;
constexpr int kMsgDataError = 61722;
constexpr int kMsgNotFoundCaption = 61728;
constexpr int kMsgNoFunction = 61729;
constexpr int kMsgOperandQuote = 61733;
constexpr int kMsgNotFound = 61734;
constexpr int kMsgFindInfo = 61735;
constexpr int kMsgSymbolQuote = 61737;
constexpr int kLastPidMxAr = 0x0F;
constexpr int kLastDataRegister = 0xF0;

/// Only upper-case digits count: the grid stores no other.
bool IsHex(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool OneOf(char c, std::string_view set) noexcept { return set.find(c) != std::string_view::npos; }

bool IsTwoLetterOperand(std::string_view s) noexcept {
  static constexpr std::array<std::string_view, 6> kPairs = {"AS", "MD", "PI", "MX", "AR", "DR"};
  return std::find(kPairs.begin(), kPairs.end(), s.substr(0, 2)) != kPairs.end();
}

// M before D or X, and P before I, start a two-letter operand and must be left to that branch of
// the parser. Otherwise the second letter would be read as a digit, and D is a valid hexadecimal
// one.
bool IsOneLetterOperand(char s0, char s1) noexcept {
  if (s0 == 'M' && (s1 == 'D' || s1 == 'X')) return false;
  if (s0 == 'P' && s1 == 'I') return false;
  return OneOf(s0, "ZzIiMmNnXxYyQqTtCcRrGgSPLH");
}

bool InRange(int n, int low, int high) noexcept { return n >= low && n <= high; }

/// The model and range rules; the first that applies decides.
int RangeResult(std::string_view s, int n, int modelCode) noexcept {
  const char s0 = s[0];
  const char s1 = s[1];
  const bool pOperand = s0 == 'P' && s1 != 'I';
  // The feature bits are tested only for numbers within the kind's range here, so P03 is a data
  // error on every model and not a missing function. The bit for H works the other way round from
  // those for P and L: set, it means that the model lacks the operand.
  if (s0 == 'H' && InRange(n, 1, 31) && (modelCode & 0x02) != 0) return LadderFindModel::kModelLacks;
  if (pOperand && InRange(n, 1, 2) && (modelCode & 0x04) == 0) return LadderFindModel::kModelLacks;
  if (s0 == 'L' && InRange(n, 1, 8) && (modelCode & 0x20) == 0) return LadderFindModel::kModelLacks;
  const auto rule = [](bool ok) { return ok ? LadderFindModel::kValid : LadderFindModel::kDataError; };
  if (OneOf(s0, "IiXxYy")) return rule(InRange(n, 1, 12));
  if (OneOf(s0, "Zz")) return rule(InRange(n, 1, 4));
  if (pOperand) return rule(n <= 2);
  if (s0 == 'S') return rule(n <= 1);
  if (OneOf(s0, "QqL")) return rule(InRange(n, 1, 8));
  if (s0 == ' ' && n == 0) return LadderFindModel::kValid;
  if (OneOf(s0, "Dd-") && n == 0) return LadderFindModel::kValid;
  // The highest number is 7F (127), and 00 is accepted here, unlike in the ranges that start at 1.
  if ((s0 == 'M' && s1 != 'D' && s1 != 'X') || OneOf(s0, "mNn")) return rule(n < 128);
  // A program holds PI, MX and AR 01..0F and DR01..DRF0: the last of them are
  // operands like the others.
  const std::string_view pair = s.substr(0, 2);
  if (pair == "PI" || pair == "MX" || pair == "AR") return rule(InRange(n, 1, kLastPidMxAr));
  if (pair == "DR") return rule(InRange(n, 1, kLastDataRegister));
  // Kinds not decided above, such as T, C, R, G, AS and MD, end at 49, which is written 31: T31
  // passes and T32 does not.
  return rule(InRange(n, 1, 49));
}

std::string Quote(int opening, std::string_view text, int closing) {
  return LoadString(opening) + std::string(text) + LoadString(closing);
}

/// The name prefix of a kind whose symbols the grid's operands carry: the
/// table's own kinds and the later ones (MU, F, LG, J, K) alike.
std::string NotePrefix(int kind) {
  switch (kind) {
    case NoteKind::MU: return "MU";
    case NoteKind::F: return "F";
    case NoteKind::LG: return "LG";
    case NoteKind::J: return "J";
    case NoteKind::K: return "K";
    default: return OperandPrefixFromType(kind);
  }
}

// Two upper-case hexadecimal digits, the form in which operands are compared with the grid: 5
// becomes "05" and 18 becomes "12".
std::string NumberText(int number) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2X", static_cast<unsigned>(number));
  return buffer.data();
}

}  // namespace

int LadderFindModel::ParseOperandText(std::string& text, int modelCode) {
  if (text == "D" || text == "d" || text == "-") text += "--";
  if (text.size() < 2) text.resize(2, ' ');
  return ParsePaddedText(text, modelCode);
}

// Rewrites s in place while checking it, so after a data error s may hold a padded or partly
// changed text. The filling to four characters lets the tests below read s[1] to s[3] without
// looking at the length.
int LadderFindModel::ParsePaddedText(std::string& s, int modelCode) {
  if (s.size() < 4) s.resize(4, ' ');
  int n = 0;
  if (IsOneLetterOperand(s[0], s[1])) {
    if (!IsHex(s[1])) return kDataError;
    if (s[2] == ' ' && s[3] == ' ') {
      // A single digit gets a leading zero: "I5" and two blanks become "I05" and two blanks, and
      // the resize below cuts that to "I05".
      s = s.substr(0, 1) + '0' + s.substr(1);
    } else {
      if (!IsHex(s[2])) return kDataError;
      if (IsHex(s[3])) {
        // Three digits with a leading zero lose that zero, so M012 becomes M12 and n is 18.
        if (s[1] == '0') s = s.substr(0, 1) + s.substr(2);
      } else if (s[3] != ' ') {
        return kDataError;
      }
    }
    s.resize(3);
    n = 16 * HexDigitValue(s[1]) + HexDigitValue(s[2]);
  } else if (IsTwoLetterOperand(s)) {
    if (!IsHex(s[2])) return kDataError;
    if (s[3] == ' ') {
      // The same filling for two letters: "AS1" and a blank become "AS01" after the resize.
      s = s.substr(0, 2) + '0' + s.substr(2);
    } else if (!IsHex(s[3])) {
      return kDataError;
    }
    s.resize(4);
    n = 16 * HexDigitValue(s[2]) + HexDigitValue(s[3]);
  } else if (s != "    " && !OneOf(s[0], "Dd-")) {
    return kDataError;
  }
  return RangeResult(s, n, modelCode);
}

bool LadderFindModel::IsTwoLetterCoil(std::uint8_t prefix, std::uint8_t letter) noexcept {
  static constexpr std::array<std::string_view, 10> kPairs = {"AS", "AR", "MD", "MX", "MU",
                                                              "MV", "PI", "DR", "LG", "CV"};
  const std::array<char, 2> pair = {static_cast<char>(prefix), static_cast<char>(letter)};
  return std::find(kPairs.begin(), kPairs.end(), std::string_view(pair.data(), 2)) != kPairs.end();
}

// The position p is that of the operand's letter; the prefix of a two-letter coil is the byte
// before it. For a coil p must therefore be at least 1.
bool LadderFindModel::CellHolds(const std::uint8_t* g, int p, bool coil, std::string_view t) noexcept {
  const auto at = [g, p](int i) { return static_cast<char>(g[p + i]); };
  if (t.size() < 3) return false;
  // A four-character text is compared from the prefix on, so AS01 needs A at p - 1 and S, 0, 1
  // from p.
  if (coil && t.size() == 4) return at(-1) == t[0] && at(0) == t[1] && at(1) == t[2] && at(2) == t[3];
  // S01 is the shift register, AS01 an add/subtract block: a place Find shows
  // is one Replace may write.
  if (coil && (at(-1) == 'M' || IsTwoLetterCoil(g[p - 1], g[p]))) return false;
  return at(0) == t[0] && at(1) == t[1] && at(2) == t[2];
}

void LadderFindModel::ShowInputError(std::string_view quoted, int result, char functionLetter) const {
  const std::string caption = LoadString(kMsgInput) + LoadString(kMsgNotFoundCaption) + LoadString(kMsgDataError);
  std::string message = Quote(kMsgInput, quoted, kMsgDataError);
  // Only a missing model function adds a second line, which names the operand's letter.
  if (result == kModelLacks) {
    message += '\n';
    message += FormatMessageText(LoadString(kMsgNoFunction), {CharArg(functionLetter)});
  }
  m_host.ShowMessage(caption, message);
}

void LadderFindModel::ShowNotFound(std::string_view quoted, bool symbol) const {
  m_host.ShowMessage(LoadString(kMsgFindInfo), Quote(symbol ? kMsgSymbolQuote : kMsgOperandQuote, quoted, kMsgNotFound));
}

// An empty operand is refused before parsing, because the parser would fill it with blanks and
// accept it as a blank cell.
bool LadderFindModel::CheckOperandInput(const CLADProgram& program, std::string& normalized) const {
  normalized = m_strOperand;
  const int result = normalized.empty() ? kDataError : ParseOperandText(normalized, program.m_nModelCode);
  if (result == kValid) return true;
  ShowInputError(normalized, result, normalized.empty() ? ' ' : normalized[0]);
  return false;
}

std::vector<std::string> LadderFindModel::CandidateTexts(const CLADProgram& program,
                                                         const std::string& normalized) const {
  if (m_nSearchKind != kSymbol) return {normalized};
  std::vector<std::string> texts;
  const auto addKind = [&](int kind) {
    const NoteMap* map = program.m_pElemNote ? program.m_pElemNote->FindList(kind) : nullptr;
    if (map == nullptr) return;
    for (const NoteMap::Entry& entry : map->Entries()) {
      // Keys count from 0 and operand numbers from 1: key 0 is 01 and key 254 is FF, the last
      // number that fits two digits.
      if (entry.text != m_strSymbol || entry.key < 0 || entry.key > 254) continue;
      std::string text = NotePrefix(kind) + NumberText(entry.key + 1);
      // Each text is kept once, as Find all adds one entry per matching candidate and would list a
      // place twice.
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
    }
  };
  for (int kind = 1; kind <= 14; ++kind) addKind(kind);
  for (int kind = 20; kind <= 26; ++kind) addKind(kind);
  // A symbol given in the table to a J, K, F, LG or MU operand is found too.
  for (const int kind : {NoteKind::MU, NoteKind::F, NoteKind::LG, NoteKind::J, NoteKind::K}) addKind(kind);
  return texts;
}

// No value means that the operand was refused and the user already told; an empty list means that
// no operand carries the symbol. Callers must keep the two apart. A symbol search skips the
// operand check.
std::optional<std::vector<std::string>> LadderFindModel::PrepareCandidates(const CLADProgram& program) const {
  std::string normalized;
  if (m_nSearchKind != kSymbol && !CheckOperandInput(program, normalized)) return std::nullopt;
  return CandidateTexts(program, normalized);
}

void LadderFindModel::MoveCursorTo(const LadderSearchTarget& target, const LadderGridScan& scan,
                                   const GridPlace& place) const {
  scan.SetCursor(target.view.m_Marks.array(), place);
  target.editor.ScrollLineIntoView(place.row);
}

// Neither redraws nor reports, which is left to the caller. Without a match the cursor marks stay
// as they were.
bool LadderFindModel::FindNextPlace(const LadderSearchTarget& target,
                                    const std::vector<std::string>& candidates) const {
  const LadderGridScan scan(target.program);
  const std::uint8_t* grid = target.program.m_grid.data();
  const auto matches = [&](const GridPlace& p) {
    const bool coil = p.cell == scan.CoilCell();
    const int position = scan.ComparePosition(p.line, p.cell);
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const std::string& t) { return CellHolds(grid, position, coil, t); });
  };
  const std::optional<MarkPlace> cursor = scan.Cursor(target.view.m_Marks.array());
  const std::optional<GridPlace> found =
      m_nDirection == kUp ? scan.ScanUpFrom(cursor, matches) : scan.ScanDownFrom(cursor, false, matches);
  if (!found) return false;
  MoveCursorTo(target, scan, *found);
  return true;
}

bool LadderFindModel::OnFindNext(const LadderSearchTarget& target) {
  const auto candidates = PrepareCandidates(target.program);
  if (!candidates) return false;
  // Cleared only after the check has passed, so a refused operand leaves the earlier list in
  // place.
  m_found.clear();
  if (FindNextPlace(target, *candidates)) {
    m_host.RedrawView();
    return true;
  }
  ShowNotFoundOfValues();
  return false;
}

void LadderFindModel::ShowNotFoundOfValues() const {
  // The stored symbol is GB2312 and the message takes UTF-8, hence the conversion. The operand is
  // quoted as typed, not in its normalized form.
  ShowNotFound(m_nSearchKind == kSymbol ? GbkToUtf8(m_strSymbol) : m_strOperand, m_nSearchKind == kSymbol);
}

bool LadderFindModel::OnFindAll(const LadderSearchTarget& target) {
  const auto candidates = PrepareCandidates(target.program);
  if (!candidates) return false;
  m_found.clear();
  if (candidates->empty()) return false;
  const LadderGridScan scan(target.program);
  const std::uint8_t* grid = target.program.m_grid.data();
  std::array<char, 16> rowText{};
  // The callback answers false even for a match, so that the scan goes on and gathers every place.
  scan.ScanDown(0, 0, [&](const GridPlace& p) {
    const bool coil = p.cell == scan.CoilCell();
    const int position = scan.ComparePosition(p.line, p.cell);
    for (const std::string& text : *candidates) {
      if (!CellHolds(grid, position, coil, text)) continue;
      // Rows count from 0 inside and from 1 in the list. The mark column stored with them is twice
      // the cell number, so cell 3 is kept as column 6.
      std::snprintf(rowText.data(), rowText.size(), "%.3d", p.row + 1);
      m_found.push_back({MarkPlace{p.row, 2 * p.cell}, text, rowText.data()});
    }
    return false;
  });
  if (m_found.empty()) ShowNotFoundOfValues();
  return !m_found.empty();
}

bool LadderFindModel::GoToPlace(const LadderSearchTarget& target, int index) const {
  if (index < 0 || index >= static_cast<int>(m_found.size())) return false;
  const LadderGridScan scan(target.program);
  const MarkPlace& place = m_found[static_cast<std::size_t>(index)].place;
  // Halving the column gives the cell back, and the line is looked up from the row because the
  // list does not store it.
  MoveCursorTo(target, scan, GridPlace{place.row, place.column / 2, scan.LineOfRow(place.row)});
  m_host.RedrawView();
  return true;
}

}  // namespace qm
