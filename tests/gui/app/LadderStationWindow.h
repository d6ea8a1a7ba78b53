#ifndef QM_TESTS_GUI_APP_LADDERSTATIONWINDOW_H
#define QM_TESTS_GUI_APP_LADDERSTATIONWINDOW_H

#include "StartAtOnce.h"
#include "ScaledRun.h"
#include "ScriptedPrompts.h"

#include <core/app/CQM3DocShellDocument.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/CCommPort.h>
#include <core/device/CommSettingsFile.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadCounterPage.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/platform/QtTimerHost.h>

#include <support/SimulatedRelay.h>
#include <support/TempDir.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace qm::tests {

/// Answers the message boxes the ladder frame shows (Yes, else OK) and keeps
/// their texts; any other modal dialog that runs on its own is cancelled and
/// kept by its class name.
class MessageBoxAnswerer final {
public:
  MessageBoxAnswerer() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts << box->text();
        QAbstractButton* button = box->button(QMessageBox::Yes);
        if (button == nullptr) button = box->button(QMessageBox::Ok);
        if (button != nullptr) button->click();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        texts << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
      }
    });
    m_timer.start();
  }

  QStringList texts;

private:
  QTimer m_timer;
};

/// The main window as the application makes it, over a real project
/// document, with one new ladder station shown in its ladder frame. The
/// settings the windows write go to a folder of the test, which holds the
/// model catalogue beside them.
class LadderStationWindow {
public:
  /// What the window shows once made: a new ladder station, or no project at
  /// all (a test that opens a project of its own skips making one first).
  enum class FirstProject { kNewLadder, kNone };

  explicit LadderStationWindow(FirstProject first = FirstProject::kNewLadder) : m_savedAppDir(g_strAppDir) {
    QStandardPaths::setTestModeEnabled(true);
    g_pFontFile = nullptr;
    g_strAppDir = appDir.path();
    for (const char* name : {"VNT2.spe", "VNT2.typ", "VNT3.spe", "VNT3.typ"}) {
      std::filesystem::copy_file(std::filesystem::path(DataDir()) / name, std::filesystem::path(appDir.path()) / name);
    }
    // A port dialog that searches the LAN does so on the loopback address only.
    appDir.write(CommSettingsFile::kFileName, "[Search]\nAddress=127.0.0.1\nPort=9\nLocalPort=0\nWindowPolls=1\n");
    frame = std::make_unique<gui::CMainFrame>(
        [this] {
          return std::make_unique<CQM3DocShellDocument>(
              g_strAppDir, [this](const std::string& text) { prompts.messages << QString::fromStdString(text); });
        },
        &prompts);
    frame->RecentFiles().Assign({});
    frame->resize(1200, 900);
    frame->show();
    if (first == FirstProject::kNone) return;
    prompts.dialogs.push_back([](QDialog& dialog) {
      auto& station = static_cast<gui::CNewStationDlg&>(dialog);
      return station.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
    });
    RunCommand(cmd::kNewProject);
    Bind();
  }
  LadderStationWindow(const LadderStationWindow&) = delete;
  LadderStationWindow& operator=(const LadderStationWindow&) = delete;
  virtual ~LadderStationWindow() {
    frame.reset();
    theCommPort.Close();
    g_pLinkProgram = nullptr;
    g_strAppDir = m_savedAppDir;
  }

  static std::string DataDir() {
    const char* env = std::getenv("QM_DATA_DIR");
    return env ? std::string(env) : QCoreApplication::applicationDirPath().toStdString();
  }

