#include "../app/FbdStationWindow.h"
#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/hmi/HmiPreviewPainter.h>
#include <core/hmi/HmiValueGlyphs.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CRTC.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/PanelGlyphs.h>
#include <core/model/CTimer.h>
#include <core/platform/TimerHost.h>
#include <gui/hmi/CFBDHmiTextDlg.h>
#include <gui/ui/CChineseCharDlg.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CPhoneNumberDlg.h>
#include <gui/ui/CYesNoCancelDlg.h>
#include <gui/ui/CYesNoDlg.h>

#include <support/FbdTestDiagram.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>

namespace qm::tests {
namespace {

using Dialog = gui::CFBDHmiTextDlg;

/// Lets the editor paint between steps, as the screen does between keys.
void PaintHmiEditor(Dialog& dialog) {
  dialog.Grab();
  QCoreApplication::processEvents();
}

/// The keys typed one by one, the editor painted after each.
void HmiKeysAndPaint(Dialog& dialog, std::initializer_list<Qt::Key> keys) {
  for (const Qt::Key key : keys) {
    QTest::keyClick(&dialog, key);
    PaintHmiEditor(dialog);
  }
}

/// An FBD station with two pages (H01, H15), a timer and inputs, in the real main window.
class CFBDHmiTextDlgTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject(nullptr);
    ClearDiagram();
    CModelType model;
    model.m_nInputs = 12;
    fbdProgram->SetModelType(std::make_unique<CModelType>(model));
    AddFbdBlock(*fbdProgram, 2, "I01", {100, 100});
    AddFbdBlock(*fbdProgram, 2, "I02", {100, 200});
    h01 = &static_cast<CHMI&>(AddFbdBlock(*fbdProgram, CHMI::kType, "H01", {300, 100}));
    h15 = &static_cast<CHMI&>(AddFbdBlock(*fbdProgram, CHMI::kType, "H15", {300, 300}));
    auto& timer = static_cast<CTimer&>(AddFbdBlock(*fbdProgram, CTimer::kType, "B001", {500, 100}));
    timer.m_nTimerNo = 1;
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
    frame->GetDocument()->SetModifiedFlag(false);
    fbdView->OnInitialUpdate();
  }
  /// Runs the HMI/Text command with the actions on the editor.
  void Edit(std::function<void(Dialog&)> act) {
    bool ran = false;
    WhenDialog<Dialog>([&](Dialog& dialog) {
      ran = true;
      act(dialog);
    });
    RunCommand(cmd::kHmiText);
    EXPECT_TRUE(ran);
  }
  static void Click(Dialog& dialog, const Rect& at) {
    const QPoint point(at.left + 1, at.top + 1);
    QWidget* canvas = dialog.childAt(point);
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->mapFrom(&dialog, point));
  }
  /// A click, then the editor painted.
  static void ClickAndPaint(Dialog& dialog, const Rect& at) {
    Click(dialog, at);
    PaintHmiEditor(dialog);
  }
  static void ClickRow(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
  }
  std::string Text(const CHMI& hmi, int first, int count) const { return std::string(hmi.m_szText.data() + first, count); }

  CHMI* h01 = nullptr;
  CHMI* h15 = nullptr;
};

