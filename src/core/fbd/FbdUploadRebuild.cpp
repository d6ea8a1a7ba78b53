/*
 * Gives uploaded blocks their pins and sources, adds blocks that are only named as operands, and
 * makes the wires. RebuildBlockWiring runs once per uploaded block and stores each source as text
 * on its pin; the later passes work on those texts and on m_names, the block names known so far.
 * ResolveShortBlockNames needs the names of all uploaded blocks, the source pass comes before the
 * output pass, and ConnectUploadedWires comes last because it can only wire to output pins that
 * exist.
 */
#include "FbdUploadRebuild.h"

#include "FbdBlockPlacer.h"

#include <core/model/CAQ.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CNAQ.h>
#include <core/model/CPinRecord.h>
#include <core/model/CSymbolTable.h>
#include <core/model/FbdInputFields.h>
#include <core/model/FbdBlockTypes.h>

#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {
namespace {

using T = CSymbolTable;

constexpr int kTimer = 20;
constexpr int kUploadRebuildCounter = 21;
constexpr int kCompare = 23;
constexpr int kFilter = 59;
constexpr int kCompareNoValueMode = 5;
constexpr int kCounterSingleInputMode = 8;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

/// Kinds whose fields read a fourth character by the full rule (the others
/// only after 'B' or 'b').
bool FullRule(int type) noexcept {
  switch (type) {
  case 5: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 22: case 57: case 61: case 64: case 65:
  case kTimer: case kUploadRebuildCounter: case kFilter:
    return true;
  default:
    return false;
  }
}

/// A field that holds a number is no source on timers, counters and filters.
bool DigitTest(int type) noexcept { return type == kTimer || type == kUploadRebuildCounter || type == kFilter; }

// "B012" has four characters under either rule; "AT01", "AQ01", "NQ01" and "NI01" only under the
// full one, while "M01" stays at three.
bool FourthCharacter(char first, char second, bool full) noexcept {
  if (first == 'B' || first == 'b') return true;
  return full && (second == 'T' || second == 'Q' || (first == 'N' && second == 'I'));
}

int CounterMode(const CItemBase& b) { return b.m_nType == kUploadRebuildCounter ? static_cast<const CCounter&>(b).m_nMode : -1; }

/// The operand kinds the source pass makes blocks for, in the order it tries them.
struct SourceKind {
  // Compared whole with the operand's leading one or two characters, so "I" does not catch "NI01".
  std::string_view kind;
  int type;
  int family;  ///< -1: no pool
  bool left;   ///< the left column (inputs) or the right one (analog)
  bool needsFree;
  bool needsUnused;
};

// clang-format off
constexpr SourceKind kSourceKinds[] = {
    {"Ai", 3,  T::kAnalogInputs, false, false, false},
    {"NI", 62, T::kNi,           false, false, false},
    {"V",  33, T::kV,            false, false, false},
    {"I",  2,  T::kInputs,       true,  false, false},
    {"J",  60, T::kJ,            true,  false, false},
    {"X",  6,  T::kX,            true,  false, false},
    {"Z",  32, T::kZ,            true,  false, false},
    {"AT", 37, T::kAt,           true,  true,  false},
    {"AQ", 38, T::kAq,           true,  true,  true},
    {"NQ", 63, T::kNq,           true,  true,  true},
};
// These three could not be found through the table: "HS-I01", "High001" and "Low001" are longer
// than four characters, so the key cut from them is a single letter. They are tested by two
// letters after the table search.
constexpr SourceKind kHighSpeed{"HS", 4, T::kFastInputs, true, true, false};
constexpr SourceKind kHigh{"Hi", 14, -1, true, false, false};
constexpr SourceKind kLow{"Lo", 15, -1, true, false, false};
// clang-format on

constexpr int kNqConstantOffset = 4;

}  // namespace

FbdUploadRebuild::FbdUploadRebuild(CFBDProgram& program) : m_program(program) {
  // Blocks already in the program count as known, so an operand that names one gets no second
  // block.
  for (const auto& block : program.m_Blocks.m_aItems) m_names.insert(block->m_strName);
}

void FbdUploadRebuild::SetOutputConstant(int entry, int value) noexcept {
  if (entry >= 1 && entry < kConstants) m_AQConstant[static_cast<std::size_t>(entry)] = value;
}

int FbdUploadRebuild::OutputConstant(int entry) const noexcept {
  // 0 stands both for an entry outside 1 to 19 and for one that was never set.
  return entry >= 1 && entry < kConstants ? m_AQConstant[static_cast<std::size_t>(entry)] : 0;
}

