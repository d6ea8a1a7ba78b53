#include "FbdWiredParams.h"

#include "FbdParamText.h"

#include <core/model/CAR.h>
#include <core/model/CPID.h>

#include <algorithm>
#include <array>
#include <type_traits>

namespace qm {

namespace {

template <class C>
bool Is(const CItemBase& block) {
  return dynamic_cast<const C*>(&block) != nullptr;
}

/// Stores a limited value into the member M of its class (int or float).
template <auto M>
void Store(CItemBase& block, double value) {
  using C = typename fbdtext::MemberOf<decltype(M)>::Class;
  auto& field = static_cast<C&>(block).*M;
  field = static_cast<std::remove_reference_t<decltype(field)>>(value);
}

template <auto M>
constexpr FbdWiredParam Row(int pin, int min, int max, int divisor = 1) {
  using C = typename fbdtext::MemberOf<decltype(M)>::Class;
  return {C::kType, pin, min, max, divisor, &Is<C>, &Store<M>};
}

// clang-format off
constexpr std::array kRows{
  Row<&CAR::m_nLevel1>(4, -10000, 20000),
  Row<&CAR::m_nLevel2>(5, -10000, 20000),
  Row<&CAR::m_nMaxL>(6, -10000, 20000),
  Row<&CAR::m_nStSp>(7, 0, 20000),
  Row<&CAR::m_nRate>(8, 0, 10000),
  Row<&CAR::m_fGain>(9, 0, 1000, 100),      // Gain (mode 1) or Ta (mode 2), 0.00..10.00
  Row<&CAR::m_nOffset>(10, -10000, 10000),  // mode 1 only: mode 2 has no pin "10"
  Row<&CPID::m_nSV>(2, -32768, 32767),
  Row<&CPID::m_nPV>(3, -32768, 32767),
  Row<&CPID::m_nTs>(4, 0, 9999),
  Row<&CPID::m_nKp>(5, 0, 9999),
  Row<&CPID::m_nTi>(6, 0, 9999),
  Row<&CPID::m_nTd>(7, 0, 9999),
};
// clang-format on

}  // namespace

std::span<const FbdWiredParam> FbdWiredParams::All() noexcept { return kRows; }

const FbdWiredParam* FbdWiredParams::For(int type, int pin) noexcept {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [type, pin](const FbdWiredParam& row) {
    return row.type == type && row.pin == pin;
  });
  return it != kRows.end() ? &*it : nullptr;
}

bool FbdWiredParams::Apply(CItemBase& block, int pin, int value) {
  const FbdWiredParam* row = For(block.m_nType, pin);
  if (row == nullptr || !row->is(block)) return false;
  row->store(block, static_cast<double>(std::clamp(value, row->min, row->max)) / row->divisor);
  return true;
}

}  // namespace qm
