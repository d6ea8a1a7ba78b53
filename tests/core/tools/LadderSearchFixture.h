#ifndef QM_TESTS_CORE_TOOLS_LADDERSEARCHFIXTURE_H
#define QM_TESTS_CORE_TOOLS_LADDERSEARCHFIXTURE_H

// A small ladder program with comment rows, in either contact layout, for the
// find and replace models, and a host that records and answers.

#include "../ladder/LadderEditFixture.h"

#include <core/tools/LadderSearchHost.h>

#include <deque>
#include <string>
#include <vector>

namespace qm::tests {

class RecordingSearchHost final : public LadderSearchHost {
public:
  void ShowMessage(const std::string& caption, const std::string& text) override {
    messages.push_back(caption + "|" + text);
  }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return defaultAnswer;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void RedrawView() override { ++redraws; }
  void MarkModified() override { ++modified; }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<bool> answers;
  bool defaultAnswer = true;
  int redraws = 0;
  int modified = 0;
};

/// Rows of the sample program (comment rows at 0 and 3):
///   row 1  line 0: I05 i05 M12  | coil Q01
///   row 2  line 1: X01          | coil MX01
///   row 4  line 2: Q01 D-- ---  | set coil Q01
///   row 5  line 3: R05          | coil AS01
///   row 6  line 4: I01          | coil DR05
///   row 7  line 5:              | coil PI01
///   row 8  line 6: T02          | coil LG01
///   row 9  line 7:              | coil T02
///   row 10 line 8:              | set coil Q03
///   row 11 line 9:              | pulse coil T01
/// In the 5-contact layout row 1 holds a further Q01 contact in its fifth cell.
class LadderSearchFixture : public LadderEditFixture {
protected:
  void Build(bool fiveContact) {
    if (fiveContact && prog->m_bFiveContact == 0) UseFiveContact();
    for (int line = 0; line < 12; ++line) BlankLine(line);
    prog->m_rowKind.fill(kRowProgram);
    prog->m_rowsInUse = prog->m_lineCount;
    prog->m_commentLineCount = 0;
    PutContact(0, 0, ContactCell('I', 5, false, kConnectorNext));
    PutContact(0, 1, ContactCell('I', 5, true, kConnectorNext));
    PutContact(0, 2, ContactCell('M', 0x12, false));
    if (fiveContact) PutContact(0, 4, ContactCell('Q', 1, false));
    PutCoil(0, CoilCell(CoilPrefix::Normal, 'Q', 1));
    PutContact(1, 0, ContactCell('X', 1, false));
    PutCoil(1, TwoLetterCoilCell("MX", 1));
    PutContact(2, 0, ContactCell('Q', 1, false));
    PutContact(2, 1, {'D', '-', '-', 0});
    PutContact(2, 2, {'-', '-', '-', 0});
    PutCoil(2, CoilCell(CoilPrefix::Set, 'Q', 1));
    PutContact(3, 0, ContactCell('R', 5, false));
    PutCoil(3, TwoLetterCoilCell("AS", 1));
    PutContact(4, 0, ContactCell('I', 1, false));
    PutCoil(4, TwoLetterCoilCell("DR", 5));
    PutCoil(5, TwoLetterCoilCell("PI", 1));
    PutContact(6, 0, ContactCell('T', 2, false));
    PutCoil(6, TwoLetterCoilCell("LG", 1));
    PutCoil(7, CoilCell(CoilPrefix::Normal, 'T', 2));
    PutCoil(8, CoilCell(CoilPrefix::Set, 'Q', 3));
    PutCoil(9, CoilCell(CoilPrefix::Pulse, 'T', 1));
    AddComment(0, "first");
    AddComment(3, "second");
    ClearCursor();
  }
  void ClearCursor() {
    for (auto& row : view.m_Marks.array()) row.fill(0);
  }
  void PutCursor(int row, int column) {
    ClearCursor();
    view.m_Marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 1;
  }
  /// The first mark set, row by row: "row:column", or "none".
  std::string CursorText() const {
    for (int row = 0; row < kMaxDisplayRows; ++row) {
      for (int column = 0; column < kCursorColumns; ++column) {
        if (view.m_Marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0) {
          return std::to_string(row) + ":" + std::to_string(column);
        }
      }
    }
    return "none";
  }
  LadderSearchTarget Target() { return {*prog, view, *ctl}; }

  RecordingSearchHost searchHost;
};

}  // namespace qm::tests

#endif
