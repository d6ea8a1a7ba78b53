// What a double-click on the FBD diagram opens while the program runs: the
// block dialogs keep open what may change during a run (a symbol, a PWM or
// filter mode, a filter preset, an MU port), and nothing opens in panel mode, while monitoring, with the
// branch-point tool or on a simulated input; through the main frame and the
// real view.

#include "../app/FbdStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdViewGeometry.h>
#include <core/fbd/LogicDialogModel.h>
#include <core/fbd/MuDialogModel.h>
#include <core/fbd/PwmDialogModel.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMU.h>
#include <core/model/CPWM.h>
#include <gui/fbd/CLogicDlg.h>
#include <gui/fbd/CMUDlg.h>
#include <gui/fbd/CPWMDlg.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/fbd/ParamDialog.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingDrawContext.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qm::tests {
namespace {

/// A main window whose FBD station has PWM and MU blocks to offer.
class FbdRunDialogsTest : public ::testing::Test, public FbdStationWindow {
public:  // the cases' steps reach it too
  void SetUp() override {
    CModelType model = AnalogTestModel();
    model.m_nPwm = 2;
    model.m_nMu = 4;
    model.m_nCounters = 4;
    model.m_nF = 4;
    OpenEmptyFbdStation(model);
    fbdProgram->m_fViewZoom = 1.0f;
    fbdProgram->m_nModelCode |= 0x20;  // MU requests may go out on RS485
  }
  void DoubleClick(Point page) { QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, fbdView->ToViewport(page)); }
  /// Opens the dialog of the block at (100, 100) by a double-click, lets `edit`
  /// change it and presses OK; false when no dialog came.
  bool EditAndAccept(const std::function<void(QDialog&)>& edit) {
    bool shown = false;
    WhenDialog<QDialog>([&](QDialog& dialog) {
      shown = true;
      edit(dialog);
      dialog.accept();
    });
    DoubleClick({120, 120});
    return shown;
  }
  /// The field index the model of a block's dialog gives a control.
  template <class Model>
  int FieldOf(const std::string& block, const std::function<int(const Model&)>& field) {
    Model model;
    model.Load(*fbdProgram->BlockNamed(block), *fbdProgram);
    return field(model);
  }
  static QWidget* Widget(QDialog& dialog, int field) { return static_cast<gui::ParamDialog&>(dialog).FieldWidget(field); }
  static void Retype(QWidget* widget, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  /// The dialogs a double-click at `page` opened, by name (each cancelled).
  QStringList OpenedBy(Point page) {
    QStringList opened;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened << dialog->objectName();
        dialog->reject();
      }
    });
    watch.start();
    DoubleClick(page);
    QTest::qWait(30);
    return opened;
  }
};

/// One dialog while simulating: the block, the changes made in it, and what OK kept.
struct RunDialogCase {
  const char* name;
  std::function<void(FbdRunDialogsTest&)> add;
  std::function<void(FbdRunDialogsTest&, QDialog&)> edit;
  std::function<void(FbdRunDialogsTest&)> check;
};

