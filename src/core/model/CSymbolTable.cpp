#include "CSymbolTable.h"

#include <algorithm>

namespace qm {

namespace {

bool IsFamily(int family) noexcept { return family >= 0 && family < CSymbolTable::kFamilyCount; }

const std::vector<std::string>& NoEntries() noexcept {
  static const std::vector<std::string> empty;
  return empty;
}

}  // namespace

CSymbolTable::CSymbolTable(const Counts& counts) {
  for (int family = 0; family < kFamilyCount; ++family) {
    const auto size = static_cast<std::size_t>(std::clamp(counts[family], 0, kMaxPerFamily));
    m_names[family].resize(size);
    m_symbols[family].resize(size);
  }
}

int CSymbolTable::Count(int family) const noexcept {
  return IsFamily(family) ? static_cast<int>(m_names[family].size()) : 0;
}

const std::vector<std::string>& CSymbolTable::Names(int family) const noexcept {
  return IsFamily(family) ? m_names[family] : NoEntries();
}

const std::vector<std::string>& CSymbolTable::Symbols(int family) const noexcept {
  return IsFamily(family) ? m_symbols[family] : NoEntries();
}

}  // namespace qm
