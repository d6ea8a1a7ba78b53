// The FBD station window reads the value reference of a Log entry from the
// relay as the block decodes it: a letter of no known kind gives the number
// kind with the reference's number kept. A Write and a Read give back the
// wires of a stopwatch timer and an A/B phase counter whose presets come from
// a function block's value output.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CCounter.h>
#include <core/model/CLG.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TransferableFbdProgram.h>

#include <gtest/gtest.h>

#include <QTest>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace qm::tests {
namespace {

class CFBDFrameReadReferenceTest : public ::testing::Test, public FbdStationWindow {
protected:
  static std::unique_ptr<CFBDProgram> EmptyLargest(const std::string& folder) {
    auto p = std::make_unique<CFBDProgram>(folder);
    p->m_nProgramKind = 1;
    UseLargestModel(*p);
    return p;
  }
  std::string BlockNames() const {
    std::string names;
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) names += block->m_strName + " ";
    return names;
  }
  /// The relay's stored entry of `key` with `from` put back as `to`.
  static void Rewrite(SimulatedFbdImage& image, const std::string& key, const std::string& from, const std::string& to) {
    const std::optional<std::string> stored = image.Stored(key);
    ASSERT_TRUE(stored.has_value()) << key;
    std::string frame = *stored;
    const std::size_t at = frame.find(from);
    ASSERT_NE(at, std::string::npos) << key << ": " << frame;
    frame.replace(at, from.size(), to);
    image.Answer(frame);
  }
  /// Every input pin of the program: its source output ("B001/1") or "-" when unwired.
  static std::map<std::string, std::string> InputSources(const CFBDProgram& p) {
    std::map<std::string, std::string> sources;
    for (const CPinRecord& pin : p.m_Pins.m_aPins) {
      if (pin.m_bOutput != 0) continue;
      const CPinRecord* from = pin.m_bConnected != 0 ? p.m_Pins.PinById(pin.m_nSourceId) : nullptr;
      sources[pin.m_strOwner + "/" + pin.m_strPinNo] = from != nullptr ? from->m_strOwner + "/" + from->m_strPinNo : "-";
    }
    return sources;
  }
  /// The stored record of a block from frame position `from` to `to`.
  static std::string RecordPart(const SimulatedFbdImage& image, const std::string& key, int from, int to) {
    const std::optional<std::string> stored = image.Stored(key);
    // The stored command starts at frame position 5.
    if (!stored || static_cast<int>(stored->size()) <= to - 5) return "(none)";
    return stored->substr(static_cast<std::size_t>(from - 5), static_cast<std::size_t>(to - from + 1));
  }
};

/// A stopwatch timer (mode 8) fed by a gate on its digital input 3 and by an
/// arithmetic block's value on its preset input 4, and an A/B phase counter
/// (mode 9) whose preset input 3 takes the same value.
std::unique_ptr<CFBDProgram> ValueFedTimerAndCounter(const std::string& folder) {
  auto p = std::make_unique<CFBDProgram>(folder);
  p->m_nProgramKind = 1;
  UseLargestModel(*p);
  AddFbdBlock(*p, 2, "I01", {40, 40});
  AddFbdBlock(*p, 2, "I02", {40, 120});
  AddFbdBlock(*p, 2, "I03", {40, 200});
  AddFbdBlockSetUp(*p, 50, "B001", {200, 40}, [](CItemBase&) {});  // with its value output "1"
  AddFbdBlock(*p, 24, "B002", {200, 200});
  AddFbdBlockSetUp(*p, 20, "B003", {400, 40}, [](CItemBase& b) {
    auto& t = static_cast<CTimer&>(b);
    t.m_nMode = 8, t.m_nTimerNo = 1;
  });
  AddFbdBlockSetUp(*p, 21, "B004", {400, 200}, [](CItemBase& b) {
    auto& c = static_cast<CCounter&>(b);
    c.m_nMode = 9, c.m_nCounterNo = 1;
  });
  AddFbdBlock(*p, 5, "Q01", {600, 40});
  AddFbdBlock(*p, 5, "Q02", {600, 200});
  p->RebuildNumberPools();
  const auto wire = [&p](const std::string& from, const std::string& out, const std::string& to, const std::string& in) {
    p->ConnectPins(FbdPin(*p, from, out, 1), FbdPin(*p, to, in, 0), 1);
  };
  wire("I01", "0", "B001", "1");
  wire("I02", "0", "B002", "1");
  wire("I01", "0", "B003", "1");
  wire("I03", "0", "B003", "2");
  wire("B002", "0", "B003", "3");
  wire("B001", "1", "B003", "4");
  wire("I01", "0", "B004", "1");
  wire("I02", "0", "B004", "2");
  wire("B001", "1", "B004", "3");
  wire("B003", "0", "Q01", "1");
  wire("B004", "0", "Q02", "1");
  return p;
}

TEST_F(CFBDFrameReadReferenceTest, testAReferenceOfAnUnknownLetterKeepsItsNumber) {
  RecordingUiHost host;
  OpenFbdProject(EmptyLargest);
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);

  auto relays = EmptyLargest(appDir.path());
  AddFbdBlockSetUp(*relays, CLG::kType, "LG01", {40, 40}, [](CItemBase& b) {
    auto& lg = static_cast<CLG&>(b);
    lg.m_nPresetType = 1, lg.m_nPreset = 0x05;  // V05
  });
  // The relay keeps an entry only with its input wired.
  AddFbdBlock(*relays, 2, "I01", {40, 200});
  relays->ConnectPins(FbdPin(*relays, "I01", "0", 1), FbdPin(*relays, "LG01", "1", 0), 1);
  AnswerWithProgram(image, *relays);
  // The relay holds a letter this program knows no kind of.
  Rewrite(image, "O01", "1V05", "1X05");

  ASSERT_TRUE(ReadFromRelay());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  const auto* lg = dynamic_cast<const CLG*>(fbdProgram->BlockNamed("LG01"));
  ASSERT_NE(lg, nullptr) << BlockNames();
  EXPECT_EQ(std::tie(lg->m_nPresetType, lg->m_nPreset), std::make_tuple(0, 5));
}

TEST_F(CFBDFrameReadReferenceTest, testValueInputsOfAStopwatchAndAnABCounterComeBackWiredAsWritten) {
  RecordingUiHost host;
  OpenFbdProject(ValueFedTimerAndCounter);
  const std::map<std::string, std::string> written = InputSources(*fbdProgram);
  ASSERT_EQ(written.at("B003/4"), "B001/1");
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);

  host.SetAnswer(true);
  RunCommand(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.Said(LoadString(61708)); }, 30000)) << BlockNames();
  // The records as the relay keeps them: the timer's preset group at 22 names
  // B001, its inputs 2 and 3 follow; the counter's preset group at 29 names B001.
  EXPECT_EQ(RecordPart(image, "B003", 13, 34), "01I01 0811B001I03 B002");
  EXPECT_EQ(RecordPart(image, "B004", 13, 35), "01I01 09I01 I02 1B001  ");

  ClearDiagram();
  QCoreApplication::processEvents();
  ASSERT_TRUE(ReadFromRelay());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  fbdView->grab();  // the read diagram painted
  EXPECT_EQ(InputSources(*fbdProgram), written);
}

}  // namespace
}  // namespace qm::tests
