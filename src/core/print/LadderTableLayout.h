#ifndef QM_CORE_PRINT_LADDERTABLELAYOUT_H
#define QM_CORE_PRINT_LADDERTABLELAYOUT_H

#include <string>
#include <vector>

namespace qm {

class LadderPrintTexts;

/**
 * @brief Where the function-block lines go on one table page: the sections
 *        one after the other in one ruled table, a section cut at the page's
 *        last row going on, under its heading again, on the next page.
 *
 * Rows 0..46; on the first table page row 0 is the clock row. A page's first
 * table position follows from its number alone, so a page lays out the same
 * whatever was printed before it.
 */
struct LadderTablePage {
  static constexpr int kLastRow = 46;

  struct Heading {
    int row;
    std::string text;
  };
  struct Entry {
    int row;
    std::string name, summary, detail;
  };

  std::vector<Heading> headings;
  std::vector<Entry> entries;
  /// Rows under whose text a closing rule runs (y = 26 + 5 x row mm).
  std::vector<int> ruleRows;

  /// The layout of table page a (1 = the first table page).
  static LadderTablePage PrintTable(const LadderPrintTexts& texts, int a);
  /// The heading of a family's section.
  static std::string SectionHeading(int family);
  /// An entry split into its three columns; the summary cut to 30 GB2312 bytes.
  static Entry SplitEntry(const std::string& entry, int row);

private:
  /// Lines i0.. of a family's section from row e on; returns the row after its last line.
  int PrintTableSection(const LadderPrintTexts& texts, int family, int i0, int e);
};

}  // namespace qm

#endif
