/*
 * Checks the behaviour that diagram blocks share through CItemBase: defaults, the pages a block
 * reaches, what a click or a selection band hits, the channel number in a name, the shown mode and
 * what Clone copies. The clone checks are driven by a table with one row for each class. A row
 * makes a block whose base fields are marked and whose own fields are changed, and later checks
 * the copy through the same concrete type. The loop at the end clones each original, checks the
 * base fields and then hands the copy to its row. Run state is set in the originals too, so a copy
 * that carried it along would show.
 */
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CAnd.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CHSInput.h>
#include <core/model/CInput.h>
#include <core/model/CItemList.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CMV.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CShift.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CV.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qm::tests {
namespace {

// The block is handed on as a unique_ptr, which CItemList::Add takes over. Add returns a reference
// to the stored block, so a test can name it in the same expression.
template <class T>
std::unique_ptr<T> Placed(int x, int y) {
  auto block = std::make_unique<T>();
  block->m_ptPos = {x, y};
  return block;
}

TEST(CItemBaseTest, testNewBlockDefaults) {
  const CAnd block;
  // A new block stands at (0, 20) and not at the origin, so a test that depends on a position has
  // to set its own.
  EXPECT_EQ(block.m_ptPos, (Point{0, 20}));
  EXPECT_EQ(block.m_bSelected, 0);
  EXPECT_EQ(block.m_nState, 0);
  EXPECT_FLOAT_EQ(block.m_fZoom, 1.0f);
  EXPECT_TRUE(block.m_strName.empty() && block.m_strLabel2.empty() && block.m_strLabel3.empty());
  EXPECT_EQ(block.m_nType, CAnd::kType);
  EXPECT_EQ(block.m_nPage, 0);
}

// One position and the cells expected for it. Pages count from 1, down a column first, so page =
// column * rows + row + 1, and a 0 in the other three cells means the block does not reach that
// page. With two rows, a block on page 1 has page 2 below, 1 + 2 = 3 to the right and 4 at the
// corner.
struct PageCase {
  Point pos;
  int type;
  int rows;
  int page, below, right, belowRight;
};

// The cases sit in pairs around the page edge at 680. A block of 60 at 620 ends at exactly 680 and
// stays on its page, while at 630 it ends at 690 and reaches the next. The split point of 24 ends
// at 674 from 650 and at 684 from 660, so it crosses later than the others.
class CItemBasePageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(CItemBasePageTest, testPageCells) {
  const PageCase& c = GetParam();
  CAnd block;
  // The type is overwritten on a CAnd, so the height used for the cells follows m_nType and not
  // the C++ class. That lets one class stand in for the tall block (66) and the split point (36).
  block.m_nType = c.type;
  block.m_ptPos = c.pos;
  // No case expects 77, so a cell that UpdatePageCells leaves unwritten fails, including those
  // that should become 0.
  block.m_nPageBelow = block.m_nPageRight = block.m_nPageBelowRight = 77;  // stale cells go
  block.UpdatePageCells(c.rows);
  EXPECT_EQ(block.m_nPage, c.page);
  EXPECT_EQ(block.m_nPageBelow, c.below);
  EXPECT_EQ(block.m_nPageRight, c.right);
  EXPECT_EQ(block.m_nPageBelowRight, c.belowRight);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cells, CItemBasePageTest, ::testing::Values(
  //        pos          type rows page below right belowRight
  PageCase{{0, 20},       24, 1,    1,   0,    0,    0},
  PageCase{{1100, 700},   24, 3,    5,   0,    0,    0},  // column 1 x 3 + row 1 + 1
  PageCase{{100, 630},    24, 2,    1,   2,    0,    0},  // 60 tall crosses 680
  PageCase{{100, 620},    24, 2,    1,   0,    0,    0},  // ends on the edge
  PageCase{{1040, 100},   24, 2,    1,   0,    3,    0},
  PageCase{{1040, 630},   24, 2,    1,   2,    3,    4},
  PageCase{{100, 570},    66, 2,    1,   2,    0,    0},  // the tall CV block reaches 690
  PageCase{{100, 560},    66, 2,    1,   0,    0,    0},
  PageCase{{100, 650},    36, 2,    1,   0,    0,    0},  // split point: 24 tall
  PageCase{{100, 660},    36, 2,    1,   2,    0,    0}));
// clang-format on

TEST(CItemBaseTest, testHitRectangles) {
  CAnd block;
  block.m_ptPos = {100, 100};
  EXPECT_FALSE(block.HitTest(103, 130));  // 3 units inside the left edge misses
  EXPECT_TRUE(block.HitTest(106, 130));
  // The right side has a margin as well: x 154 lies within a block that starts at 100 and still
  // misses.
  EXPECT_FALSE(block.HitTest(154, 130));
  // The band ends at x 104, where a click would still miss if it were as close to the edge as 103.
  // HitRect therefore tests a wider rectangle than HitTest.
  EXPECT_TRUE(block.HitRect({101, 120, 104, 125}));  // a band over that strip selects
  // The band begins at x 160, right of the block, so it selects nothing.
  EXPECT_FALSE(block.HitRect({160, 100, 170, 110}));

  CSplitBlock split;
  split.m_ptPos = {100, 100};
  // A split point has no margin: its corner at (100, 100) hits. It is 48 wide and 24 high with the
  // right and bottom edges left out, so (147, 123) is the last point inside and x 148 or y 124
  // misses.
  EXPECT_TRUE(split.HitTest(100, 100));
  EXPECT_TRUE(split.HitTest(147, 123));
  EXPECT_FALSE(split.HitTest(148, 110));
  EXPECT_FALSE(split.HitTest(110, 124));

  CCV tall;
  tall.m_ptPos = {0, 0};
  // The tall block is 120 high from y 0, so 119 is the last row that hits.
  EXPECT_TRUE(tall.HitTest(30, 119));
  EXPECT_FALSE(tall.HitTest(30, 120));
  // The band covers x 0 to 5 over more than the full height. A CAnd is selected by such a strip
  // along its left side, as shown above, but here the click margin counts for bands too.
  EXPECT_FALSE(tall.HitRect({0, 0, 5, 200}));  // the tall blocks select by their click strip
}

TEST(CItemListTest, testHitTestHigherIndexWins) {
  CItemList list;
  // -1 means no hit, and an empty list gives it too, so callers have to test for it before they
  // use the result as an index.
  EXPECT_EQ(list.HitTest(30, 30), -1);
  // Two blocks share one place. The search has to prefer the later one, index 1, or a click would
  // pick the block that was added first.
  list.Add(Placed<CAnd>(0, 0));
  list.Add(Placed<CAnd>(0, 0));
  list.Add(Placed<CAnd>(500, 0));
  EXPECT_EQ(list.HitTest(30, 30), 1);
  EXPECT_EQ(list.HitTest(530, 30), 2);
  EXPECT_EQ(list.HitTest(300, 30), -1);
}

TEST(CItemListTest, testCloneIsDeep) {
  CItemList list;
  list.Add(Placed<CAnd>(10, 10)).m_strName = "B001";
  list.Add(Placed<CLG>(20, 10)).m_strName = "LG01";
  // The copy owns blocks of its own. The undo history relies on this: a shallow copy would let
  // later edits change stored entries.
  const CItemList copy = list.Clone();
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_NE(copy.At(0), list.At(0));
  EXPECT_EQ(copy.At(1)->m_strName, "LG01");
  // The cast shows that the copy keeps the derived class and is not cut down to a CItemBase.
  EXPECT_NE(dynamic_cast<CLG*>(copy.At(1)), nullptr);
  // An index past the end gives a null pointer and does not throw, so the result of At needs a
  // check where the index is in doubt.
  EXPECT_EQ(copy.At(2), nullptr);
}

TEST(CItemBaseTest, testChannelNumberFromName) {
  // The digits are read as hexadecimal, so NQ0B is 11 and NQ0C is 12. Reading stops at the first
  // character that is no digit: V1x keeps the 1, while Vx1 has the x in front and gives 0. A
  // result of 0 therefore means that the name holds no usable number.
  CV v;
  for (const auto& [name, channel] : std::vector<std::pair<std::string, int>>{
           {"V01", 1}, {"Ai08", 8}, {"NQ0B", 11}, {"NQ0C", 12}, {"", 0}, {"V", 0}, {"Vx1", 0},
           {"V1x", 1}, {"AQzz", 0}}) {
    v.m_strName = name;
    EXPECT_EQ(v.ChannelNumber(), channel) << name;
  }
}

// What each clone keeps: the base set always (name, labels, position, type, pin
// count, zoom), the stored parameters of its class, and nothing of its run state.
struct CloneCase {
  // Goes to SCOPED_TRACE, so that a failure in the shared loop names the class it came from.
  const char* name;
  // Builds a new original on each call, so the table itself holds no blocks and one run cannot
  // affect another.
  std::function<std::unique_ptr<CItemBase>()> make;
  // Receives the copy as a CItemBase; the wrapper made by Case turns it back into the concrete
  // class.
  std::function<void(const CItemBase&)> check;
};

// Fills the base fields for a clone case. Name, labels, position, pin count and zoom are values
// the copy has to carry. Selection, state and page are set to nonzero because the copy normally
// drops them, and with zeros in the original the loop could not tell a dropped field from a copied
// one.
template <class T>
std::unique_ptr<T> Marked() {
  auto block = std::make_unique<T>();
  block->m_strName = "N1";
  block->m_strLabel2 = "L2";
  block->m_strLabel3 = "L3";
  block->m_ptPos = {120, 340};
  block->m_nPinCount = 5;
  block->m_fZoom = 0.5f;
  block->m_bSelected = 1;
  block->m_nState = 1;
  block->m_nPage = 4;
  return block;
}

// Turns two functions written for the concrete class T into the untyped pair that CloneCase
// stores, so rows of different classes fit into one vector. Fill runs after Marked, which means
// that a row could override a base field. Both functions are captured by value, because the table
// keeps them long after this call has returned.
template <class T, class Fill, class Check>
CloneCase Case(const char* name, Fill fill, Check check) {
  return {name,
          [fill] {
            auto block = Marked<T>();
            fill(*block);
            // Names the base pointer type explicitly, so the lambda returns what the make field
            // expects.
            return std::unique_ptr<CItemBase>(std::move(block));
          },
          [check](const CItemBase& clone) {
            // A pointer cast gives null for a copy of the wrong class. The assertion then leaves
            // just this lambda, before the null is dereferenced, and the loop goes on with the
            // next row.
            const T* typed = dynamic_cast<const T*>(&clone);
            ASSERT_NE(typed, nullptr);
            check(*typed);
          }};
}

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. A row sets the fields of its class to values that a new block would mostly not
// have, then states which of them the copy keeps. When a class gains a stored field, its row needs
// that field in both functions, or a Clone that forgets it goes unnoticed.
const std::vector<CloneCase>& CloneCases() {
  static const std::vector<CloneCase> cases{
      Case<CAnd>("CAnd", [](CAnd&) {}, [](const CAnd&) {}),
      Case<CInput>("CInput", [](CInput& b) { b.m_bForced = 1; },
                   [](const CInput& c) { EXPECT_EQ(c.m_bForced, 0); }),
      Case<CHMI>("CHMI",
                 [](CHMI& b) { b.m_nMode = 1; b.m_anItems[63] = 9; b.m_szText[0] = 'A'; },
                 [](const CHMI& c) {
                   EXPECT_EQ(c.m_nMode, 1);
                   EXPECT_EQ(c.m_anItems[63], 9);
                   EXPECT_EQ(c.m_szText[0], 'A');
                   // The text was changed at index 0, so index 63 shows that the rest is filled
                   // with blanks and not with zero characters.
                   EXPECT_EQ(c.m_szText[63], ' ');
                 }),
      Case<CShift>("CShift",
                   [](CShift& b) { b.m_nCoilKind = 3; b.m_nBits = 2; b.m_nFirstCoil = 7; },
                   [](const CShift& c) {
                     EXPECT_EQ(c.m_nCoilKind, 3);
                     EXPECT_EQ(c.m_nBits, 2);
                     EXPECT_EQ(c.m_nFirstCoil, 7);
                   }),
      Case<CLink>("CLink",
                  [](CLink& b) {
                    b.m_nDirection = 1; b.m_nCoilKind = 4; b.m_nStartCoil = 3;
                    b.m_nTableStart = 9; b.m_nPoints = 2; b.m_nReserved = 6;
                  },
                  [](const CLink& c) {
                    EXPECT_EQ(c.m_nDirection, 1);
                    EXPECT_EQ(c.m_nCoilKind, 4);
                    EXPECT_EQ(c.m_nStartCoil, 3);
                    EXPECT_EQ(c.m_nTableStart, 9);
                    EXPECT_EQ(c.m_nPoints, 2);
                    EXPECT_EQ(c.m_nReserved, 6);
                  }),
      Case<CBL>("CBL", [](CBL& b) { b.m_nTruthTable = 0x8001; },
                [](const CBL& c) { EXPECT_EQ(c.m_nTruthTable, 0x8001); }),
      Case<CSplitBlock>("CSplitBlock", [](CSplitBlock& b) { b.m_nDirection = 1; },
                        [](const CSplitBlock& c) {
                          EXPECT_EQ(c.m_nDirection, 1);
                          EXPECT_EQ(c.m_strLabel3, "");  // the one base label it drops
                        }),
      Case<CLG>("CLG",
                [](CLG& b) {
                  b.m_nPreset = 300; b.m_nPresetType = 5; b.m_nExtra1 = 0; b.m_nExtra2 = 4;
                  b.m_nReserved = 12; b.m_nPn = 3;
                },
                [](const CLG& c) {
                  EXPECT_EQ(c.m_nPreset, 300);
                  EXPECT_EQ(c.m_nPresetType, 5);
                  EXPECT_EQ(c.m_nExtra1, 0);
                  EXPECT_EQ(c.m_nExtra2, 4);
                  EXPECT_EQ(c.m_nReserved, 12);  // stored, so kept
                  // The 3 set in the original is not carried over, unlike m_nReserved next to it.
                  EXPECT_EQ(c.m_nPn, 0);
                }),
      Case<CAinput>("CAinput", [](CAinput& b) { b.m_fValue = 2.5f; b.m_fPrevValue = 1.0f; },
                    [](const CAinput& c) {
                      EXPECT_FLOAT_EQ(c.m_fValue, 2.5f);
                      EXPECT_FLOAT_EQ(c.m_fPrevValue, 0.0f);
                    }),
      Case<CHSInput>("CHSInput", [](CHSInput& b) { b.m_nSetValue = 250; b.m_nSimValue = 9; },
                     [](const CHSInput& c) {
                       EXPECT_EQ(c.m_nSetValue, 250);
                       // A dropped field is not always 0 in the copy. This one was 9 in the
                       // original and comes back as 1.
                       EXPECT_EQ(c.m_nSimValue, 1);
                     }),
      Case<CNAinput>("CNAinput", [](CNAinput& b) { b.m_nReserved2 = 3; b.m_nValue = 125; },
                     [](const CNAinput& c) {
                       EXPECT_EQ(c.m_nReserved2, 3);
                       EXPECT_EQ(c.m_nValue, 125);  // stored, so kept
                     }),
      Case<CAT>("CAT", [](CAT& b) { b.m_nValue = 253; },
                [](const CAT& c) { EXPECT_EQ(c.m_nValue, 253); }),
      Case<CV>("CV", [](CV& b) { b.m_fValue = 20.0f; b.m_fPrevValue = 3.0f; },
               [](const CV& c) {
                 EXPECT_FLOAT_EQ(c.m_fValue, 20.0f);
                 EXPECT_FLOAT_EQ(c.m_fPrevValue, 0.0f);
               }),
      Case<CAQ>("CAQ", [](CAQ& b) { b.m_nPreset = 500; b.m_nOutput = 7; },
                [](const CAQ& c) {
                  EXPECT_EQ(c.m_nPreset, 500);  // the preset survives undo and paste
                  // The output of 7 is run state and restarts, although the preset it stands
                  // beside is kept.
                  EXPECT_EQ(c.m_nOutput, 0);
                }),
      Case<CNAQ>("CNAQ", [](CNAQ& b) { b.m_nPreset = 9999; b.m_nOutput = 7; },
                 [](const CNAQ& c) {
                   EXPECT_EQ(c.m_nPreset, 9999);
                   EXPECT_EQ(c.m_nOutput, 0);
                 }),
      Case<CMV>("CMV",
                [](CMV& b) {
                  b.m_nReserved = 2; b.m_nKind1 = 2; b.m_nValue1 = 3; b.m_nKind2 = 5;
                  b.m_nValue2 = 123;
                },
                [](const CMV& c) {
                  EXPECT_EQ(c.m_nReserved, 2);
                  EXPECT_EQ(c.m_nKind1, 2);
                  EXPECT_EQ(c.m_nValue1, 3);
                  EXPECT_EQ(c.m_nKind2, 5);
                  EXPECT_EQ(c.m_nValue2, 123);
                }),
      Case<CDR>("CDR",
                [](CDR& b) { b.m_nCurrent = 25; b.m_nPreset = 100; b.m_nRegister = 10; b.m_nSpare = 4; },
                [](const CDR& c) {
                  EXPECT_EQ(c.m_nCurrent, 25);
                  EXPECT_EQ(c.m_nPreset, 100);
                  EXPECT_EQ(c.m_nRegister, 10);
                  EXPECT_EQ(c.m_nSpare, 4);
                  EXPECT_EQ(c.m_nState, 1);  // the register block keeps its state too
                }),
      Case<CCV>("CCV",
                [](CCV& b) {
                  b.m_nNumber = 3; b.m_nCurValue = 50; b.m_nSource = 500; b.m_nMin1 = 1;
                  b.m_nMax1 = 1000; b.m_nMin2 = 2; b.m_nMax2 = 100;
                },
                [](const CCV& c) {
                  EXPECT_EQ(c.m_nNumber, 3);
                  // The current value is kept here while m_nState falls back to 0, so the two must
                  // not be treated alike.
                  EXPECT_EQ(c.m_nCurValue, 50);
                  EXPECT_EQ(c.m_nSource, 500);
                  EXPECT_EQ(c.m_nMin1, 1);
                  EXPECT_EQ(c.m_nMax1, 1000);
                  EXPECT_EQ(c.m_nMin2, 2);
                  EXPECT_EQ(c.m_nMax2, 100);
                  EXPECT_EQ(c.m_nState, 0);
                }),
      Case<CTimer>("CTimer",
                   [](CTimer& b) {
                     b.m_nMode = 6; b.m_nTimeBase2 = 3; b.m_fPreset2 = 12.0f; b.m_nTimerNo2 = 4;
                     b.m_fCurValue = 1.5f; b.m_bRunning = 1; b.m_nTicks = 8;
                   },
                   [](const CTimer& c) {
                     EXPECT_EQ(c.m_nMode, 6);
                     EXPECT_EQ(c.m_nTimeBase2, 3);
                     EXPECT_FLOAT_EQ(c.m_fPreset2, 12.0f);
                     EXPECT_EQ(c.m_nTimerNo2, 4);
                     EXPECT_FLOAT_EQ(c.m_fCurValue, 1.5f);  // a timer keeps its working values
                     EXPECT_EQ(c.m_bRunning, 1);
                     EXPECT_EQ(c.m_nTicks, 8);
                   }),
      Case<CCounter>("CCounter",
                     [](CCounter& b) {
                       b.m_nMode = 7; b.m_nCurValue = 12; b.m_fFixedTime = 2.5f; b.m_nUpper = 9;
                       b.m_nLower = 3; b.m_nCounterNo = 5; b.m_fCurFixedTime = 1.0f;
                       b.m_nRunUpper = 7;
                     },
                     [](const CCounter& c) {
                       EXPECT_EQ(c.m_nMode, 7);
                       EXPECT_EQ(c.m_nCurValue, 12);
                       EXPECT_FLOAT_EQ(c.m_fFixedTime, 2.5f);
                       EXPECT_EQ(c.m_nUpper, 9);
                       EXPECT_EQ(c.m_nLower, 3);
                       EXPECT_EQ(c.m_nCounterNo, 5);
                       // A counter differs from a timer here: m_nCurValue survives with 12, but
                       // the running copies of the fixed time and the upper limit restart at 0.
                       EXPECT_FLOAT_EQ(c.m_fCurFixedTime, 0.0f);
                       EXPECT_EQ(c.m_nRunUpper, 0);
                     }),
      Case<CRTC>("CRTC",
                 [](CRTC& b) {
                   b.m_nMode = 2; b.m_strOnYear = "24"; b.m_nOffMonth = 12; b.m_nRtcNo = 3;
                   b.m_nRunOnDay = 9; b.m_strRunOnYear = "24";
                 },
                 [](const CRTC& c) {
                   EXPECT_EQ(c.m_nMode, 2);
                   EXPECT_EQ(c.m_strOnYear, "24");
                   // The fill sets just the year for switching on, so this is the value a new
                   // block has. It shows that the two years are separate fields.
                   EXPECT_EQ(c.m_strOffYear, "03");
                   EXPECT_EQ(c.m_nOffMonth, 12);
                   EXPECT_EQ(c.m_nRtcNo, 3);
                   // The stored schedule is copied, but the m_nRun and m_strRun fields are working
                   // copies and start empty.
                   EXPECT_EQ(c.m_nRunOnDay, 0);
                   EXPECT_EQ(c.m_strRunOnYear, "");
                 }),
      Case<CAnalogCompare>("CAnalogCompare",
                           [](CAnalogCompare& b) {
                             b.m_nMode = 3; b.m_fCurAx = 1.5f; b.m_fPresetAy = 2.0f;
                             b.m_fRefValue = 9.5f; b.m_nReserved = 7; b.m_fRunRef = 3.0f;
                             b.m_nCompareNo = 2;
                           },
                           [](const CAnalogCompare& c) {
                             EXPECT_EQ(c.m_nMode, 3);
                             EXPECT_FLOAT_EQ(c.m_fCurAx, 1.5f);
                             EXPECT_FLOAT_EQ(c.m_fPresetAy, 2.0f);
                             EXPECT_FLOAT_EQ(c.m_fRefValue, 9.5f);
                             EXPECT_EQ(c.m_nReserved, 7);  // stored, so an undo keeps it
                             // The stored reference of 9.5 is kept, while the running one, 3.0 in
                             // the original, restarts.
                             EXPECT_FLOAT_EQ(c.m_fRunRef, 0.0f);
                             EXPECT_EQ(c.m_nCompareNo, 2);
                           }),
      Case<CPWM>("CPWM",
                 [](CPWM& b) {
                   // Index 7 is the last of eight entries. Setting both ends of the arrays catches
                   // a copy loop that stops too early.
                   b.m_nMode = 2; b.m_nOutput = 2; b.m_nPwmNo = 1; b.m_anWidth[7] = 40;
                   b.m_anPeriod[0] = 100; b.m_anWidthType[3] = CPWM::kAQ;
                   b.m_anPeriodType[7] = CPWM::kB; b.m_nEntry = 5; b.m_nRunPeriod = 9;
                 },
                 [](const CPWM& c) {
                   EXPECT_EQ(c.m_nMode, 2);
                   EXPECT_EQ(c.m_nOutput, 2);
                   EXPECT_EQ(c.m_nPwmNo, 1);
                   EXPECT_EQ(c.m_anWidth[7], 40);
                   EXPECT_EQ(c.m_anPeriod[0], 100);
                   // Entry 1 was not touched and keeps the default of 1, so the copy has not
                   // spread the 100 from entry 0.
                   EXPECT_EQ(c.m_anPeriod[1], 1);
                   EXPECT_EQ(c.m_anWidthType[3], CPWM::kAQ);
                   EXPECT_EQ(c.m_anPeriodType[7], CPWM::kB);
                   // The entry in use and its running period restart, whereas the eight widths and
                   // periods with their types are settings and stay.
                   EXPECT_EQ(c.m_nEntry, 0);
                   EXPECT_EQ(c.m_nRunPeriod, 0);
                 }),
      Case<CFilterBlock>("CFilterBlock",
                         [](CFilterBlock& b) {
                           b.m_nMode = 2; b.m_nCurValue = 5; b.m_nPreset = 6; b.m_nSampleTime = 150;
                           b.m_nFilterNo = 3; b.m_nTimeBase = 2; b.m_nSamples = 3;
                           b.m_aWindow1 = {1, 2, 3, 4, 5}; b.m_nStage1Count = 4;
                         },
                         [](const CFilterBlock& c) {
                           EXPECT_EQ(c.m_nMode, 2);
                           EXPECT_EQ(c.m_nCurValue, 5);
                           EXPECT_EQ(c.m_nPreset, 6);
                           EXPECT_EQ(c.m_nSampleTime, 150);
                           EXPECT_EQ(c.m_nFilterNo, 3);
                           EXPECT_EQ(c.m_nTimeBase, 2);
                           EXPECT_EQ(c.m_nSamples, 3);
                           // The samples 1 to 5 are gone but the window still has five places. An
                           // empty vector would fail here.
                           EXPECT_EQ(c.m_aWindow1, std::vector<int>(5, 0));
                           // The sample count has to restart together with the window, or the copy
                           // would count four samples that it no longer holds.
                           EXPECT_EQ(c.m_nStage1Count, 0);
                         }),
      Case<CAR>("CAR",
                [](CAR& b) {
                  b.m_nMode = 2; b.m_nNumber = 4; b.m_nCurValue = 300; b.m_nLevel1 = 500;
                  b.m_nRate = 1000; b.m_fGain = 10.0f; b.m_nOffset = -5; b.m_nDecimals = 2;
                  b.m_fOutput = 300.5f; b.m_liLastTime = 123456; b.m_bHold = 1; b.m_bStopping = 1;
                },
                [](const CAR& c) {
                  EXPECT_EQ(c.m_nMode, 2);
                  EXPECT_EQ(c.m_nNumber, 4);
                  EXPECT_EQ(c.m_nCurValue, 300);
                  EXPECT_EQ(c.m_nLevel1, 500);
                  EXPECT_EQ(c.m_nRate, 1000);
                  EXPECT_FLOAT_EQ(c.m_fGain, 10.0f);
                  EXPECT_EQ(c.m_nOffset, -5);
                  EXPECT_EQ(c.m_nDecimals, 2);
                  EXPECT_FLOAT_EQ(c.m_fOutput, 0.0f);  // the working values restart
                  // A time stamp kept from the original would give the copy a first time step
                  // measured from another block's last run.
                  EXPECT_EQ(c.m_liLastTime, 0);
                  EXPECT_EQ(c.m_bHold, 0);
                  EXPECT_EQ(c.m_bStopping, 0);
                }),
      Case<CAS>("CAS",
                [](CAS& b) { b.m_nV1 = -5; b.m_nV3 = 7; b.m_nCurValue = -12; b.m_nNumber = 2; },
                [](const CAS& c) {
                  EXPECT_EQ(c.m_nV1, -5);
                  EXPECT_EQ(c.m_nV2, 0);
                  EXPECT_EQ(c.m_nV3, 7);
                  EXPECT_EQ(c.m_nCurValue, -12);
                  EXPECT_EQ(c.m_nNumber, 2);
                }),
      Case<CMD>("CMD",
                [](CMD& b) { b.m_nV2 = 9; b.m_nCurValue = 18; b.m_nNumber = 3; },
                [](const CMD& c) {
                  // The fill leaves this field alone, so the 1 is the value of a new CMD. In a CAS
                  // the same field starts at 0.
                  EXPECT_EQ(c.m_nV1, 1);
                  EXPECT_EQ(c.m_nV2, 9);
                  EXPECT_EQ(c.m_nCurValue, 18);
                  EXPECT_EQ(c.m_nNumber, 3);
                }),
      Case<CPID>("CPID",
                 [](CPID& b) {
                   b.m_nNumber = 2; b.m_nSV = 100; b.m_nPV = 40; b.m_nTs = 50; b.m_nKp = 200;
                   b.m_nTi = 0; b.m_nTd = 3; b.m_nDirection = 1; b.m_nCurValue = 77;
                   b.m_nPrevError = 60; b.m_nPrevPV = 40; b.m_nPrevPV2 = 30;
                   b.m_liLastTime = 999; b.m_fOutput = 77.5f;
                 },
                 [](const CPID& c) {
                   EXPECT_EQ(c.m_nNumber, 2);
                   EXPECT_EQ(c.m_nSV, 100);
                   EXPECT_EQ(c.m_nPV, 40);
                   EXPECT_EQ(c.m_nTs, 50);
                   EXPECT_EQ(c.m_nKp, 200);
                   // The zero has to arrive as a zero. The neighbours m_nTs and m_nTd start at 1,
                   // so a copy that took 0 for unset would change the setting.
                   EXPECT_EQ(c.m_nTi, 0);
                   EXPECT_EQ(c.m_nTd, 3);
                   EXPECT_EQ(c.m_nDirection, 1);
                   EXPECT_EQ(c.m_nCurValue, 77);
                   // The previous error and the two previous m_nPrevPV values are dropped along
                   // with the time and the output, so the copy starts without the history of the
                   // original. m_nCurValue is kept all the same.
                   EXPECT_EQ(c.m_nPrevError, 0);
                   EXPECT_EQ(c.m_nPrevPV, 0);
                   EXPECT_EQ(c.m_nPrevPV2, 0);
                   EXPECT_EQ(c.m_liLastTime, 0);
                   EXPECT_FLOAT_EQ(c.m_fOutput, 0.0f);
                 }),
      Case<CMX>("CMX",
                [](CMX& b) {
                  b.m_nNumber = 1; b.m_nReserved = 6; b.m_nCurValue = 30; b.m_nV0 = 10;
                  b.m_nV3 = -40; b.m_nDecimals = 3;
                },
                [](const CMX& c) {
                  EXPECT_EQ(c.m_nNumber, 1);
                  EXPECT_EQ(c.m_nReserved, 6);
                  EXPECT_EQ(c.m_nCurValue, 30);
                  EXPECT_EQ(c.m_nV0, 10);
                  EXPECT_EQ(c.m_nV3, -40);
                  EXPECT_EQ(c.m_nDecimals, 3);
                }),
      Case<CMU>("CMU",
                [](CMU& b) {
                  // 3 + 16 * 5 = 83 puts two numbers into one field, 3 in the low four bits and 5
                  // in the next four. The copy has to keep the whole value and not one half.
                  b.m_nNumber = 2; b.m_nSlaveId = 0x7F; b.m_nModeLen = 3 + 16 * 5; b.m_nAddrDr = 0x12;
                  b.m_nAddress = 0x1A2B; b.m_nDataDr = 4; b.m_nCurAddress = 9; b.m_nCurData = 8;
                },
                [](const CMU& c) {
                  EXPECT_EQ(c.m_nNumber, 2);
                  EXPECT_EQ(c.m_nSlaveId, 0x7F);
                  EXPECT_EQ(c.m_nModeLen, 3 + 16 * 5);
                  EXPECT_EQ(c.m_nAddrDr, 0x12);
                  EXPECT_EQ(c.m_nAddress, 0x1A2B);
                  EXPECT_EQ(c.m_nDataDr, 4);
                  // The address and data worked out at run time restart at 0, while the settings
                  // they belong to are kept above.
                  EXPECT_EQ(c.m_nCurAddress, 0);
                  EXPECT_EQ(c.m_nCurData, 0);
                }),
  };
  return cases;
}

// The defaults of the parameterised blocks, and the type codes their constructors set.
TEST(CItemBaseTest, testFunctionBlockDefaults) {
  const CTimer timer;
  // The type codes are written out as numbers and not as kType, so a changed constant fails here
  // instead of changing both sides of the comparison.
  EXPECT_EQ(timer.m_nType, 20);
  EXPECT_EQ(timer.ShownMode(), 1);
  const CCounter counter;
  EXPECT_EQ(counter.m_nType, 21);
  const CRTC rtc;
  EXPECT_EQ(rtc.m_nType, 22);
  EXPECT_EQ(rtc.m_strOnYear, "03");
  EXPECT_EQ(rtc.m_nOffDay, 1);
  EXPECT_EQ(rtc.m_nOnMonth, 1);
  const CAnalogCompare compare;
  EXPECT_EQ(compare.m_nType, 23);
  EXPECT_EQ(compare.m_nPinCount, 4);
  EXPECT_EQ(compare.m_nReserved, 1);
  const CPWM pwm;
  EXPECT_EQ(pwm.m_nType, 11);
  EXPECT_EQ(pwm.m_nMode, 1);
  EXPECT_EQ(pwm.m_nOutput, 1);
  // The periods start at 1 and not at 0 in all eight entries, which the CPWM clone case relies on
  // for its untouched entry.
  EXPECT_EQ(pwm.m_anPeriod, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
  const CFilterBlock filter;
  EXPECT_EQ(filter.m_nType, 59);
  EXPECT_EQ(filter.m_nMode, 1);
  EXPECT_EQ(filter.m_nFilterNo, 1);
  EXPECT_EQ(filter.m_aWindow3, std::vector<int>(5, 0));
  const CAR ar;
  EXPECT_EQ(ar.m_nType, 54);
  EXPECT_EQ(ar.m_nMode, 1);
  EXPECT_EQ(ar.m_nRate, 1);
  // The size is width by height, so this block is twice as tall as the 60 used in the page cases
  // for type 24.
  EXPECT_EQ(ar.Footprint(), (Size{60, 120}));
  EXPECT_EQ(CAS().m_nV1, 0);
  // CMD starts its values at 1 where CAS starts them at 0, so the defaults of one must not be
  // reused for the other.
  EXPECT_EQ(CMD().m_nV3, 1);
  EXPECT_EQ(CMD().m_nType, 51);
  const CPID pid;
  EXPECT_EQ(pid.m_nType, 52);
  EXPECT_EQ(pid.m_nTs, 1);
  EXPECT_EQ(pid.m_nTd, 1);
  EXPECT_EQ(CMX().Footprint(), (Size{60, 120}));
  const CMU mu;
  EXPECT_EQ(mu.m_nType, 57);
  EXPECT_EQ(mu.m_nSlaveId, 1);
  EXPECT_EQ(mu.m_nDataDr, 1);
  // The two fields with similar names start differently: m_nDataDr at 1, this one at 0.
  EXPECT_EQ(mu.m_nAddrDr, 0);
}

TEST(CItemBaseTest, testShownModes) {
  // The four classes map the same stored number differently. Shown is usually mode + 1, but each
  // class has one mode that gives 0: 7 for the timer, 8 for the counter, 4 for the clock and 5 for
  // the comparator. Some modes after it show as themselves, such as timer mode 8 as 8, before mode
  // + 1 applies again with 9 as 10.
  CTimer timer;
  CCounter counter;
  CRTC rtc;
  CAnalogCompare compare;
  // clang-format off
  const std::vector<std::array<int, 5>> rows{
    // mode timer counter rtc comparator
    {0,    1,    1,      1,  1},
    {4,    5,    5,      0,  5},
    {5,    6,    6,      5,  0},
    {6,    7,    7,      7,  6},
    {7,    0,    8,      8,  7},
    {8,    8,    0,      9,  8},
    {9,    10,   9,      10, 10},
    {2147483647, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},  // a damaged file
  };
  // clang-format on
  for (const auto& row : rows) {
    // One stored number goes into all four blocks. For the largest int, mode + 1 has to wrap to
    // the smallest int; a plain signed addition would be undefined behaviour. The expected value
    // is written as -2147483647 - 1 because 2147483648 does not fit into an int.
    timer.m_nMode = counter.m_nMode = rtc.m_nMode = compare.m_nMode = row[0];
    EXPECT_EQ(timer.ShownMode(), row[1]) << row[0];
    EXPECT_EQ(counter.ShownMode(), row[2]) << row[0];
    EXPECT_EQ(rtc.ShownMode(), row[3]) << row[0];
    EXPECT_EQ(compare.ShownMode(), row[4]) << row[0];
  }
}

TEST(CItemBaseTest, testCloneKeepsIdentityAndStoredFields) {
  // The base class has nothing to copy itself into and gives null, so a derived class has to
  // override Clone to be of use in a list copy.
  EXPECT_EQ(CItemBase().Clone(), nullptr);
  for (const CloneCase& c : CloneCases()) {
    SCOPED_TRACE(c.name);
    const auto original = c.make();
    // The call goes through a base pointer, as it does in a block list, so the override of the
    // derived class must be the one that runs.
    const auto clone = original->Clone();
    // This assertion leaves the whole test, so after a null copy the remaining rows are not run.
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_strName, "N1");
    EXPECT_EQ(clone->m_strLabel2, "L2");
    EXPECT_EQ(clone->m_ptPos, (Point{120, 340}));
    EXPECT_EQ(clone->m_nPinCount, 5);
    EXPECT_FLOAT_EQ(clone->m_fZoom, 0.5f);
    // Compared with the original and not with a number, because the type differs from row to row.
    EXPECT_EQ(clone->m_nType, original->m_nType);
    EXPECT_EQ(clone->m_bSelected, 0);
    EXPECT_EQ(clone->m_nPage, 0);
    // A split point is the exception that drops the third label; its own row expects an empty one.
    if (dynamic_cast<const CSplitBlock*>(clone.get()) == nullptr) {
      EXPECT_EQ(clone->m_strLabel3, "L3");
    }
    // CDR is the exception that keeps the state, and its row expects the 1 that Marked has set.
    if (dynamic_cast<const CDR*>(clone.get()) == nullptr) {
      EXPECT_EQ(clone->m_nState, 0);
    }
    // The row's check comes last, after the null check above has made it valid to dereference the
    // copy.
    c.check(*clone);
  }
}

}  // namespace
}  // namespace qm::tests
