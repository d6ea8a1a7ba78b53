/*
 * Works out which names of a pool family a block may take. The constructor and the name search
 * share one bound, so both look at the same positions.
 */
#include "OperandNumberList.h"

#include <core/model/CSymbolTable.h>

#include <algorithm>

namespace qm {

namespace {

// The smallest of three sizes wins, which keeps every later position valid in both the name list
// and the pool: a model count of 10 with 8 names and a pool of 9 gives 8.
int SpanOf(const CSymbolTable* table, int family, int modelCount) noexcept {
  if (table == nullptr) return 0;
  const int names = static_cast<int>(table->Names(family).size());
  return std::clamp(modelCount, 0, std::min(names, table->Count(family)));
}

}  // namespace

OperandNumberList::OperandNumberList(const CSymbolTable* table, int family, int modelCount, std::string own)
    : m_strOwn(std::move(own)), m_nSpan(SpanOf(table, family, modelCount)) {
  for (int p = 0; p < m_nSpan; ++p) {
    const std::string& name = table->Names(family)[static_cast<std::size_t>(p)];
    // IsUsed counts positions from 1, the name list from 0. The own name is let through although
    // its position is in use.
    if (!table->IsUsed(family, p + 1) || name == m_strOwn) m_names.push_back(name);
  }
}

int OperandNumberList::OwnEntry() const noexcept {
  const auto it = std::find(m_names.begin(), m_names.end(), m_strOwn);
  return it == m_names.end() ? 0 : static_cast<int>(it - m_names.begin());
}

// A result of 0 is ambiguous: it is the first position as well as the answer for an absent name.
int OperandNumberList::FindNameIndex(const CSymbolTable* table, int family, int modelCount,
                                     const std::string& name) noexcept {
  const int span = SpanOf(table, family, modelCount);
  for (int p = 0; p < span; ++p) {
    if (table->Names(family)[static_cast<std::size_t>(p)] == name) return p;
  }
  return 0;
}

}  // namespace qm
