// A save that did not happen is never taken for one: the project stays
// marked changed, every question before its changes would go is asked
// again, a first save that failed leaves the project without a file, and a
// Read or a read before monitoring that was to follow the save does not
// replace the program. Also the link's station scan: one message for a scan
// that found nothing, none for a scan the user cancelled.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/CommSettingsFile.h>
#include <core/device/SaveFirstOffer.h>
#include <core/device/StationScan.h>
#include <core/platform/StringTable.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CConnectingDlg.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameSaveFailureTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// A project path no save can write, even as root: its folder is a plain file.
  QString Unwritable() const {
    appDir.write("plain", "");
    return QString::fromStdString(appDir.file("plain")) + QStringLiteral("/p.kxp");
  }
  /// The file a project was saved to gives way to a folder: it still exists,
  /// and no save can replace it.
  void BlockFile(const QString& path) const {
    std::filesystem::remove(path.toStdString());
    std::filesystem::create_directory(path.toStdString());
  }
  bool Modified() { return frame->GetDocument()->IsModified(); }
  int Asked(const std::string& question) const {
    const std::vector<std::string> asked = host.Questions();
    return static_cast<int>(std::count(asked.begin(), asked.end(), question));
  }

  RecordingUiHost host;
};

TEST_F(CMainFrameSaveFailureTest, testAFailedSaveKeepsTheProjectChangedAndEveryQuestion) {
  // The new project's first save fails: it has no file afterwards.
  ASSERT_TRUE(Modified());
  prompts.paths.push_back(Unwritable());
  RunCommand(cmd::kSave);
  EXPECT_EQ(prompts.errors.size(), 1) << prompts.errors.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(frame->isWindowModified());
  EXPECT_TRUE(frame->ProjectPath().isEmpty());
  // So the next Save asks for a file again, and this one works.
  const QString good = QString::fromStdString(appDir.file("good.kxp"));
  const int chosen = prompts.pathsAsked;
  prompts.paths.push_back(good);
  RunCommand(cmd::kSave);
  EXPECT_EQ(prompts.pathsAsked, chosen + 1);
  EXPECT_EQ(frame->ProjectPath(), good);
  EXPECT_FALSE(Modified());

  // A save over a file that exists fails: still changed.
  frame->GetDocument()->SetModifiedFlag(true);
  BlockFile(good);
  prompts.errors.clear();
  RunCommand(cmd::kSave);
  EXPECT_EQ(prompts.errors.size(), 1);
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(frame->isWindowModified());
  EXPECT_EQ(frame->ProjectPath(), good);

  // Close, New, Open and quitting ask; Cancel keeps everything.
  for (const int id : {cmd::kCloseProject, cmd::kNewProject, cmd::kOpenProject}) {
    SCOPED_TRACE(id);
    const int asked = prompts.savesAsked;
    prompts.saves.push_back(QMessageBox::Cancel);
    RunCommand(id);
    EXPECT_EQ(prompts.savesAsked, asked + 1);
    ASSERT_NE(frame->GetDocument(), nullptr);
  }
  prompts.saves.push_back(QMessageBox::Cancel);
  EXPECT_FALSE(frame->close());
  EXPECT_TRUE(frame->isVisible());
  // Yes, and the save fails again: the project stays open and changed.
  prompts.saves.push_back(QMessageBox::Yes);
  RunCommand(cmd::kCloseProject);
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_TRUE(Modified());
}

TEST_F(CMainFrameSaveFailureTest, testCtrlSSavesNothingWhileALadderWindowIsActive) {
  // The new project shows its ladder station: no file is asked for, none written.
  ASSERT_NE(ladder, nullptr);
  const int asked = prompts.pathsAsked;
  prompts.paths.push_back(QString::fromStdString(appDir.file("never.kxp")));
  RunCommand(cmd::kSaveKeepModified);
  EXPECT_FALSE(frame->Action(cmd::kSaveKeepModified)->isEnabled());
  EXPECT_EQ(prompts.pathsAsked, asked);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(appDir.file("never.kxp"))));
  EXPECT_TRUE(frame->ProjectPath().isEmpty());
  EXPECT_TRUE(Modified());
  // Save itself still saves the ladder station's project.
  RunCommand(cmd::kSave);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(appDir.file("never.kxp"))));
  EXPECT_FALSE(Modified());
}

TEST_F(CMainFrameSaveFailureTest, testCtrlSInAnFbdWindowSavesAndKeepsTheChangedMarkWhereSaveClearsIt) {
  OpenFbdProject(MakeEmptyFbdProgram);
  const QString path = frame->ProjectPath();
  ASSERT_FALSE(path.isEmpty());
  std::filesystem::remove(path.toStdString());
  frame->GetDocument()->SetModifiedFlag(true);
  RunCommand(cmd::kSaveKeepModified);
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(frame->isWindowModified());
  RunCommand(cmd::kSave);
  EXPECT_FALSE(Modified());
  EXPECT_FALSE(frame->isWindowModified());
  // A project without changes stays so.
  RunCommand(cmd::kSaveKeepModified);
  EXPECT_FALSE(Modified());
  EXPECT_NE(frame->Action(cmd::kSave)->text(), frame->Action(cmd::kSaveKeepModified)->text());
}

