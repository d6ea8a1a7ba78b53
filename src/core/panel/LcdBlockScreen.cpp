/*
 * Draws one ladder block's parameter screen into the LCD buffer and picks the block kind that SEL
 * moves to. A block's two letters are matched to a kind, the kind gives its record count, and a
 * number within that count goes to the screen class that draws it. The SEL order is a separate
 * table, whose steps can depend on the model code and the generation. A new kind therefore needs a
 * dispatch row, a kind row and a drawing case, plus a SEL step if the key should reach it.
 */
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
  // Compared first, since the second letter is the one every kind has; one-letter kinds carry
  // their letter here.
  char second;
  // A row naming a first letter must stand before the '\0' row with the same second letter,
  // because the first match wins: with G before LG, the letters L and G would open the G screen.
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

using P = CLADProgram;
// The letters are those written for a number beyond the table, with a blank first letter for
// one-letter kinds. The record count is the highest number whose record may be drawn.
constexpr std::array<BlockKindInfo, 19> kKinds = {{
    {BlockKind::T,  ' ', 'T', P::TimerTable::kRecords},   {BlockKind::C,  ' ', 'C', P::CounterTable::kRecords},
    {BlockKind::R,  ' ', 'R', P::RtcTable::kRecords},     {BlockKind::G,  ' ', 'G', P::CompareTable::kRecords},
    {BlockKind::F,  ' ', 'F', P::FilterTable::kRecords},  {BlockKind::H,  ' ', 'H', P::HmiTable::kRecords},
    {BlockKind::L,  ' ', 'L', P::LinkTable::kRecords},    {BlockKind::P,  ' ', 'P', P::PwmTable::kRecords},
    {BlockKind::S,  ' ', 'S', P::ShiftTable::kRecords},   {BlockKind::AS, 'A', 'S', P::AsTable::kRecords},
    {BlockKind::MD, 'M', 'D', P::MdTable::kRecords},      {BlockKind::PI, 'P', 'I', P::PidTable::kRecords},
    {BlockKind::MX, 'M', 'X', P::MxTable::kRecords},      {BlockKind::AR, 'A', 'R', P::ArTable::kRecords},
    {BlockKind::MV, 'M', 'V', P::MvTable::kRecords},      {BlockKind::CV, 'C', 'V', P::CvTable::kRecords},
    {BlockKind::LG, 'L', 'G', P::LgTable::kRecords},      {BlockKind::MU, 'M', 'U', P::MuTable::kRecords},
    {BlockKind::DR, 'D', 'R', P::DrTable::kRecords},
}};

/// What a SEL step needs of the relay; when it lacks it the step goes on as
/// from the kind it skips.
enum class Needs { Nothing, ModelBit20, ModelBit04, CurrentGeneration };

// The condition belongs to the kind being entered, not to the one being left.
struct SelStep {
  BlockKind from;
  BlockKind to;
  Needs needs;
};

// Each kind appears at most once as a starting point, so the walk has one way on. MV, CV and DR
// have no step here, and SEL goes from them to T.
constexpr std::array<SelStep, 16> kSelOrder = {{
    {BlockKind::T,  BlockKind::C,  Needs::Nothing},    {BlockKind::C,  BlockKind::R,  Needs::Nothing},
    {BlockKind::R,  BlockKind::G,  Needs::Nothing},    {BlockKind::G,  BlockKind::H,  Needs::Nothing},
    {BlockKind::H,  BlockKind::L,  Needs::ModelBit20}, {BlockKind::L,  BlockKind::P,  Needs::ModelBit04},
    {BlockKind::P,  BlockKind::S,  Needs::Nothing},    {BlockKind::S,  BlockKind::F,  Needs::CurrentGeneration},
    {BlockKind::F,  BlockKind::AS, Needs::Nothing},    {BlockKind::AS, BlockKind::MD, Needs::Nothing},
    {BlockKind::MD, BlockKind::PI, Needs::Nothing},    {BlockKind::PI, BlockKind::MX, Needs::Nothing},
    {BlockKind::MX, BlockKind::AR, Needs::Nothing},    {BlockKind::AR, BlockKind::MU, Needs::ModelBit20},
    {BlockKind::MU, BlockKind::LG, Needs::CurrentGeneration}, {BlockKind::LG, BlockKind::T, Needs::Nothing},
}};
// clang-format on

bool Met(Needs needs, int modelCode, bool currentGeneration) noexcept {
  switch (needs) {
    case Needs::ModelBit20: return (modelCode & 0x20) != 0;
    case Needs::ModelBit04: return (modelCode & 0x04) != 0;
    case Needs::CurrentGeneration: return currentGeneration;
    case Needs::Nothing: break;
  }
  return true;
}

// The number must already be within the kind's table, which RenderBlockParameterScreen checks
// before calling. Each screen object lives for one call and draws through the shared writer.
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
    // AS and MD share one layout routine, and the flag tells them apart; MV and CV share Move in
    // the same way, told apart by a letter.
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
  const auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const BlockKindInfo& k) { return k.kind == kind; });
  // The fallback has 0 records, so no block number passes the range check for an unlisted kind.
  return it != kKinds.end() ? *it : BlockKindInfo{BlockKind::None, ' ', ' ', 0};
}

// From H with model code 0, L lacks bit 0x20 and P lacks bit 0x04, so the walk passes both and
// returns S. From S on an older generation F is skipped and AS comes next.
BlockKind NextBlockKind(BlockKind from, int modelCode, bool currentGeneration) noexcept {
  // A skipped kind hands on to its own successor; the order is a ring, so
  // the walk ends within one round.
  BlockKind at = from;
  for (std::size_t round = 0; round <= kSelOrder.size(); ++round) {
    const auto step = std::find_if(kSelOrder.begin(), kSelOrder.end(), [&](const SelStep& s) { return s.from == at; });
    // A kind outside the ring, None included, starts again at T.
    if (step == kSelOrder.end()) return BlockKind::T;
    if (Met(step->needs, modelCode, currentGeneration)) return step->to;
    at = step->to;
  }
  return BlockKind::T;
}

// The screen is blanked before the letters are checked, so unknown letters leave no trace of the
// previous block.
void RenderBlockParameterScreen(LcdBuffer& lcd, CLADProgram& program, int base, const LocalDateTime& now, char first,
                                char second, int number) {
  BlockScreenWriter w(lcd, program, base, now);
  w.BlankScreen();
  w.DefaultSymbol();
  const BlockKind kind = DispatchBlockKind(first, second);
  if (kind == BlockKind::None) return;
  const BlockKindInfo info = BlockKindOf(kind);
  // Numbers count from 1, so 0 and negative numbers are turned away along with those past the last
  // record.
  if (number >= 1 && number <= info.records) {
    RenderKind(w, kind, number);
    return;
  }
  // Beyond the table: the kind's letters and the number, no record read.
  if (kind == BlockKind::DR) return;
  w.Name(info.first, info.second, number);
}

}  // namespace qm
