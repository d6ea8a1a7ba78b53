/*
 * Runs an FBD diagram in steps driven by the host's frame timers. Start resets the run values,
 * lists the blocks to evaluate from and arms the timers; Stop disarms them and restores the
 * configured members. Each scan saves previous states, refreshes the blocks, computes the root
 * blocks through their wiring, and copies outputs and markers into the program's element arrays
 * before the simulation rules run. Wiring lookups go through index tables shared by these steps; a
 * table entry is checked against the live lists before use, with a linear search as the fallback.
 */
#include "FbdSimulator.h"

#include "FbdSimHost.h"
#include "FbdSimulatorRun.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/platform/Clock.h>
#include <core/sim/SimRuleEvaluator.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace qm {

using namespace fbdsim;

namespace fbdsim {

// Reads just the last two characters, and both must be digits of the base: "M0A" gives 10 in base
// 16 but 0 in base 10, where parsing stops at the 'A'. The result 0 doubles as "no number", which
// OperandState turns into null.
int NameNumber(const std::string& name, int base) noexcept {
  if (name.size() < 2) return 0;
  int n = 0;
  const char* first = name.data() + name.size() - 2;
  const auto [end, ec] = std::from_chars(first, first + 2, n, base);
  return ec == std::errc() && end == first + 2 ? n : 0;
}

int Hundredths(double value) noexcept {
  const double v = value * 100 + 0.1;
  // Casting an out-of-range double to int is undefined, so such values are clamped first. The
  // negated test also catches NaN, which fails every comparison and ends as 0.
  if (!(v > -2147483648.0 && v < 2147483647.0)) return v > 0 ? 2147483647 : (v < 0 ? -2147483647 - 1 : 0);
  return static_cast<int>(v);
}

// Limits the upper end for widths 4 and 6; negative values and other widths pass unchanged.
int CapDigits(int value, int digits) noexcept {
  if (digits == 4 && value > 9999) return 9999;
  if (digits == 6 && value > 999999) return 999999;
  return value;
}

// In four places the minus sign takes one, so -999 still fits while -1000, like 10000, becomes
// 9999.
int CapText(int value, int digits) noexcept {
  return digits == 4 && (value > 9999 || value < -999) ? 9999 : value;
}

}  // namespace fbdsim

