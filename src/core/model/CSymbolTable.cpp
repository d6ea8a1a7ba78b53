/*
 * Keeps, for each operand family, a used flag per number, a free count, and names and symbols
 * built on first request. The constructor sizes the pools from a model's counts; Take,
 * TakeFirstFree and GiveBack then change flags and free counts together, and ResetPools frees
 * everything. The length of the flag vector is the family's size, from which Count, the names and
 * the symbols follow. Number n has its flag at n - 1, so PoolOf checks the range before such an
 * index is used.
 */
#include "CSymbolTable.h"

#include "CModelType.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace qm {

namespace {

// One prefix per family in the order of the Family enum; a new family needs its entry at the same
// position. An empty prefix means the family has no names.
constexpr std::array<std::string_view, CSymbolTable::kFamilyCount> kPrefixes{
    "I", "Ai", "AT", "AQ", "DR", "Q",  "X",  "Y",  "H",  "HS-I", "L",  "M",
    "N", "P",  "S",  "",   "",   "",   "",   "Z",  "AS", "MD",   "PID", "MX",
    "AR", "MU", "F", "J",  "K",  "NI", "NQ", "LG", "CV", "MV",   "V"};

bool IsFamily(int family) noexcept { return family >= 0 && family < CSymbolTable::kFamilyCount; }

const std::vector<std::string>& NoEntries() noexcept {
  // Static, so the reference handed out for an unknown family stays valid after the call.
  static const std::vector<std::string> empty;
  return empty;
}

/// The number of entry i: the digital inputs of a model with eight of them and
/// analog inputs lose I07 and I08 to the analog channels and go on with I09, I0A.
int NumberOfEntry(int family, int i, int size, int analogCount) noexcept {
  const bool sharedInputs = family == CSymbolTable::kInputs && size == 8 && analogCount != 0;
  // Index 5 still gives 6, index 6 gives 9 and index 7 gives 10, which FormatHex2 writes as 0A.
  return sharedInputs && i >= 6 ? i + 3 : i + 1;
}

}  // namespace

std::string FormatHex2(int n) {
  // Every program names thousands of operands when its model is set: the
  // common case without a formatted print.
  if (n >= 0 && n <= 0xFF) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 26 gives 1 and 10, so
    // "1A".
    return std::string{kDigits[static_cast<std::size_t>(n >> 4)], kDigits[static_cast<std::size_t>(n & 0x0F)]};
  }
  char text[16];
  // Numbers above 255 take as many digits as they need, such as 256 as "100"; a negative one
  // prints as its unsigned value.
  std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(n));
  return text;
}

CSymbolTable::CSymbolTable(const Counts& counts)
    : m_nAnalogCount(std::clamp(counts[kAnalogInputs], 0, kMaxPerFamily)) {
  for (int family = 0; family < kFamilyCount; ++family) {
    // V has no entry of its own in the counts, so indexing them with kV would read past the
    // array's end.
    const int given = family == kV ? counts[kAnalogInputs] : counts[family];
    const int size = std::clamp(given, 0, kMaxPerFamily);
    Pool& pool = m_pools[family];
    pool.m_abUsed.assign(static_cast<std::size_t>(size), 0);
    pool.m_nFree = size;
  }
}

std::vector<std::string>& CSymbolTable::NamesOf(int family) const {
  const Pool& pool = m_pools[family];
  if (pool.m_bNamed) return pool.m_astrNames;
  // Set before the prefix test, so a family without names is also settled after one call. Later
  // calls return the stored vector, which keeps the changes SetName made.
  pool.m_bNamed = true;
  const std::string_view prefix = kPrefixes[family];
  if (prefix.empty()) return pool.m_astrNames;
  const int size = static_cast<int>(pool.m_abUsed.size());
  pool.m_astrNames.reserve(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    pool.m_astrNames.push_back(std::string(prefix) + FormatHex2(NumberOfEntry(family, i, size, m_nAnalogCount)));
  }
  return pool.m_astrNames;
}

CSymbolTable::Counts CSymbolTable::CountsOf(const CModelType& m) noexcept {
  // The values are positional: their order must match the Family enum up to kMv, or a family gets
  // another one's size.
  return Counts{m.m_nInputs, m.m_nAnalogInputs, m.m_nAt,  m.m_nAq,  m.m_nDr,  m.m_nOutputs, m.m_nX,
                m.m_nY,      m.m_nH,            m.m_nFastInputs,    m.m_nL,   m.m_nMarkers, m.m_nNMarkers,
                m.m_nPwm,    m.m_nShift,        m.m_nTimers,        m.m_nCounters,           m.m_nRtc,
                m.m_nComparators,               m.m_nZ, m.m_nAs,    m.m_nMd,  m.m_nPid,     m.m_nMx,
                m.m_nAr,     m.m_nMu,           m.m_nF, m.m_nJ,     m.m_nK,   m.m_nNi,      m.m_nNq,
                m.m_nLg,     m.m_nCv,           m.m_nMv};
}

std::vector<std::string> CSymbolTable::ModelNames(const CModelType& model, int family) {
  // The table is a temporary, so the names must be returned as a copy; a reference would dangle.
  return CSymbolTable(CountsOf(model)).Names(family);
}

