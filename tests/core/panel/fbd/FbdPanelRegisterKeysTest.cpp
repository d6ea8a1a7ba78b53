// Up and Down on the FBD panel's data-register list (item 4): the cursor, the
// window and the edited register's sign, digits and reference.

#include "../LcdText.h"

#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/PanelGlyphs.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kLine = 16;

/// The list opened from the menu with register 1's block set to a value.
struct RegisterList {
  explicit RegisterList(int value, int drSigned = 0) {
    s.p().m_nDrSigned = drSigned;
    auto& dr = s.Add<CDR>("B001");
    dr.m_nRegister = 1;
    dr.m_nPreset = value;
    s.Press("ESC Down*3 OK");
  }
  /// Columns 5..10 of a line: the sign and the five digits.
  std::string Value(int line = 0) const { return s.Line(line).substr(5, 6); }
  int Top() const { return s.panel.m_nDrTopLine; }

  FbdPanelScript s;
};

TEST(FbdPanelRegisterKeysTest, testTheMenuOpensTheListOnRegisterOnesNumber) {
  RegisterList list(1234);
  EXPECT_EQ(list.s.p().m_nMenuItem, 4);
  EXPECT_EQ(list.s.p().m_nCursorCell, 3);
  EXPECT_EQ(list.s.Line(0), "DR01= 01234     ");
}

TEST(FbdPanelRegisterKeysTest, testEditedDigitsStayWithinTheRegistersRange) {
  struct Case {
    int value;
    int drSigned;
    int column;
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {65535, 0, 9, "Up", " 65505"},
      {5535, 0, 6, "Down", " 65535"},
      {5536, 0, 6, "Down", " 55536"},
      {32707, 1, 9, "Down", " 32757"},  // the list's tens wrap stops one below the limit's units
      {65535, 0, 9, "Down", " 65525"},
      {-32768, 1, 10, "Up", "-32760"},
      {-2768, 1, 6, "Down", "-32768"},
      {-2769, 1, 6, "Down", "-22769"},
      {2767, 1, 6, "Up Up Up Up", " 02767"},
      {1234, 1, 5, "Up", "-00000"},
      {1234, 1, 5, "Down", "-01234"},
      {-1234, 1, 5, "Up", " 01234"},
      {1234, 0, 5, "Up", " 01234"},  // unsigned: no sign
      {1234, 0, 3, "Up", " 01234"},  // the number is not stepped on this list
  };
  for (const Case& c : cases) {
    RegisterList list(c.value, c.drSigned);
    list.s.State(2, 4, 0, c.column);
    list.s.Press("SEL");
    // SEL opens the value from its first column (the sign's only when signed); elsewhere by hand.
    if (c.column >= 6 || (c.column == 5 && c.drSigned != 0)) {
      ASSERT_EQ(list.s.p().m_nPanelSubState, 1) << c.value;
    }
    list.s.p().m_nPanelSubState = 1;
    list.s.Press(c.keys);
    EXPECT_EQ(list.Value(), c.shown) << c.value << " column " << c.column << " " << c.keys;
    EXPECT_EQ(list.s.Line(0).substr(0, 4), "DR01");
  }
}

TEST(FbdPanelRegisterKeysTest, testAReferenceStepsItsNumberWithinItsKind) {
  struct Case {
    const char* shown;  ///< columns 5..10 as the list writes a wired operand
    const char* keys;
    const char* after;
  };
  const Case cases[] = {
      {" AQ01 ", "Up", " AQ02 "},
      {" AQ01 ", "Down", " AQ04 "},  // two letters: AQ01..AQ04, not Q's eight
      {"  Q01 ", "Down", "  Q08 "},
      {" DR0E ", "Up", " DR0F "},
  };
  for (const Case& c : cases) {
    RegisterList list(0);
    list.s.Type(kLine + 5, c.shown);
    list.s.State(2, 4, 1, kLine + 9);
    list.s.Press(c.keys);
    EXPECT_EQ(list.s.Line(1).substr(5, 6), c.after) << c.shown << " " << c.keys;
    EXPECT_EQ(list.s.Line(1).substr(0, 5), "DR02=");
    EXPECT_EQ(list.s.p().m_nCursorCell, kLine + 9);
  }
}

TEST(FbdPanelRegisterKeysTest, testTheCursorMovesByLinesAndPages) {
  RegisterList list(0);
  FbdPanelScript& s = list.s;
  s.Type(2 * kLine + 5, " AQ01 ");
  // Up on the first line stays; Down from a digit onto a reference goes to its number.
  s.State(2, 4, 0, 7);
  s.Press("Up");
  EXPECT_EQ(s.p().m_nCursorCell, 7);
  s.Press("Down Down");
  EXPECT_EQ(s.p().m_nCursorCell, 2 * kLine + 9);
  EXPECT_EQ(s.panel.m_nGlyphUnderCursor, s.lcd().Get(2 * kLine + 9));
  s.Press("Down Down");
  EXPECT_EQ(s.p().m_nCursorCell, 4 * kLine + 9);
  EXPECT_EQ(list.Top(), 1) << "the window follows the cursor's line";
  s.Press("Up*4");
  EXPECT_EQ(s.p().m_nCursorCell, 9);
  EXPECT_EQ(list.Top(), 0);

  // The last line stays.
  s.State(2, 4, 0, 239 * kLine + 3);
  s.panel.m_nDrTopLine = 236;
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 3827);
  EXPECT_EQ(list.Top(), 236);

  // Pages with SEL held: near the end the cursor ends on register F0's number.
  s.p().m_nFbdPanelWord = 1;
  s.State(2, 4, 0, 234 * kLine + 3);
  s.panel.m_nDrTopLine = 232;
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 238 * kLine + 3);
  EXPECT_EQ(list.Top(), 236);
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 3827);
  EXPECT_EQ(list.Top(), 236);
  s.Press("Up");
  EXPECT_EQ(s.p().m_nCursorCell, 235 * kLine + 3);
  EXPECT_EQ(list.Top(), 235) << "the window starts on the cursor's line";
  s.State(2, 4, 0, kLine + 3);
  s.panel.m_nDrTopLine = 0;
  s.Press("Up");
  EXPECT_EQ(s.p().m_nCursorCell, 3);
  EXPECT_EQ(list.Top(), 0);
}

TEST(FbdPanelRegisterKeysTest, testEveryKeyRepaintsAndOkStoresTheEditedValue) {
  RegisterList list(65535);
  FbdPanelScript& s = list.s;
  s.State(2, 4, 0, 9);
  s.Press("SEL");
  const int before = s.repaints;
  s.Press("Up Down");
  EXPECT_EQ(s.repaints, before + 2);
  EXPECT_EQ(list.Value(), " 65525");
  s.Press("OK");
  const auto& dr = static_cast<const CDR&>(*s.p().m_Blocks.m_aItems.front());
  EXPECT_EQ(dr.m_nPreset, 65525);
}

}  // namespace
}  // namespace qm::tests