namespace {
/// Input numbers past this one are looked up by a scan (no diagram has them).
constexpr int kMaxIndexedInput = 255;

/// The number a pin number text spells as "%d" writes it; -1 for any other text.
int PlainPinNumber(const std::string& text) noexcept {
  // A leading zero is refused because the fallback search in InputPinAt compares with
  // std::to_string, which writes "7" and not "07"; table and search must agree. Three digits at
  // most also rule out overflow.
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) return -1;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

std::size_t FbdSimulator::NameHash::operator()(const std::string& name) const noexcept {
  // Starting from zero gives names shorter than eight bytes a defined value. Names that share
  // their first eight bytes and length collide, which costs extra comparisons but no wrong match,
  // as the map still compares whole names.
  std::uint64_t head = 0;
  std::memcpy(&head, name.data(), std::min<std::size_t>(name.size(), sizeof head));
  return static_cast<std::size_t>((head ^ name.size()) * 0x9E3779B97F4A7C15ull >> 7);
}

FbdSimulator::FbdSimulator(CFBDProgram& program, FbdSimHost& host, const Clock& clock)
    : m_program(program), m_host(host), m_clock(clock) {
  // Building the tables here lets the value lookups work before the first Start.
  RebuildIndexes();
}

FbdSimulator::~FbdSimulator() = default;

// --- Switch ---------------------------------------------------------------

void FbdSimulator::Start() {
  if (m_bRunning) return;
  // BuildEvalRoots below reads m_outputZero, so the indexes must be rebuilt before it.
  RebuildIndexes();
  ResetRunValues();
  // The output modes the AQ dialog keeps (DRD0..DRD3).
  for (int n = 1; n <= kAqChannels; ++n) m_AQMode[static_cast<std::size_t>(n)] = m_program.AqMode(n);
  BuildEvalRoots();
  m_nShiftSimPos = 1;
  m_bFirstScan = 1;
  m_bRunning = true;
  m_program.m_bSimulating = 1;
  // Block pictures and HMI/Text pages show run values while it runs.
  m_program.m_bShowRunValues = 1;
  ArmTimer(FbdSimTimer::kScan, FbdSimTimer::kPeriodMs);
  ArmTimer(FbdSimTimer::kTick, FbdSimTimer::kPeriodMs);
}

void FbdSimulator::Stop() {
  if (!m_bRunning) return;
  // Start itself arms just the first two; the gate and PWM timers are stopped as well, so none can
  // fire into a finished run.
  for (const int id : {FbdSimTimer::kScan, FbdSimTimer::kTick, FbdSimTimer::kCounterGate,
                       FbdSimTimer::kPwm1Clock, FbdSimTimer::kPwm2Clock}) {
    ArmTimer(id, 0);
  }
  m_program.m_configured.PutBack(m_program);
  // No Link block drives a block once the run is over: a click in the monitor toggles it.
  for (auto& item : m_program.m_Blocks.m_aItems) item->m_bHeld = 0;
  m_nShiftSimPos = 0;
  m_bRunning = false;
  m_program.m_bSimulating = 0;
  m_program.m_bShowRunValues = 0;
}

void FbdSimulator::ArmTimer(int id, int periodMs) { m_host.SetFrameTimer(id, periodMs); }

void FbdSimulator::ResetRunValues() {
  // Gives each block a fresh run record at its list position, dropping what an earlier run left.
  // The input arrays anI and anX are not among the arrays cleared below, so input states set there
  // survive a Start.
  m_run.assign(m_program.m_Blocks.m_aItems.size(), BlockRun{});
  for (auto& item : m_program.m_Blocks.m_aItems) {
    CItemBase& b = *item;
    b.m_nState = 0;
    b.m_nPrevState = 0;
    b.m_bEvaluated = 0;
    b.m_bHeld = 0;
    if (CTimer* t = As<CTimer>(b)) {
      t->m_fCurValue = t->m_fCurValue2 = 0;
      t->m_bRunning = t->m_bRunning2 = 0;
      t->m_nTicks = t->m_nTicks2 = 0;
    } else if (CCounter* c = As<CCounter>(b)) {
      c->m_fCurFixedTime = 0;
    }
  }
  for (auto& pin : m_program.m_Pins.m_aPins) pin.m_nSimState = pin.m_nSimPrevState = 0;
  m_PwmClock = {};
  m_nPwmPulsesDone = 0;
  if (m_program.m_pIntPairTable) m_program.m_pIntPairTable->m_anFirst.fill(0);
  auto& s = m_program.m_elemStates;
  s.anQ = {};
  s.anY = {};
  s.anM = {};
  s.anN = {};
}

// --- Time -------------------------------------------------------------------

bool FbdSimulator::OnTimer(int id) {
  switch (id) {
  case FbdSimTimer::kScan: ScanTick(); return true;
  case FbdSimTimer::kTick: TimerTick(); return true;
  case FbdSimTimer::kCounterGate: CounterGateTick(); return true;
  case FbdSimTimer::kPwm1Clock: PwmClockTick(1); return true;
  case FbdSimTimer::kPwm2Clock: PwmClockTick(2); return true;
  default: return false;
  }
}

void FbdSimulator::TimerTick() {
  for (auto& item : m_program.m_Blocks.m_aItems) {
    CTimer* t = As<CTimer>(*item);
    if (t == nullptr) continue;
    // Ticks are tenths of a second, so the 400 ms timer adds 4: 25 firings make 100, or 10
    // seconds. The ceiling stops the count before an int would overflow.
    if (t->m_bRunning != 0 && t->m_nTicks < 2000000000) t->m_nTicks += 4;
    if (t->m_nMode == 6 && t->m_bRunning2 != 0 && t->m_nTicks2 < 2000000000) t->m_nTicks2 += 4;
  }
  m_host.Repaint();
}

void FbdSimulator::CounterGateTick() {
  for (auto& item : m_program.m_Blocks.m_aItems) {
    CCounter* c = As<CCounter>(*item);
    // Half a second per firing, matching kGatePeriodMs; counters in other modes keep their time.
    if (c != nullptr && c->m_nMode == 7) c->m_fCurFixedTime += 0.5f;
  }
  m_host.Repaint();
}

void FbdSimulator::PwmClockTick(int channel) {
  // Channels are used directly as indexes into the three-element clock array, whose slot 0 is not
  // advanced here.
  if (channel < 1 || channel > 2) return;
  m_PwmClock[static_cast<std::size_t>(channel)] += 0.4f;
  m_host.Repaint();
}

float FbdSimulator::TicksToUnits(int ticks, int timeBase) noexcept {
  // Integer division drops the started minute: 1500 ticks give 2 for time base 3, and 150.0 for
  // the others.
  if (timeBase == 3) return ticks < 60 ? 0.0f : static_cast<float>(ticks / 600);
  return static_cast<float>(ticks) / 10.0f;
}

// --- Indexes ----------------------------------------------------------------

void FbdSimulator::RebuildIndexes() {
  const auto& items = m_program.m_Blocks.m_aItems;
  const auto& pins = m_program.m_Pins.m_aPins;
  m_blockIndex.clear();
  m_blockIndex.reserve(items.size());
  // emplace ignores a name that is already present, so a duplicate resolves to the lower position,
  // the same one the forward search in BlockIndex finds.
  for (std::size_t i = 0; i < items.size(); ++i) m_blockIndex.emplace(items[i]->m_strName, static_cast<int>(i));
  m_inputPins.assign(items.size(), {});
  m_firstInput.assign(items.size(), -1);
  m_outputZero.assign(items.size(), -1);
  m_sourceBlock.assign(pins.size(), -1);
  m_outputById.clear();
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CPinRecord& p = pins[i];
    const int k = static_cast<int>(i);
    const auto owner = m_blockIndex.find(p.m_strOwner);
    const int b = owner != m_blockIndex.end() ? owner->second : -1;
    if (p.m_bOutput != 0) {
      m_outputById.emplace(p.m_nId, k);
      if (b >= 0 && m_outputZero[static_cast<std::size_t>(b)] < 0 && p.m_strPinNo == "0") {
        m_outputZero[static_cast<std::size_t>(b)] = k;
      }
      continue;
    }
    // The source is resolved before the owner test, so an input pin whose owner is unknown still
    // gets its source block.
    if (const auto source = m_blockIndex.find(p.m_strSource); source != m_blockIndex.end()) m_sourceBlock[i] = source->second;
    if (b < 0) continue;
    const auto block = static_cast<std::size_t>(b);
    if (m_firstInput[block] < 0) m_firstInput[block] = k;
    const int n = PlainPinNumber(p.m_strPinNo);
    if (n < 0 || n > kMaxIndexedInput) continue;
    std::vector<int>& byNumber = m_inputPins[block];
    // Gaps are filled with -1: if input 3 comes first, the table grows to four entries and 0 to 2
    // stay "none" until their pins turn up.
    if (byNumber.size() <= static_cast<std::size_t>(n)) byNumber.resize(static_cast<std::size_t>(n) + 1, -1);
    if (byNumber[static_cast<std::size_t>(n)] < 0) byNumber[static_cast<std::size_t>(n)] = k;
  }
  // The sizes are recorded so that IndexesFresh can notice a list that has grown or shrunk since.
  m_indexedBlocks = items.size();
  m_indexedPins = pins.size();
  m_bIndexStale = false;
  // Resizing instead of assigning keeps the run records of the remaining positions when the tables
  // are rebuilt during a run.
  if (m_run.size() != items.size()) m_run.resize(items.size());
}