// Finds the input's place by fill index, then reads one of two forms: a flagged field counts only
// when its flag is '1', an unflagged one is judged by its own characters. An empty operand means
// no source.
FbdUploadRebuild::PinRead FbdUploadRebuild::ReadField(std::span<const std::uint8_t> r, const CItemBase& block,
                                                      int fillIndex, int input) const {
  const InputFieldPlace place = InputFieldOf(fillIndex, &block, input);
  const auto p = static_cast<std::size_t>(place.pos);
  // Four characters must fit even where only three are used, since the fourth may be read below.
  if (place.pos < 0 || p + 4 > r.size()) return {};
  const auto at = [&](std::size_t i) { return static_cast<char>(r[i]); };
  const int type = block.m_nType;
  if (place.flag >= 0) {
    if (type == kCompare && static_cast<const CAnalogCompare&>(block).m_nMode == kCompareNoValueMode) return {};
    if (at(static_cast<std::size_t>(place.flag)) != '1') return {};
    std::string operand{at(p), at(p + 1), at(p + 2)};
    if (FourthCharacter(at(p), at(p + 1), true)) operand += at(p + 3);
    return {operand, false};
  }
  std::string operand{at(p), at(p + 1), at(p + 2)};
  if (operand == "HHH" || operand == "LLL") return {operand, true};
  // A blank field is unconnected. On a timer "012" gives no source, while "M01" goes on.
  if (at(p) == ' ' || (DigitTest(type) && at(p) <= '9')) return {};
  // The filter's first field holds a function block in three characters; its
  // fourth place is no part of the name.
  if (type == kFilter && input == 1 && at(p) == 'B') return {operand, false};
  // A fast counter's first input names its high-speed input by number only.
  const char t = r.size() > 20 ? at(20) : '0';
  // "I03" becomes "HS-I03", the form the high-speed branch of CreateUploadedSourceBlocks looks
  // for.
  if (type == kUploadRebuildCounter && input == 1 && (t == '7' || t == '8')) return {"HS-I" + operand.substr(1), false};
  if (FourthCharacter(at(p), at(p + 1), FullRule(type))) operand += at(p + 3);
  return {operand, false};
}

// Output pins go in as they are; an input gets its source text here, and its wire only in
// ConnectUploadedWires.
void FbdUploadRebuild::RebuildBlockWiring(CItemBase& block, std::span<const std::uint8_t> record, int fillIndex) {
  m_pCurBlock = &block;
  m_names.insert(block.m_strName);
  const int mode = CFBDProgram::RuleMode(&block);
  for (CPinRecord& pin : FbdBlockPlacer::NewPins(block, m_program.m_Pins.GetMaxPinId())) {
    if (pin.m_bOutput != 0) {
      m_program.m_Pins.Append(std::move(pin));
      continue;
    }
    const int k = pin.PinNumber();
    // The editor's own value inputs, so a stopwatch's preset (4) and an A/B
    // counter's (3) take the value output of a function block as drawn.
    pin.m_bAnalogIn = CFBDProgram::IsValuePin(pin, block.m_nType, mode);
    const PinRead read = ReadField(record, block, fillIndex, k);
    if (read.constant) {
      AddConstantPin(std::move(pin), read.operand);
      continue;
    }
    if (!read.operand.empty()) {
      // Noted before the mode test, so an operand that a single-input counter drops as a source
      // can still get an output block.
      NoteUploadedOperand(read.operand);
      // A single-input counter keeps only its counting input's source.
      if (CounterMode(block) != kCounterSingleInputMode || k == 1) pin.m_strSource = read.operand;
    }
    m_program.m_Pins.Append(std::move(pin));
  }
}

void FbdUploadRebuild::AddConstantPin(CPinRecord pin, const std::string& operand) {
  pin.m_strSource = operand == "HHH" ? "High001" : "Low001";
  m_program.m_Pins.Append(std::move(pin));
}

void FbdUploadRebuild::NoteUploadedOperand(const std::string& text) {
  if (text.empty() || text[0] == 'T' || text[0] == 'C' || StartsWith(text, "A0") || StartsWith(text, "NI")) return;
  // The set keeps repeats out; the deque keeps the order of first mention, in which the output
  // blocks are made.
  if (m_pending.insert(text).second) m_PendingOperands.push_back(text);
}

