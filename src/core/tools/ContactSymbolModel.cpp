/*
 * Keeps the table behind a picker of operand kinds: a row per operand number with its name, its
 * symbol, a used mark and a live status. Reload collects the kinds the program offers and fills
 * the rows of the current one; changing the kind or confirming first commits the typed symbols to
 * the program's notes. Used marks come from scanning the ladder grid and the stored inputs of
 * element records, and Tick refreshes them, or the status while the program runs. SetTarget has to
 * come before Reload, which reads the program, view and notes it sets.
 */
#include "ContactSymbolModel.h"

#include "LadderFindModel.h"

#include <core/ladder/LadderUndo.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadStoredInputs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace qm {

namespace {

using O = ContactSymbolModel::Offer;
namespace K = NoteKind;

// clang-format off
constexpr std::array<ContactSymbolModel::Kind, 32> kKinds = {{
    // text  kind   offer                  rows contacts prefix coil pulse tickOnly
    {"I",  K::I,  O::Always,             12,  "I", 0,   0,   false, false},
    {"X",  K::X,  O::Always,             12,  "X", 0,   0,   false, false},
    {"Z",  K::Z,  O::Always,             4,   "Z", 0,   0,   false, false},
    {"Q",  K::Q,  O::Always,             8,   "Q", 0,   'Q', false, false},
    {"Y",  K::Y,  O::Always,             12,  "Y", 0,   'Y', false, false},
    {"M",  K::M,  O::Always,             127, "M", 0,   'M', false, false},
    {"N",  K::N,  O::Always,             127, "N", 0,   'N', false, false},
    {"J",  K::J,  O::CurrentGeneration,  63,  "J", 0,   0,   false, false},
    {"K",  K::K,  O::CurrentGeneration,  63,  "K", 0,   'K', false, false},  // network outputs: coils as Q
    {"NI", K::NI, O::CurrentGeneration,  31,  "",  0,   0,   false, false},
    {"NQ", K::NQ, O::CurrentGeneration,  15,  "",  0,   0,   false, false},
    {"T",  K::T,  O::Always,             31,  "T", 0,   'T', true,  false},
    {"C",  K::C,  O::Always,             31,  "C", 0,   'C', false, false},
    {"R",  K::R,  O::Always,             31,  "R", 0,   'R', false, false},
    {"G",  K::G,  O::Always,             31,  "G", 0,   'G', false, false},
    {"H",  K::H,  O::Always,             31,  "",  0,   'H', false, false},
    {"P",  K::P,  O::ModelP,             2,   "",  0,   'P', false, false},
    {"L",  K::L,  O::ModelLMu,           8,   "",  0,   'L', false, false},
    {"AS", K::AS, O::Always,             31,  "",  'A', 'S', false, false},
    {"MD", K::MD, O::Always,             31,  "",  'M', 'D', false, false},
    {"PI", K::PI, O::Always,             15,  "",  'P', 'I', false, false},
    {"MX", K::MX, O::Always,             15,  "",  'M', 'X', false, false},
    {"AR", K::AR, O::Always,             15,  "",  'A', 'R', false, false},
    {"DR", K::DR, O::Always,             240, "",  'D', 'R', false, false},
    {"S",  K::S,  O::Always,             1,   "",  0,   'S', false, false},
    {"MU", K::MU, O::ModelLMu,           15,  "",  'M', 'U', false, false},
    {"AT", K::AT, O::Always,             4,   "",  0,   0,   false, false},
    {"AQ", K::AQ, O::Always,             4,   "",  0,   0,   false, false},
    {"A",  K::A,  O::Always,             8,   "",  0,   0,   false, false},
    {"V",  K::V,  O::Always,             8,   "",  0,   0,   false, false},
    {"F",  K::F,  O::CurrentGeneration,  31,  "",  0,   'F', false, true},
    {"LG", K::LG, O::CurrentGeneration,  15,  "",  'L', 'G', false, true},
}};
// clang-format on

/// The operand number of two hex digit bytes; -1 when either is none.
int NumberOf(std::uint8_t high, std::uint8_t low) noexcept {
  const int h = HexDigitValue(static_cast<char>(high));
  const int l = HexDigitValue(static_cast<char>(low));
  // Two hex digits make one number, 1 and F giving 31. The -1 for bad digits falls outside the
  // rows, so MarkUsed ignores it.
  return h < 0 || l < 0 ? -1 : 16 * h + l;
}

std::string Trimmed(std::string_view text) {
  // The cast matters because isspace is undefined for negative char values, which bytes above 127
  // may be.
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::span<const ContactSymbolModel::Kind> ContactSymbolModel::Kinds() noexcept { return kKinds; }

const ContactSymbolModel::Kind* ContactSymbolModel::FindKind(int kind) noexcept {
  const auto it = std::find_if(kKinds.begin(), kKinds.end(), [kind](const Kind& k) { return k.kind == kind; });
  // Points into the static table, so the result stays valid for the life of the program and can be
  // kept in m_entries.
  return it == kKinds.end() ? nullptr : &*it;
}

void ContactSymbolModel::SetTarget(CLADProgram* program, LadderViewState* view, CElemNote* notes) noexcept {
  m_pProgram = program;
  m_pView = view;
  m_pNotes = notes;
}

// Without a program, the kinds tied to a family or model are withheld and those marked Always
// remain.
bool ContactSymbolModel::IsOffered(const Kind& kind) const noexcept {
  switch (kind.offer) {
    case Offer::CurrentGeneration: return m_pProgram != nullptr && m_pProgram->IsQM3Family();
    case Offer::ModelP: return m_pProgram != nullptr && (m_pProgram->m_nModelCode & 0x04) != 0;
    case Offer::ModelLMu: return m_pProgram != nullptr && (m_pProgram->m_nModelCode & 0x20) != 0;
    case Offer::Always:
    default: return true;
  }
}

void ContactSymbolModel::Reload() {
  m_entries.clear();
  for (const Kind& kind : kKinds) {
    if (IsOffered(kind)) m_entries.push_back(&kind);
  }
  if (m_pView != nullptr) {
    const bool names = m_pView->m_bShowNames != 0;
    const bool symbols = m_pView->m_bShowSymbols != 0;
    // With both view flags off the display falls to symbols, so a following OK turns symbols on.
    m_nDisplay = names && symbols ? kBoth : names ? kNames : kSymbols;
  }
  // A kind the program does not offer opens as I.
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [this](const Kind* k) { return k->kind == m_nKind; });
  m_nSelectedEntry = it == m_entries.end() ? 0 : static_cast<int>(it - m_entries.begin());
  m_nKind = m_entries[static_cast<std::size_t>(m_nSelectedEntry)]->kind;
  FillList(m_nKind);
}

// Rebuilds the rows from nothing, which drops typed but uncommitted symbols; callers that must
// keep them run CommitSymbols first. An unknown kind leaves the present rows alone.
void ContactSymbolModel::FillList(int kindCode) {
  const Kind* kind = FindKind(kindCode);
  if (kind == nullptr) return;
  m_nKind = kindCode;
  m_bTyped = false;
  m_rows.assign(static_cast<std::size_t>(kind->rows), Row{});
  std::array<char, 16> name{};
  for (int n = 1; n <= kind->rows; ++n) {
    std::snprintf(name.data(), name.size(), "%s%.2X", kind->text, static_cast<unsigned>(n));
    m_rows[static_cast<std::size_t>(n - 1)].name = name.data();
  }
  const NoteMap* map = m_pNotes != nullptr ? m_pNotes->FindList(kindCode) : nullptr;
  if (map != nullptr) {
    for (const NoteMap::Entry& entry : map->Entries()) {
      // Note keys count from zero, so key 0 belongs to operand 01. Keys beyond the rows of the
      // kind are skipped, not removed from the notes.
      if (entry.key >= 0 && entry.key < kind->rows) m_rows[static_cast<std::size_t>(entry.key)].symbol = entry.text;
    }
  }
  // Passing false leaves out the coils of kinds marked tickOnly; these get their marks at the
  // first Tick with the program stopped.
  MarkUsed(*kind, false);
}

// Adds stars and never clears one, so a blank has to come from FillList or Tick. Returns whether a
// cell's text changed.
bool ContactSymbolModel::MarkUsed(const Kind& kind, bool tick) {
  if (m_pProgram == nullptr) return false;
  const CLADProgram& p = *m_pProgram;
  const int bpl = p.m_bytesPerLine == 24 ? 24 : 16;
  // Limits the line count to what the grid can hold, so that a wrong count in the program cannot
  // lead the scan past the end.
  const int lines = std::clamp(p.m_lineCount, 0, static_cast<int>(kGridBytes) / bpl);
  const std::string_view contacts = kind.contacts;
  const bool coils = kind.coilLetter != 0 && (tick || !kind.tickOnly);
  bool changed = false;
  const auto mark = [&](int number) {
    if (number >= 1 && number <= static_cast<int>(m_rows.size())) {
      changed |= SetText(m_rows[static_cast<std::size_t>(number - 1)].used, '*');
    }
  };
  for (int line = 0; line < lines; ++line) {
    const std::uint8_t* g = p.m_grid.data() + line * bpl;
    // A line is made of four-byte cells with the coil in the last: 16 bytes give 3 contact cells,
    // 24 give 5. A contact has its letter in byte 0 and its number in bytes 1 and 2; toupper lets
    // lower-case letters count as the same operand.
    for (int cell = 0; !contacts.empty() && cell < bpl / 4 - 1; ++cell) {
      const auto letter = static_cast<char>(std::toupper(g[4 * cell]));
      if (contacts.find(letter) != std::string_view::npos) mark(NumberOf(g[4 * cell + 1], g[4 * cell + 2]));
    }
    // In the coil cell the prefix comes first, then the letter, then the two number digits.
    const std::uint8_t* coil = g + bpl - 4;
    if (!coils || coil[1] != static_cast<std::uint8_t>(kind.coilLetter)) continue;
    // A one-letter kind is never used by the coil of a two-letter element
    // (AR03 uses no R, LG01 no G).
    const bool twoLetter = LadderFindModel::IsTwoLetterCoil(coil[0], coil[1]);
    // A kind with a prefix needs that exact prefix, whereas a one-letter kind rejects any coil
    // that forms a two-letter element.
    if (kind.coilPrefix != 0 ? coil[0] != static_cast<std::uint8_t>(kind.coilPrefix) : twoLetter) continue;
    const int number = NumberOf(coil[2], coil[3]);
    mark(number);
    // A pulse coil of such a kind also takes the following number, so one on T05 marks T05 and
    // T06. Bad digits give -1 and then 0, both ignored by mark.
    if (kind.pulseMarksNext && coil[0] == CoilPrefix::Pulse) mark(number + 1);
  }
  // Inputs kept in element records count as the usage maps count them.
  if (!contacts.empty()) {
    ForEachStoredInput(p, [&](char letter, int number) {
      if (contacts.find(letter) != std::string_view::npos) mark(number);
    });
  }
  return changed;
}

// Writes to the list of m_nKind, the kind the rows were filled for, and returns whether the notes
// changed. Creating the list counts as a change even if no symbol was typed.
bool ContactSymbolModel::CommitSymbols() {
  if (m_pNotes == nullptr) return false;
  m_bTyped = false;
  NoteMap* map = m_pNotes->FindList(m_nKind);
  const bool created = map == nullptr;
  if (created) map = &m_pNotes->AddList(m_nKind);
  // A copy, not a reference, since the loop edits the map; comparing afterwards means retyping the
  // same symbol adds no undo step.
  const std::vector<NoteMap::Entry> before = map->Entries();
  for (Row& row : m_rows) {
    if (!row.typed || row.name.size() < 2) continue;
    row.typed = false;
    // The last two characters of the name are the hex number, and the key is one less: I0A gives
    // 10 - 1 = 9.
    const int key = NumberOf(static_cast<std::uint8_t>(row.name[row.name.size() - 2]),
                             static_cast<std::uint8_t>(row.name.back())) - 1;
    const std::string text = Trimmed(row.symbol);
    // A symbol of nothing but white space deletes the note instead of storing an empty one.
    if (text.empty()) {
      map->Remove(key);
    } else {
      map->Set(key, text);
    }
  }
  const bool changed = created || map->Entries() != before;
  // The symbols are the program's: one undo step, as an edit in the diagram.
  if (changed && m_pProgram != nullptr && m_pView != nullptr) LadderUndo::Push(*m_pProgram, m_pView->m_Marks.array());
  return changed;
}

bool ContactSymbolModel::OnSelchangeKind(int entry) {
  if (entry == m_nSelectedEntry || entry < 0 || entry >= static_cast<int>(m_entries.size())) return false;
  m_nSelectedEntry = entry;
  // Must run before FillList: m_nKind still names the old kind here, and FillList replaces both it
  // and the rows.
  const bool changed = CommitSymbols();
  FillList(m_entries[static_cast<std::size_t>(entry)]->kind);
  return changed;
}

void ContactSymbolModel::SetSymbol(int row, std::string_view text) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  Row& typed = m_rows[static_cast<std::size_t>(row)];
  // The flag is set when the text differs and is not taken back if the old text returns; the
  // comparison in CommitSymbols then finds no change.
  if (typed.symbol != text) m_bTyped = typed.typed = true;
  typed.symbol = text;
}

