// With no window manager to activate the main window again, a window that
// closes while it holds the keyboard, or leaves it nowhere, gives it back to
// the station's view: the keys act on the diagram or the ladder at once,
// without a click first. A window the user turned to keeps it.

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
#include <gui/ui/ViewFocus.h>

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
bool KeysOnView(const QWidget& view) {
  QWidget* focus = QApplication::focusWidget();
  return QApplication::activeWindow() == view.window() && focus != nullptr &&
         (focus == &view || view.isAncestorOf(focus));
}

/// Lets the deferred steps of a closing window run.
void SettleKeys() {
  for (int i = 0; i < 3; ++i) QTest::qWait(10);
}

/// A key goes where the keyboard is: the focused widget, else the active window.
void KeyWhereTheKeysAre(Qt::Key key) {
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
  if (target != nullptr) QTest::keyClick(target, key);
}

/// Clicks the button named `name` of the modal dialog the next event loop runs.
void ClickInModalDialog(const char* name) {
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
  SettleKeys();
  ASSERT_FALSE(find->isVisible());
  EXPECT_TRUE(KeysOnView(*view));
  // The arrow keys move the ladder's cursor.
  view->ViewState().SetSingleMark({0, 0});
  KeyWhereTheKeysAre(Qt::Key_Right);
  EXPECT_FALSE(view->ViewState().IsMarked(0, 0));
}

class FbdKeysBackTest : public ::testing::Test, public FbdStationWindow {
protected:
  void ActivateMain() {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
  /// A window of the main window's shown, made active and closed.
  void ShowAndCloseAWindow() {
    QDialog box(frame.get());
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    box.hide();
  }
  /// The keyboard is on the diagram: Page Up zooms it in.
  void ExpectKeysOnTheDiagram() {
    EXPECT_TRUE(KeysOnView(*fbdView));
    const float zoom = fbdProgram->m_fViewZoom;
    KeyWhereTheKeysAre(Qt::Key_PageUp);
    EXPECT_GT(fbdProgram->m_fViewZoom, zoom) << "Page Up reaches the diagram";
  }
};

TEST_F(FbdKeysBackTest, testFindThePanelAndAReadGiveTheDiagramTheKeys) {
  OpenFbdProject(MakeWritableProgram);
  // The panel's arrangement question is a window that takes the keys and goes.
  RecordingUiHost host;
  host.SetQuestionWatch([this] { ShowAndCloseAWindow(); });
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"Find > Exit",
       [&] {
         ClickInModalDialog("btnExit");
         RunCommand(cmd::kFind);
       }},
      {"the panel left",
       [&] {
         RunCommand(fbdframecmd::kEnterPanel);
         ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
         RunCommand(fbdframecmd::kEnterPanel);
         ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
         ASSERT_FALSE(host.Questions().empty()) << "the arrangement was asked";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ActivateMain());
    c.leave();
    SettleKeys();
    ExpectKeysOnTheDiagram();
  }

  // A Read: its progress window goes, and the diagram read has the keys.
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *MakeWritableProgram(appDir.path()));
  ASSERT_NO_FATAL_FAILURE(ActivateMain());
  ASSERT_TRUE(ReadFromRelay());
  SettleKeys();
  ExpectKeysOnTheDiagram();
}

TEST_F(FbdKeysBackTest, testAWindowTheUserTurnsToAsAnotherGoesKeepsTheKeys) {
  OpenFbdProject(MakeWritableProgram);
  QDialog going(frame.get());
  QDialog other(frame.get());
  gui::KeysBackOnHide(going, *fbdView);
  going.show();
  going.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&going));
  // One window goes, and the user turns to another before the events run.
  going.hide();
  other.show();
  other.activateWindow();
  SettleKeys();
  EXPECT_EQ(QApplication::activeWindow(), &other);
}

}  // namespace
}  // namespace qm::tests