TEST_F(FbdRunDialogsTest, testWhileSimulatingTheDialogsKeepTheirRunFieldsOpen) {
  using T = FbdRunDialogsTest;
  const RunDialogCase cases[] = {
      {"AND: its symbol", [](T& t) { t.Add(24, "B001", {100, 100}); },
       [](T& t, QDialog& dialog) {
         QWidget* symbol = Widget(dialog, t.FieldOf<LogicDialogModel>("B001", [](const auto& m) { return m.SymbolField(); }));
         ASSERT_TRUE(symbol->isEnabled());
         Retype(symbol, QStringLiteral("Pump"));
       },
       [](T& t) { EXPECT_EQ(t.fbdProgram->BlockNamed("B001")->m_strLabel2, "Pump"); }},
      {"PWM: its mode and pins, not its number",
       [](T& t) {
         t.Add(11, "P01", {100, 100});
         ASSERT_EQ(dynamic_cast<CPWM&>(*t.fbdProgram->BlockNamed("P01")).m_nPinCount, 4);
       },
       [](T& t, QDialog& dialog) {
         const auto* number =
             Widget(dialog, t.FieldOf<PwmDialogModel>("P01", [](const auto& m) { return m.NumberField(); }));
         EXPECT_FALSE(number->isEnabled());
         auto* mode = qobject_cast<QComboBox*>(
             Widget(dialog, t.FieldOf<PwmDialogModel>("P01", [](const auto& m) { return m.ModeField(); })));
         ASSERT_NE(mode, nullptr);
         ASSERT_TRUE(mode->isEnabled());
         mode->setCurrentText(QStringLiteral("2"));
       },
       [](T& t) {
         const auto& pwm = dynamic_cast<const CPWM&>(*t.fbdProgram->BlockNamed("P01"));
         EXPECT_EQ(pwm.m_nMode, 2);
         EXPECT_EQ(pwm.m_nPinCount, 1);
         int pins = 0;
         for (const CPinRecord& pin : t.fbdProgram->m_Pins.m_aPins) pins += pin.m_strOwner == "P01" ? 1 : 0;
         EXPECT_EQ(pins, 1) << "the enable input alone";
       }},
      {"MU: its port and symbol",
       [](T& t) {
         AddFbdBlockSetUp(*t.fbdProgram, 57, "B001", {100, 100}, [](CItemBase& b) {
           static_cast<CMU&>(b).m_nNumber = 1;
           static_cast<CMU&>(b).m_nModeLen = 0x01;  // mode 1 on RS485
         });
         t.fbdProgram->RebuildNumberPools();
       },
       [](T& t, QDialog& dialog) {
         EXPECT_FALSE(Widget(dialog, MuDialogModel::kNumber)->isEnabled());
         QWidget* symbol = Widget(dialog, t.FieldOf<MuDialogModel>("B001", [](const auto& m) { return m.SymbolField(); }));
         ASSERT_TRUE(symbol->isEnabled());
         Retype(symbol, QStringLiteral("Meter"));
         auto* tcp = dialog.findChild<QRadioButton*>(QStringLiteral("field%1_1").arg(MuDialogModel::kPort));
         ASSERT_NE(tcp, nullptr);
         ASSERT_TRUE(tcp->isEnabled());
         tcp->click();
       },
       [](T& t) {
         const auto& mu = dynamic_cast<const CMU&>(*t.fbdProgram->BlockNamed("B001"));
         EXPECT_EQ(mu.m_strLabel2, "Meter");
         EXPECT_EQ(mu.m_nModeLen, 0x11);
       }},
      {"Filter: its mode and preset, not its number",
       [](T& t) {
         AddFbdBlockSetUp(*t.fbdProgram, 59, "B001", {100, 100}, [](CItemBase& b) {
           static_cast<CFilterBlock&>(b).m_nMode = 3;
           static_cast<CFilterBlock&>(b).m_nPreset = 1234;
         });
         t.fbdProgram->RebuildNumberPools();
       },
       [](T&, QDialog& dialog) {
         QLineEdit* preset = nullptr;
         for (auto* edit : dialog.findChildren<QLineEdit*>()) {
           if (edit->text() == QStringLiteral("1234")) preset = edit;
         }
         ASSERT_NE(preset, nullptr);
         ASSERT_TRUE(preset->isEnabled());
         Retype(preset, QStringLiteral("250"));
         auto* mode = qobject_cast<QComboBox*>(Widget(dialog, 0));
         ASSERT_NE(mode, nullptr);
         ASSERT_TRUE(mode->isEnabled());
         mode->setCurrentText(QStringLiteral("4"));
         for (auto* edit : dialog.findChildren<QLineEdit*>()) {
           if (edit->text() == QStringLiteral("01")) {
             EXPECT_FALSE(edit->isEnabled()) << "the number";
           }
         }
       },
       [](T& t) {
         const auto& filter = dynamic_cast<const CFilterBlock&>(*t.fbdProgram->BlockNamed("B001"));
         EXPECT_EQ(filter.m_nPreset, 250);
         EXPECT_EQ(filter.m_nMode, 4);
       }},
  };
  for (const RunDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDiagram();
    c.add(*this);
    fbdProgram->ResetUndoHistory();
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 1);
    EXPECT_TRUE(EditAndAccept([&](QDialog& dialog) { c.edit(*this, dialog); }));
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 0);
    c.check(*this);
  }
}

