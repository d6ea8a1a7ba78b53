/*
 * Checks the layout of function block diagrams after they are read from a relay or arranged
 * automatically. Static builders make programs with all blocks on one spot, so any order seen
 * later comes from the code under test. ReadBack sends such a program through a simulated relay
 * into the open station, while the sixty-timer test opens its program directly. The results are
 * then measured on the program's blocks, pins and wire paths: blocks must not overlap, and wires
 * of different nets must stay apart.
 */
#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CCounter.h>
#include <core/model/CTimer.h>
#include <core/print/FbdPrintPlan.h>
#include <gui/fbd/CFBDFrame.h>
#include <support/FbdTestDiagram.h>
#include <support/FbdWireGeometry.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>
#include <support/TransferableFbdProgram.h>

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

class CFBDFrameArrangeTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// Opens the station, links it to the relay, which then holds `onRelay`
  /// (through `image`), and reads that program into the station.
  void ReadBack(SimulatedRelay& relay, std::unique_ptr<SimulatedFbdImage>& image, const CFBDProgram& onRelay) {
    // The steps depend on each other: the link needs an open station, the image needs the relay,
    // and the read needs both. A failed ASSERT leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The image goes to the caller because it has to outlive the call.
    OpenFbdProject(nullptr);
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bLinked, 1);
    image = std::make_unique<SimulatedFbdImage>(relay);
    AnswerWithProgram(*image, onRelay);
    ASSERT_TRUE(ReadFromRelay());
    ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  }

  /// A program of the largest model holding `pairs` timers fed each by a timer
  /// and `marked` blocks feeding a marker each, timers and AND gates in turn,
  /// all on one spot.
  static std::unique_ptr<CFBDProgram> Timers(const std::string& folder, int pairs, int marked) {
    auto p = std::make_unique<CFBDProgram>(folder);
    p->m_nProgramKind = 1;
    UseLargestModel(*p);
    int number = 0;
    // Function blocks are numbered B001 on, as the relay keeps them.
    int timers = 0;
    const auto block = [&](int type) {
      const int n = ++number;
      // Pads to three digits, B009 and then B010, which holds up to B099; the tests here use at
      // most 60 function blocks.
      const std::string name = (n < 10 ? "B00" : "B0") + std::to_string(n);
      // Timers have a count of their own beside the block number. When timers and gates alternate,
      // B001 is timer 1 and B003 is timer 2.
      const int timerNo = type == CTimer::kType ? ++timers : 0;
      AddFbdBlockSetUp(*p, type, name, {10, 10}, [timerNo](CItemBase& b) {
        if (timerNo > 0) dynamic_cast<CTimer&>(b).m_nTimerNo = timerNo;
      });
      return name;
    };
    const auto timer = [&] { return block(CTimer::kType); };
    for (int i = 1; i <= pairs; ++i) {
      // The fed timer is made first, so in the first pair B002 feeds B001. Thirty pairs give 60
      // timers and 30 wires.
      const std::string fed = timer();
      const std::string feeding = timer();
      p->ConnectPins(FbdPin(*p, feeding, "0", 1), FbdPin(*p, fed, "1", 0), 1);
    }
    for (int i = 1; i <= marked; ++i) {
      // Odd numbers become timers and even ones gates. With 60 marked blocks that is 30 timers, 30
      // gates and 60 markers, the 120 blocks counted after the read.
      const std::string name = block(i % 2 == 1 ? CTimer::kType : 24);
      const std::string marker = FbdPrintPlan::OperandBlockName(8, i);
      AddFbdBlock(*p, 8, marker, {10, 10});
      p->ConnectPins(FbdPin(*p, name, "0", 1), FbdPin(*p, marker, "1", 0), 1);
    }
    p->RebuildNumberPools();
    return p;
  }
  /// Outputs Q02..Q07 fed by five timers, each fed by an input, and by I05
  /// directly, all on one spot as a relay's program arrives.
  static std::unique_ptr<CFBDProgram> OutputsFedByTimers(const std::string& folder) {
    auto p = std::make_unique<CFBDProgram>(folder);
    p->m_nProgramKind = 1;
    UseLargestModel(*p);
    const auto wire = [&p](const std::string& from, const std::string& to) {
      p->ConnectPins(FbdPin(*p, from, "0", 1), FbdPin(*p, to, "1", 0), 1);
    };
    const char* timers[] = {"B002", "B003", "B004", "B005", "", "B006"};
    const int inputs[] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
      const std::string q = FbdPrintPlan::OperandBlockName(5, i + 2);
      const std::string in = FbdPrintPlan::OperandBlockName(2, inputs[i]);
      AddFbdBlock(*p, 5, q, {10, 10});
      AddFbdBlock(*p, 2, in, {10, 10});
      // Where no timer is named the input goes straight to the output: at i = 4 that is I05 into
      // Q06. The other five outputs take two wires each, which makes 11 in all.
      if (*timers[i] == 0) {
        wire(in, q);
        continue;
      }
      AddFbdBlockSetUp(*p, CTimer::kType, timers[i], {10, 10},
                       [i](CItemBase& b) { dynamic_cast<CTimer&>(b).m_nTimerNo = i + 1; });
      wire(in, timers[i]);
      wire(timers[i], q);
    }
    p->RebuildNumberPools();
    return p;
  }
  /// Six inputs into two gates of three inputs, a counter and a timer, whose
  /// outputs feed several blocks each, all on one spot as a relay's program arrives.
  static std::unique_ptr<CFBDProgram> GatesAndBranches(const std::string& folder) {
    auto p = std::make_unique<CFBDProgram>(folder);
    p->m_nProgramKind = 1;
    UseLargestModel(*p);
    const auto wire = [&p](const std::string& from, const std::string& to, const char* pin) {
      p->ConnectPins(FbdPin(*p, from, "0", 1), FbdPin(*p, to, pin, 0), 1);
    };
    for (int i = 1; i <= 6; ++i) AddFbdBlock(*p, 2, FbdPrintPlan::OperandBlockName(2, i), {10, 10});
    for (int i = 1; i <= 4; ++i) AddFbdBlock(*p, 5, FbdPrintPlan::OperandBlockName(5, i), {10, 10});
    AddFbdBlock(*p, 24, "B001", {10, 10});
    AddFbdBlock(*p, 25, "B002", {10, 10});
    AddFbdBlockSetUp(*p, CCounter::kType, "B003", {10, 10}, [](CItemBase& b) {
      auto& counter = dynamic_cast<CCounter&>(b);
      counter.m_nCounterNo = 1;
      counter.m_nPreset = 4000;
    });
    AddFbdBlockSetUp(*p, CTimer::kType, "B004", {10, 10},
                     [](CItemBase& b) { dynamic_cast<CTimer&>(b).m_nTimerNo = 1; });
    const std::string in[] = {"", FbdPrintPlan::OperandBlockName(2, 1), FbdPrintPlan::OperandBlockName(2, 2),
                              FbdPrintPlan::OperandBlockName(2, 3), FbdPrintPlan::OperandBlockName(2, 4),
                              FbdPrintPlan::OperandBlockName(2, 5), FbdPrintPlan::OperandBlockName(2, 6)};
    const auto q = [](int n) { return FbdPrintPlan::OperandBlockName(5, n); };
    // Fourteen wires follow, the count the test asserts after the read. The branches are I02 into
    // both gates, B001 into B003 and Q02, and B002 into B003, B004 and Q04; these shared outputs
    // are where wires could seem joined.
    wire(in[1], "B001", "1");
    wire(in[2], "B001", "2");
    wire(in[3], "B001", "3");
    wire(in[2], "B002", "1");
    wire(in[4], "B002", "2");
    wire(in[5], "B002", "3");
    wire("B001", "B003", "1");
    wire("B002", "B003", "2");
    wire(in[6], "B003", "3");
    wire("B002", "B004", "1");
    wire("B003", q(1), "1");
    wire("B001", q(2), "1");
    wire("B004", q(3), "1");
    wire("B002", q(4), "1");
    p->RebuildNumberPools();
    return p;
  }
  /// Every net drawn apart: no run of one within 8 units of a run, bend or
  /// junction of another, no wire through a block or its texts, and the
  /// inputs in the leftmost column, spread over the page.
  void ExpectEveryNetApart(const char* after) {
    EXPECT_EQ(FbdWireThroughBlock(*fbdProgram), "") << after;
    struct Run {
      int net;
      Point a;
      Point b;
    };
    std::vector<Run> runs;
    std::vector<std::pair<int, Point>> corners;
    for (const CWire& w : fbdProgram->m_Wires.m_aWires) {
      const CPinRecord* s = fbdProgram->m_Pins.PinById(w.m_nSourcePinId);
      const CPinRecord* t = fbdProgram->m_Pins.PinById(w.m_nTargetPinId);
      ASSERT_TRUE(s != nullptr && t != nullptr);
      // A net is named by the id of its output pin, whichever end of the wire that is. All
      // branches of one output therefore share a net and may touch each other.
      const int net = s->m_bOutput != 0 ? s->m_nId : t->m_nId;
      Point from = s->m_ptPos;
      for (const Point& c : w.m_aPath) {
        // Splits the path into straight runs from pin to pin, skipping repeated points. Points on
        // the wire's own pins are no bends and are left out of the corners; the line after the
        // loop adds the last run if the path stops short of the target.
        if (c != from) runs.push_back({net, from, c});
        if (c != s->m_ptPos && c != t->m_ptPos) corners.emplace_back(net, c);
        from = c;
      }
      if (from != t->m_ptPos) runs.push_back({net, from, t->m_ptPos});
    }
    // Clamps the point to the run to find the nearest spot on it, then takes the larger of the x
    // and y distances. For a run from (10,50) to (90,50), the point (95,56) is nearest to (90,50),
    // and max(5, 6) = 6 counts as near.
    const auto near = [](Point c, const Run& r) {
      const int x = std::clamp(c.x, std::min(r.a.x, r.b.x), std::max(r.a.x, r.b.x));
      const int y = std::clamp(c.y, std::min(r.a.y, r.b.y), std::max(r.a.y, r.b.y));
      return std::max(std::abs(c.x - x), std::abs(c.y - y)) < 8;
    };
    for (const Run& r : runs) {
      for (const auto& [net, c] : corners) {
        EXPECT_FALSE(net != r.net && near(c, r)) << after << ": a bend at " << c.x << "," << c.y;
      }
      for (const Run& o : runs) {
        if (o.net == r.net) continue;
        const bool upright = r.a.x == r.b.x && o.a.x == o.b.x;
        const bool level = r.a.y == r.b.y && o.a.y == o.b.y;
        const auto overlap = [](int a0, int a1, int b0, int b1) {
          // The comparison is strict, so stretches that only meet at an end, such as 0 to 10 and
          // 10 to 20, do not overlap.
          return std::min(std::max(a0, a1), std::max(b0, b1)) > std::max(std::min(a0, a1), std::min(b0, b1));
        };
        // Only parallel runs are compared here. Two nets may cross at a right angle, but not run
        // side by side closer than 8 units.
        EXPECT_FALSE(upright && std::abs(r.a.x - o.a.x) < 8 && overlap(r.a.y, r.b.y, o.a.y, o.b.y))
            << after << ": two nets down x " << r.a.x << " and " << o.a.x;
        EXPECT_FALSE(level && std::abs(r.a.y - o.a.y) < 8 && overlap(r.a.x, r.b.x, o.a.x, o.b.x))
            << after << ": two nets along y " << r.a.y;
      }
    }
    // Starts at the page width, so if no block lies left of that, the limit of a third of the page
    // fails as well.
    int left = g_nPageCellWidth;
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) left = std::min(left, block->m_ptPos.x);
    EXPECT_LT(left, g_nPageCellWidth / 3) << after << ": the diagram stands in the right third";
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) {
      if (block->m_nType == 2) {
        EXPECT_EQ(block->m_ptPos.x, left) << after << ": " << block->m_strName << " with the inputs";
      }
    }
  }
};

