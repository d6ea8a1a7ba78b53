// The FBD view's context menus with copy and paste, a block placed through its
// dialog, the MU and Modbus data dialogs opened from the view, and the glyph
// and phone number dialogs.
#include "../app/LadderStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/MuDialogModel.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMU.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/platform/LcdFontFile.h>
#include <core/platform/TimerHost.h>
#include <core/platform/TextCodec.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>
#include <gui/fbd/CMUDlg.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/ui/CChineseCharDlg.h>
#include <gui/ui/CModbusDataDlg.h>
#include <gui/ui/CPhoneNumberDlg.h>

#include <support/FbdTestDiagram.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace qm::tests {
namespace {

/// The main window with one FBD station holding the blocks the test gives.
class FbdEditMenusTest : public ::testing::Test, public LadderStationWindow {
protected:
  // Saves a one-station FBD project built by `fill`, loads it through the main window as a user
  // would, then prepares the loaded program. Check for fatal failures ends only this method, not
  // the calling test. A second call in one test replaces the project and refreshes both pointers,
  // so references into the earlier program must not be kept.
  void Open(const std::function<void(CFBDProgram&)>& fill) {
    const std::string path = appDir.file("menus.kxp");
    {
      // The document lives only in this block, so it is gone before the window opens the saved
      // file.
      CQM3Doc doc(appDir.path());
      ProgramEntry entry;
      entry.nKind = kProgramFbd;
      auto made = std::make_unique<CFBDProgram>(appDir.path());
      fill(*made);
      entry.pProgram = std::move(made);
      entry.strName = "Station1";
      doc.InsertProgram(0, std::move(entry));
      ASSERT_TRUE(doc.SaveProject(path).bOk);
    }
    // Cleared before the open, so the window has no changes to the previous project left to save
    // when a test opens a second one.
    frame->GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path)));
    auto* fbd = dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame());
    ASSERT_NE(fbd, nullptr);
    fbdView = fbd->View();
    fbdProgram = dynamic_cast<CFBDProgram*>(frame->GetActiveProgram());
    ASSERT_NE(fbdProgram, nullptr);
    // The model is set on the loaded program, not on the one `fill` gets, so `fill` must not count
    // on these limits.
    CModelType model;
    model.m_nInputs = 12;
    model.m_nOutputs = 8;
    model.m_nMu = 8;
    fbdProgram->SetModelType(std::make_unique<CModelType>(model));
    fbdProgram->m_fViewZoom = 1.0f;
    fbdProgram->m_nModelCode = 52 | 0x20;
    // The number pools are rebuilt after the model is in place. The undo history is emptied last,
    // so a later undo reaches only what the test itself did.
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
    QCoreApplication::processEvents();
  }
  QPoint At(Point page) const { return fbdView->ToViewport(page); }
  /// A right click at a page point; the menu answers with the command's item.
  void RightClick(Point page, int command) {
    // The tracker stands in for showing the menu: it notes which menu came and returns the item to
    // run. findChild gives null when the menu lacks the command, and then nothing is chosen. The
    // tracker stays installed until the next call replaces it.
    fbdView->SetMenuTracker([this, command](QMenu& menu, const QPoint&) -> QAction* {
      shownMenu = menu.objectName();
      return menu.findChild<QAction*>(QStringLiteral("ctx%1").arg(command));
    });
    // Sent as they come, whatever buttons earlier tests left QTest thinking held.
    const QPointF at(At(page));
    QMouseEvent press(QEvent::MouseButtonPress, at, fbdView->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(fbdView->viewport(), &press);
    // A release event reports the buttons still held after it, hence NoButton here where the press
    // reports RightButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, fbdView->viewport()->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fbdView->viewport(), &release);
  }

  // Both pointers are null until Open has run, and belong to the main window and its document.
  gui::CFBDView* fbdView = nullptr;
  CFBDProgram* fbdProgram = nullptr;
  QString shownMenu;
};