/// A block that runs while simulating, the dialog change made on it, and the
/// picture it shows while on in the simulator.
struct RunningBlockCase {
  const char* name;
  std::function<void(FbdRunDialogsTest&)> add;
  std::function<void(FbdRunDialogsTest&, QDialog&)> edit;
  int simulatedPicture;
};

TEST_F(FbdRunDialogsTest, testADialogsOkWhileSimulatingLeavesTheBlockRunning) {
  using T = FbdRunDialogsTest;
  const auto symbol = [](const std::string& block, const QString& text) {
    return [block, text](T& t, QDialog& dialog) {
      const int field = t.FieldOf<LogicDialogModel>(block, [](const auto& m) { return m.SymbolField(); });
      Retype(Widget(dialog, field), text);
    };
  };
  const RunningBlockCase cases[] = {
      // An AND with open inputs is on; it draws through the common picture table.
      {"AND", [](T& t) { t.Add(24, "B001", {100, 100}); }, symbol("B001", QStringLiteral("Pump")), 526},
      // An MU block is on while its enable input is; it draws its own pictures.
      {"MU",
       [](T& t) {
         AddFbdBlockSetUp(*t.fbdProgram, 57, "B001", {100, 100}, [](CItemBase& b) {
           static_cast<CMU&>(b).m_nNumber = 1;
         });
         t.Add(14, "High001", {100, 300});
         t.Wire("High001", "B001", "1");
       },
       [](T& t, QDialog& dialog) {
         Retype(Widget(dialog, t.FieldOf<MuDialogModel>("B001", [](const auto& m) { return m.SymbolField(); })),
                QStringLiteral("Meter"));
       },
       936},
  };
  fbd->showMaximized();
  for (const RunningBlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDiagram();
    c.add(*this);
    Add(5, "Q01", {300, 100});
    Wire("B001", "Q01", "1");
    fbdProgram->ResetUndoHistory();
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 1);
    const auto scan = [this] {
      for (int i = 0; i < 2; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
      fbdView->viewport()->grab();
    };
    scan();
    const auto pictureOfB001 = [this] {
      RecordingDrawContext dc;
      const Size client{1600, 1200};
      FbdDiagramPainter painter(dc, *fbdProgram, FbdViewGeometry::ForProgram(*fbdProgram, client, {0, 0}));
      painter.Paint({}, Rect(0, 0, client.width, client.height), false);
      const Point at = FbdViewGeometry::ForProgram(*fbdProgram, client, {0, 0}).ToClient({100, 100});
      for (const auto* e : dc.ofKind(RecordingDrawContext::Kind::ScaledPicture)) {
        if (e->rect.left == at.x && e->rect.top == at.y) return e->pictureId;
      }
      return 0;
    };
    ASSERT_EQ(pictureOfB001(), c.simulatedPicture);
    ASSERT_TRUE(EditAndAccept([&](QDialog& dialog) { c.edit(*this, dialog); }));
    scan();
    // The changed block is still the simulator's: on, and drawn as simulated.
    EXPECT_EQ(fbdProgram->BlockNamed("B001")->m_nState, 1);
    EXPECT_EQ(pictureOfB001(), c.simulatedPicture);
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  }
}

