// The FBD station window reads the value reference of a Log entry from the
// relay as the block decodes it: a letter of no known kind gives the number
// kind with the reference's number kept.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CLG.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TransferableFbdProgram.h>

#include <gtest/gtest.h>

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
};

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

}  // namespace
}  // namespace qm::tests