TEST_F(FbdEditMenusTest, testCopyAndPasteByTheContextMenu) {
  Open([](CFBDProgram& p) {
    AddFbdBlock(p, 2, "I01", {100, 100});
    AddFbdBlock(p, 5, "Q01", {300, 100});
    p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "Q01", "1", 0), 1);
  });
  // The point lies 10 units inside I01 at (100, 100), so the press selects that block and brings
  // the menu for selected items, 185. The empty page brings menu 183.
  RightClick({110, 110}, fbdcmd::kCopy);
  EXPECT_EQ(shownMenu, QStringLiteral("menu185"));
  RightClick({500, 400}, fbdcmd::kPasteHere);
  EXPECT_EQ(shownMenu, QStringLiteral("menu183"));
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 3);
  // I01 is taken, so the pasted copy gets the next input name, I02. Its corner lands exactly on
  // the clicked point, and the copy alone ends up selected.
  EXPECT_EQ(fbdProgram->m_Blocks.At(2)->m_strName, "I02");
  EXPECT_EQ(fbdProgram->m_Blocks.At(2)->m_ptPos, (Point{500, 400}));
  EXPECT_EQ(fbdView->Controller().m_nSelBlocks, 1);
  // Undo from the same menu goes to the frame.
  RightClick({700, 500}, fbdcmd::kUndo);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  // The menu's Properties is grayed without a selected block.
  const std::unique_ptr<QMenu> menu = fbdView->MakeContextMenu(FbdCommandPolicy::kDiagramMenu);
  EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("ctx%1").arg(fbdcmd::kProperties))->isEnabled());
  // Undoing the paste does not empty the copy buffer, so pasting is still offered.
  EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("ctx%1").arg(fbdcmd::kPasteHere))->isEnabled());
}

TEST_F(FbdEditMenusTest, testAnHmiBlockPastedByTheMenuIntoAnotherProjectBringsItsUserGlyphs) {
  // The user glyphs an HMI text shows travel with it whichever Paste the user
  // takes: the menu's at the pointer, or the Edit menu's.
  UserGlyph drawn{};
  drawn.fill(0x5A);
  Open([&drawn](CFBDProgram& p) {
    AddFbdBlock(p, 10, "H01", {100, 100});
    // Slot 3 is filled in the source project only and slot 0 in the target only, so the checks can
    // tell a glyph that travelled from one that was overwritten.
    p.m_aUserGlyphs[3] = drawn;
  });
  RightClick({110, 110}, fbdcmd::kCopy);
  (void)fbdView->viewport()->grab();
  UserGlyph own{};
  own.fill(0x11);
  // The second project starts without blocks. The copy buffer has to outlast the first project for
  // the paste below to work.
  Open([&own](CFBDProgram& p) { p.m_aUserGlyphs[0] = own; });
  // Open sets no m_nH, so the model is copied with room for the pasted block and handed over
  // whole. The pools are rebuilt afterwards to follow the new limits.
  auto model = std::make_unique<CModelType>(*fbdProgram->m_pCurrentModelType);
  model->m_nH = 4;
  fbdProgram->SetModelType(std::move(model));
  fbdProgram->RebuildNumberPools();
  (void)fbdView->viewport()->grab();
  RightClick({400, 300}, fbdcmd::kPasteHere);
  (void)fbdView->viewport()->grab();
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 1);
  EXPECT_EQ(fbdProgram->m_aUserGlyphs[3], drawn);
  // A glyph the program drew itself stays its own.
  EXPECT_EQ(fbdProgram->m_aUserGlyphs[0], own);
}

