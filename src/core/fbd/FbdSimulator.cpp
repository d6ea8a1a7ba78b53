#include "FbdSimulator.h"

#include "FbdSimHost.h"
#include "FbdSimToolAdapter.h"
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

#include <charconv>

namespace qm {

using namespace fbdsim;

namespace fbdsim {

int NameNumber(const std::string& name, int base) noexcept {
  if (name.size() < 2) return 0;
  int n = 0;
  const char* first = name.data() + name.size() - 2;
  const auto [end, ec] = std::from_chars(first, first + 2, n, base);
  return ec == std::errc() && end == first + 2 ? n : 0;
}

int Hundredths(double value) noexcept {
  const double v = value * 100 + 0.1;
  if (!(v > -2147483648.0 && v < 2147483647.0)) return v > 0 ? 2147483647 : (v < 0 ? -2147483647 - 1 : 0);
  return static_cast<int>(v);
}

int CapDigits(int value, int digits) noexcept {
  if (digits == 4 && value > 9999) return 9999;
  if (digits == 6 && value > 999999) return 999999;
  return value;
}

int CapText(int value, int digits) noexcept {
  return digits == 4 && (value > 9999 || value < -999) ? 9999 : value;
}

}  // namespace fbdsim

namespace {
std::string PinKey(const std::string& owner, const std::string& pinNo, int output) {
  std::string key = owner;
  key += '\x1f';
  key += pinNo;
  key += output != 0 ? "\x1fo" : "\x1fi";
  return key;
}
}  // namespace

FbdSimulator::FbdSimulator(CFBDProgram& program, FbdSimHost& host, const Clock& clock)
    : m_program(program), m_host(host), m_clock(clock) {
  m_rules.SetInputTable(SimRuleEvaluator::InputTable::Fbd);
  m_rules.SetTimerArm([this](int id, int periodMs) { m_host.SetFrameTimer(id, periodMs); });
  RebuildIndexes();
}

FbdSimulator::~FbdSimulator() = default;

// --- Switch ---------------------------------------------------------------

void FbdSimulator::Start() {
  if (m_bRunning) return;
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
  for (const int id : {FbdSimTimer::kScan, FbdSimTimer::kTick, FbdSimTimer::kCounterGate,
                       FbdSimTimer::kPwm1Clock, FbdSimTimer::kPwm2Clock}) {
    ArmTimer(id, 0);
  }
  m_program.m_configured.PutBack(m_program);
  m_nShiftSimPos = 0;
  m_bRunning = false;
  m_program.m_bSimulating = 0;
  m_program.m_bShowRunValues = 0;
}

void FbdSimulator::ArmTimer(int id, int periodMs) { m_host.SetFrameTimer(id, periodMs); }

void FbdSimulator::ResetRunValues() {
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
  default: {
    const ElementStates before = m_program.m_elemStates;
    // As in a ladder frame, an analog input a rule switches moves the open analog tool.
    m_rules.SetAnalogTool(m_host.OpenAnalogTool());
    if (!m_rules.ApplySimRuleAction(&m_program, id)) return false;
    // A rule switched an input: its block takes it as from the input tool,
    // and the tool windows show it now, not at the next scan (none while paused).
    FbdSimToolAdapter::TakeToolStates(m_program, &before);
    m_host.RefreshTools();
    m_host.Repaint();
    return true;
  }
  }
}

void FbdSimulator::TimerTick() {
  for (auto& item : m_program.m_Blocks.m_aItems) {
    CTimer* t = As<CTimer>(*item);
    if (t == nullptr) continue;
    if (t->m_bRunning != 0 && t->m_nTicks < 2000000000) t->m_nTicks += 4;
    if (t->m_nMode == 6 && t->m_bRunning2 != 0 && t->m_nTicks2 < 2000000000) t->m_nTicks2 += 4;
  }
  m_host.Repaint();
}

void FbdSimulator::CounterGateTick() {
  for (auto& item : m_program.m_Blocks.m_aItems) {
    CCounter* c = As<CCounter>(*item);
    if (c != nullptr && c->m_nMode == 7) c->m_fCurFixedTime += 0.5f;
  }
  m_host.Repaint();
}

void FbdSimulator::PwmClockTick(int channel) {
  if (channel < 1 || channel > 2) return;
  m_PwmClock[static_cast<std::size_t>(channel)] += 0.4f;
  m_host.Repaint();
}

float FbdSimulator::TicksToUnits(int ticks, int timeBase) noexcept {
  if (timeBase == 3) return ticks < 60 ? 0.0f : static_cast<float>(ticks / 600);
  return static_cast<float>(ticks) / 10.0f;
}

// --- Indexes ----------------------------------------------------------------