std::string_view CSymbolTable::Prefix(int family) noexcept {
  return IsFamily(family) ? kPrefixes[family] : std::string_view{};
}

CSymbolTable::Pool* CSymbolTable::PoolOf(int family, int number) noexcept {
  return const_cast<Pool*>(static_cast<const CSymbolTable*>(this)->PoolOf(family, number));
}

const CSymbolTable::Pool* CSymbolTable::PoolOf(int family, int number) const noexcept {
  if (!IsFamily(family)) return nullptr;
  const Pool& pool = m_pools[family];
  // Number 0, which an unnumbered block has, fails here and gives null, as does a number above the
  // size.
  return number >= 1 && number <= static_cast<int>(pool.m_abUsed.size()) ? &pool : nullptr;
}

int CSymbolTable::Count(int family) const noexcept {
  return IsFamily(family) ? static_cast<int>(m_pools[family].m_abUsed.size()) : 0;
}

int CSymbolTable::FreeCount(int family) const noexcept {
  return IsFamily(family) ? m_pools[family].m_nFree : 0;
}

bool CSymbolTable::IsUsed(int family, int number) const noexcept {
  const Pool* pool = PoolOf(family, number);
  return pool != nullptr && pool->m_abUsed[static_cast<std::size_t>(number - 1)] != 0;
}

int CSymbolTable::PositionOf(int family, std::string_view name) const {
  const std::vector<std::string>& names = Names(family);
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

bool CSymbolTable::HasCounts(const Counts& counts) const noexcept {
  for (int family = 0; family < kFamilyCount; ++family) {
    const int given = family == kV ? counts[kAnalogInputs] : counts[family];
    // Bounded as in the constructor: a count of 300 matches a family of 256 instead of looking
    // like a model change.
    if (Count(family) != std::clamp(given, 0, kMaxPerFamily)) return false;
  }
  return true;
}

const std::vector<std::string>& CSymbolTable::Names(int family) const {
  return IsFamily(family) ? NamesOf(family) : NoEntries();
}

const std::vector<std::string>& CSymbolTable::Symbols(int family) const {
  if (!IsFamily(family)) return NoEntries();
  // A table is made on every model change and its symbols are rarely looked at.
  const Pool& pool = m_pools[family];
  // The first call adds empty strings; later calls keep the size and so leave the existing symbols
  // untouched.
  pool.m_astrSymbols.resize(pool.m_abUsed.size());
  return pool.m_astrSymbols;
}

bool CSymbolTable::Take(int family, int number) noexcept {
  if (!IsFamily(family)) return false;
  // Charged before the number is checked, so an unnumbered block counts too: with 2 free,
  // Take(family, 0) leaves 1 and returns false.
  --m_pools[family].m_nFree;
  Pool* pool = PoolOf(family, number);
  if (pool == nullptr) return false;
  pool->m_abUsed[static_cast<std::size_t>(number - 1)] = 1;
  return true;
}

int CSymbolTable::FirstFree(int family) const noexcept {
  if (!IsFamily(family)) return 0;
  const std::vector<std::uint8_t>& used = m_pools[family].m_abUsed;
  const auto it = std::find(used.begin(), used.end(), 0);
  // 0 can mean "none" because numbers start at 1; the position found is one less than the number.
  return it == used.end() ? 0 : static_cast<int>(it - used.begin()) + 1;
}

int CSymbolTable::TakeFirstFree(int family) noexcept {
  const int number = FirstFree(family);
  if (number > 0) Take(family, number);
  return number;
}

bool CSymbolTable::GiveBack(int family, int number) noexcept {
  if (!IsFamily(family)) return false;
  Pool& pool = m_pools[family];
  if (PoolOf(family, number) == nullptr) {
    // Undoes the charge Take made for a number outside the family. The cap stops surplus calls
    // from raising the count above the size: in a family of 4, -1 becomes 0, but 4 stays 4.
    pool.m_nFree = std::min(pool.m_nFree + 1, static_cast<int>(pool.m_abUsed.size()));
    return false;
  }
  std::uint8_t& flag = pool.m_abUsed[static_cast<std::size_t>(number - 1)];
  // Giving back a free number must not raise the count, or it would exceed the numbers really
  // free.
  if (flag == 0) return false;
  flag = 0;
  ++pool.m_nFree;
  return true;
}

bool CSymbolTable::SetName(int family, int number, std::string name) {
  if (PoolOf(family, number) == nullptr) return false;
  // Builds the default names first if needed; otherwise a rename before the first read would have
  // no entry to change.
  std::vector<std::string>& names = NamesOf(family);
  if (names.empty()) return false;
  names[static_cast<std::size_t>(number - 1)] = std::move(name);
  return true;
}

// Only the flags and free counts start again; sizes, renamed entries and symbols stay.
void CSymbolTable::ResetPools() noexcept {
  for (Pool& pool : m_pools) {
    std::fill(pool.m_abUsed.begin(), pool.m_abUsed.end(), 0);
    pool.m_nFree = static_cast<int>(pool.m_abUsed.size());
  }
}

}  // namespace qm