TEST_F(CFBDHmiTextDlgTest, testEditFromTheFrameAndApplyOnOk) {
  const int undoBefore = FbdUndoDepth(*fbdProgram);
  Edit([&](Dialog& dialog) {
    ASSERT_EQ(dialog.m_cboPage->count(), 2);
    EXPECT_EQ(dialog.m_cboPage->itemText(1), QStringLiteral("H15"));
    EXPECT_EQ(dialog.m_lstBlocks->count(), 3) << "I01, I02 and the timer";
    EXPECT_EQ(dialog.Timers().TimerPeriod(Dialog::kBlinkTimer), 400);
    // The pick cursor over the cells, the arrow between them.
    QWidget* preview = dialog.childAt(QPoint(13, 61));
    ASSERT_NE(preview, nullptr);
    const auto move = [&](QPoint at) {
      const QPointF local = preview->mapFrom(&dialog, at);
      QMouseEvent event(QEvent::MouseMove, local, preview->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(preview, &event);
    };
    move(QPoint(13, 61));
    EXPECT_EQ(preview->cursor().shape(), Qt::BitmapCursor);
    move(QPoint(23, 61));
    EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor);
    // Typing goes to the page whichever control has the focus.
    Click(dialog, HmiEditorGeometry::PreviewCell(16));
    dialog.m_cboPage->setFocus();
    QTest::keyClick(dialog.m_cboPage, 'A');
    dialog.m_lstBlocks->setFocus();
    QTest::keyClick(dialog.m_lstBlocks, Qt::Key_B);
    QTest::keyClick(dialog.m_lstBlocks, Qt::Key_Space);
    QTest::keyClick(dialog.m_lstBlocks, Qt::Key_1);
    QTest::keyClick(dialog.m_lstBlocks, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(dialog.Editor().Cursor(), 21);
    // The timer's current value at cell 32.
    Click(dialog, HmiEditorGeometry::PreviewCell(32));
    dialog.m_lstBlocks->setCurrentRow(2);
    ASSERT_EQ(dialog.m_lstParams->count(), 3);
    ClickRow(*dialog.m_lstParams, 0);
    // H01 becomes a phone page with a number.
    EXPECT_TRUE(dialog.m_chkPhone->isEnabled());
    dialog.m_chkPhone->click();
    WhenDialog<gui::CPhoneNumberDlg>([](gui::CPhoneNumberDlg& phone) {
      QTest::keyClicks(phone.Edit(), QStringLiteral("0123"));
      phone.accept();
    });
    dialog.m_btnAddPhone->click();
    EXPECT_EQ(dialog.m_edtPhone->text(), QStringLiteral("0123"));
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
      EXPECT_TRUE(dialog.Grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("fbd-hmi-text.png"))));
    }
    // H15 may not be a phone page; it gets a built-in glyph and no display.
    dialog.m_cboPage->setCurrentIndex(1);
    EXPECT_FALSE(dialog.m_chkPhone->isEnabled());
    dialog.m_radLanguage[1]->click();
    Click(dialog, HmiEditorGeometry::PaletteEntry(1, 2));
    EXPECT_EQ(dialog.Editor().Cursor(), 2);
    dialog.m_chkDisplay->click();
    EXPECT_EQ(h01->m_szText[16], ' ') << "nothing is written before OK";
    dialog.m_btnOk->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(Text(*h01, 0, 16), std::string("\xF3" "0123") + std::string(11, ' '));
  EXPECT_EQ(Text(*h01, 16, 5), "Ab 17");
  EXPECT_EQ(Text(*h15, 0, 2), std::string("\xFF\x04", 2));
  EXPECT_EQ(Text(*h01, 32, 5), "\xF2T01#");
  EXPECT_EQ(h01->m_anItems[16], 312);
  EXPECT_EQ(h01->m_anItems[20], 302);
  EXPECT_EQ(h15->m_anItems[0], 1216);
  EXPECT_EQ(h15->m_anItems[1], 4);
  EXPECT_EQ(h01->m_anItems[32], 282);
  EXPECT_EQ(h01->m_anItems[33], 'T' + 247);
  EXPECT_EQ(h01->m_nMode, 0);
  EXPECT_EQ(h15->m_nMode, 1);
  EXPECT_EQ(FbdUndoDepth(*fbdProgram), undoBefore + 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CFBDHmiTextDlgTest, testAClocksParameterLinesShowItsWeekdaysInThePreview) {
  auto& rtc = static_cast<CRTC&>(AddFbdBlock(*fbdProgram, CRTC::kType, "B002", {500, 300}));
  rtc.m_nRtcNo = 1;
  rtc.m_nOnWeekday = 1;   // MO
  rtc.m_nOffWeekday = 5;  // FR
  fbdProgram->RebuildNumberPools();
  const auto cells = [](Dialog& dialog) {
    std::string text;
    for (int cell = 5; cell <= 9; ++cell) text += GlyphToChar(dialog.Editor().Current().glyph[static_cast<std::size_t>(cell)]);
    return text;
  };
  struct Case {
    int mode;           ///< the clock's mode (0 day interval, 1 week interval, 3 compensation)
    const char* shown;  ///< cells 5 to 9 of the first line
  };
  for (const Case& c : {Case{0, "MO-FR"}, Case{1, "MO-FR"}, Case{3, "   MO"}}) {
    rtc.m_nMode = c.mode;
    Edit([&](Dialog& dialog) {
      Click(dialog, HmiEditorGeometry::PreviewCell(0));
      dialog.m_lstBlocks->setCurrentRow(3);  // I01, I02, the timer, the clock
      ASSERT_EQ(dialog.m_lstParams->count(), 2) << c.mode;
      ClickRow(*dialog.m_lstParams, 0);
      EXPECT_EQ(cells(dialog), c.shown) << c.mode;
      dialog.m_btnOk->click();
    });
    EXPECT_EQ(Text(*h01, 0, 4), "\xF0R01") << c.mode;
    // The next opening shows them as well.
    Edit([&](Dialog& dialog) {
      EXPECT_EQ(cells(dialog), c.shown) << c.mode;
      dialog.m_btnCancel->click();
    });
  }
}

TEST_F(CFBDHmiTextDlgTest, testCancelAndTheCloseQuestion) {
  const auto before = h01->m_szText;
  // Nothing changed: Cancel closes without a question.
  Edit([](Dialog& dialog) { dialog.m_btnCancel->click(); });
  // After a typed character the question comes. Its Cancel keeps the editor
  // open only when the close box asked; the Cancel button closes whatever the
  // answer. Nothing is applied either way.
  struct Case {
    bool cancelButton;
    bool answerNo;
    bool staysOpen;
  };
  for (const Case& c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "Cancel button " << c.cancelButton << ", answer No " << c.answerNo);
    Edit([&](Dialog& dialog) {
      QTest::keyClick(&dialog, Qt::Key_X);
      bool asked = false;
      WhenDialog<gui::CYesNoCancelDlg>([&](gui::CYesNoCancelDlg& ask) {
        asked = true;
        EXPECT_EQ(ask.m_strText, QStringLiteral("HMI/Text has changed.\nDo you wish to apply it?"));
        (c.answerNo ? ask.m_btnNo : ask.m_btnCancel)->click();
      });
      if (c.cancelButton) {
        dialog.m_btnCancel->click();
      } else {
        dialog.close();
      }
      EXPECT_TRUE(asked);
      EXPECT_EQ(dialog.isVisible(), c.staysOpen);
      if (!dialog.isVisible()) return;
      WhenDialog<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnNo->click(); });
      dialog.m_btnCancel->click();
    });
    EXPECT_EQ(h01->m_szText, before);
    EXPECT_FALSE(frame->GetDocument()->IsModified());
  }

  // A refused phone page keeps the editor open on that page after Yes.
  h15->m_szText[0] = static_cast<char>(0xF3);
  h15->m_szText[50] = static_cast<char>(0xFE);
  h15->m_szText[51] = 5;
  Edit([](Dialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Y);
    WhenDialog<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) {
      WhenDialog<gui::CMessageBoxDlg>([](gui::CMessageBoxDlg& box) {
        EXPECT_EQ(box.m_strMessage, QStringLiteral("HMI/TEXT H15 cannot use non-ASCII characters!"));
        box.accept();
      });
      ask.m_btnYes->click();
    });
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_cboPage->currentIndex(), 1);
    // Clear the page; Yes then applies and ends as OK does.
    WhenDialog<gui::CYesNoDlg>([](gui::CYesNoDlg& ask) { ask.m_btnYes->click(); });
    dialog.m_btnClear->click();
    WhenDialog<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnYes->click(); });
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(h01->m_szText[0], 'y');
  EXPECT_EQ(h15->m_szText[0], ' ');
  EXPECT_TRUE(frame->GetDocument()->IsModified()) << "Yes ends as OK does";
}

