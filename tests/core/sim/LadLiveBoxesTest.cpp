// The function boxes beside a simulated ladder show the values the simulator
// keeps for the element, read from the slots the simulator fills.

#include "LadSimFixture.h"

#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderGridPainter.h>
#include <core/ladder/LadderPaintInput.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/LadderProgramExtras.h>
#include <support/RecordingDrawContext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class LadLiveBoxesTest : public ::testing::Test, public LadSimFixture {
protected:
  /// The texts the box of line 0 shows at these box positions, one scan after the start.
  std::vector<std::string> LiveBoxTexts(std::initializer_list<Point> at) {
    Start();
    Scan();
    EXPECT_NE(prog->m_bSimulating, 0);
    LadderViewState view;
    view.m_rcView = Rect(0, 0, 1200, 800);
    LadderProgramExtras extras;
    extras.m_anHover[0] = 1;
    ModuleClock relayClock;
    ClockReading pcClock;
    RecordingDrawContext dc;
    const LadderPaintInput input{*prog, view, extras, {0, 0}, Rect(0, 0, 1200, 900), relayClock, pcClock};
    LadderGridPainter(dc, input).Paint();
    const int x0 = LadderGeometry::ForProgram(*prog, view.m_rcView).originX();
    std::vector<std::string> texts;
    for (const Point p : at) {
      std::string found = "<none>";
      for (const auto* e : dc.ofKind(RecordingDrawContext::Kind::Text)) {
        if (e->points[0] == Point{x0 + p.x, p.y}) found = e->text;
      }
      texts.push_back(found);
    }
    return texts;
  }
};

TEST_F(LadLiveBoxesTest, TheMultiplexersBoxShowsItsFourValues) {
  // V0..V3 = 11, 22, 33, 44 (positive constants, BCD), selected by I02 and I03.
  SetBytes(prog->m_mxParams, 1, 3, {0x00, 0x00, 0x11, 0x00, 0x00, 0x22, 0x00, 0x00, 0x33, 0x00, 0x00, 0x44});
  SetBytes(prog->m_mxParams, 1, 15, {'I', 2, 'I', 3});
  PairRung(0, "I01", "MX", 1);
  EXPECT_EQ(LiveBoxTexts({{457, 22}, {457, 35}, {457, 48}, {457, 61}}),
            (std::vector<std::string>{" 00011", " 00022", " 00033", " 00044"}));
}

TEST_F(LadLiveBoxesTest, TheMovesBoxShowsTheValueMovedFromAndTo) {
  SetBytes(prog->m_mvParams, 1, 3, {0x00, 0x12, 0x34, 0x80, 0x07, 0x00});  // 1234 to DR07
  PairRung(0, "I01", "MV", 1);
  EXPECT_EQ(LiveBoxTexts({{457, 35}, {457, 48}}), (std::vector<std::string>{" 01234", " 01234"}));
}

TEST_F(LadLiveBoxesTest, TheModbusBoxShowsItsSlaveAddressAndData) {
  // Address 40001 (bytes 2..4 = 4, 0x00, 0x01), slave 17 (bytes 8, 9 = 0, 0x17).
  SetBytes(prog->m_muParams, 1, 3, {0x04, 0x00, 0x01});
  SetBytes(prog->m_muParams, 1, 9, {0x00, 0x17});
  PairRung(0, "I01", "MU", 1);
  const std::vector<std::string> texts = LiveBoxTexts({{457, 35}, {457, 48}});
  EXPECT_EQ(texts[0], "11") << "slave 17";
  EXPECT_NE(texts[1], "0000") << "the address the simulator decoded";
}

}  // namespace
}  // namespace qm::tests