TEST_F(FbdEditMenusTest, testTheMenusOfferOnlyWhatActsAndArrangeTheWholeDiagram) {
  Open([](CFBDProgram& p) {
    AddFbdBlock(p, 2, "I01", {100, 100});
    AddFbdBlock(p, 5, "Q01", {700, 400});
    p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "Q01", "1", 0), 1);
    CFBDNote note;
    note.m_ptPos = {300, 500};
    note.m_strText = "pump";
    // The note's rectangle is given by hand, 80 by 30 units, so that the press at (310, 510) falls
    // inside it.
    note.m_rcText = Rect(300, 500, 380, 530);
    p.m_Notes.Append(note);
  });
  // A note alone selected: Properties (the blocks' parameter list) and the
  // alignments of one item are off; Cut, Copy and Delete act on it.
  std::map<int, bool> offered;
  // This tracker records whether each item is enabled, keyed by the command number in the action's
  // data, and returns null so that no command runs.
  fbdView->SetMenuTracker([&](QMenu& menu, const QPoint&) -> QAction* {
    shownMenu = menu.objectName();
    for (QAction* action : menu.actions()) {
      if (!action->isSeparator()) offered[action->data().toInt()] = action->isEnabled();
    }
    return nullptr;
  });
  const QPointF note(At({310, 510}));
  QMouseEvent press(QEvent::MouseButtonPress, note, fbdView->viewport()->mapToGlobal(note), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  // The press alone selects the note and brings the menu, so no release is sent.
  QApplication::sendEvent(fbdView->viewport(), &press);
  EXPECT_EQ(shownMenu, QStringLiteral("menu185"));
  EXPECT_EQ(fbdView->Controller().m_nSelNotes, 1);
  // map::at throws for a command the menu does not hold, so a missing item fails the test just as
  // a wrong state does.
  EXPECT_FALSE(offered.at(fbdcmd::kProperties));
  EXPECT_FALSE(offered.at(fbdframecmd::kAlignTop));
  for (const int command : {fbdcmd::kCut, fbdcmd::kCopy, fbdcmd::kDelete, fbdframecmd::kAlignAuto})
    EXPECT_TRUE(offered.at(command)) << command;

  // The empty page's menu arranges the whole diagram: the chain lines up on
  // the grid's first row, spread over the page.
  RightClick({900, 600}, fbdframecmd::kAlignAuto);
  EXPECT_EQ(shownMenu, QStringLiteral("menu183"));
  // I01 feeds Q01 and so stands to its left. Their tops go from 100 and 400 to a common 40, with
  // the blocks 896 units apart.
  EXPECT_EQ(fbdProgram->BlockNamed("Q01")->m_ptPos, (Point{961, 40}));
  EXPECT_EQ(fbdProgram->BlockNamed("I01")->m_ptPos, (Point{65, 40}));
  // Open emptied the history, so this undo step comes from the arranging.
  EXPECT_TRUE(fbdProgram->CanUndo());
}

TEST_F(FbdEditMenusTest, testAnMuAddressComesFromTheModbusDataDialog) {
  Open([](CFBDProgram& p) {
    auto& mu = dynamic_cast<CMU&>(AddFbdBlock(p, 57, "B001", {200, 200}));
    mu.m_nNumber = 1;
    mu.m_nModeLen = 4;  // read coils
  });
  fbdProgram->m_nModelCode = 0x80 | 0x20;  // a large model: M up to 7F
  // Queued before the double-click at the end of the test, because that call does not return until
  // the dialog closes. The handler runs inside the dialog's own event loop, and the inner dialog
  // is answered the same way.
  WhenDialog<gui::CMUDlg>([](gui::CMUDlg& mu) {
    SaveDialog(mu);
    auto* address = qobject_cast<QLineEdit*>(mu.FieldWidget(MuDialogModel::kAddress));
    ASSERT_NE(address, nullptr);
    // The ranges stand beside the slave ID and the address.
    for (const auto& [field, hint] : {std::pair{MuDialogModel::kSlave, QStringLiteral("(0~7F)")},
                                      std::pair{MuDialogModel::kAddress, QStringLiteral("(0~FFFF)")}}) {
      const auto* unit = mu.findChild<QLabel*>(QStringLiteral("unit%1").arg(field));
      EXPECT_TRUE(unit != nullptr && unit->text() == hint && unit->isVisibleTo(&mu)) << field;
    }
    WhenDialog<gui::CModbusDataDlg>([&mu](gui::CModbusDataDlg& data) {
      SaveDialog(data);
      const int m = data.m_comboType->findText(QStringLiteral("M"));
      ASSERT_GE(m, 0);
      data.m_comboType->setCurrentIndex(m);
      // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
      // test emits it to let the dialog react to the new type.
      emit data.m_comboType->activated(m);
      data.m_numberEdit->setFocus();
      // Selecting the old text makes the typed 40 replace it instead of joining it.
      data.m_numberEdit->selectAll();
      QTest::keyClicks(data.m_numberEdit, QStringLiteral("40"));
      EXPECT_EQ(data.m_addressText->text(), QStringLiteral("2F20"));
      data.accept();
      // Put off to a later event loop pass, so the data dialog has closed and its address has
      // reached the MU dialog's field before that is read. With `mu` as context, the call is
      // dropped if the dialog is gone.
      QTimer::singleShot(0, &mu, [&mu] {
        EXPECT_EQ(qobject_cast<QLineEdit*>(mu.FieldWidget(MuDialogModel::kAddress))->text(), QStringLiteral("2F20"));
        mu.accept();
      });
    });
    QTest::mouseDClick(address, Qt::LeftButton);
  });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, At({210, 210}));
  // The block is looked up again because OK may put a changed copy in its place.
  EXPECT_EQ(dynamic_cast<CMU&>(*fbdProgram->m_Blocks.At(0)).m_nAddress, 0x2F20);
}