bool ContactSymbolModel::OnOk(int display) {
  const bool changed = CommitSymbols();
  m_nDisplay = display;
  if (m_pView != nullptr) {
    // Mirrors the reading in Reload: choosing names alone clears the symbols flag, symbols alone
    // clears the names flag, and both sets the two.
    m_pView->m_bShowNames = display != kSymbols ? 1 : 0;
    m_pView->m_bShowSymbols = display != kNames ? 1 : 0;
  }
  return changed;
}

// The span views the program's own state arrays without copying, index 0 being operand 01. Kinds
// without states, or no program, give an empty span.
std::span<const int> ContactSymbolModel::States(int kind) const noexcept {
  if (m_pProgram == nullptr) return {};
  const ElementStates& s = m_pProgram->m_elemStates;
  switch (kind) {
    case NoteKind::I: return s.anI;
    case NoteKind::X: return s.anX;
    case NoteKind::Q: return s.anQ;
    case NoteKind::Y: return s.anY;
    case NoteKind::M: return s.anM;
    case NoteKind::T: return s.anT;
    case NoteKind::C: return s.anC;
    case NoteKind::H: return s.anH;
    case NoteKind::N: return std::span<const int>(s.anN).first(63);  // the image holds N01 to N3F
    case NoteKind::R: return s.anR;
    case NoteKind::G: return s.anG;
    case NoteKind::P: return s.anP;
    case NoteKind::L: return s.anL;
    case NoteKind::Z: return s.anZ;
    case NoteKind::J: return s.anJ;
    case NoteKind::K: return s.anK;
    default: return {};
  }
}

