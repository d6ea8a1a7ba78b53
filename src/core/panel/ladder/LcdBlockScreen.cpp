#include "LcdBlockScreen.h"

#include "ArithmeticBlockScreens.h"
#include "BlockScreenWriter.h"
#include "ClockCompareFilterScreens.h"
#include "DataBlockScreens.h"
#include "HmiLinkPwmShiftScreens.h"
#include "TimerCounterScreens.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

/// A row of the dispatch: the second letter, the first letter ('\0' any).
struct Dispatch {
  char second;
  char first;
  BlockKind kind;
};

// clang-format off
constexpr std::array<Dispatch, 19> kDispatch = {{
    {'C', '\0', BlockKind::C},  {'D', '\0', BlockKind::MD}, {'F', '\0', BlockKind::F},
    {'G', 'L',  BlockKind::LG}, {'G', '\0', BlockKind::G},  {'H', '\0', BlockKind::H},
    {'I', '\0', BlockKind::PI}, {'L', '\0', BlockKind::L},  {'P', '\0', BlockKind::P},
    {'R', 'A',  BlockKind::AR}, {'R', 'D',  BlockKind::DR}, {'R', '\0', BlockKind::R},
    {'S', 'A',  BlockKind::AS}, {'S', '\0', BlockKind::S},  {'T', '\0', BlockKind::T},
    {'U', '\0', BlockKind::MU}, {'V', 'M',  BlockKind::MV}, {'V', '\0', BlockKind::CV},
    {'X', '\0', BlockKind::MX},
}};

/// What a SEL step needs of the relay; when it lacks it the step goes on as
/// from the kind it skips.
enum class Needs { Nothing, ModelBit20, ModelBit04, CurrentGeneration };

/// One kind of the block screens: its letters and table size, and where SEL
/// on FUN.BLOCK's kind cell steps from it (None: the kind is off the ring).
struct KindRow {
  BlockKindInfo info;
  BlockKind selNext;
  Needs needs;
};

using P = CLADProgram;
using K = BlockKind;
constexpr std::array<KindRow, 19> kKinds = {{
    {{K::T,  ' ', 'T', P::TimerTable::kRecords},   K::C,    Needs::Nothing},
    {{K::C,  ' ', 'C', P::CounterTable::kRecords}, K::R,    Needs::Nothing},
    {{K::R,  ' ', 'R', P::RtcTable::kRecords},     K::G,    Needs::Nothing},
    {{K::G,  ' ', 'G', P::CompareTable::kRecords}, K::H,    Needs::Nothing},
    {{K::F,  ' ', 'F', P::FilterTable::kRecords},  K::AS,   Needs::Nothing},
    {{K::H,  ' ', 'H', P::HmiTable::kRecords},     K::L,    Needs::ModelBit20},
    {{K::L,  ' ', 'L', P::LinkTable::kRecords},    K::P,    Needs::ModelBit04},
    {{K::P,  ' ', 'P', P::PwmTable::kRecords},     K::S,    Needs::Nothing},
    {{K::S,  ' ', 'S', P::ShiftTable::kRecords},   K::F,    Needs::CurrentGeneration},
    {{K::AS, 'A', 'S', P::AsTable::kRecords},      K::MD,   Needs::Nothing},
    {{K::MD, 'M', 'D', P::MdTable::kRecords},      K::PI,   Needs::Nothing},
    {{K::PI, 'P', 'I', P::PidTable::kRecords},     K::MX,   Needs::Nothing},
    {{K::MX, 'M', 'X', P::MxTable::kRecords},      K::AR,   Needs::Nothing},
    {{K::AR, 'A', 'R', P::ArTable::kRecords},      K::MU,   Needs::ModelBit20},
    {{K::MV, 'M', 'V', P::MvTable::kRecords},      K::None, Needs::Nothing},
    {{K::CV, 'C', 'V', P::CvTable::kRecords},      K::None, Needs::Nothing},
    {{K::LG, 'L', 'G', P::LgTable::kRecords},      K::T,    Needs::Nothing},
    {{K::MU, 'M', 'U', P::MuTable::kRecords},      K::LG,   Needs::CurrentGeneration},
    {{K::DR, 'D', 'R', P::DrTable::kRecords},      K::None, Needs::Nothing},
}};
// clang-format on