TEST_F(CFBDFrameArrangeTest, testADiagramReadOrArrangedDrawsEveryNetApart) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  // Declared after the relay it is built on, so it is destroyed first.
  std::unique_ptr<SimulatedFbdImage> image;
  ASSERT_NO_FATAL_FAILURE(ReadBack(relay, image, *OutputsFedByTimers(appDir.path())));
  // With too few wires the checks for distance would pass without comparing anything.
  ASSERT_GE(fbdProgram->m_Wires.m_nCount, 6);
  ExpectEveryNetApart("read");
  RunCommand(cmd::kLink);
  ASSERT_TRUE(fbd->ExecuteCommand(fbdframecmd::kAlignAuto));
  // The same rules are applied twice because the positions come from two paths: first from the
  // read, then from the automatic alignment command.
  ExpectEveryNetApart("arranged");
}

TEST_F(CFBDFrameArrangeTest, testAProgramReadBackDrawsNoWireThatReadsAsJoined) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  std::unique_ptr<SimulatedFbdImage> image;
  ASSERT_NO_FATAL_FAILURE(ReadBack(relay, image, *GatesAndBranches(appDir.path())));
  ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 14);
  // The view paints what was read before anything is looked at.
  QCoreApplication::processEvents();
  const QImage painted = fbdView->viewport()->grab().toImage();
  ASSERT_FALSE(painted.isNull());
  // The picture is written only when the environment variable names a folder; a normal run leaves
  // no file behind.
  if (const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_TRUE(painted.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("fbd-read-wires.png"))));
  }
  EXPECT_EQ(FbdWiresReadAsJoined(*fbdProgram), "");
  EXPECT_EQ(FbdSlantedWire(*fbdProgram), "");
}