// Reports whether the cell really changed, so callers can tell if the list needs redrawing.
bool ContactSymbolModel::SetText(std::string& cell, char mark) {
  if (cell.size() == 1 && cell[0] == mark) return false;
  cell.assign(1, mark);
  return true;
}

bool ContactSymbolModel::Tick(bool ladderWindowActive) {
  const Kind* kind = FindKind(m_nKind);
  if (!ladderWindowActive || m_pProgram == nullptr || kind == nullptr) return false;
  const bool running = m_pProgram->m_bSimulating != 0 || m_pProgram->m_bMonitoring != 0;
  const std::span<const int> states = States(m_nKind);
  // States and rows can differ in length, as for N with 63 states and 127 rows; the rows past the
  // shorter one are left untouched.
  const std::size_t count = std::min(states.size(), m_rows.size());
  bool changed = false;
  if (running) {
    // While simulating or monitoring, the states drive the status column and the used marks stay
    // as they are.
    for (std::size_t i = 0; i < count; ++i) changed |= SetText(m_rows[i].status, states[i] != 0 ? '*' : ' ');
    return changed;
  }
  if (m_nKind >= NoteKind::I && m_nKind <= NoteKind::L) {
    // This writes blanks as well as stars, so it has to precede MarkUsed, which puts back the
    // stars of operands found in the diagram.
    for (std::size_t i = 0; i < count; ++i) changed |= SetText(m_rows[i].used, states[i] != 0 ? '*' : ' ');
  }
  // MarkUsed stands on the left because the operator would skip it if changed were tested first
  // and already true.
  return MarkUsed(*kind, true) || changed;
}

}  // namespace qm