const KindRow* RowOf(BlockKind kind) noexcept {
  const auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindRow& k) { return k.info.kind == kind; });
  return it != kKinds.end() ? &*it : nullptr;
}

bool Met(Needs needs, int modelCode, bool currentGeneration) noexcept {
  switch (needs) {
    case Needs::ModelBit20: return (modelCode & 0x20) != 0;
    case Needs::ModelBit04: return (modelCode & 0x04) != 0;
    case Needs::CurrentGeneration: return currentGeneration;
    case Needs::Nothing: break;
  }
  return true;
}

void RenderKind(BlockScreenWriter& w, BlockKind kind, int n) {
  switch (kind) {
    case BlockKind::T: TimerCounterScreens(w).Timer(n); break;
    case BlockKind::C: TimerCounterScreens(w).Counter(n); break;
    case BlockKind::R: ClockCompareFilterScreens(w).Clock(n); break;
    case BlockKind::G: ClockCompareFilterScreens(w).Compare(n); break;
    case BlockKind::F: ClockCompareFilterScreens(w).Filter(n); break;
    case BlockKind::H: HmiLinkPwmShiftScreens(w).Hmi(n); break;
    case BlockKind::L: HmiLinkPwmShiftScreens(w).Link(n); break;
    case BlockKind::P: HmiLinkPwmShiftScreens(w).Pwm(n); break;
    case BlockKind::S: HmiLinkPwmShiftScreens(w).Shift(n); break;
    case BlockKind::AS: ArithmeticBlockScreens(w).AddSubtract(n, false); break;
    case BlockKind::MD: ArithmeticBlockScreens(w).AddSubtract(n, true); break;
    case BlockKind::PI: ArithmeticBlockScreens(w).Pid(n); break;
    case BlockKind::MX: ArithmeticBlockScreens(w).Multiplexer(n); break;
    case BlockKind::AR: ArithmeticBlockScreens(w).Ramp(n); break;
    case BlockKind::MV: DataBlockScreens(w).Move(n, 'M'); break;
    case BlockKind::CV: DataBlockScreens(w).Move(n, 'C'); break;
    case BlockKind::LG: DataBlockScreens(w).Logic(n); break;
    case BlockKind::MU: DataBlockScreens(w).Modbus(n); break;
    case BlockKind::DR: DataBlockScreens(w).Register(n); break;
    case BlockKind::None: break;
  }
}

}  // namespace

BlockKind DispatchBlockKind(char first, char second) noexcept {
  for (const Dispatch& d : kDispatch) {
    if (d.second == second && (d.first == '\0' || d.first == first)) return d.kind;
  }
  return BlockKind::None;
}

BlockKindInfo BlockKindOf(BlockKind kind) noexcept {
  const KindRow* row = RowOf(kind);
  return row != nullptr ? row->info : BlockKindInfo{BlockKind::None, ' ', ' ', 0};
}

BlockKind NextBlockKind(BlockKind from, int modelCode, bool currentGeneration) noexcept {
  // A skipped kind hands on to its own successor; the order is a ring, so
  // the walk ends within one round. A kind off the ring stays.
  BlockKind at = from;
  for (std::size_t round = 0; round <= kKinds.size(); ++round) {
    const KindRow* row = RowOf(at);
    if (row == nullptr || row->selNext == BlockKind::None) return from;
    if (Met(row->needs, modelCode, currentGeneration)) return row->selNext;
    at = row->selNext;
  }
  return from;
}

void RenderBlockParameterScreen(LcdBuffer& lcd, CLADProgram& program, int base, const LocalDateTime& now, char first,
                                char second, int number) {
  BlockScreenWriter w(lcd, program, base, now);
  w.BlankScreen();
  w.DefaultSymbol();
  // The two-page flag follows the block shown, whichever road opened it: the
  // PI and AR screens set it again.
  program.m_bTwoPageBlock = 0;
  const BlockKind kind = DispatchBlockKind(first, second);
  if (kind == BlockKind::None) return;
  const BlockKindInfo info = BlockKindOf(kind);
  if (number >= 1 && number <= info.records) {
    RenderKind(w, kind, number);
    return;
  }
  // Beyond the table: the kind's letters and the number, no record read.
  if (kind == BlockKind::DR) return;
  w.Name(info.first, info.second, number);
}

}  // namespace qm