TEST_F(CFBDHmiTextDlgTest, testTogglingTheCheckBoxesAloneAsksNothingOnClose) {
  const auto before = h01->m_szText;
  Edit([](Dialog& dialog) {
    dialog.m_chkDisplay->click();
    dialog.m_chkPhone->click();
    EXPECT_TRUE(dialog.m_btnAddPhone->isEnabled());
    const auto asked = AnswerIfAsked<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnNo->click(); });
    dialog.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(h01->m_szText, before);
  EXPECT_EQ(h01->m_nMode, 0);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(CFBDHmiTextDlgTest, testWithoutAnHmiBlockClosingAsksNothing) {
  auto& blocks = fbdProgram->m_Blocks.m_aItems;
  std::erase_if(blocks, [](const auto& block) { return block->m_nType == CHMI::kType; });
  h01 = h15 = nullptr;
  fbdProgram->RebuildNumberPools();
  const auto glyphs = fbdProgram->m_aUserGlyphs;
  Edit([](Dialog& dialog) {
    EXPECT_EQ(dialog.m_cboPage->itemText(0), QStringLiteral("NO Hxx"));
    // The user glyphs are the one thing that can change here.
    WhenDialog<gui::CChineseCharDlg>([](gui::CChineseCharDlg& glyphDialog) {
      glyphDialog.Model().m_glyphs[0][0] = 0x80;
      glyphDialog.Model().m_changed = 1;
      glyphDialog.accept();
    });
    dialog.m_btnEditGlyphs->click();
    EXPECT_TRUE(dialog.Editor().Modified());
    const auto asked = AnswerIfAsked<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnNo->click(); });
    dialog.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(fbdProgram->m_aUserGlyphs, glyphs);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(CFBDHmiTextDlgTest, testAPickOnAPhoneLineEndsThePhonePage) {
  std::memcpy(h01->m_szText.data(), "\xF3" "0123", 5);
  Edit([](Dialog& dialog) {
    EXPECT_TRUE(dialog.m_chkPhone->isChecked());
    Click(dialog, HmiEditorGeometry::PreviewCell(3));
    Click(dialog, HmiEditorGeometry::PaletteEntry(HmiEditorModel::kCharacters, 'A' - 32));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.m_chkPhone->isChecked());
    EXPECT_FALSE(dialog.m_btnAddPhone->isEnabled());
    EXPECT_EQ(dialog.Editor().Current().glyph[3], 'A' + 247);
    EXPECT_EQ(dialog.Editor().Cursor(), 4);
    // Line 0 is plain text now: a typed letter goes where the cursor is.
    QTest::keyClick(&dialog, Qt::Key_B);
    dialog.m_btnOk->click();
  });
  EXPECT_EQ(Text(*h01, 0, 16), "   Ab" + std::string(11, ' '));
}

TEST_F(CFBDHmiTextDlgTest, testThePreviewHidesCurrentValuesWhileTheSimulatorRuns) {
  auto& counter = static_cast<CCounter&>(AddFbdBlock(*fbdProgram, CCounter::kType, "B002", {500, 300}));
  counter.m_nCounterNo = 1;
  fbdProgram->RebuildNumberPools();
  // Current-value lines of the counter, the timer and analog input 1.
  std::memcpy(h01->m_szText.data() + 16, "\xF1" "C01 1", 6);
  std::memcpy(h01->m_szText.data() + 32, "\xF1" "T01 1", 6);
  std::memcpy(h01->m_szText.data() + 48, "\xF1" "A01", 4);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  counter.m_nCurValue = 123456;
  static_cast<CTimer&>(*fbdProgram->BlockNamed("B001")).m_fCurValue = 12.5f;
  fbdProgram->m_afSimAnalog[0] = 5.0f;
  const auto shown = [](Dialog& dialog, int first, int count) {
    std::string text;
    for (int cell = first; cell < first + count; ++cell) {
      const int glyph = dialog.Editor().Current().glyph[static_cast<std::size_t>(cell)];
      text += glyph == PanelGlyph::kEquals ? '=' : glyph == kHiddenGlyph ? '#' : GlyphToChar(glyph);
    }
    return text;
  };
  Edit([&](Dialog& dialog) {
    dialog.Grab();
    QCoreApplication::processEvents();
    // The editor shows where values go, never a value of the running program.
    EXPECT_EQ(shown(dialog, 17, 10), "C01=######");
    EXPECT_EQ(shown(dialog, 33, 5), "T01=#");
    EXPECT_EQ(shown(dialog, 49, 10), "A01=##.##V");
    // A value field placed now shows its placeholders as well.
    Click(dialog, HmiEditorGeometry::PreviewCell(10));
    dialog.m_lstBlocks->setCurrentRow(3);  // I01, I02, the timer, the counter
    ClickRow(*dialog.m_lstParams, 2);      // its current value with unit, on line 0
    dialog.Grab();
    EXPECT_EQ(shown(dialog, 1, 10), "C01=######");
    dialog.m_btnOk->click();
  });
  EXPECT_EQ(h01->m_anItems[21], 282) << "the stored cell image holds placeholders";
  RunCommand(cmd::kSimulator);
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);
}