TEST_F(FbdEditMenusTest, testANewBlockIsPlacedThroughItsDialog) {
  // The existing block holds number 1, which makes 02 the first free number in the new block's
  // dialog.
  Open([](CFBDProgram& p) { CFBDProgram::SetPoolNumber(AddFbdBlock(p, 39, "B001", {600, 300}), 1); });
  CModelType model = *fbdProgram->m_pCurrentModelType;
  model.m_nDr = 8;
  UseFbdModel(*fbdProgram, model);
  // The pointer is over the page before the press opens the dialog.
  const auto press = [this](Point page, std::function<void(gui::CDRDlg&)> answer) {
    QTest::mouseMove(fbdView->viewport(), At(page));
    // The answer must be queued before the press, which blocks while the dialog is open. When this
    // helper returns, the dialog has been answered.
    WhenDialog<gui::CDRDlg>(std::move(answer));
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At(page));
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At(page));
  };
  fbdView->Controller().OnBlockTool(39);
  press({200, 200}, [](gui::CDRDlg& dr) {
    // The first free number is offered; the user takes another.
    QLineEdit* number = nullptr;
    // The number field is recognised by the text it shows, so this loop depends on 02 being the
    // number offered.
    for (QLineEdit* edit : dr.findChildren<QLineEdit*>()) {
      if (edit->text() == QStringLiteral("02")) number = edit;
    }
    if (number == nullptr) {
      // A plain failure with a reject is used here, since an ASSERT would return with the modal
      // dialog still open and the press would never come back.
      ADD_FAILURE() << "no number field shows 02";
      dr.reject();
      return;
    }
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("05"));
    dr.accept();
  });
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  const CItemBase& placed = *fbdProgram->m_Blocks.At(1);
  EXPECT_EQ(CFBDProgram::PoolNumberOf(placed), 5);
  EXPECT_EQ(placed.m_ptPos, (Point{200, 200}));
  // The number typed, not the one offered, has to be marked as used in the symbol table.
  EXPECT_TRUE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kDr, 5));
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  // Cancel places nothing.
  press({400, 200}, [](gui::CDRDlg& dr) { dr.reject(); });
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
}