bool FbdUploadRebuild::TakeNumber(int family, int n, const std::string& name) {
  if (family < 0) return true;
  CSymbolTable* table = m_program.m_pSymbolTable.get();
  // A number outside its family would index no pool entry: no block for it.
  if (table == nullptr || n < 1 || n > table->Count(family)) return false;
  // Whether n is already in use is not tested here; a caller that must not share a number asks
  // IsUsed first, as the AQ and NQ rows require.
  table->Take(family, n);
  if (!name.empty()) table->SetName(family, n, name);
  return true;
}

CItemBase& FbdUploadRebuild::AddOperandBlock(int type, const std::string& name, Point at, int pinCount) {
  std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
  block->m_nPinCount = pinCount;
  block->m_strName = name;
  block->m_ptPos = at;
  for (CPinRecord& pin : FbdBlockPlacer::NewPins(*block, m_program.m_Pins.GetMaxPinId())) {
    m_program.m_Pins.Append(std::move(pin));
  }
  // Registered at once, so the next pin that names this operand finds the block and makes no
  // second one.
  m_names.insert(name);
  CItemBase& added = m_program.m_Blocks.Add(std::move(block));
  m_pCurBlock = &added;
  return added;
}

// Run this after the last record: a block still missing from m_names would leave its inputs
// unwired or let a higher hundred win.
void FbdUploadRebuild::ResolveShortBlockNames() {
  const auto isShortForm = [](const std::string& s) {
    return s.size() == 3 && s[0] == 'B' && std::isdigit(static_cast<unsigned char>(s[1])) != 0 &&
           std::isdigit(static_cast<unsigned char>(s[2])) != 0;
  };
  for (CPinRecord& pin : m_program.m_Pins.m_aPins) {
    if (pin.m_bOutput != 0 || !isShortForm(pin.m_strSource)) continue;
    std::string named;
    // "B05" is tried as "B005", "B105", "B205" and so on, ending at the first name that exists.
    for (char hundreds = '0'; hundreds <= '9' && named.empty(); ++hundreds) {
      const std::string name = std::string{'B', hundreds} + pin.m_strSource.substr(1);
      if (HasBlock(name)) named = name;
    }
    // With no match this clears the source, so the later passes skip the pin.
    pin.m_strSource = named;
  }
}

void FbdUploadRebuild::CreateUploadedSourceBlocks() {
  int placed = 0;
  const CSymbolTable* table = m_program.m_pSymbolTable.get();
  // Appended pins are visited too; they carry no source.
  for (std::size_t i = 0; i < m_program.m_Pins.m_aPins.size(); ++i) {
    // A copy, because AddOperandBlock appends to this pin list during the loop and a reference
    // could go stale.
    std::string d = m_program.m_Pins.m_aPins[i].m_strSource;
    if (StartsWith(d, "A0")) d = "Ai0" + d.substr(d.size() - 1);
    if (d.empty() || HasBlock(d)) continue;
    // "AT01" gives "AT" and "I01" gives "I"; "B012" gives "B", which no row has, so no function
    // block is made here.
    const std::string kind = d.size() == 4 && d[0] != 'B' ? d.substr(0, 2) : d.substr(0, 1);
    const int n = CFBDProgram::OperandNumber(d);
    const auto make = [&](const SourceKind& k) {
      if (k.family >= 0 && table != nullptr) {
        // Rows with needsFree want at least one free number; the others are refused only by a
        // negative count.
        if (k.needsFree ? table->FreeCount(k.family) <= 0 : table->FreeCount(k.family) < 0) return false;
        if (k.needsUnused && table->IsUsed(k.family, n)) return false;
      }
      if (!TakeNumber(k.family, n, d)) return false;
      // One counter serves both columns: after two placed blocks a left one lands at y 200 and a
      // right one at y 400.
      const Point at = k.left ? Point{100, 100 + 50 * placed} : Point{300, 300 + 50 * placed};
      ++placed;
      const bool aq = k.type == 38;
      CItemBase& block = AddOperandBlock(k.type, d, at, aq ? 2 : 1);
      if (aq) static_cast<CAQ&>(block).m_nPreset = OutputConstant(n);
      // NQ 1 reads slot 5, where DecodeTableEntry put entry 0 of the NQ table.
      if (k.type == 63) static_cast<CNAQ&>(block).m_nPreset = OutputConstant(n + kNqConstantOffset);
      return true;
    };
    for (const SourceKind& k : kSourceKinds) {
      if (k.kind == kind) {
        make(k);
        break;
      }
    }
    const std::string_view two = std::string_view(d).substr(0, 2);
    if (two == kHighSpeed.kind && !HasBlock(d)) {
      // An exhausted pool raises the flag instead of making a block.
      if (table != nullptr && table->FreeCount(kHighSpeed.family) <= 0) m_bElementUnavailable = true;
      else make(kHighSpeed);
    } else if (two == kHigh.kind && !HasBlock(d)) {
      make(kHigh);
    } else if (two == kLow.kind && !HasBlock(d)) {
      make(kLow);
    }
  }
}

