/*
 * Holds the state of the contact editor: the kind tabs, the number list of the shown kind, the
 * open or closed choice and the symbol. Open takes a four-character grid cell apart, and
 * SelectTab, ChooseNumber and TypeKey change the choice. Ok packs the result into m_Cell, which
 * the tab and number changes leave alone. The program is only read here. SetUpKind has to run
 * before a number is chosen, because it sets the m_nEntries that the selection is clamped to.
 */
#include "ContactEditorModel.h"

#include <core/ui/OperandLetters.h>
#include <core/ui/SpecialMarkerNote.h>

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

using Kind = ContactEditorModel::Kind;

// clang-format off
constexpr Kind kI{'I', "I", ElemType::I, 61634, true};
constexpr Kind kX{'X', "X", ElemType::X, 61635, true};
constexpr Kind kZ{'Z', "Z", ElemType::Z, 61644, true};
constexpr Kind kQ{'Q', "Q", ElemType::Q, 61636, true};
constexpr Kind kY{'Y', "Y", ElemType::Y, 61637, true};
constexpr Kind kM{'M', "M", ElemType::M, 61638, true};
constexpr Kind kN{'N', "N", ElemType::N, 61638, true};
constexpr Kind kJ{'J', "J", ElemType::J, 62464, true};
constexpr Kind kK{'K', "K", ElemType::K, 62465, true};
constexpr Kind kT{'T', "T", ElemType::T, 61639, true};
constexpr Kind kC{'C', "C", ElemType::C, 61640, true};
constexpr Kind kR{'R', "R", ElemType::R, 61641, true};
constexpr Kind kG{'G', "G", ElemType::G, 61642, true};
constexpr Kind kF{'F', "F", ElemType::F, 62458, true};
// D has a letter but no number, and its element type of 0 makes LoadElementNote leave the symbol
// empty.
constexpr Kind kD{'D', "D", 0, 61643, false};
constexpr Kind kLine{'-', "'-'", 0, 61645, false};
// Must stay last in both tab lists, because Open falls back to the last tab for an unknown cell.
constexpr Kind kBlank{' ', "' '", 0, 61646, false};
// clang-format on

constexpr std::string_view kTwelve = "01~09,0A~0C";
/// Kinds whose number list takes two-key typing.
constexpr std::string_view kTypedLetters = "IXZQYMNJKTCRG";

