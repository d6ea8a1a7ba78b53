// With no window manager to activate the main window again, every window that
// closes gives the keyboard back to the station's view: the keys act on the
// diagram or the ladder at once, without a click first.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CFBDProgram.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/tools/CLadFindDlg.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

/// Whether the keyboard is on the view (or a part of it) in an active window.
bool KeysOn(const QWidget& view) {
  QWidget* focus = QApplication::focusWidget();
  return QApplication::activeWindow() == view.window() && focus != nullptr &&
         (focus == &view || view.isAncestorOf(focus));
}

/// Lets the deferred steps of a closing window run.
void Settle() {
  for (int i = 0; i < 3; ++i) QTest::qWait(10);
}

/// Clicks the button named `name` of the modal dialog the next event loop runs.
void ClickInModal(const char* name) {
  QTimer::singleShot(0, [name] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << name;
    auto* button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
  });
}

class LadderKeysBackTest : public ::testing::Test, public LadderStationWindow {};

TEST_F(LadderKeysBackTest, testExitInFindGivesTheLadderTheKeys) {
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  RunCommand(cmd::kFind);
  QDialog* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(find));
  QTest::mouseClick(find->findChild<QPushButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
  Settle();
  ASSERT_FALSE(find->isVisible());
  EXPECT_TRUE(KeysOn(*view));
  // The arrow keys move the ladder's cursor.
  view->ViewState().SetSingleMark({0, 0});
  QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : frame.get();
  QTest::keyClick(keys, Qt::Key_Right);
  EXPECT_FALSE(view->ViewState().IsMarked(0, 0));
}

class FbdKeysBackTest : public ::testing::Test, public FbdStationWindow {
protected:
  void ActivateMain() {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
};

TEST_F(FbdKeysBackTest, testFindThePanelAndAReadGiveTheDiagramTheKeys) {
  RecordingUiHost host;
  OpenFbdProject(MakeWritableProgram);
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"Find > Exit",
       [&] {
         ClickInModal("btnExit");
         RunCommand(cmd::kFind);
       }},
      {"the panel left",
       [&] {
         RunCommand(fbdframecmd::kEnterPanel);
         ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
         RunCommand(fbdframecmd::kEnterPanel);
         ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ActivateMain());
    c.leave();
    Settle();
    EXPECT_TRUE(KeysOn(*fbdView));
  }

  // A Read: its progress window goes, and the diagram read has the keys.
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *MakeWritableProgram(appDir.path()));
  ASSERT_NO_FATAL_FAILURE(ActivateMain());
  ASSERT_TRUE(ReadFromRelay());
  Settle();
  EXPECT_TRUE(KeysOn(*fbdView));
}

}  // namespace
}  // namespace qm::tests
