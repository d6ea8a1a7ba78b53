/*
 * Lays out one page of the block tables as positioned entries, section headings and rule rows.
 * PrintTable treats all sections as one run of lines and finds the part that falls on the page,
 * PrintTableSection places each section's share, and SplitEntry cuts an entry into its columns.
 */
#include "LadderTableLayout.h"

#include "LadderPrintTexts.h"

#include <core/platform/StringTable.h>

namespace qm {

namespace {
constexpr int kSummaryBytes = 30;
}  // namespace

std::string LadderTablePage::SectionHeading(int family) {
  using F = LadderPrintTexts;
  switch (family) {
    case F::kT: return LoadString(61602);
    case F::kC: return LoadString(61605);
    case F::kG: return LoadString(61618);
    case F::kR: return LoadString(61617);
    case F::kH: return LoadString(61619);
    case F::kAS: return "AS";
    case F::kMD: return "MD";
    case F::kS: return "Shift";
    case F::kPI: return "PID";
    case F::kMX: return "MX";
    case F::kAR: return "AR";
    case F::kDR: return "DR";
    case F::kMU: return "MU";
    case F::kMV: return "MV";
    case F::kCV: return "CV";
    case F::kF: return "F";
    default: return {};
  }
}

// An entry without a semicolon goes whole into the detail, and only the summary is shortened.
LadderTablePage::Entry LadderTablePage::SplitEntry(const std::string& entry, int row) {
  const std::size_t first = entry.find(';');
  if (first == std::string::npos) return {row, {}, {}, entry};
  const std::size_t second = entry.find(';', first + 1);
  if (second == std::string::npos) return {row, entry.substr(0, first), {}, entry.substr(first + 1)};
  return {row, entry.substr(0, first), CutToGbBytes(entry.substr(first + 1, second - first - 1), kSummaryBytes),
          entry.substr(second + 1)};
}

// Returns the next free row, or e unchanged when nothing was placed. A section continued from an
// earlier page gets its heading again.
int LadderTablePage::PrintTableSection(const LadderPrintTexts& texts, int family, int i0, int e) {
  const auto& list = texts.ListOf(family);
  if (e > kLastRow || i0 >= static_cast<int>(list.size())) return e;
  headings.push_back({e, SectionHeading(family)});
  int row = e;
  int i = i0;
  for (; i < static_cast<int>(list.size()) && row <= kLastRow; ++i, ++row) {
    entries.push_back(SplitEntry(list[static_cast<std::size_t>(i)], row));
  }
  // The rule closes a section, so it is left out while lines remain for the next page.
  if (i == static_cast<int>(list.size())) ruleRows.push_back(row);
  return row;
}

LadderTablePage LadderTablePage::PrintTable(const LadderPrintTexts& texts, int a) {
  LadderTablePage page;
  if (a < 1) return page;
  // The first table page gives row 0 to the clock.
  const int firstPosition = a == 1 ? 0 : 47 * (a - 1) - 1;
  int row = a == 1 ? 1 : 0;
  int sectionStart = 0;
  for (int family : LadderPrintTexts::kSectionOrder) {
    const int lines = static_cast<int>(texts.ListOf(family).size());
    const int sectionEnd = sectionStart + lines;
    if (lines > 0 && sectionEnd > firstPosition) {
      row = page.PrintTableSection(texts, family, std::max(0, firstPosition - sectionStart), row);
      if (row > kLastRow) break;
    }
    sectionStart = sectionEnd;
  }
  return page;
}

}  // namespace qm