void FbdSimulator::BuildEvalRoots() {
  m_SimEvalRoots.clear();
  const auto& items = m_program.m_Blocks.m_aItems;
  // Markers M, markers N, outputs Q, outputs Y, each by ascending number.
  for (const int type : {8, 9, 5, 7}) {
    std::vector<std::pair<int, int>> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i]->m_nType == type) found.emplace_back(NameNumber(items[i]->m_strName, 16), static_cast<int>(i));
    }
    // Names count in hex, so "M0A" sorts after "M09"; the stable sort leaves blocks with equal
    // numbers in list order.
    std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a.first < b.first; });
    for (const auto& f : found) m_SimEvalRoots.push_back(f.second);
  }
  // Then the sinks and every block with an output pin that feeds nothing.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CItemBase& b = *items[i];
    // These four types were added above; a second entry would make a block a root twice.
    if (b.m_nType == 5 || b.m_nType == 7 || b.m_nType == 8 || b.m_nType == 9) continue;
    bool root = false;
    switch (b.m_nType) {
    case 10: case 11: case 12: case 13: case 61: case 64: case 65: root = true; break;
    default: {
      // The test looks at output pin "0" alone; a block without that pin does not become a root
      // this way.
      const int out = i < m_outputZero.size() ? m_outputZero[i] : -1;
      root = out >= 0 && m_program.m_Pins.m_aPins[static_cast<std::size_t>(out)].m_nLinkCount == 0;
      break;
    }
    }
    if (root) m_SimEvalRoots.push_back(static_cast<int>(i));
  }
}