// Must follow the source pass: an NQ text also begins with 'N', and the block made there is what
// keeps it out of the N marker case.
void FbdUploadRebuild::CreateUploadedOutputBlocks() {
  const CSymbolTable* table = m_program.m_pSymbolTable.get();
  for (const std::string& e : m_PendingOperands) {
    if (HasBlock(e)) continue;
    int type = 0;
    int family = 0;
    switch (e[0]) {
    case 'Q': type = 5, family = T::kOutputs; break;
    case 'M': type = 8, family = T::kMarkers; break;
    case 'N': type = 9, family = T::kNMarkers; break;
    case 'Y': type = 7, family = T::kY; break;
    default: continue;
    }
    // Outputs beyond the model's end the pass; markers are only counted.
    if ((type == 5 || type == 7) && table != nullptr && table->FreeCount(family) < 0) return;
    if (!TakeNumber(family, CFBDProgram::OperandNumber(e), e)) continue;
    AddOperandBlock(type, e, Point{100, 200}, 2);
  }
}

// Returns a position in m_aPins, not a pin id. The number is compared as text, so callers pass
// "0", "1" or "2".
int FbdUploadRebuild::OutputPin(const std::string& owner, const std::string& number) const {
  for (const int i : m_program.m_Pins.IndexesOfOwner(owner)) {
    const CPinRecord& pin = m_program.m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (pin.m_bOutput != 0 && pin.m_strPinNo == number) return i;
  }
  return -1;
}

void FbdUploadRebuild::ConnectUploadedWires() {
  m_program.m_Wires.m_aWires.clear();
  m_program.m_Wires.m_nCount = 0;
  const CSymbolTable* table = m_program.m_pSymbolTable.get();
  // Counters feeding a value input are named by number ("C0A"): their blocks by number.
  std::vector<std::pair<int, std::string>> counters;
  for (const auto& block : m_program.m_Blocks.m_aItems) {
    if (block->m_nType == kUploadRebuildCounter) counters.emplace_back(CFBDProgram::PoolNumberOf(*block), block->m_strName);
  }
  auto& pins = m_program.m_Pins.m_aPins;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    std::string s = pins[i].m_strSource;
    std::string wanted = "0";
    if (!s.empty() && (s[0] == 'T' || s[0] == 'C')) {
      const int n = CFBDProgram::OperandNumber(s);
      const int family = s[0] == 'T' ? T::kTimers : T::kCounters;
      // A timer or counter number that is not in use names nothing, so the source text is cleared
      // too.
      if (table == nullptr || !table->IsUsed(family, n)) {
        pins[i].m_strSource.clear();
        continue;
      }
      std::string named;
      for (const auto& [number, name] : counters) {
        if (s[0] == 'C' && number == n) named = name;
      }
      if (named.empty()) continue;
      // Only the local text becomes the block's name; the pin keeps the operand form.
      s = named;
    }
    if (pins[i].m_bOutput != 0 || s.empty()) continue;
    if (s.size() > 2 && StartsWith(s, "A0")) {
      s = "Ai" + s.substr(s.size() - 2);
      // Written back to the pin: "A01" becomes "Ai01", the name the source pass gave the block.
      pins[i].m_strSource = s;
    }
    // An analog input takes output "1" of a function block; the analog operands listed here are
    // wired from output "0".
    if (pins[i].m_bAnalogIn != 0 && !StartsWith(s, "AT") && !StartsWith(s, "AQ") && !StartsWith(s, "Ai") &&
        !StartsWith(s, "NI") && !StartsWith(s, "NQ") && !StartsWith(s, "V")) {
      wanted = "1";
    }
    // A lowercase name asks for output "2", overriding the choice above; "b012" is then looked up
    // as "B012".
    if (s[0] == 'b') {
      wanted = "2";
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const int source = OutputPin(s, wanted);
    // Without a matching output pin the source text stays and no wire is made.
    if (source < 0) continue;
    pins[i].m_nSourceId = pins[static_cast<std::size_t>(source)].m_nId;
    m_program.ConnectPins(pins[static_cast<std::size_t>(source)], pins[i], 1);
  }
}

}  // namespace qm