  /// The ladder frame, view and program the main window shows now.
  void Bind() {
    ladder = dynamic_cast<gui::CLadderFrame*>(frame->ActiveFrame());
    ASSERT_NE(ladder, nullptr) << prompts.messages.join(QLatin1Char('|')).toStdString();
    StartAtOnce(*ladder);
    view = ladder->View();
    program = dynamic_cast<CLADProgram*>(frame->GetActiveProgram());
    ASSERT_NE(program, nullptr);
  }
  void RunCommand(int id) {
    frame->UpdateCommandUi();
    frame->Action(id)->trigger();
  }
  /// Saves the project under a name in the test's folder, closes it and opens
  /// it again; the caller binds to the station shown.
  void SaveCloseOpen(const char* name) {
    QString path;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndClose(name, path));
    prompts.paths.push_back(path);
    RunCommand(cmd::kOpenProject);
  }
  /// Saves the project under a name in the test's folder (path) and closes it.
  void SaveAsAndClose(const char* name, QString& path) {
    path = QString::fromStdString(appDir.file(name));
    prompts.paths.push_back(path);
    RunCommand(cmd::kSaveAs);
    prompts.saves.push_back(QMessageBox::No);  // saved already
    RunCommand(cmd::kCloseProject);
    ASSERT_EQ(frame->GetDocument(), nullptr);
  }
  /// A click on a key of the painted panel, where the user would click.
  void ClickPanelKey(PanelKey key, Qt::MouseButton button = Qt::LeftButton) {
    const PanelGeometry& g = view->Panel().m_geometry;
    const Point centre = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
    const QPoint at = view->ToViewport(QPoint(centre.x, centre.y));
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
    PaintAfterKey(view->viewport(), view->Panel().m_bBlinkOn);
  }

  /// Every panel key clicked is followed by two paints of the panel, the
  /// cursor's blink shown then hidden, as a user's clicks are a blink or more
  /// apart: a screen that the painter draws over between two keys is caught.
  /// A test that looks at what one paint leaves may switch it off.
  bool paintBetweenKeys = true;
  /// The two paints; the blink phase is the timer's again afterwards.
  void PaintAfterKey(QWidget* viewport, int& blinkPhase) {
    if (!paintBetweenKeys) return;
    const int phase = blinkPhase;
    // grab() paints whether or not the window system would expose the view
    // now; repaint() draws nothing for a view it does not expose.
    for (const int shown : {1, 0}) {
      blinkPhase = shown;
      (void)viewport->grab();
    }
    blinkPhase = phase;
  }

  /// The frame's timers ticked once each (1 the simulator's scan, 2 its clock),
  /// the window painted after.
  void ScanAndPaint(std::initializer_list<int> timerIds = {1}) {
    auto* timers = ladder->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timers, nullptr);
    for (const int id : timerIds) ASSERT_TRUE(timers->TickNow(id)) << id;
    QCoreApplication::processEvents();
    frame->grab();
  }

  /// The relay answers as one of the program's model with that firmware.
  static void RelayOfTheStationsModel(SimulatedRelay& relay, CProgramBase& station, const std::string& version) {
    const int code = station.DeviceCodeOfModel(station.m_nModelNumber);
    station.m_nModelCode = code;
    relay.Update([code, version](RelayState& s) {
      s.version = version;
      s.modelCode = code;
    });
  }
  /// The main window at 900x600 on a large screen (1920x1080), where the relay
  /// is laid out far right and down: the current test runs again there once
  /// per scale, and this run, which only waits for those, is told false.
  bool InASmallWindowOnALargeScreen(std::initializer_list<int> scales) {
    if (!IsScaledChild()) {
      const QString data = QString::fromStdString(DataDir());
      for (const int scale : scales) {
        const QString screen = QString::fromStdString(appDir.file("screen" + std::to_string(scale) + ".json"));
        RunCurrentTestOnScreen({1920, 1080}, scale, screen, data);
      }
      return false;
    }
    frame->showNormal();
    frame->resize(900, 600);
    QCoreApplication::processEvents();
    return true;
  }

  /// The coil editor shown on a counter's page: its reset source turned to an
  /// input (I) as a click chooses it, and the number field selected for typing.
  /// Null, after a failure, when the dialog is another one.
  static gui::CLadCounterPage* CounterResetFromAnInput(QDialog& dialog, gui::CEditContactCoilDlg*& editor) {
    editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
    auto* page = editor != nullptr ? qobject_cast<gui::CLadCounterPage*>(editor->CurrentPage()) : nullptr;
    EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
    if (page == nullptr) return nullptr;
    page->m_cbxReset->setCurrentIndex(1);
    emit page->m_cbxReset->activated(1);  // I
    page->m_edtReset->setFocus();
    page->m_edtReset->selectAll();
    return page;
  }
  /// The ladder station's model on a simulated relay, linked through the port
  /// dialog (the port is opened onto the relay's line and the dialog closes with OK).
  void LinkLadderTo(SimulatedRelay& relay) {
    RelayOfTheStationsModel(relay, *program, "310");
    LinkOverPortDialog(relay);
  }
  /// Link, whatever the relay says it is.
  void LinkOverPortDialog(SimulatedRelay& relay) {
    prompts.dialogs.push_back([&relay](QDialog& dialog) {
      auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
      EXPECT_EQ(relay.Open(theCommPort), CSerial::kOk);
      ports.m_model.m_bConnected = 1;
      ports.done(QDialog::Accepted);
      return false;
    });
    RunCommand(cmd::kLink);
  }

  TempDir appDir;
  ScriptedPrompts prompts;
  std::unique_ptr<gui::CMainFrame> frame;
  gui::CLadderFrame* ladder = nullptr;
  gui::CLADView* view = nullptr;
  CLADProgram* program = nullptr;

private:
  std::string m_savedAppDir;
};

}  // namespace qm::tests

#endif