bool FbdSimulator::IndexesFresh() const noexcept {
  // Comparing sizes cannot reveal a rename, which is why the lookups also compare the names of the
  // entry they found.
  return !m_bIndexStale && m_indexedBlocks == m_program.m_Blocks.m_aItems.size() &&
         m_indexedPins == m_program.m_Pins.m_aPins.size();
}

int FbdSimulator::BlockIndex(const std::string& name) const {
  const auto& items = m_program.m_Blocks.m_aItems;
  const bool fresh = m_indexedBlocks == items.size();
  // A block asks for its own inputs by its own name: no hash for that.
  if (fresh && m_nCurrent >= 0 && static_cast<std::size_t>(m_nCurrent) < items.size() &&
      items[static_cast<std::size_t>(m_nCurrent)]->m_strName == name) {
    return m_nCurrent;
  }
  const auto it = m_blockIndex.find(name);
  if (it != m_blockIndex.end() && fresh && static_cast<std::size_t>(it->second) < items.size() &&
      items[static_cast<std::size_t>(it->second)]->m_strName == name) {
    return it->second;
  }
  // With the list size unchanged, a name missing from the table counts as no block, so asking for
  // an unknown name costs no search.
  if (fresh && it == m_blockIndex.end()) return -1;
  // The table is stale: the list changed since it was resolved.
  m_bIndexStale = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->m_strName == name) return static_cast<int>(i);
  }
  return -1;
}

int FbdSimulator::SourceIndex(int pin) const {
  const auto& pins = m_program.m_Pins.m_aPins;
  const auto& items = m_program.m_Blocks.m_aItems;
  if (pin < 0 || static_cast<std::size_t>(pin) >= pins.size()) return -1;
  const CPinRecord& p = pins[static_cast<std::size_t>(pin)];
  if (IndexesFresh()) {
    const int s = m_sourceBlock[static_cast<std::size_t>(pin)];
    // The stored position is trusted only while the block there still bears the source's name;
    // otherwise the name is looked up again.
    if (s >= 0 && items[static_cast<std::size_t>(s)]->m_strName == p.m_strSource) return s;
  }
  return p.m_strSource.empty() ? -1 : BlockIndex(p.m_strSource);
}

CItemBase* FbdSimulator::Block(const std::string& name) const {
  const int i = BlockIndex(name);
  return i < 0 ? nullptr : m_program.m_Blocks.m_aItems[static_cast<std::size_t>(i)].get();
}