TEST_F(FbdEditMenusTest, testATimerIsPlacedThroughItsDialogAsAPair) {
  Open([](CFBDProgram&) {});
  CModelType model = *fbdProgram->m_pCurrentModelType;
  model.m_nTimers = 16;
  UseFbdModel(*fbdProgram, model);
  fbdView->Controller().OnBlockTool(CTimer::kType);
  QTest::mouseMove(fbdView->viewport(), At({200, 200}));
  WhenDialog<gui::CTimerDlg>([](gui::CTimerDlg& timer) {
    auto* mode = qobject_cast<QComboBox*>(timer.FieldWidget(0));
    if (mode == nullptr) {
      ADD_FAILURE() << "the mode list is not the first field";
      timer.reject();
      return;
    }
    // The entry shown as 7 is stored as mode 6, as the check below expects.
    mode->setCurrentText(QStringLiteral("7"));
    timer.accept();
  });
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At({200, 200}));
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At({200, 200}));
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 1);
  const auto& pair = dynamic_cast<const CTimer&>(*fbdProgram->m_Blocks.At(0));
  EXPECT_EQ(pair.m_nMode, 6);
  // In this mode one block takes two timer numbers, here the first two free ones, 1 and 2. The
  // second must be marked as used too, or another timer could be given it.
  EXPECT_EQ(pair.m_nTimerNo, 1);
  EXPECT_EQ(pair.m_nTimerNo2, 2);
  EXPECT_TRUE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kTimers, 2));
  EXPECT_EQ(pair.m_nPinCount, 6);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST(CChineseCharDlgTest, testTwoCharactersAreAddedAndTheCursorBlinks) {
  // Declared before the font and the dialogs, so it is destroyed after them and the files outlast
  // their users.
  TempDir dir;
  std::string bytes(94 * 94 * 32, '\0');
  // The font is laid out as 94 rows of 94 characters, 32 bytes each, in GB2312 order. 中 is D6 D0,
  // so row 53 and column 47 give character 53 * 94 + 47 = 5029 at byte 160928. Its first byte is
  // set and all others are zero.
  bytes[((0xD6 - 0xA1) * 94 + (0xD0 - 0xA1)) * 32] = static_cast<char>(0x80);
  LcdFontFile font;
  ASSERT_TRUE(font.Open(dir.write("CHS16.FON", bytes)));
  gui::CChineseCharDlg dialog(&font, false);
  dialog.SetWideGrid(true);
  dialog.show();
  QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, QPoint(24 * 5 + 55, 24 + 35));  // row 2, column 5
  // Rows and columns count from 0 with ten cells to a row: 2 * 10 + 5 = 25.
  EXPECT_EQ(dialog.Model().m_cursor, 25);
  dialog.Input()->setText(QString::fromUtf8("中文A"));
  dialog.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
  EXPECT_EQ(dialog.Model().m_glyphs[25][0], 0x80);
  // Only the two Chinese characters take a cell, 25 and 26; the A is passed over, so the cursor
  // stops at 27.
  EXPECT_EQ(dialog.Model().m_cursor, 27);
  EXPECT_TRUE(dialog.Input()->text().isEmpty());
  SaveDialog(dialog);
  dialog.findChild<QPushButton*>(QStringLiteral("btnClear"))->click();
  EXPECT_EQ(dialog.Model().m_cursor, 28);
  // The blinking is checked by the period of its timer, which saves waiting for it.
  EXPECT_EQ(dialog.Timers().TimerPeriod(1), 400);
  // A Taiwan system without a whole b2g.dat keeps the text and adds nothing.
  gui::CChineseCharDlg taiwan(&font, true);
  taiwan.m_strTablePath = dir.write("b2g.dat", "short");
  // Queued first because OnAdd blocks while its message box is open; this closes the box from
  // within that loop.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  taiwan.Input()->setText(QString::fromUtf8("中"));
  taiwan.OnAdd();
  // Unlike a successful add, which empties the input, the refused one leaves the text for another
  // try and the cursor at its start.
  EXPECT_EQ(taiwan.Input()->text(), QString::fromUtf8("中"));
  EXPECT_EQ(taiwan.Model().m_cursor, 0);
}

TEST(CPhoneNumberDlgTest, testDigitsOnlyAndAtMostFifteen) {
  gui::CPhoneNumberDlg dialog;
  dialog.SetNumber(QStringLiteral("12345678901234"));
  dialog.show();
  dialog.Edit()->setFocus();
  // Moves the cursor to the end without selecting, so the keys add to the 14 digits.
  dialog.Edit()->end(false);
  QTest::keyClicks(dialog.Edit(), QStringLiteral("5a6"));
  // The 5 becomes the fifteenth digit, the letter is refused, and the 6 finds the field full.
  EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("123456789012345"));
  SaveDialog(dialog);
  dialog.accept();
  EXPECT_EQ(dialog.m_phoneNumber, QStringLiteral("123456789012345"));
}

}  // namespace
}  // namespace qm::tests
