// Up and Down on the FBD panel's main menu list and on the output block of the
// block programming item.

#include "LcdText.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/panel/FbdKeySteps.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class FbdPanelProgrammingKeysTest : public ::testing::Test {
protected:
  std::string Name() const {
    std::string text;
    for (int i = 38; i <= 40; ++i) text += LcdChar(s.panel.m_lcdCells.Get(i));
    return text;
  }
  /// Item 1 on Q01, the cursor on a cell of its name.
  void OpenLink(int cursor) {
    s.State(2, 1, 0, 0);
    s.keys.OpenFbdLinkItem(s.p());
    s.p().m_nCursorCell = cursor;
    // Moving the cursor cell by hand is not enough: the glyph under the cursor is held separately,
    // so it is loaded from the new cell to keep the two in step.
    s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(cursor);
  }
  int Line() const { return s.program->m_nCursorCell / 16; }

  FbdPanelScript s;
};

TEST_F(FbdPanelProgrammingKeysTest, testTheMenuCursorStopsAtTheListsEndAndTheWindowFollows) {
  s.State(2, 0, 0, 16 * 17);
  s.Press("Down Down");
  EXPECT_EQ(Line(), 18);
  EXPECT_EQ(s.panel.m_nMenuTopLine, 15);

  s.p().m_bShowRunValues = 1;
  s.panel.m_nMenuTopLine = 6;
  s.State(2, 0, 0, 16 * 8);
  s.Press("Down Down");
  EXPECT_EQ(Line(), 9);

  s.p().m_bShowRunValues = 0;
  s.panel.m_nMenuTopLine = 0;
  s.State(2, 0, 0, 16 * 3);
  s.Press("Down");
  EXPECT_EQ(s.panel.m_nMenuTopLine, 1);
  s.Press("Up Up Up");
  EXPECT_EQ(s.panel.m_nMenuTopLine, 1);
  s.Press("Up");
  EXPECT_EQ(s.panel.m_nMenuTopLine, 0);
  s.Press("Up");
  EXPECT_EQ(Line(), 0);

  s.p().m_nFbdPanelWord = 1;
  const int before = s.repaints;
  s.Press("Down");
  EXPECT_EQ(s.repaints, before) << "SEL held: no repaint";
  EXPECT_EQ(Line(), 0);
}

TEST_F(FbdPanelProgrammingKeysTest, testOutputNumbersStayInsideTheModelsRange) {
  // A step changes one hexadecimal digit of the number. Adding one to the ones of 0x24 would give
  // 0x25, above n, so that digit wraps to 0 and the result is 0x20.
  struct Case {
    int number, n;
    bool ones, up;
    int result;
  };
  const Case cases[] = {
      {1, 12, true, false, 12},   {12, 12, true, true, 1},    {5, 12, false, true, 5},  {5, 12, false, false, 5},
      {0x21, 0x24, true, true, 0x22}, {0x24, 0x24, true, true, 0x20 + 0}, {0x20, 0x24, true, false, 0x24},
      {0x15, 0x24, false, true, 0x05},  {0x05, 0x24, false, false, 1},  // 0x25 lies above n
      {1, 0x20, true, false, 15},  // n's low digit 0: never 0 nor negative
      {0, 12, true, true, 2},      // a number outside 1..n first comes back inside
      {13, 12, false, false, 12},
  };
  for (const Case& c : cases) {
    const int got = FbdKeySteps::StepOutputNumber(c.number, c.n, c.ones, c.up);
    EXPECT_EQ(got, c.result) << c.number << " of " << c.n << (c.ones ? " ones " : " sixteens ") << c.up;
    EXPECT_GE(got, 1);
    EXPECT_LE(got, c.n);
  }
}

TEST_F(FbdPanelProgrammingKeysTest, testKindAndNumberShowTheirBlockWithoutAddingIt) {
  s.p().m_nGeneration = 1;  // the older generation: kinds Q..S
  // Twelve is 0C in hexadecimal, so Down on the ones digit of 01 wraps to 0C.
  s.p().m_pCurrentModelType->m_nOutputs = 12;
  const std::size_t blocks = s.p().m_Blocks.m_aItems.size();
  OpenLink(40);
  const std::size_t withQ01 = s.p().m_Blocks.m_aItems.size();
  s.Press("Down");
  EXPECT_EQ(Name(), "Q0C");
  ASSERT_NE(s.p().m_pPanelBlock, nullptr);
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "Q0C");
  EXPECT_EQ(s.p().m_Blocks.m_aItems.size(), withQ01) << "a new block waits for OK";
  s.Press("Up");
  EXPECT_EQ(Name(), "Q01");

  s.p().m_nCursorCell = 38;
  s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(38);
  // Down from the first kind, Q, wraps to the last one, S, and the number stays 01.
  s.Press("Down");
  EXPECT_EQ(Name(), "S01");
  s.Press("Up");
  EXPECT_EQ(Name(), "Q01");
  EXPECT_GE(withQ01, blocks);
}

TEST_F(FbdPanelProgrammingKeysTest, testTheOlderGenerationsWriteItemWritesOnlyWhileLinked) {
  std::vector<std::string> calls;
  std::vector<int> shown;
  s.host.showMessage = [&](int id) { shown.push_back(id); };
  s.host.stopKeepAlive = [&] { calls.push_back("stop 6"); };
  s.host.write = [&] { calls.push_back("write"); };
  s.host.restartKeepAlive = [&] { calls.push_back("start 6"); };
  s.p().m_nGeneration = 1;
  s.State(2, 0, 0, 16 * 5);
  s.Press("OK");
  EXPECT_EQ(shown, std::vector<int>{62631});
  EXPECT_TRUE(calls.empty());
  // A refused write leaves the panel in the list, with the cursor on the same line.
  EXPECT_EQ(s.p().m_nMenuItem, 0);
  EXPECT_EQ(Line(), 5);

  s.p().m_bLinked = 1;
  s.Press("OK");
  // The order matters here: the keep-alive stops before the write begins and restarts only after
  // it.
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 6", "write", "start 6"}));
  EXPECT_EQ(shown.size(), 1U);
  EXPECT_EQ(Line(), 5);
}

}  // namespace
}  // namespace qm::tests