int FbdSimulator::InputPinAt(const std::string& owner, int n) const {
  const auto& pins = m_program.m_Pins.m_aPins;
  const int b = IndexesFresh() ? BlockIndex(owner) : -1;
  if (b >= 0 && n >= 0 && n <= kMaxIndexedInput) {
    const std::vector<int>& byNumber = m_inputPins[static_cast<std::size_t>(b)];
    const int k = static_cast<std::size_t>(n) < byNumber.size() ? byNumber[static_cast<std::size_t>(n)] : -1;
    // A number missing from fresh tables is final, so unwired inputs cost no search through the
    // pins.
    if (k < 0) return -1;
    const CPinRecord& p = pins[static_cast<std::size_t>(k)];
    if (p.m_bOutput == 0 && p.m_strOwner == owner && PlainPinNumber(p.m_strPinNo) == n) return k;
    // The entry no longer matches its pin: the flag makes the next scan rebuild the tables, while
    // this call falls through to the search.
    m_bIndexStale = true;
  }
  // A stale table, a pin of no block or a number past the table: a scan.
  const std::string pinNo = std::to_string(n);
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CPinRecord& p = pins[i];
    if (p.m_bOutput == 0 && p.m_strOwner == owner && p.m_strPinNo == pinNo) return static_cast<int>(i);
  }
  return -1;
}

CPinRecord* FbdSimulator::InputPin(const std::string& owner, int n) const {
  const int k = InputPinAt(owner, n);
  return k < 0 ? nullptr : &m_program.m_Pins.m_aPins[static_cast<std::size_t>(k)];
}

CPinRecord* FbdSimulator::FirstInputPin(const std::string& owner) const {
  auto& pins = m_program.m_Pins.m_aPins;
  const int b = IndexesFresh() ? BlockIndex(owner) : -1;
  if (b >= 0) {
    // "First" means first in the pin list, which need not be the lowest input number.
    const int k = m_firstInput[static_cast<std::size_t>(b)];
    if (k < 0) return nullptr;
    CPinRecord& p = pins[static_cast<std::size_t>(k)];
    if (p.m_bOutput == 0 && p.m_strOwner == owner) return &p;
    m_bIndexStale = true;
  }
  for (auto& p : pins) {
    if (p.m_bOutput == 0 && p.m_strOwner == owner) return &p;
  }
  return nullptr;
}

CPinRecord* FbdSimulator::OutputPinById(int id) const {
  auto& pins = m_program.m_Pins.m_aPins;
  const auto it = m_outputById.find(id);
  const bool fresh = IndexesFresh();
  // A fresh entry that matches is returned and an id unknown to fresh tables ends as null; in all
  // other cases the pin list is searched.
  if (it != m_outputById.end() && static_cast<std::size_t>(it->second) < pins.size()) {
    CPinRecord& p = pins[static_cast<std::size_t>(it->second)];
    if (fresh && p.m_bOutput != 0 && p.m_nId == id) return &p;
  } else if (fresh) {
    return nullptr;
  }
  for (auto& p : pins) {
    if (p.m_bOutput != 0 && p.m_nId == id) return &p;
  }
  return nullptr;
}

// --- Scan -------------------------------------------------------------------

ScanInputs FbdSimulator::OutputsBefore() const {
  ScanInputs before;
  before.q = m_program.m_elemStates.anQ;
  before.y = m_program.m_elemStates.anY;
  return before;
}

void FbdSimulator::ScanTick() {
  auto& items = m_program.m_Blocks.m_aItems;
  // The diagram changed since its names were resolved: they are resolved again.
  if (!IndexesFresh()) RebuildIndexes();
  m_host.RefreshPanel();
  // Taken before PublishOutputs overwrites the arrays, so the rules receive the outputs of the
  // previous scan.
  const ScanInputs before = OutputsBefore();
  for (std::size_t i = 0; i < items.size(); ++i) {
    CItemBase& item = *items[i];
    // While this guard lives, BlockIndex answers a block's own name without hashing; the former
    // value returns at the end of each pass.
    const CurrentBlock current(m_nCurrent, static_cast<int>(i));
    item.m_bEvaluated = 0;
    // Previous states are saved before the refresh, and all blocks are refreshed before the first
    // root is computed.
    SavePrevious(item, true);
    RefreshBlock(item, true);
  }
  for (auto& pin : m_program.m_Pins.m_aPins) pin.m_nSimPrevState = pin.m_nSimState;
  // With no roots the shift, link and wire steps are skipped too, while publishing and the rules
  // still run.
  if (!m_SimEvalRoots.empty()) {
    SimulateShiftBlock();
    SimulateLinkBlocks();
    SimulateShiftBlock();
    for (const int root : m_SimEvalRoots) {
      // The tables may have been rebuilt above but the root list was not, so a position beyond a
      // shortened list must be skipped.
      if (root < 0 || static_cast<std::size_t>(root) >= items.size()) continue;
      CItemBase& b = *items[static_cast<std::size_t>(root)];
      // The float value is cut toward zero to become the state: 2.7 is stored as 2.
      b.m_nState = static_cast<int>(ValueAt(root));
    }
    WireValues();
  }
  m_host.RefreshTools();
  PublishOutputs();
  // The rules run after the publish, so the arrays already hold this scan's outputs. The host may
  // supply no evaluator.
  if (SimRuleEvaluator* rules = m_host.Rules(); rules != nullptr && !m_program.m_simRules.empty()) {
    rules->EvaluateSimRules(m_program, before);
  }
  // Cleared only after PublishOutputs, which needs the flag to hold the markers at 0 during the
  // first scan.
  m_bFirstScan = 0;
  m_host.Repaint();
}