TEST_F(FbdRunDialogsTest, testAFilterChangedWhileSimulatingGoesOnFromItsSamples) {
  // A filter of one sample (mode 1) on its preset, enabled by High001.
  AddFbdBlockSetUp(*fbdProgram, 59, "B001", {100, 100}, [](CItemBase& b) {
    static_cast<CFilterBlock&>(b).m_nMode = 1;
    static_cast<CFilterBlock&>(b).m_nPreset = 1234;
  });
  fbdProgram->RebuildNumberPools();
  Add(14, "High001", {100, 300});
  Wire("High001", "B001", "1");
  Add(5, "Q01", {300, 100});
  Wire("B001", "Q01", "1");
  fbdProgram->ResetUndoHistory();
  fbd->showMaximized();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  const auto current = [this] { return dynamic_cast<const CFilterBlock&>(*fbdProgram->BlockNamed("B001")).m_nCurValue; };
  const auto scan = [this](int times) {
    for (int i = 0; i < times; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
    fbdView->viewport()->grab();
  };
  scan(12);
  ASSERT_EQ(current(), 1234) << "the five samples are the preset";
  ASSERT_TRUE(EditAndAccept([](QDialog& dialog) {
    for (auto* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->text() == QStringLiteral("1234")) Retype(edit, QStringLiteral("1235"));
    }
  }));
  ASSERT_EQ(dynamic_cast<const CFilterBlock&>(*fbdProgram->BlockNamed("B001")).m_nPreset, 1235);
  // The next sample joins the four before it: the trimmed mean stays, it
  // does not start again from empty samples.
  scan(1);
  EXPECT_EQ(current(), 1234);
  RunCommand(cmd::kSimulator);
}

// The run's timers tick and the window paints while the dialog is open: the
// typed text stays in its field, OK stores it, and the block keeps what the
// scans did meanwhile instead of the state it had when the dialog opened.
TEST_F(FbdRunDialogsTest, testTextTypedWhileTheRunTicksStaysAndOkKeepsTheScansWork) {
  AddFbdBlockSetUp(*fbdProgram, 59, "B001", {100, 100}, [](CItemBase& b) {
    static_cast<CFilterBlock&>(b).m_nMode = 1;
    static_cast<CFilterBlock&>(b).m_nPreset = 1234;
  });
  fbdProgram->RebuildNumberPools();
  Add(14, "High001", {100, 300});
  Wire("High001", "B001", "1");
  fbdProgram->ResetUndoHistory();
  fbd->showMaximized();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  const auto current = [this] { return dynamic_cast<const CFilterBlock&>(*fbdProgram->BlockNamed("B001")).m_nCurValue; };
  ASSERT_NE(current(), 1234);
  QString shownAtOk;
  ASSERT_TRUE(EditAndAccept([&](QDialog& dialog) {
    QLineEdit* preset = nullptr;
    for (auto* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->text() == QStringLiteral("1234")) preset = edit;
    }
    ASSERT_NE(preset, nullptr);
    preset->selectAll();
    for (const QChar key : QStringLiteral("987")) {
      QTest::keyClicks(preset, QString(key));
      for (int i = 0; i < 4; ++i) {
        fbd->Controller().OnTimer(FbdFrameTimer::kScan);
        fbd->Controller().OnTimer(FbdFrameTimer::kSimTimeBase);
        fbdView->viewport()->grab();
        dialog.grab();
        QCoreApplication::processEvents();
      }
    }
    shownAtOk = preset->text();
  }));
  EXPECT_EQ(shownAtOk, QStringLiteral("987"));
  const auto& filter = dynamic_cast<const CFilterBlock&>(*fbdProgram->BlockNamed("B001"));
  EXPECT_EQ(filter.m_nPreset, 987);
  EXPECT_EQ(current(), 1234) << "the samples the scans took while the dialog was open";
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdRunDialogsTest, testALoweredPresetCapsARetentiveCounterThatStaysInItsMode) {
  fbdProgram->m_nCKeep = 1;  // "C 保持": counters keep their count
  // Mode 2: no overflow, retentive.
  auto& counter = AddFbdCounter(*fbdProgram, "B001", {100, 100}, {.mode = 2, .number = 1, .preset = 100});
  fbdProgram->RebuildNumberPools();
  counter.m_nCurValue = 50;
  WhenDialog<gui::CCounterDlg>([](gui::CCounterDlg& dialog) {
    QLineEdit* preset = nullptr;
    for (auto* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->text() == QStringLiteral("000100")) preset = edit;
    }
    ASSERT_NE(preset, nullptr);
    Retype(preset, QStringLiteral("000030"));
    dialog.accept();
  });
  DoubleClick({120, 120});
  // OK puts a changed copy in the block's place.
  const auto& changed = dynamic_cast<const CCounter&>(*fbdProgram->BlockNamed("B001"));
  EXPECT_EQ(changed.m_nPreset, 30);
  EXPECT_EQ(changed.m_nCurValue, 30);
}