TEST_F(CMainFrameSaveFailureTest, testAFailedSaveBeforeALadderReadKeepsTheProgram) {
  SimulatedRelay relay(PeerKind::kPty);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  relay.Update([](RelayState& s) { s.running = false; });
  host.SetAnswer(true);  // read the relay first, and save first
  // Read, and the read before monitoring.
  for (const int id : {cmd::kRead, cmd::kMonitor}) {
    SCOPED_TRACE(id);
    frame->GetDocument()->SetModifiedFlag(true);
    const int asked = Asked(LoadString(SaveFirstOffer::kQuestionText));
    prompts.errors.clear();
    prompts.paths.push_back(Unwritable());  // the project has no file yet
    RunCommand(id);
    EXPECT_EQ(Asked(LoadString(SaveFirstOffer::kQuestionText)), asked + 1);
    EXPECT_EQ(prompts.errors.size(), 1) << prompts.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(program->m_bReadBusy, 0);
    EXPECT_EQ(program->m_bMonitoring, 0);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(program->m_bLinked, 1);
  }
  QTest::qWait(200);
  EXPECT_EQ(program->m_bReadBusy, 0);
  EXPECT_FALSE(relay.State().running);
}

TEST_F(CMainFrameSaveFailureTest, testAFailedSaveBeforeAnFbdReadKeepsTheProgram) {
  OpenFbdProject(MakeWritableProgram);
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  BlockFile(frame->ProjectPath());
  host.SetAnswer(true);
  for (const int id : {cmd::kRead, cmd::kMonitor}) {
    SCOPED_TRACE(id);
    frame->GetDocument()->SetModifiedFlag(true);
    const int asked = Asked(LoadString(SaveFirstOffer::kQuestionText));
    prompts.errors.clear();
    RunCommand(id);
    EXPECT_EQ(Asked(LoadString(SaveFirstOffer::kQuestionText)), asked + 1);
    EXPECT_EQ(prompts.errors.size(), 1) << prompts.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fbdProgram->m_bReadBusy, 0);
    EXPECT_FALSE(fbd->ReadCommand().IsRunning());
    EXPECT_EQ(fbdProgram->m_bMonitoring, 0);
    EXPECT_TRUE(Modified());
  }
  QTest::qWait(200);
  EXPECT_EQ(fbdProgram->m_bReadBusy, 0);
  EXPECT_FALSE(relay.State().running);
}

// --- the station scan of Link ----------------------------------------------------

class CMainFrameStationScanTest : public CMainFrameSaveFailureTest {
protected:
  CMainFrameStationScanTest() {
    appDir.write(CommSettingsFile::kFileName,
                 "[Search]\nAddress=127.0.0.1\nPort=9\nLocalPort=0\nWindowPolls=1\n"
                 "[Scan]\nFirstDelayMs=0\nProbeGapMs=0\nReplyTimeoutMs=40\n");
  }
  /// Link in scan mode over stations first..last of a relay at `station`
  /// (never the program's); `scan` answers the scan window.
  void LinkWithScan(SimulatedRelay& relay, int station, int first, int last,
                    const std::function<bool(QDialog&)>& scan) {
    relay.Update([station](RelayState& s) { s.station = station; });
    prompts.beforeShow = [&relay](QDialog& dialog) {
      if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) ports->SetPortSources({relay.DeviceName()}, {});
    };
    prompts.dialogs.push_back([first, last](QDialog& dialog) {
      auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
      ports.m_rbtnScan->click();
      ports.m_edtFirstId->setText(QString::number(first));
      ports.m_model.SetFirstId(first);
      ports.m_edtLastId->setText(QString::number(last));
      ports.m_model.SetLastId(last);
      ports.m_btnConnect->click();
      return ports.result() == QDialog::Accepted;
    });
    prompts.dialogs.push_back(scan);
    RunCommand(cmd::kLink);
  }
  int CommErrors() const {
    const std::vector<std::string> shown = host.Messages();
    return static_cast<int>(std::count(shown.begin(), shown.end(), LoadString(StationScan::kFailedText)));
  }
};

TEST_F(CMainFrameStationScanTest, testAScanThatFindsNothingSaysSoOnceAndACancelledOneSaysNothing) {
  const auto toTheEnd = [](QDialog& dialog) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
    return dialog.result() == QDialog::Accepted;
  };
  const auto cancelled = [](QDialog& dialog) {
    dynamic_cast<gui::CConnectingDlg&>(dialog).m_btnCancel->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    return false;
  };
  struct Case {
    const char* name;
    bool fbd;
    int last;
    std::function<bool(QDialog&)> scan;
    int messages;
    bool errorReply = false;  ///< the relay, at station 6, answers the scan with an error
  };
  const std::vector<Case> cases = {{"ladder, nothing found", false, 6, toTheEnd, 1},
                                   {"ladder, an error reply", false, 6, toTheEnd, 1, true},
                                   {"ladder, cancelled", false, 99, cancelled, 0},
                                   {"FBD, nothing found", true, 6, toTheEnd, 1},
                                   {"FBD, an error reply", true, 6, toTheEnd, 1, true},
                                   {"FBD, cancelled", true, 99, cancelled, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fbd && fbd == nullptr) OpenFbdProject(MakeWritableProgram);
    SimulatedRelay relay(PeerKind::kPty);
    if (c.errorReply) relay.Inject({RelayFault::kErrorDigit, "MR", 0, -1, '4'});
    const int before = CommErrors();
    LinkWithScan(relay, c.errorReply ? 6 : 30, 5, c.last, c.scan);
    EXPECT_EQ(CommErrors() - before, c.messages);
    EXPECT_EQ((c.fbd ? static_cast<CProgramBase*>(fbdProgram) : program)->m_bLinked, 0);
    theCommPort.Close();
  }
}

}  // namespace
}  // namespace qm::tests
