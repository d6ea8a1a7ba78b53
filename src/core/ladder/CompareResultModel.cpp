/*
 * Turns a list of ladder differences into display rows and maps a selected row back to a place in
 * the ladder. Rows and MarkOf both follow the order of m_differences, so a row's position is its
 * index there.
 */
#include "CompareResultModel.h"

#include <core/platform/StringTable.h>

#include <charconv>

namespace qm {

namespace {

constexpr int kTitleIndex = 61727;
constexpr int kTitleLine = 61645;
constexpr int kTitleKind = 61711;
constexpr int kNoDifference = 61726;
constexpr int kFirstKindText = 61712;  // kinds 1..4: 61712..61715

/// "%.3d" in the C locale.
std::string ThreeDigits(int value) {
  char buffer[16] = {};
  // Digits are made without the sign so that the zeros go after it: -5 becomes "-005", while 1234
  // stays as it is.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
  std::string text(buffer, end);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

}  // namespace

std::array<std::string, 3> CompareResultModel::Titles() {
  return {LoadString(kTitleIndex), LoadString(kTitleLine), LoadString(kTitleKind)};
}

std::string CompareResultModel::KindText(int kind) {
  // Kinds outside the range give an empty text.
  return kind >= CompareKind::kContact && kind <= CompareKind::kLink ? LoadString(kFirstKindText + kind - 1)
                                                                     : std::string();
}

std::vector<CompareResultModel::Row> CompareResultModel::Rows() const {
  if (m_differences.empty()) return {Row{"0", LoadString(kNoDifference), ""}};
  std::vector<Row> rows;
  rows.reserve(m_differences.size());
  int index = 0;
  for (const CompareDifference& d : m_differences) {
    // Stored lines count from 0 and are shown from 1.
    rows.push_back({ThreeDigits(++index), ThreeDigits(d.line + 1), KindText(d.kind)});
  }
  return rows;
}

std::optional<CompareResultModel::Mark> CompareResultModel::MarkOf(int row) const noexcept {
  if (row < 0 || static_cast<std::size_t>(row) >= m_differences.size()) return std::nullopt;
  const CompareDifference& d = m_differences[static_cast<std::size_t>(row)];
  // A link in column 3 gives 7, any other difference there gives 6.
  return Mark{d.line, 2 * d.column + (d.kind == CompareKind::kLink ? 1 : 0)};
}

}  // namespace qm