// The run's scans tick and both windows paint while the editor is open: the
// text typed stays on the page shown, and OK stores it with the run going on.
TEST_F(CFBDHmiTextDlgTest, testTextTypedWhileTheSimulatorTicksStaysAndOkStoresIt) {
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  const auto shown = [](Dialog& dialog, int first, int count) {
    std::string text;
    for (int cell = first; cell < first + count; ++cell) {
      text += GlyphToChar(dialog.Editor().Current().glyph[static_cast<std::size_t>(cell)]);
    }
    return text;
  };
  Edit([&](Dialog& dialog) {
    Click(dialog, HmiEditorGeometry::PreviewCell(16));
    for (const char key : std::string("PUMP")) {
      QTest::keyClick(&dialog, key);
      for (int i = 0; i < 3; ++i) {
        fbd->Controller().OnTimer(FbdFrameTimer::kScan);
        fbd->Controller().OnTimer(FbdFrameTimer::kSimTimeBase);
        fbdView->viewport()->grab();
        PaintHmiEditor(dialog);
      }
    }
    EXPECT_EQ(shown(dialog, 16, 4), "PUMP");
    EXPECT_EQ(dialog.Editor().Cursor(), 20);
    dialog.m_btnOk->click();
  });
  EXPECT_EQ(Text(*h01, 16, 4), "PUMP");
  EXPECT_EQ(fbdProgram->m_bSimulating, 1);
  RunCommand(cmd::kSimulator);
}

