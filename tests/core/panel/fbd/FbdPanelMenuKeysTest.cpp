// OK on the FBD panel's menu lines that open a question: clearing the
// program, the card copies and the initial setting.

#include "../LcdText.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/StringTable.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class FbdPanelMenuKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    s.host.selectAllAndDelete = [this] { calls.push_back("delete all"); };
    s.host.setModified = [this] { calls.push_back("modified"); };
    s.host.showText = [this](const std::string& text) { calls.push_back(text); };
  }
  /// OK on a line of the stopped menu.
  void OpenLine(int line) {
    s.panel.BuildMainMenuScreen(s.p());
    s.State(2, 0, 0, 16 * line);
    s.Press("OK");
  }
  std::string Trimmed(int line) {
    std::string text = LcdLines(s.lcd(), line)[0];
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  FbdPanelScript s;
  std::vector<std::string> calls;
};

TEST_F(FbdPanelMenuKeysTest, testClearingAsksOnTheYesLineAndDeletesTheDiagramAndPassword) {
  s.p().m_nPassword = 0;
  OpenLine(4);
  EXPECT_EQ(s.p().m_nMenuItem, 5);
  EXPECT_EQ(Trimmed(0), "CLEAR PROG.");
  EXPECT_EQ(Trimmed(2), " YES");
  EXPECT_EQ(Trimmed(3), " NO");
  EXPECT_EQ(s.p().m_nCursorCell, 32);
  EXPECT_EQ(s.panel.m_nGlyphUnderCursor, PanelGlyph::kPointer);

  s.State(2, 5, 0, 48);
  s.Press("OK");
  EXPECT_TRUE(calls.empty()) << "OK on the no line clears nothing";
  EXPECT_EQ(s.p().m_nMenuItem, 0);
  EXPECT_EQ(s.p().m_nCursorCell, 64);

  OpenLine(4);
  s.p().m_nPassword = 0x1234;  // set on the relay's own panel meanwhile
  s.Press("OK");
  EXPECT_EQ(calls, (std::vector<std::string>{"delete all", "modified"}));
  EXPECT_EQ(s.p().m_nPassword, 0);
  EXPECT_EQ(s.p().m_nMenuItem, 0);
  EXPECT_EQ(s.p().m_nCursorCell, 64);
  EXPECT_EQ(Trimmed(4), " CLEAR PROG.") << "the menu again";
}

TEST_F(FbdPanelMenuKeysTest, testCardCopiesAskOnTheNoLine) {
  struct Case {
    int line;
    const char* title;
  };
  for (const Case c : {Case{5, "QM3->CARD"}, Case{6, "CARD->QM3"}}) {
    calls.clear();
    OpenLine(c.line);
    EXPECT_EQ(s.p().m_nMenuItem, c.line + 1);
    EXPECT_EQ(Trimmed(0), c.title);
    EXPECT_EQ(s.p().m_nCursorCell, 48);
    EXPECT_EQ(s.panel.m_nGlyphUnderCursor, PanelGlyph::kPointer);
    s.Press("OK");
    EXPECT_TRUE(calls.empty()) << c.title;
    EXPECT_EQ(s.p().m_nCursorCell, 16 * c.line);

    OpenLine(c.line);
    s.State(2, c.line + 1, 0, 32);
    s.Press("OK");
    // Not linked: the relay is named missing (a linked one gets the card command).
    EXPECT_EQ(calls, std::vector<std::string>{LoadString(62631)}) << c.title;
    EXPECT_EQ(s.p().m_nMenuItem, 0);
    EXPECT_EQ(s.p().m_nCursorCell, 16 * c.line);
  }
}

TEST_F(FbdPanelMenuKeysTest, testTheInitialSettingShowsTheDiagramWordFirstAndMarksTheStoredChoice) {
  OpenLine(12);
  EXPECT_EQ(Trimmed(0), " INITIAL");
  EXPECT_EQ(Trimmed(2).substr(0, 7), " LADDER");
  EXPECT_EQ(Trimmed(3).substr(0, 4), " FBD");
  const int marked = s.p().m_nCursorCell;
  EXPECT_EQ(s.lcd().Get(marked + 13), 482);
  // OK on the other line stores that choice, shown when the screen opens again.
  const int other = marked == 32 ? 48 : 32;
  s.State(2, 13, 0, other);
  s.Press("OK");
  OpenLine(12);
  EXPECT_EQ(s.p().m_nCursorCell, other);
  EXPECT_EQ(s.lcd().Get(other + 13), 482);
  EXPECT_NE(s.lcd().Get(marked + 13), 482);
}

}  // namespace
}  // namespace qm::tests
