// A linked relay reports its contact layout whenever its settings are read
// (Module System Set, the panel's system settings). A ladder program of the
// other layout follows it with every element in place, as one step Undo takes
// back; one that does not fit keeps its layout and the user is told.

#include "LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderLayout.h>
#include <core/platform/StringTable.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/ladder/CLADView.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Program lines typed cell by cell (contact: letter, two hex digits,
// connector; coil: prefix or first letter, letter, two hex digits). The
// 3-contact lines are the 5-contact ones without their fourth and fifth
// contact cells, which carry only the rung's line.
const std::string kRung1Five = std::string("I01-") + "i02-" + "----" + "----" + "----" + "AS01";
const std::string kRung2Five = std::string("M0A-") + "----" + "----" + "----" + "----" + "\x07Q02";
const std::string kRung1Three = std::string("I01-") + "i02-" + "----" + "AS01";
const std::string kRung2Three = std::string("M0A-") + "----" + "----" + "\x07Q02";
/// A contact in the fourth column: the line has no 3-contact form.
const std::string kRungFourContacts = std::string("I01-") + "i02-" + "----" + "I03-" + "----" + "AS01";

/// Where the relay's settings are read.
enum class SettingsRead { kModuleSystemSet, kPanelSystemSettings };

std::string NameOf(SettingsRead read) {
  return read == SettingsRead::kModuleSystemSet ? "ModuleSystemSet" : "PanelSystemSettings";
}
void PrintTo(SettingsRead read, std::ostream* os) { *os << NameOf(read); }

class CMainFrameRelayLayoutTest : public ::testing::TestWithParam<SettingsRead>, public LadderStationWindow {
protected:
  ~CMainFrameRelayLayoutTest() override { frame.reset(); }  // while the relay still answers

  /// The station's program in a layout with these first lines, saved and
  /// opened again, as the user has it.
  void OpenProgram(bool fiveContact, const std::vector<std::string>& lines) {
    if (fiveContact) RunCommand(cmd::kFiveContact);
    ASSERT_EQ(program->m_bFiveContact, fiveContact ? 1 : 0);
    for (std::size_t line = 0; line < lines.size(); ++line) {
      ASSERT_EQ(lines[line].size(), static_cast<std::size_t>(program->m_bytesPerLine));
      std::copy(lines[line].begin(), lines[line].end(),
                program->m_grid.begin() + program->LineOffset(static_cast<int>(line)));
    }
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("layout.kxp"));
    ASSERT_NO_FATAL_FAILURE(Bind());
  }
  /// Linked to a relay whose "SRM" reports the layout and baud-rate index 5.
  void LinkToRelayOfLayout(bool fiveContact) {
    relay.Update([fiveContact](RelayState& s) { s.settings["SWM"] = fiveContact ? "SWM0501000" : "SWM0500000"; });
    LinkLadderTo(relay);
    ASSERT_EQ(program->m_bLinked, 1);
    frame->GetDocument()->SetModifiedFlag(false);
  }
  /// The relay's settings read the way the case names, back in the ladder view.
  void ReadRelaySettings() {
    const int reads = relay.CountOf("SRM");
    if (GetParam() == SettingsRead::kModuleSystemSet) {
      RunCommand(cmd::kModuleSystemSet);
      gui::CModuleSystemSetDlg* dialog = frame->ModuleSystemDialog();
      ASSERT_NE(dialog, nullptr);
      dialog->reject();
    } else {
      RunCommand(LadderPanelSwitch::kShowPanel);
      for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
      ClickPanelKey(PanelKey::Esc);
      for (int i = 1; i < 9; ++i) ClickPanelKey(PanelKey::Down);
      ClickPanelKey(PanelKey::Ok);
      ASSERT_EQ(program->m_nMenuItem, 9);  // the system settings
      Paint();
      ClickPanelKey(PanelKey::Esc);
      ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
    }
    ASSERT_GT(relay.CountOf("SRM"), reads);
    Paint();
  }
  void Paint() {
    QCoreApplication::processEvents();
    view->viewport()->grab();
  }
  std::string Line(int line) const {
    const auto at = program->m_grid.begin() + program->LineOffset(line);
    return std::string(at, at + program->m_bytesPerLine);
  }
  std::vector<std::string> FirstLines() const { return {Line(0), Line(1)}; }
  /// A program of one layout with these first lines, a relay of the other:
  /// after the read the lines are `after`; Undo brings `before` back, Redo
  /// `after` again.
  void ExpectFollowed(bool programFive, const std::vector<std::string>& before, const std::vector<std::string>& after) {
    ASSERT_NO_FATAL_FAILURE(OpenProgram(programFive, before));
    ASSERT_NO_FATAL_FAILURE(LinkToRelayOfLayout(!programFive));
    ASSERT_NO_FATAL_FAILURE(ReadRelaySettings());

    EXPECT_EQ(program->m_bFiveContact, programFive ? 0 : 1);
    EXPECT_EQ(program->m_bytesPerLine, programFive ? kBytesPerLine3 : kBytesPerLine5);
    EXPECT_EQ(FirstLines(), after);
    EXPECT_EQ(program->m_nBaudIndex, 5);
    EXPECT_TRUE(frame->GetDocument()->IsModified());
    EXPECT_TRUE(host.Messages().empty()) << host.Messages().front();

    RunCommand(cmd::kUndo);
    Paint();
    EXPECT_EQ(program->m_bFiveContact, programFive ? 1 : 0);
    EXPECT_EQ(program->m_bytesPerLine, programFive ? kBytesPerLine5 : kBytesPerLine3);
    EXPECT_EQ(FirstLines(), before);
    RunCommand(cmd::kRedo);
    Paint();
    EXPECT_EQ(program->m_bFiveContact, programFive ? 0 : 1);
    EXPECT_EQ(FirstLines(), after);
  }

  RecordingUiHost host;
  SimulatedRelay relay{PeerKind::kPty};
};

TEST_P(CMainFrameRelayLayoutTest, testAFiveContactProgramFollowsAThreeContactRelayAsOneUndoStep) {
  ExpectFollowed(true, {kRung1Five, kRung2Five}, {kRung1Three, kRung2Three});
}

TEST_P(CMainFrameRelayLayoutTest, testAThreeContactProgramFollowsAFiveContactRelayAsOneUndoStep) {
  ExpectFollowed(false, {kRung1Three, kRung2Three}, {kRung1Five, kRung2Five});
}

TEST_P(CMainFrameRelayLayoutTest, testAProgramThatDoesNotFitKeepsItsLayoutAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(OpenProgram(true, {kRungFourContacts, kRung2Five}));
  ASSERT_NO_FATAL_FAILURE(LinkToRelayOfLayout(false));
  ASSERT_NO_FATAL_FAILURE(ReadRelaySettings());

  EXPECT_EQ(program->m_bFiveContact, 1);
  EXPECT_EQ(program->m_bytesPerLine, kBytesPerLine5);
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{kRungFourContacts, kRung2Five}));
  EXPECT_EQ(program->m_nBaudIndex, 5);  // the other settings are the relay's
  EXPECT_EQ(host.Messages(), std::vector<std::string>{LoadString(61582) + "\n" + LoadString(62489)});
}

INSTANTIATE_TEST_SUITE_P(Reads, CMainFrameRelayLayoutTest,
                         ::testing::Values(SettingsRead::kModuleSystemSet, SettingsRead::kPanelSystemSettings),
                         [](const ::testing::TestParamInfo<SettingsRead>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace qm::tests