TEST_F(CFBDHmiTextDlgTest, testTheBlockListShowsEachModesPicture) {
  auto& timer = static_cast<CTimer&>(*fbdProgram->BlockNamed("B001"));
  auto& counter = static_cast<CCounter&>(AddFbdBlock(*fbdProgram, CCounter::kType, "B002", {500, 300}));
  counter.m_nCounterNo = 1;
  fbdProgram->RebuildNumberPools();
  struct Case {
    int timerMode, counterMode;  ///< stored modes
    int timerPicture, counterPicture;
  };
  // Off-delay mode 2 shows the first timer picture; the coil counter the comparing one.
  for (const Case& c : {Case{0, 0, 0, 2}, Case{1, 6, 1, 2}, Case{3, 7, 0, 3}, Case{5, 8, 1, 3}}) {
    timer.m_nMode = c.timerMode;
    counter.m_nMode = c.counterMode;
    Edit([&](Dialog& dialog) {
      const auto& rows = dialog.Lists().BlockRows();
      ASSERT_EQ(rows.size(), 4u) << "I01, I02, the timer, the counter";
      ASSERT_EQ(dialog.m_lstBlocks->count(), 4);
      EXPECT_EQ(rows[2].picture, c.timerPicture) << "timer mode " << c.timerMode;
      EXPECT_EQ(rows[3].picture, c.counterPicture) << "counter mode " << c.counterMode;
      dialog.m_btnCancel->click();
    });
  }
}


