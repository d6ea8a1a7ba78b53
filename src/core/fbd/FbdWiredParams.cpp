/*
 * Stores a value arriving over a wire in the block member it feeds, driven by a table built at
 * compile time. The hand-written rows of kRanged and the rows generated from the CV pin table are
 * joined into kRows; For searches it, and Apply limits, scales and writes through the row it
 * finds. Another parameter input therefore takes another row rather than another branch.
 */
#include "FbdWiredParams.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr int kWiredShortMin = -32768;
constexpr int kWiredShortMax = 32767;

/// A row of block class C (M may be a member C inherits).
template <class C, auto M>
constexpr FbdWiredParam RowIn(int pin, int min, int max, int divisor = 1) {
  return {C::kType, pin, min, max, divisor, kMemberIn<C, M>};
}

template <auto M>
constexpr FbdWiredParam Row(int pin, int min, int max, int divisor = 1) {
  // The class is deduced from the member pointer, whose type names the class that declares the
  // member. For an inherited member that is the base, so such a row must name its block class
  // through RowIn or ShortRow to get the right kType.
  return RowIn<typename fbdmember::Owner<decltype(M)>::Class, M>(pin, min, max, divisor);
}

/// A signed 16-bit input.
template <class C, auto M>
constexpr FbdWiredParam ShortRow(int pin) {
  return RowIn<C, M>(pin, kWiredShortMin, kWiredShortMax);
}

/// The CV block's rows, from its one pin table.
template <std::size_t... I>
constexpr std::array<FbdWiredParam, sizeof...(I)> CvRows(std::index_sequence<I...>) {
  // Expands to one row for each entry of kCvSettingPins. The field serves as a template argument,
  // so that table must stay a compile-time constant.
  return {ShortRow<CCV, kCvSettingPins[I].field>(kCvSettingPins[I].pin)...};
}

// clang-format off
constexpr std::array kRanged{
  Row<&CAR::m_nLevel1>(4, -10000, 20000),
  Row<&CAR::m_nLevel2>(5, -10000, 20000),
  Row<&CAR::m_nMaxL>(6, -10000, 20000),
  Row<&CAR::m_nStSp>(7, 0, 20000),
  Row<&CAR::m_nRate>(8, 0, 10000),
  Row<&CAR::m_fGain>(9, 0, 1000, 100),      // Gain (mode 1) or Ta (mode 2), 0.00..10.00
  Row<&CAR::m_nOffset>(10, -10000, 10000),  // mode 1 only: mode 2 has no pin "10"
  ShortRow<CPID, &CPID::m_nSV>(2),
  ShortRow<CPID, &CPID::m_nPV>(3),
  Row<&CPID::m_nTs>(4, 0, 9999),
  Row<&CPID::m_nKp>(5, 0, 9999),
  Row<&CPID::m_nTi>(6, 0, 9999),
  Row<&CPID::m_nTd>(7, 0, 9999),
  ShortRow<CAS, &CAS::m_nV1>(2), ShortRow<CAS, &CAS::m_nV2>(3), ShortRow<CAS, &CAS::m_nV3>(4),
  ShortRow<CMD, &CMD::m_nV1>(2), ShortRow<CMD, &CMD::m_nV2>(3), ShortRow<CMD, &CMD::m_nV3>(4),
  ShortRow<CMX, &CMX::m_nV0>(4), ShortRow<CMX, &CMX::m_nV1>(5), ShortRow<CMX, &CMX::m_nV2>(6),
  ShortRow<CMX, &CMX::m_nV3>(7),
};
// clang-format on

constexpr auto kCv = CvRows(std::make_index_sequence<kCvSettingPins.size()>{});

constexpr auto kRows = [] {
  std::array<FbdWiredParam, kRanged.size() + kCv.size()> rows{};
  std::copy(kRanged.begin(), kRanged.end(), rows.begin());
  std::copy(kCv.begin(), kCv.end(), rows.begin() + kRanged.size());
  return rows;
}();

}  // namespace

std::span<const FbdWiredParam> FbdWiredParams::All() noexcept { return kRows; }

// The first match wins, so a second row for the same type and pin would have no effect. The
// pointer leads into static storage and stays valid.
const FbdWiredParam* FbdWiredParams::For(int type, int pin) noexcept {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [type, pin](const FbdWiredParam& row) {
    return row.type == type && row.pin == pin;
  });
  return it != kRows.end() ? &*it : nullptr;
}

bool FbdWiredParams::Apply(CItemBase& block, int pin, int value, FbdConfiguredMembers* kept) {
  const FbdWiredParam* row = For(block.m_nType, pin);
  // The type number alone is not enough: the member access must also accept the actual object
  // before anything is written.
  if (row == nullptr || !row->member.is(block)) return false;
  // Limited first, then divided as a double: with range 0 to 1000 and divisor 100, 250 becomes 2.5
  // and 1500 becomes 10. A limited value still counts as written, so the result is true.
  const double limited = static_cast<double>(std::clamp(value, row->min, row->max)) / row->divisor;
  if (kept != nullptr) {
    kept->Write(block, row->member, limited);
  } else {
    row->member.set(block, limited);
  }
  return true;
}

}  // namespace qm