// The cast is needed because toupper is undefined for negative values other than EOF.
char Upper(char c) noexcept { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

ContactEditorModel::ContactEditorModel(const CLADProgram& program, std::string edition)
    : m_program(program), m_strEdition(std::move(edition)) {
  if (IsCurrentGeneration()) {
    m_tabs = {kI, kX, kZ, kQ, kY, kM, kN, kJ, kK, kT, kC, kR, kG, kF, kD, kLine, kBlank};
  } else {
    m_tabs = {kI, kX, kZ, kQ, kY, kM, kN, kT, kC, kR, kG, kD, kLine, kBlank};
  }
}

bool ContactEditorModel::IsCurrentGeneration() const noexcept { return m_program.IsQM3Family(); }

// The open flag matters for the list lengths. When a cell is opened in a program outside the
// current generation, R and G offer 0x1F entries, so a stored R1F keeps its number; a tab change
// offers only 0x0F. M takes its length from the generation on opening and from the capacity on a
// tab change.
void ContactEditorModel::SetUpKind(int tab, bool open) {
  m_nTab = std::clamp(tab, 0, static_cast<int>(m_tabs.size()) - 1);
  const Kind& kind = ShownKind();
  const bool current = IsCurrentGeneration();
  const bool standard = m_program.IsStandardCapacity();
  m_bZRange = false;
  m_strMarkerNote.clear();
  m_chLetterShown = kind.hasNumber || kind.letter == 'D' ? kind.letter : ' ';
  switch (kind.letter) {
    case 'I': case 'X': case 'Y': m_nEntries = 0x0C; m_strRange = kTwelve; break;
    case 'Z': m_nEntries = 0x04; m_strRange = "01~04"; m_bZRange = true; break;
    case 'Q': m_nEntries = 0x08; m_strRange = "01~08"; break;
    case 'M':
      if (open) {
        m_nEntries = current ? 0x7F : 0x3F;
        m_strRange = current ? "01~7F" : "01~3F";
      } else {
        m_nEntries = standard ? 0x3F : 0x7F;
        m_strRange = standard ? "01~3F" : "01~7f";
      }
      break;
    case 'N':
      m_nEntries = standard ? 0x3F : 0x7F;
      m_strRange = standard ? "01~3F" : "01~7F";
      break;
    case 'J': case 'K': m_nEntries = 0x3F; m_strRange = "01~3F"; break;
    case 'R': case 'G':
      m_nEntries = !open && !current ? 0x0F : 0x1F;
      m_strRange = !open && !current ? "01~0F" : "01~1F";
      break;
    case 'T': case 'C': case 'F': m_nEntries = 0x1F; m_strRange = "01~1F"; break;
    default: m_nEntries = 0; m_strRange = " "; break;
  }
  // In these cases m_strCaption is left empty instead of being loaded from the string table.
  const bool keepTemplate = (m_strEdition == "DAV" && kind.letter != 'J' && kind.letter != 'K') ||
                            (open && kind.letter == 'F');
  m_strCaption = keepTemplate ? std::string() : LoadString(kind.captionId);
}

// The case of the cell's first letter carries the contact state: 'I' opens as normally open and
// 'i' as normally closed. Holding shift selects normally closed in either case.
void ContactEditorModel::Open(const std::array<char, 4>& cell, int zSet, bool shiftDown) {
  m_Cell = cell;
  m_bZSet = zSet;
  const char letter = Upper(cell[0]);
  const auto it = std::find_if(m_tabs.begin(), m_tabs.end(), [letter](const Kind& k) { return k.letter == letter; });
  // Anything that is no kind of contact opens the blank tab.
  const int tab = it == m_tabs.end() || letter == ' ' ? static_cast<int>(m_tabs.size()) - 1
                                                      : static_cast<int>(it - m_tabs.begin());
  SetUpKind(tab, true);
  if (ShownKind().hasNumber) {
    const int high = HexDigitValue(cell[1]);
    const int low = HexDigitValue(cell[2]);
    // Digits that are not hex count as number 1. "1A" gives 26 and so list entry 25, and "00" is
    // raised to entry 0 by the clamp.
    const int number = high < 0 || low < 0 ? 1 : high * 16 + low;
    m_nSelection = std::clamp(number - 1, 0, m_nEntries - 1);
    if (ShownKind().letter == 'M') m_strMarkerNote = SpecialMarkerNote(m_nSelection);
  } else {
    m_nSelection = -1;
  }
  const bool upper = std::isupper(static_cast<unsigned char>(cell[0])) != 0;
  const bool lower = std::islower(static_cast<unsigned char>(cell[0])) != 0;
  m_bRadiosEnabled = upper || lower;
  m_bNormallyOpen = lower || shiftDown ? 0 : 1;
  // Comes last because it reads the kind and the selection set above.
  LoadElementNote();
}

// Starts the chosen kind afresh, with its first number and normally open; nothing is carried over
// from the previous tab.
void ContactEditorModel::SelectTab(int tab) {
  SetUpKind(tab, false);
  const Kind& kind = ShownKind();
  m_nSelection = kind.hasNumber ? 0 : -1;
  m_bNormallyOpen = 1;
  m_bRadiosEnabled = kind.letter != '-' && kind.letter != ' ';
  LoadElementNote();
}

void ContactEditorModel::LoadElementNote() {
  // OK writes the symbol back as the operand's note, so the editor shows
  // every note it would write over, a filter's too: an OK that changed
  // nothing must keep it.
  const Kind& kind = ShownKind();
  m_strSymbol = kind.elemType != 0 && m_nSelection >= 0
                    ? LadOperandNotes::GetOperandNote(m_program, kind.elemType, m_nSelection)
                    : std::string();
}

void ContactEditorModel::ChooseNumber(int entry) {
  // An empty list must return here, since clamp needs an upper bound that is not below the lower
  // one.
  if (!ShownKind().hasNumber || m_nEntries <= 0) return;
  m_nSelection = std::clamp(entry, 0, m_nEntries - 1);
  LoadElementNote();
  // Only the M list names the special markers.
  if (ShownKind().letter == 'M') m_strMarkerNote = SpecialMarkerNote(m_nSelection);
}

NumberListTyping::Outcome ContactEditorModel::TypeKey(int key, bool listDropped) {
  if (kTypedLetters.find(ShownKind().letter) == std::string_view::npos) return {};
  const NumberListTyping::Outcome outcome = m_typing.OnKey(key, listDropped, m_nEntries, m_nEntries);
  // A consumed key goes through ChooseNumber, so the symbol and marker note follow the typed
  // number.
  if (outcome.consumed) ChooseNumber(outcome.entry);
  return outcome;
}

void ContactEditorModel::Ok() {
  const Kind& kind = ShownKind();
  const auto cased = [this](char c) {
    return m_bNormallyOpen != 0 ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  switch (kind.letter) {
    case '-': m_Cell = {'-', '-', '-', '-'}; return;
    // The blank cell ends in a zero byte, unlike the other kinds, which end in '-'.
    case ' ': m_Cell = {' ', ' ', ' ', 0}; return;
    case 'D': m_Cell = {cased('D'), '-', '-', '-'}; return;
    default: break;
  }
  const std::string digits = HexNumberText(std::max(m_nSelection, 0) + 1);
  m_Cell = {cased(kind.letter), digits[0], digits[1], '-'};
}

}  // namespace qm