TEST_F(CFBDHmiTextDlgTest, testTypingAndGlyphPairsStoreTheBytesTyped) {
  Edit([&](Dialog& dialog) {
    PaintHmiEditor(dialog);
    QTest::keyClick(&dialog, 'A');  // with Shift
    PaintHmiEditor(dialog);
    HmiKeysAndPaint(dialog, {Qt::Key_B, Qt::Key_Space, Qt::Key_1});
    EXPECT_EQ(dialog.Editor().Cursor(), 4);
    const auto& glyph = dialog.Editor().Current().glyph;
    EXPECT_EQ((std::array<int, 4>{glyph[0], glyph[1], glyph[2], glyph[3]}), (std::array<int, 4>{312, 345, 279, 296}));
    QTest::keyClick(&dialog, Qt::Key_7, Qt::KeypadModifier);
    PaintHmiEditor(dialog);
    EXPECT_EQ(dialog.Editor().Current().glyph[4], 302);
    // The last cell wraps the cursor to the first.
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(63));
    QTest::keyClick(&dialog, 'Z');  // with Shift
    PaintHmiEditor(dialog);
    EXPECT_EQ(dialog.Editor().Cursor(), 0);
    // User glyph 3 at cell 21, then at cell 31 (column 15): nothing written, the cursor moves on.
    dialog.m_radLanguage[2]->click();
    PaintHmiEditor(dialog);
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(21));
    ClickAndPaint(dialog, HmiEditorGeometry::PaletteEntry(HmiEditorModel::kUserGlyphs, 3));
    EXPECT_EQ(dialog.Editor().Cursor(), 23);
    EXPECT_EQ(dialog.Editor().Current().glyph[21], 1210);
    EXPECT_EQ(dialog.Editor().Current().glyph[22], 3);
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(31));
    ClickAndPaint(dialog, HmiEditorGeometry::PaletteEntry(HmiEditorModel::kUserGlyphs, 3));
    EXPECT_EQ(dialog.Editor().Cursor(), 32);
    // A built-in glyph at cell 40, then a letter typed over its second cell.
    dialog.m_radLanguage[1]->click();
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(40));
    ClickAndPaint(dialog, HmiEditorGeometry::PaletteEntry(HmiEditorModel::kBuiltIn, 2));
    dialog.m_radLanguage[0]->click();
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(41));
    QTest::keyClick(&dialog, 'Q');  // with Shift
    PaintHmiEditor(dialog);
    EXPECT_EQ(dialog.Editor().Current().glyph[40], 279);
    EXPECT_EQ(dialog.Editor().Current().glyph[41], 'Q' + 247);
    dialog.m_btnOk->click();
  });
  EXPECT_EQ(Text(*h01, 0, 5), "Ab 17");
  EXPECT_EQ(Text(*h01, 63, 1), "Z");
  EXPECT_EQ(Text(*h01, 16, 16), std::string(5, ' ') + std::string("\xFE\x08", 2) + std::string(9, ' '));
  EXPECT_EQ(Text(*h01, 40, 2), " Q");
}

TEST_F(CFBDHmiTextDlgTest, testValueItemsFromTheListsStoreTheirBytes) {
  static_cast<CTimer&>(*fbdProgram->BlockNamed("B001")).m_nTimerNo = 0x1A;
  auto& counter = static_cast<CCounter&>(AddFbdBlock(*fbdProgram, CCounter::kType, "B002", {500, 300}));
  counter.m_nCounterNo = 2;
  counter.m_nMode = 1;
  auto& rtc = static_cast<CRTC&>(AddFbdBlock(*fbdProgram, CRTC::kType, "B003", {500, 400}));
  rtc.m_nRtcNo = 3;
  fbdProgram->RebuildNumberPools();
  // Line 3 holds a field of I01 and a glyph pair that a field would cut.
  std::memcpy(h01->m_szText.data() + 48, "\xF2I01 \xFE\x05", 7);
  const auto pick = [&](Dialog& dialog, int cell, int block, int row) {
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(cell));
    dialog.m_lstBlocks->setCurrentRow(block);  // I01, I02, the timer, the counter, the clock
    PaintHmiEditor(dialog);
    ClickRow(*dialog.m_lstParams, row);
    PaintHmiEditor(dialog);
  };
  const std::string blank16(16, ' ');
  Edit([&](Dialog& dialog) {
    const auto bytes = [&](int first, int count) {
      const auto& page = dialog.Editor().Current().page.bytes;
      return std::string(page.begin() + first, page.begin() + first + count);
    };
    pick(dialog, 20, 2, 0);  // the timer's current value
    pick(dialog, 28, 2, 0);  // does not fit from column 12
    EXPECT_EQ(bytes(16, 16), std::string("    \xF2T1A#") + std::string(7, ' '));
    // A click on the field's third cell selects its block and row.
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(30));
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(22));
    EXPECT_EQ(dialog.m_lstBlocks->currentRow(), 2);
    EXPECT_EQ(dialog.m_lstParams->currentRow(), 0);
    pick(dialog, 54, 3, 2);  // the counter's current value with unit, line 3
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(16));
    ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(50));
    EXPECT_EQ(dialog.m_lstBlocks->currentRow(), 3);
    EXPECT_EQ(dialog.m_lstParams->currentRow(), 2);
    pick(dialog, 32, 4, 0);  // the clock's preset from line 2: refused
    EXPECT_EQ(bytes(32, 16), blank16);
    pick(dialog, 0, 4, 0);   // the clock's preset from line 0
    dialog.m_btnOk->click();
  });
  EXPECT_EQ(Text(*h01, 0, 16), std::string("\xF0R03 1") + std::string(10, ' '));
  EXPECT_EQ(Text(*h01, 16, 16), std::string("\xF0R03 2") + std::string(10, ' '));
  EXPECT_EQ(Text(*h01, 32, 16), std::string("\xF0R03 3") + std::string(10, ' '));
  EXPECT_EQ(Text(*h01, 48, 16), std::string("\xF1" "C02 1") + std::string(10, ' '));
}