void FbdSimulator::WireValues() {
  for (auto& wire : m_program.m_Wires.m_aWires) {
    if (wire.m_strSource.find("Ai") != std::string::npos || wire.m_strSource.find("HS-I") != std::string::npos) {
      wire.m_nSignal = 0;
      continue;
    }
    const CPinRecord* out = OutputPinById(wire.m_nSourcePinId);
    // Only output "0" carries the block's value; a wire from another output shows 0. A wire whose
    // output pin is not found still takes the value of its named source.
    if (out != nullptr && out->m_strPinNo != "0") {
      wire.m_nSignal = 0;
      continue;
    }
    wire.m_nSignal = static_cast<int>(SimAnalogValue(wire.m_strSource));
  }
}

int* FbdSimulator::OperandState(char letter, int number) const {
  auto& s = m_program.m_elemStates;
  auto at = [number](auto& arr) -> int* {
    // Operand numbers start at 1, so number 10 is element 9; zero or a number past the array gives
    // null.
    return number >= 1 && static_cast<std::size_t>(number) <= arr.size() ? &arr[static_cast<std::size_t>(number - 1)] : nullptr;
  };
  switch (letter) {
  case 'I': return at(s.anI);
  case 'X': return at(s.anX);
  case 'Q': return at(s.anQ);
  case 'Y': return at(s.anY);
  case 'M': return at(s.anM);
  case 'N': return at(s.anN);
  default: return nullptr;
  }
}

void FbdSimulator::PublishOutputs() {
  for (auto& item : m_program.m_Blocks.m_aItems) {
    CItemBase& b = *item;
    char letter = 0;
    switch (b.m_nType) {
    case 5: letter = 'Q'; break;
    case 7: letter = 'Y'; break;
    case 8: letter = 'M'; break;
    case 9: letter = 'N'; break;
    default: continue;
    }
    // Whatever the first scan computed for a marker is dropped from both the block and the array,
    // so markers begin a run at 0. Outputs Q and Y keep their computed state.
    if ((letter == 'M' || letter == 'N') && m_bFirstScan != 0) b.m_nState = 0;
    // For "Q0A" the number is 10 and the state goes to anQ[9]; a name without a valid number gives
    // null and writes nothing.
    if (int* state = OperandState(letter, NameNumber(b.m_strName, 16))) *state = b.m_nState;
  }
}

LocalDateTime FbdSimulator::PcTime() const { return m_clock.LocalNow(); }

LocalDateTime FbdSimulator::CurrentTime() const {
  // While linked, the time comes from the shared module clock instead of the injected one. Its
  // year is an offset from 2000, so 24 becomes 2024.
  if (m_program.m_bLinked == 0) return PcTime();
  const ModuleClock& c = g_ModuleClock;
  LocalDateTime t;
  t.year = 2000 + c.nYear;
  t.month = c.nMonth;
  t.day = c.nDay;
  t.weekday = c.nWeekday;
  t.hour = c.nHour;
  t.minute = c.nMinute;
  t.second = c.nSecond;
  return t;
}

}  // namespace qm