void FbdSimulator::RebuildIndexes() {
  const auto& items = m_program.m_Blocks.m_aItems;
  const auto& pins = m_program.m_Pins.m_aPins;
  m_blockIndex.clear();
  m_pinIndex.clear();
  m_firstInput.clear();
  m_outputById.clear();
  for (std::size_t i = 0; i < items.size(); ++i) m_blockIndex.emplace(items[i]->m_strName, static_cast<int>(i));
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CPinRecord& p = pins[i];
    const int k = static_cast<int>(i);
    m_pinIndex.emplace(PinKey(p.m_strOwner, p.m_strPinNo, p.m_bOutput), k);
    if (p.m_bOutput == 0) m_firstInput.emplace(p.m_strOwner, k);
    else m_outputById.emplace(p.m_nId, k);
  }
  m_indexedBlocks = items.size();
  m_indexedPins = pins.size();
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
    std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a.first < b.first; });
    for (const auto& f : found) m_SimEvalRoots.push_back(f.second);
  }
  // Then the sinks and every block with an output pin that feeds nothing.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CItemBase& b = *items[i];
    if (b.m_nType == 5 || b.m_nType == 7 || b.m_nType == 8 || b.m_nType == 9) continue;
    bool root = false;
    switch (b.m_nType) {
    case 10: case 11: case 12: case 13: case 61: case 64: case 65: root = true; break;
    default: {
      const auto it = m_pinIndex.find(PinKey(b.m_strName, "0", 1));
      root = it != m_pinIndex.end() && m_program.m_Pins.m_aPins[static_cast<std::size_t>(it->second)].m_nLinkCount == 0;
      break;
    }
    }
    if (root) m_SimEvalRoots.push_back(static_cast<int>(i));
  }
}

int FbdSimulator::BlockIndex(const std::string& name) const {
  const auto& items = m_program.m_Blocks.m_aItems;
  const auto it = m_blockIndex.find(name);
  if (it != m_blockIndex.end() && static_cast<std::size_t>(it->second) < items.size() &&
      items[static_cast<std::size_t>(it->second)]->m_strName == name && m_indexedBlocks == items.size()) {
    return it->second;
  }
  if (m_indexedBlocks == items.size() && it == m_blockIndex.end()) return -1;
  // The table is stale: the list changed since it was built.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->m_strName == name) return static_cast<int>(i);
  }
  return -1;
}

CItemBase* FbdSimulator::Block(const std::string& name) const {
  const int i = BlockIndex(name);
  return i < 0 ? nullptr : m_program.m_Blocks.m_aItems[static_cast<std::size_t>(i)].get();
}

CPinRecord* FbdSimulator::InputPin(const std::string& owner, int n) const {
  auto& pins = m_program.m_Pins.m_aPins;
  const std::string pinNo = std::to_string(n);
  const auto it = m_pinIndex.find(PinKey(owner, pinNo, 0));
  const bool fresh = m_indexedPins == pins.size();
  if (it != m_pinIndex.end() && static_cast<std::size_t>(it->second) < pins.size()) {
    CPinRecord& p = pins[static_cast<std::size_t>(it->second)];
    if (fresh && p.m_bOutput == 0 && p.m_strOwner == owner && p.m_strPinNo == pinNo) return &p;
  } else if (fresh) {
    return nullptr;
  }
  for (auto& p : pins) {
    if (p.m_bOutput == 0 && p.m_strOwner == owner && p.m_strPinNo == pinNo) return &p;
  }
  return nullptr;
}

CPinRecord* FbdSimulator::FirstInputPin(const std::string& owner) const {
  auto& pins = m_program.m_Pins.m_aPins;
  const auto it = m_firstInput.find(owner);
  const bool fresh = m_indexedPins == pins.size();
  if (it != m_firstInput.end() && static_cast<std::size_t>(it->second) < pins.size()) {
    CPinRecord& p = pins[static_cast<std::size_t>(it->second)];
    if (fresh && p.m_bOutput == 0 && p.m_strOwner == owner) return &p;
  } else if (fresh) {
    return nullptr;
  }
  for (auto& p : pins) {
    if (p.m_bOutput == 0 && p.m_strOwner == owner) return &p;
  }
  return nullptr;
}

CPinRecord* FbdSimulator::OutputPinById(int id) const {
  auto& pins = m_program.m_Pins.m_aPins;
  const auto it = m_outputById.find(id);
  const bool fresh = m_indexedPins == pins.size();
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
  if (m_indexedBlocks != items.size() || m_indexedPins != m_program.m_Pins.m_aPins.size()) RebuildIndexes();
  m_host.RefreshPanel();
  const ScanInputs before = OutputsBefore();
  for (auto& item : items) {
    item->m_bEvaluated = 0;
    SavePrevious(*item, true);
    RefreshBlock(*item, true);
  }
  for (auto& pin : m_program.m_Pins.m_aPins) pin.m_nSimPrevState = pin.m_nSimState;
  if (!m_SimEvalRoots.empty()) {
    SimulateShiftBlock();
    SimulateLinkBlocks();
    SimulateShiftBlock();
    for (const int root : m_SimEvalRoots) {
      if (root < 0 || static_cast<std::size_t>(root) >= items.size()) continue;
      CItemBase& b = *items[static_cast<std::size_t>(root)];
      b.m_nState = static_cast<int>(SimAnalogValue(b.m_strName));
    }
    WireValues();
  }
  m_host.RefreshTools();
  PublishOutputs();
  if (!m_program.m_simRules.empty()) m_rules.EvaluateSimRules(m_program, before);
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
    if ((letter == 'M' || letter == 'N') && m_bFirstScan != 0) b.m_nState = 0;
    if (int* state = OperandState(letter, NameNumber(b.m_strName, 16))) *state = b.m_nState;
  }
}

LocalDateTime FbdSimulator::PcTime() const { return m_clock.LocalNow(); }

LocalDateTime FbdSimulator::CurrentTime() const {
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
