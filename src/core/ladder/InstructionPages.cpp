/*
 * Describes the editor's pages in one constant table and answers questions about an element type
 * from it. FindInstructionPage gives the page entry, NumberEntries adjusts its list length to the
 * program, and ProgramTableOf leads to the parameter bytes that the page edits. Two further
 * functions translate between coil prefix bytes and output type numbers. A new table page needs
 * both an entry in kPages and a case in TableOf, as neither is derived from the other.
 */
#include "InstructionPages.h"

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

using enum PageShape;

// clang-format off
using P = CLADProgram;
// A table page's list holds every element its table has room for (the I/O
// link list only the eight the relay keeps).
constexpr std::array<InstructionPageInfo, 24> kPages = {{
    // type           tab      shape  typed  entries                  radios record note
    {ElemType::Q,     "Q",     Coil,  true,  8,                       true,   0, "QQ"},
    {ElemType::Y,     "Y",     Coil,  true,  12,                      true,   0, "YY"},
    {ElemType::K,     "K",     Coil,  true,  63,                      true,   0, "KK"},
    {ElemType::M,     "M",     Coil,  true,  127,                     true,   0, "MM"},
    {ElemType::N,     "N",     Coil,  true,  127,                     true,   0, "NN"},
    {ElemType::T,     "T",     Table, true,  P::TimerTable::kRecords,   true,  10, "TT"},
    {ElemType::C,     "C",     Table, true,  P::CounterTable::kRecords, false,  10, "CC"},
    {ElemType::R,     "R",     Table, true,  P::RtcTable::kRecords,     false,  10, "RR"},
    {ElemType::G,     "G",     Table, true,  P::CompareTable::kRecords, false,  10, "GG"},
    {ElemType::F,     "F",     Table, true,  P::FilterTable::kRecords,  false,  10, "FF"},
    {ElemType::H,     "H",     Table, true,  P::HmiTable::kRecords,     false,  10, "HH"},
    {ElemType::P,     "P",     Table, true,  P::PwmTable::kRecords,     false, 100, "PP"},
    {ElemType::L,     "L",     Table, true,  8,                       false,  10, "LL"},
    {ElemType::MU,    "MU",    Table, true,  P::MuTable::kRecords,      false,  10, "MU"},
    {ElemType::AS,    "AS",    Table, true,  P::AsTable::kRecords,      false,  20, "AS"},
    {ElemType::MD,    "MD",    Table, true,  P::MdTable::kRecords,      false,  20, "MD"},
    {ElemType::PI,    "PI",    Table, true,  P::PidTable::kRecords,     false,  30, "PI"},
    {ElemType::MX,    "MX",    Table, true,  P::MxTable::kRecords,      false,  20, "MX"},
    {ElemType::AR,    "AR",    Table, true,  P::ArTable::kRecords,      false,  30, "AR"},
    {ElemType::DR,    "DR",    Table, true,  P::DrTable::kRecords,      false,  10, "DR"},
    {ElemType::S,     "SHIFT", Table, false, P::ShiftTable::kRecords,   false,  10, "SH"},
    {ElemType::LG,    "LG",    Table, true,  P::LgTable::kRecords,      false,  10, "LG"},
    {ElemType::MV,    "MV",    Table, true,  P::MvTable::kRecords,      false,  20, "MV"},
    {ElemType::CV,    "CV",    Table, true,  P::CvTable::kRecords,      false,  20, "CV"},
}};
// clang-format on

/// Numbers of M and N markers on a model of standard capacity.
constexpr int kStandardMarkers = 63;

// One switch serves both overloads of ProgramTableOf: the element type of the span follows the
// constness of Program, so a const program gives read-only bytes. The span is a view of the
// program's own storage, so a write through it changes the program, and it must not outlive the
// program.
template <class Program>
auto TableOf(Program& p, int type) noexcept -> std::span<std::conditional_t<
    std::is_const_v<Program>, const std::uint8_t, std::uint8_t>> {
  // Coil types and unknown types reach the default and give an empty span, so a caller can test
  // for emptiness instead of checking the type first.
  switch (type) {
    case ElemType::T: return p.m_timerParams.bytes;
    case ElemType::C: return p.m_counterParams.bytes;
    case ElemType::R: return p.m_rtcParams.bytes;
    case ElemType::G: return p.m_compareParams.bytes;
    case ElemType::F: return p.m_filterParams.bytes;
    case ElemType::H: return p.m_hmiParams.bytes;
    case ElemType::P: return p.m_pwmParams.bytes;
    case ElemType::L: return p.m_linkParams.bytes;
    case ElemType::MU: return p.m_muParams.bytes;
    case ElemType::AS: return p.m_asParams.bytes;
    case ElemType::MD: return p.m_mdParams.bytes;
    case ElemType::PI: return p.m_pidParams.bytes;
    case ElemType::MX: return p.m_mxParams.bytes;
    case ElemType::AR: return p.m_arParams.bytes;
    case ElemType::DR: return p.m_drParams.bytes;
    case ElemType::S: return p.m_shiftParams.bytes;
    case ElemType::LG: return p.m_lgParams.bytes;
    case ElemType::MV: return p.m_mvParams.bytes;
    case ElemType::CV: return p.m_cvParams.bytes;
    default: return {};
  }
}

}  // namespace

std::span<const InstructionPageInfo> InstructionPageTable() noexcept { return kPages; }

// The result points into the constant table, which exists for the whole run, so a page can keep a
// reference to it. A type without an entry gives nullptr, which the caller has to test.
const InstructionPageInfo* FindInstructionPage(int type) noexcept {
  const auto it = std::find_if(kPages.begin(), kPages.end(),
                               [type](const InstructionPageInfo& p) { return p.type == type; });
  return it == kPages.end() ? nullptr : &*it;
}

int NumberEntries(const InstructionPageInfo& page, const CLADProgram& program) noexcept {
  // The capacity of the model matters for these two types alone. M gives 63 numbers on a standard
  // model and 127 otherwise, while Q gives 8 on both.
  const bool marker = page.type == ElemType::M || page.type == ElemType::N;
  return marker && program.IsStandardCapacity() ? kStandardMarkers : page.entries;
}

std::span<std::uint8_t> ProgramTableOf(CLADProgram& program, int type) noexcept {
  return TableOf(program, type);
}

std::span<const std::uint8_t> ProgramTableOf(const CLADProgram& program, int type) noexcept {
  return TableOf(program, type);
}

// Normal has no case of its own and shares the default with unknown bytes. An unknown prefix
// therefore does not survive a round trip: it becomes 0 here and CoilPrefix::Normal on the way
// back.
int OutputTypeOfPrefix(int prefix) noexcept {
  switch (prefix) {
    case CoilPrefix::Set: return 1;
    case CoilPrefix::Reset: return 2;
    case CoilPrefix::Pulse: return 3;
    default: return 0;
  }
}

int PrefixOfOutputType(int outputType) noexcept {
  // The position in this array is the output type, so its order must agree with the numbers that
  // OutputTypeOfPrefix returns.
  static constexpr std::array<int, 4> kPrefixes = {CoilPrefix::Normal, CoilPrefix::Set, CoilPrefix::Reset,
                                                   CoilPrefix::Pulse};
  // The range is tested before the cast, because a negative type would turn into a huge index.
  // Types such as -1 or 4 give the normal prefix.
  return outputType >= 0 && outputType <= 3 ? kPrefixes[static_cast<std::size_t>(outputType)]
                                            : CoilPrefix::Normal;
}

}  // namespace qm