/// Where a double-click opens nothing: the state, and the block clicked.
struct QuietDoubleClick {
  const char* name;
  std::function<void(FbdRunDialogsTest&)> enter;
  std::function<void(FbdRunDialogsTest&)> leave;
};

TEST_F(FbdRunDialogsTest, testADoubleClickOpensNothingWhereTheDiagramIsNotEdited) {
  // I01 at (100,100) feeds Q01 at (300,100) through AND B001 at (100,300).
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  Add(24, "B001", {100, 300});
  Wire("I01", "B001", "1");
  Wire("B001", "Q01", "1");
  fbdProgram->ResetUndoHistory();
  fbd->showMaximized();
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  using T = FbdRunDialogsTest;
  const QuietDoubleClick cases[] = {
      {"a simulated input while simulating", [](T& t) { t.RunCommand(cmd::kSimulator); },
       [](T& t) { t.RunCommand(cmd::kSimulator); }},
      {"the branch-point tool",
       [](T& t) {
         t.frame->UpdateCommandUi();
         QAction* tool = t.fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kBranchPoint));
         ASSERT_NE(tool, nullptr);
         ASSERT_TRUE(tool->isEnabled());
         tool->trigger();
       },
       [](T& t) { t.fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kArrow))->trigger(); }},
      {"panel mode",
       [&host](T& t) {
         t.RunCommand(fbdframecmd::kEnterPanel);
         ASSERT_EQ(t.fbdProgram->m_nPanelMode, 1) << (host.Messages().empty() ? "" : host.Messages().back());
       },
       [](T& t) { t.RunCommand(fbdframecmd::kEnterPanel); }},
      {"monitoring",
       [&relay](T& t) {
         relay.Update([](RelayState& s) {
           s.running = true;
           s.editMode = 1;
         });
         t.LinkTo(relay);
         ASSERT_EQ(t.fbdProgram->m_bMonitoring, 1);
       },
       [](T& t) {
         t.RunCommand(cmd::kMonitor);
         ASSERT_EQ(t.fbdProgram->m_bMonitoring, 0);
       }},
  };
  for (const QuietDoubleClick& c : cases) {
    SCOPED_TRACE(c.name);
    // Outside that state the same double-click opens the input's dialog.
    ASSERT_EQ(OpenedBy({120, 120}), QStringList{QStringLiteral("CInputDlg")});
    c.enter(*this);
    EXPECT_TRUE(OpenedBy({120, 120}).isEmpty());
    // While simulating, a block that is no simulated input still opens.
    if (fbdProgram->m_bSimulating != 0) {
      EXPECT_EQ(OpenedBy({120, 320}), QStringList{QStringLiteral("CLogicDlg")});
    }
    c.leave(*this);
  }
}

}  // namespace
}  // namespace qm::tests