TEST_F(CFBDFrameArrangeTest, testSixtyTimersTooTallForTheirTextRowsAreArrangedWithoutOverlap) {
  RecordingUiHost host;
  OpenFbdProject([](const std::string& folder) { return Timers(folder, 30, 0); });
  // Makes sure the blocks really start on top of each other; otherwise the check after arranging
  // would prove nothing.
  ASSERT_NE(FbdOverlappingBlocks(*fbdProgram), "");
  ASSERT_TRUE(fbd->ExecuteCommand(fbdframecmd::kAlignAuto));
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(FbdOverlappingBlocks(*fbdProgram), "");
  EXPECT_LE(fbdProgram->m_nPageRows, 8);
  // Arranging may move blocks but must keep the one wire of each of the 30 pairs.
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 30);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CFBDFrameArrangeTest, testAReadProgramTooBigToArrangeStillLeavesNoBlockOnAnother) {
  RecordingUiHost host;  // questions answer No: no save, no reading first
  SimulatedRelay relay(PeerKind::kPty);
  // Sixty blocks each feeding a marker: more than a column of the arrangement takes.
  const auto relays = Timers(appDir.path(), 0, 60);
  std::unique_ptr<SimulatedFbdImage> image;
  ASSERT_NO_FATAL_FAILURE(ReadBack(relay, image, *relays));
  int timers = 0;
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) timers += block->m_nType == CTimer::kType ? 1 : 0;
  // Of the 60 function blocks the odd ones are timers, so 30 must have come through the relay.
  EXPECT_EQ(timers, 30);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 120);
  EXPECT_EQ(FbdOverlappingBlocks(*fbdProgram), "");
  EXPECT_LE(fbdProgram->m_nPageRows, 8);
  EXPECT_LE(fbdProgram->m_nPageColumns, 8);
}

}  // namespace
}  // namespace qm::tests