TEST_F(CFBDHmiTextDlgTest, testAPhonePagesFirstLineTakesDigitsOnly) {
  Edit([&](Dialog& dialog) {
    dialog.m_chkPhone->click();
    PaintHmiEditor(dialog);
    HmiKeysAndPaint(dialog, {Qt::Key_5, Qt::Key_6, Qt::Key_A});
    // No value item on the number's line.
    dialog.m_lstBlocks->setCurrentRow(0);
    ClickRow(*dialog.m_lstParams, 0);
    PaintHmiEditor(dialog);
    EXPECT_EQ(dialog.Editor().Current().glyph[1], '5' + 247);
    dialog.m_btnOk->click();
  });
  EXPECT_EQ(Text(*h01, 0, 16), std::string("\xF3" "56") + std::string(13, ' '));
}

TEST_F(CFBDHmiTextDlgTest, testEachBlockKindsItemsStoreTheirBytes) {
  fbdProgram->m_pCurrentModelType->m_nAq = 2;
  fbdProgram->m_pCurrentModelType->m_nAt = 2;
  auto& comparator = static_cast<CAnalogCompare&>(AddFbdBlock(*fbdProgram, CAnalogCompare::kType, "B002", {500, 300}));
  comparator.m_nCompareNo = 4;
  comparator.m_nMode = 3;  // the reference against Ax
  static_cast<CDR&>(AddFbdBlock(*fbdProgram, CDR::kType, "B003", {500, 400})).m_nRegister = 0x1B;
  AddFbdBlock(*fbdProgram, CAQ::kType, "AQ02", {700, 100});
  AddFbdBlock(*fbdProgram, CAT::kType, "AT01", {700, 200});
  fbdProgram->RebuildNumberPools();
  struct Case {
    int block;  ///< I01, I02, the timer, the comparator, the register, AQ02, AT01
    int row;
    int cell;
    int length;
    const char* bytes;
  };
  const Case cases[] = {
      {3, 2, 2, 5, "\xF2" "A03#"},  // analog input 3's value
      {3, 8, 16, 16, "\xF0G04 1          "},  // Ax
      {3, 9, 16, 16, "\xF0G04 3          "},  // the reference: no Ay in this mode
      {3, 17, 16, 16, "\xF1" "A08            "},
      {4, 0, 10, 6, "\xF2" "D1B##"},
      {4, 1, 16, 16, "\xF0" "D1B 1          "},
      {5, 0, 9, 7, "\xF2O02## "},
      {5, 2, 16, 16, "\xF1O02 1          "},
      {6, 0, 8, 6, "\xF2W01##"},
      {6, 1, 16, 16, "\xF1W01 1          "},
      {0, 0, 12, 4, "\xF2I01"},
      {1, 1, 16, 16, "\xF1I02            "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << c.block << ", row " << c.row);
    h01->m_szText.fill(' ');
    Edit([&](Dialog& dialog) {
      ClickAndPaint(dialog, HmiEditorGeometry::PreviewCell(c.cell));
      dialog.m_lstBlocks->setCurrentRow(c.block);
      PaintHmiEditor(dialog);
      ClickRow(*dialog.m_lstParams, c.row);
      PaintHmiEditor(dialog);
      dialog.m_btnOk->click();
    });
    EXPECT_EQ(Text(*h01, c.cell, c.length), std::string(c.bytes, static_cast<std::size_t>(c.length)));
  }
}

}  // namespace
}  // namespace qm::tests
