// What a new user meets in the FBD station: numbers typed into the block
// dialogs, the block tools' states, paste against the program memory and the
// selection after the symbol grid, through the main window and its FBD frame.

#include "../app/FbdStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/fbd/CounterDialogModel.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdUploadDecoder.h>
#include <core/fbd/TimerDialogModel.h>
#include <core/fbd/FilterDialogModel.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CHSInput.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CMU.h>
#include <core/model/CMV.h>
#include <core/model/CNAQ.h>
#include <core/model/CRTC.h>
#include <core/model/CV.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CModelType.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/StringTable.h>
#include <gui/fbd/ParamDialog.h>
#include <gui/tools/CSymbolGridDlg.h>
#include <gui/platform/PictureFactory.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoCancelDlg.h>

#include <support/FbdProgramChecks.h>
#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QTableWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Fixture for tests that type into the real dialogs. A block dialog holds up the call that opens
// it, so the helpers arm a callback first and open the dialog second; results come back through
// shared pointers. Each test starts from an empty station, and helpers that look a block up do so
// by name or by index, so the order in which a test adds its blocks matters.
class FbdTypedNumbersTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    // The copy buffer is one object for the whole process, so a copy made in an earlier test would
    // still count as content here.
    FbdCopyBuffer::Instance().copyHasContent = 0;
    CModelType model = TwelveInEightOutModel();
    // Two PWM numbers, so that one PWM block in a paired mode uses up the pool; the test of the
    // switched-off tool relies on this.
    model.m_nPwm = 2;
    // Block numbers are typed and shown in hexadecimal: a count of 16 gives the range 01 to 10
    // that the refusal texts name.
    GiveNumberedBlockCounts(model, 16);
    OpenEmptyFbdStation(model);
    fbdProgram->m_fViewZoom = 1.0f;
  }
  // The destructor also runs when a fatal failure cuts a test short, so neither the copy buffer
  // nor the pointer position reaches the next test.
  ~FbdTypedNumbersTest() override {
    FbdCopyBuffer::Instance().copyHasContent = 0;
    // The pointer a test moved stays where it was; a move to the same place
    // sends no event, so the next test's window, opening at the same place,
    // would miss its first move. Park it off every window.
    QCursor::setPos(QPoint(-1000, -1000));
  }

  // Looked up anew at each call, so no test keeps a reference across a dialog. T01 must exist: the
  // result of the lookup is dereferenced unchecked, and a block of another type throws
  // std::bad_cast.
  CTimer& Timer() { return dynamic_cast<CTimer&>(*fbdProgram->BlockNamed("T01")); }
  // Refreshes the command states before it checks and triggers the action. Tests about what the
  // window shows without a refresh must therefore use the action directly. A failed check leaves
  // this helper only; the calling test goes on.
  void Trigger(int id) {
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->Action(id)->isEnabled()) << id;
    frame->Action(id)->trigger();
  }
  /// The timer's dialog opened from the view: `act` types into it, then OK.
  /// The text of a refusal box OK raised, if any.
  QString EditTimer(const std::function<void(gui::ParamDialog&)>& act) { return EditBlock(0, act); }
  /// The dialog of block `index` opened from the view, as EditTimer opens the timer's.
  QString EditBlock(int index, const std::function<void(gui::ParamDialog&)>& act) {
    // Held by a shared pointer because the queued timer below can fire after this function has
    // returned, namely when OK raised no box.
    auto refusal = std::make_shared<QString>();
    // Armed before EditBlockProperties, which comes back only when the dialog has closed; code
    // placed after that call could no longer type into it.
    WhenDialog<gui::ParamDialog>([act, refusal](gui::ParamDialog& dialog) {
      act(dialog);
      // Queued before accept(), because a refusal box runs its own event loop inside accept() and
      // nothing after that line runs until the box is closed. If no box comes up, the timer fires
      // later, finds no message box on top and does nothing.
      QTimer::singleShot(0, [refusal] {
        if (auto* box = qobject_cast<gui::CMessageBoxDlg*>(QApplication::activeModalWidget())) {
          *refusal = box->m_strMessage;
          box->accept();
        }
      });
      // A refused OK leaves the dialog visible. It is then cancelled, or EditBlockProperties would
      // never return and the test would hang.
      dialog.accept();
      if (dialog.isVisible()) dialog.reject();
    });
    fbdView->Controller().EditBlockProperties(index);
    // Empty when OK raised no box, so tests read an empty text as an accepted dialog.
    return *refusal;
  }
  /// The text of a dialog's field as the dialog of block `index` opens; the dialog is cancelled.
  QString ShownIn(int index, const char* field) {
    // Stays empty when the dialog has no field of that name, so a misspelled name looks just like
    // an empty field.
    auto text = std::make_shared<QString>();
    WhenDialog<gui::ParamDialog>([text, field](gui::ParamDialog& dialog) {
      if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field))) *text = edit->text();
      dialog.reject();
    });
    fbdView->Controller().EditBlockProperties(index);
    return *text;
  }
  /// The program as its file body holds it.
  std::vector<std::uint8_t> FbdProgramText() { return FbdProgramBytes(*fbdProgram); }
  /// The first masked field of the dialog: a timer's first preset.
  static gui::CDecimalMaskEdit* Preset(gui::ParamDialog& dialog) {
    // Null when the dialog has no masked field, so callers check the pointer before they type.
    const auto edits = dialog.findChildren<gui::CDecimalMaskEdit*>();
    return edits.isEmpty() ? nullptr : edits.first();
  }
  // Replaces a field's text with real key events, so the field's mask or validator judges each
  // character; setText would get past a validator. The first key replaces the selected text. For
  // an empty text keyClicks sends nothing, so Backspace removes the selection instead.
  static void Retype(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    if (text.isEmpty()) QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
  }
  /// A numbered block as placing makes it, after `setUp` set its mode: the
  /// pins of that mode, number 1.
  CItemBase& Place(int type, const std::string& name, Point at, const std::function<void(CItemBase&)>& setUp) {
    // Builds the block outside the program first. The mode must be set before the pins are counted
    // and made, since both follow from it, and the number before the pools are rebuilt.
    std::unique_ptr<CItemBase> made = FbdBlockTypes::CreateForEditor(type);
    made->m_strName = name;
    made->m_ptPos = at;
    setUp(*made);
    made->m_nPinCount = FbdUploadDecoder::PinCountOf(*made);
    // The number is fixed at 1, so a test can place one block of each numbered kind this way; a
    // second of the same kind would share its number.
    CFBDProgram::SetPoolNumber(*made, 1);
    // The highest pin id in use is read once, before the loop appends, so the pins added here do
    // not shift the ids of those still to come.
    for (CPinRecord& pin : FbdBlockPlacer::NewPins(*made, fbdProgram->m_Pins.GetMaxPinId())) {
      fbdProgram->m_Pins.Append(std::move(pin));
    }
    // Ownership passes to the program here and made is null from now on; the code below uses the
    // reference Add returns.
    CItemBase& added = fbdProgram->m_Blocks.Add(std::move(made));
    fbdProgram->UpdatePinPositions(&added);
    // The pools are derived from the blocks present, so without this the new block's number would
    // still count as free.
    fbdProgram->RebuildNumberPools();
    return added;
  }
  /// The model's filter and counter counts besides the other numbered kinds'.
  void CountFiltersAndCounters() {
    // Works on a copy of the current model and changes two counts, so the counts the fixture or
    // the test set before stay as they are.
    CModelType model = *fbdProgram->m_pCurrentModelType;
    model.m_nF = 16;
    model.m_nCounters = 16;
    UseFbdModel(*fbdProgram, model);
  }
  /// The timer dialog as both memory tests drive it: "pump" typed, the pair
  /// mode chosen and refused at OK (the message kept, and whether the dialog
  /// stayed open), then mode 1 taken.
  void WhenTimerDialogTriesThePairMode(const QString& symbolName, std::shared_ptr<QStringList> told,
                                       std::shared_ptr<bool> stayedOpen) {
    // Takes its arguments by value, since the callback runs later, when the dialog opens. The
    // symbol is typed before the mode, so the later check for "pump" shows that a refused OK did
    // not throw away the other input.
    WhenDialog<gui::ParamDialog>([told, stayedOpen, symbolName](gui::ParamDialog& dialog) {
      auto* mode = dialog.findChild<QComboBox*>(QStringLiteral("field0"));
      auto* symbol = dialog.findChild<QLineEdit*>(symbolName);
      ASSERT_NE(mode, nullptr);
      ASSERT_NE(symbol, nullptr);
      Retype(*symbol, QStringLiteral("pump"));
      // The list counts from 1 and the stored mode from 0: text 7 is mode 6, and text 1, chosen
      // below, is mode 0.
      mode->setCurrentIndex(mode->findText(QStringLiteral("7")));  // item 7: mode 6, the pair
      // As in EditBlock, the answer to the refusal box has to be queued before accept() blocks in
      // it.
      QTimer::singleShot(0, [told] {
        if (auto* box = qobject_cast<gui::CMessageBoxDlg*>(QApplication::activeModalWidget())) {
          *told << box->m_strMessage;
          box->accept();
        }
      });
      dialog.accept();
      // Runs what accept() left in the event queue before the dialog's visibility is read; the
      // timer above also fires here if no box appeared.
      QCoreApplication::processEvents();
      *stayedOpen = dialog.isVisible();
      // The user takes back what is too much and keeps the rest.
      mode->setCurrentIndex(mode->findText(QStringLiteral("1")));
      dialog.accept();
      // Reached with the dialog open only if the second OK was refused too; closing it lets the
      // test go on and fail in its checks.
      if (dialog.isVisible()) dialog.reject();
    });
  }
  /// Blocks of type 58 (12 bytes each, in no number pool).
  void AddTwelveByteBlocks(int count) {
    // Twenty blocks a row, 80 apart, starting at y 600, below the blocks the tests place
    // themselves. Block 25 lands at x 100 + 5 * 80 = 500 and y 600 + 80 = 680. The names run on
    // from B500.
    for (int i = 0; i < count; ++i) {
      AddFbdBlock(*fbdProgram, 58, "B" + std::to_string(500 + i), {100 + i % 20 * 80, 600 + i / 20 * 80});
    }
  }
};

TEST_F(FbdTypedNumbersTest, testAPointTypedIntoThePresetMovesToTheFraction) {
  Add(20, "T01", {100, 100});
  Timer().m_nTimeBase = 1;  // 0.1 s: "###.#"
  // The three texts cover a zero fraction, a value below one and two whole digits. They are
  // shorter than the three places before the point, so the typed point has to carry the entry over
  // to the fraction.
  for (const auto& [typed, seconds] : {std::pair{"3.0", 3.0f}, std::pair{"0.5", 0.5f}, std::pair{"12.3", 12.3f}}) {
    const QString text = QString::fromLatin1(typed);
    const QString refusal = EditTimer([text](gui::ParamDialog& dialog) {
      gui::CDecimalMaskEdit* preset = Preset(dialog);
      ASSERT_NE(preset, nullptr);
      Retype(*preset, text);
    });
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_FLOAT_EQ(Timer().m_fPreset, seconds) << typed;
  }
}

TEST_F(FbdTypedNumbersTest, testANumberPastTheModelsCountIsRefusedNamingTheRange) {
  Add(20, "T01", {100, 100});
  const int number = Timer().m_nTimerNo;
  // With 16 timers the last number is hexadecimal 10. So 11 is the first number past the end, 99
  // lies far past it, and the empty text is no number at all.
  for (const char* typed : {"99", "11", ""}) {
    const QString text = QString::fromLatin1(typed);
    const QString refusal = EditTimer([text](gui::ParamDialog& dialog) {
      // Fields: mode, its text, the number, ...: the number field is the first plain one of two digits.
      QLineEdit* number = nullptr;
      for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        // A masked edit is a line edit too, so the preset fields turn up in this search and are
        // left out by their type.
        if (edit->maxLength() == 2 && qobject_cast<gui::CDecimalMaskEdit*>(edit) == nullptr) number = edit;
      }
      ASSERT_NE(number, nullptr);
      Retype(*number, text);
      EXPECT_EQ(number->text(), text) << "kept as typed";
    });
    EXPECT_EQ(refusal.toStdString(), "Out of range: enter a number from 01 to 10.") << typed;
    EXPECT_EQ(Timer().m_nTimerNo, number) << typed;
  }
}

TEST_F(FbdTypedNumbersTest, testAToolIsOffWhenItsClickWouldBeRefused) {
  QAction* pwm = fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(32886));
  QAction* timer = fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kTimerTool));
  ASSERT_NE(pwm, nullptr);
  ASSERT_NE(timer, nullptr);
  frame->UpdateCommandUi();
  EXPECT_TRUE(pwm->isEnabled());
  // P01 in a paired mode takes P02 as well: no PWM number is left.
  AddFbdBlockSetUp(*fbdProgram, 11, "P01", {100, 100}, [](CItemBase& block) { static_cast<CPWM&>(block).m_nMode = 3; });
  // The mode was set while the block was being added, so the pools are rebuilt to count the second
  // number the pair takes: 2 - 2 = 0 free.
  fbdProgram->RebuildNumberPools();
  ASSERT_EQ(fbdProgram->m_pSymbolTable->FreeCount(CSymbolTable::kPwm), 0);
  frame->UpdateCommandUi();
  EXPECT_FALSE(pwm->isEnabled());
  EXPECT_TRUE(timer->isEnabled());

  // A program memory without room for a timer's 10 bytes turns the timer off,
  // below the 500 function blocks.
  AddTwelveByteBlocks(498);
  Add(66, "CV01", {100, 300});
  // 498 * 12 + 17 = 5993 bytes, so a timer's 10 would make 6003. P01 is still in the diagram but
  // adds nothing to this sum.
  ASSERT_EQ(fbdProgram->GetMemoryUse(), 498 * 12 + 17);
  // Rules out the limit on the number of function blocks, so the timer tool can be off for want of
  // memory alone.
  ASSERT_LT(fbdProgram->CountFunctionBlocks(), 500);
  frame->UpdateCommandUi();
  EXPECT_FALSE(timer->isEnabled());
  // The full memory does not switch off the whole palette: a tool goes by what its own block
  // needs.
  EXPECT_TRUE(fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kInputTool))->isEnabled());
}

TEST_F(FbdTypedNumbersTest, testAPasteOfCvBlocksPastTheProgramMemoryIsRefused) {
  // A message can come through this host or through the window's prompts, so the test records both
  // and searches them together.
  RecordingUiHost host;
  // 495 blocks of 12 bytes and three CV blocks of 17: 5991 bytes.
  AddTwelveByteBlocks(495);
  for (int i = 1; i <= 3; ++i) Add(66, "CV0" + std::to_string(i), {100 + 100 * i, 100});
  // 5940 + 51 = 5991 bytes. The three CV blocks were added last and have the indexes 495 to 497.
  ASSERT_EQ(fbdProgram->GetMemoryUse(), 495 * 12 + 3 * 17);
  for (int i = 495; i < 498; ++i) fbdView->Controller().SelectBlock(i);
  Trigger(cmd::kCopy);
  // Deleting one CV leaves 5974 bytes: the three copied (51 bytes) do not fit.
  fbdView->Controller().ClearSelection();
  // The selection is cleared first, because the three copied blocks are still selected and Delete
  // would take them all. With one gone 5974 bytes are in use, and pasting 51 more would make 6025.
  fbdView->Controller().SelectBlock(497);
  Trigger(cmd::kDelete);
  const int blocks = fbdProgram->m_Blocks.GetCount();
  Trigger(cmd::kPaste);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks);
  EXPECT_LE(fbdProgram->GetMemoryUse(), CFBDProgram::kMemoryCapacity);
  // Gathered from both channels, so the check holds whichever of them carried the message.
  QStringList told = prompts.messages;
  for (const std::string& text : host.Messages()) told << QString::fromStdString(text);
  EXPECT_TRUE(told.contains(QString::fromStdString(LoadString(FbdCopyBuffer::kMsgOverRange))))
      << told.join(QLatin1Char('|')).toStdString();
}

TEST_F(FbdTypedNumbersTest, testDeleteWorksOnWhatIsDrawnSelectedAfterTheSymbolGrid) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  fbdProgram->ResetUndoHistory();
  // The block is clicked while the grid is open, as the grid leaves the diagram usable.
  RunCommand(cmd::kSymbol);
  gui::CSymbolGridDlg* grid = fbd->SymbolGrid();
  ASSERT_NE(grid, nullptr);
  // The block's corner is at (100, 100); a point 30 further in on both axes lies on its body.
  const QPoint on = fbdView->ToViewport(Point{130, 130});
  QTest::mouseMove(fbdView->viewport(), on);
  QTest::mouseClick(fbdView->viewport(), Qt::LeftButton, {}, on);
  ASSERT_EQ(fbdProgram->m_Blocks.At(0)->m_bSelected, 1);
  // Row 0, column 1 is the symbol cell of the first entry, I01. The double click is called
  // directly, so the text can be set in the cell's edit and taken with OK.
  grid->OnDblClickGrid(0, 1);
  grid->m_edtCell->setText(QStringLiteral("start"));
  grid->m_btnOk->click();
  ASSERT_EQ(fbdProgram->m_Blocks.At(0)->m_strLabel2, "start");
  // The block clicked is still drawn selected, and the commands as the main
  // window shows them now, with no update forced, act on it.
  ASSERT_EQ(fbdProgram->m_Blocks.At(0)->m_bSelected, 1);
  // The actions are read and triggered directly, not through Trigger, which would refresh the
  // states and so hide a command left off after the grid.
  for (const int id : {cmd::kDelete, cmd::kCut, cmd::kCopy}) EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
  frame->Action(cmd::kDelete)->trigger();
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 1);
  EXPECT_EQ(fbdProgram->m_Blocks.At(0)->m_strName, "Q01");
}

TEST_F(FbdTypedNumbersTest, testTheEditCommandsFollowEverySelectionAfterTheSymbolGrid) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  const auto selectAllKeys = [this] {
    fbdView->setFocus();
    QTest::keyClick(fbdView->viewport(), Qt::Key_A, Qt::ControlModifier);
  };
  const auto band = [this] {
    // The rectangle from (60, 60) to (420, 220) encloses both blocks, at (100, 100) and (300,
    // 100).
    const QPoint from = fbdView->ToViewport(Point{60, 60});
    const QPoint to = fbdView->ToViewport(Point{420, 220});
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, from);
    // Two moves, one halfway, so the view sees a drag under way and not just a press and a
    // release.
    QTest::mouseMove(fbdView->viewport(), (from + to) / 2);
    QTest::mouseMove(fbdView->viewport(), to);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, to);
  };
  // One way of selecting, made either before the grid opens or while it is open. The two ways and
  // the two moments give the four cases.
  struct Case {
    const char* name;
    std::function<void()> select;
    bool whileOpen;  ///< selected with the grid open, else before it opens
  };
  const Case cases[] = {
      {"Ctrl+A before", selectAllKeys, false},
      {"band before", band, false},
      {"Ctrl+A while open", selectAllKeys, true},
      {"band while open", band, true},
  };
  for (const Case& c : cases) {
    // Each case starts with nothing selected and the states refreshed, so commands found enabled
    // later owe it to this case's own selection.
    fbdView->Controller().ClearSelection();
    frame->UpdateCommandUi();
    if (!c.whileOpen) c.select();
    RunCommand(cmd::kSymbol);
    gui::CSymbolGridDlg* grid = fbd->SymbolGrid();
    ASSERT_NE(grid, nullptr) << c.name;
    if (c.whileOpen) c.select();
    grid->OnDblClickGrid(0, 1);
    // The case's name serves as the symbol, cut to six characters: both Ctrl+A cases type
    // "Ctrl+A", the band cases "band b" and "band w".
    grid->m_edtCell->setText(QString::fromLatin1(c.name).left(6));
    grid->m_btnOk->click();
    QCoreApplication::processEvents();
    int drawnSelected = 0;
    // Counted from the blocks' own flags, which is what the view draws, so the commands below are
    // held against the drawing and not against a second record of the selection.
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) drawnSelected += block->m_bSelected != 0 ? 1 : 0;
    EXPECT_EQ(drawnSelected, 2) << c.name;
    // The commands as the main window shows them now, with no update forced.
    for (const int id : {cmd::kDelete, cmd::kCut, cmd::kCopy}) {
      EXPECT_EQ(frame->Action(id)->isEnabled(), drawnSelected > 0) << c.name << ' ' << id;
    }
  }
}

// Analog inputs and V blocks have the same count in the model but separate pools. Placing both
// inputs must leave the V tool on; placing both V blocks must switch it off and put the arrow in
// its place.
TEST_F(FbdTypedNumbersTest, testTheVToolTakesVNumbersAndGivesWayToTheArrowWithTheLast) {
  CModelType model = *fbdProgram->m_pCurrentModelType;
  model.m_nAnalogInputs = 2;  // two V numbers as well
  UseFbdModel(*fbdProgram, model);
  Add(3, "Ai01", {100, 100});
  Add(3, "Ai02", {100, 250});
  QAction* v = ToolAction(33053);
  frame->UpdateCommandUi();
  ASSERT_TRUE(v->isEnabled()) << "every analog input placed, every V number free";
  v->trigger();
  // One trigger serves two presses: the tool stays armed after the first V block, and only the
  // second uses up the last number.
  PressAt({400, 100});
  PressAt({400, 250});
  ASSERT_NE(fbdProgram->BlockNamed("V01"), nullptr);
  ASSERT_NE(fbdProgram->BlockNamed("V02"), nullptr);
  frame->UpdateCommandUi();
  EXPECT_FALSE(v->isEnabled());
  EXPECT_EQ(fbdView->Controller().m_nTool, 0) << "the arrow is current";
  EXPECT_TRUE(ToolAction(fbdcmd::kArrow)->isChecked());
  const int blocks = fbdProgram->m_Blocks.GetCount();
  // A press with the arrow places nothing, which shows that the tool was really put down and not
  // just drawn as switched off.
  PressAt({700, 400});
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks);
}

TEST_F(FbdTypedNumbersTest, testAPaletteWhoseFirstToolIsOffOpensWithTheArrow) {
  CModelType model = *fbdProgram->m_pCurrentModelType;
  // Without timers the function palette's first tool is off, so opening the palette has no tool to
  // arm.
  model.m_nTimers = 0;  // no Timer tool
  UseFbdModel(*fbdProgram, model);
  frame->UpdateCommandUi();
  ToolAction(fbdcmd::kIoPalette)->trigger();
  // Makes the Input tool current first. If the next palette merely left the tool alone, it would
  // still be 2 and the press at the end would place an input.
  ASSERT_EQ(fbdView->Controller().m_nTool, 2) << "the I/O palette opens with Input";
  frame->UpdateCommandUi();
  ToolAction(fbdcmd::kFunctionPalette)->trigger();
  EXPECT_EQ(fbdView->Controller().m_nTool, 0) << "not the Input tool of the palette just hidden";
  PressAt({400, 300});
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
}

TEST_F(FbdTypedNumbersTest, testAModeTakingMoreMemoryThanIsLeftIsRefusedAsPlacingRefusesIt) {
  Add(20, "T01", {100, 100});
  AddTwelveByteBlocks(497);
  Add(66, "CV01", {100, 300});
  Add(24, "B600", {300, 300});
  // 10 for the timer, 497 * 12 = 5964, 17 for CV01 and 8 for B600 make 5999. The pair mode would
  // bring the sum to 6001, which is refused.
  ASSERT_EQ(fbdProgram->GetMemoryUse(), 5999) << "a timer in mode 6 takes 2 bytes more";
  RecordingUiHost host;
  const QString refusal = EditTimer([](gui::ParamDialog& dialog) {
    auto* mode = dialog.findChild<QComboBox*>(QStringLiteral("field0"));
    ASSERT_NE(mode, nullptr);
    mode->setCurrentIndex(mode->findText(QStringLiteral("7")));  // item 7: mode 6, the pair
  });
  // The refusal may arrive as a box over the dialog, as a prompt or through the host, so the test
  // collects the three before it looks for the text.
  QStringList told = prompts.messages;
  told << refusal;
  for (const std::string& text : host.Messages()) told << QString::fromStdString(text);
  EXPECT_TRUE(told.contains(QString::fromStdString(LoadString(62449)))) << told.join(QLatin1Char('|')).toStdString();
  // The refusal comes before the block is changed: the timer keeps mode 0 and the memory use stays
  // within the capacity.
  EXPECT_EQ(Timer().m_nMode, 0);
  EXPECT_LE(fbdProgram->GetMemoryUse(), CFBDProgram::kMemoryCapacity);
}

TEST_F(FbdTypedNumbersTest, testAClearedPresetIsRefusedWithItsRange) {
  Add(20, "T01", {100, 100});
  Timer().m_nTimeBase = 1;
  // A preset other than 0, so an emptied field stored as 0 would show in the last check.
  Timer().m_fPreset = 5.0f;
  const QString refusal = EditTimer([](gui::ParamDialog& dialog) {
    gui::CDecimalMaskEdit* preset = Preset(dialog);
    ASSERT_NE(preset, nullptr);
    Retype(*preset, {});
  });
  EXPECT_EQ(refusal.toStdString(), "Out of range: enter a number from 000.0 to 999.9.");
  EXPECT_FLOAT_EQ(Timer().m_fPreset, 5.0f);
}

// Goes through number fields of many block dialogs. Each case places one block, empties or
// overfills one field and presses OK. The refusal must name that field's range, and the dialog
// opened again must show the value the block had before.
TEST_F(FbdTypedNumbersTest, testEveryNumberFieldEmptiedOrOutOfRangeIsRefusedAtOkNamingItsRange) {
  // The fixture's model does not offer all these kinds of block, or not enough of them, so their
  // counts are raised before the cases place them.
  CModelType model = *fbdProgram->m_pCurrentModelType;
  model.m_nMu = 16;
  model.m_nF = 16;
  model.m_nAq = 4;
  model.m_nNq = 8;
  model.m_nFastInputs = 2;
  model.m_nAnalogInputs = 8;
  model.m_nL = 8;
  model.m_nCounters = 16;
  UseFbdModel(*fbdProgram, model);
  // One field of one dialog. The load step gives the block a value other than 0 where the empty
  // field is tested against stored data, so that an empty text read as 0 could not pass for the
  // old value.
  struct Case {
    int type;
    const char* name;
    std::function<void(CItemBase&)> load;  ///< the block's values (no 0) and mode before the dialog opens
    const char* field;                     ///< the edit's object name
    const char* typed;                     ///< "" empties the field
    const char* refusal;
    // Some fields are tested with the simulator running, since the dialog must be open in that
    // state for the case to apply.
    bool simulating = false;
    std::function<void(gui::ParamDialog&)> then = nullptr;  ///< after typing, before OK
  };
  const auto timer = [](int mode, int base) {
    return [mode, base](CItemBase& b) {
      auto& t = dynamic_cast<CTimer&>(b);
      t.m_nMode = mode;
      // Both time bases and both presets get the same values, so a case can aim at either half of
      // a pair.
      t.m_nTimeBase = t.m_nTimeBase2 = base;
      t.m_fPreset = t.m_fPreset2 = 5.0f;
      // Mode 6 takes a second timer, which needs a number of its own; 2 keeps it apart from T01's.
      if (mode == 6) t.m_nTimerNo2 = 2;
    };
  };
  const auto rtc = [](int mode) {
    return [mode](CItemBase& b) {
      auto& r = dynamic_cast<CRTC&>(b);
      r.m_nMode = mode;
      // 7 is a valid hour as well as a valid month, and day 1 exists in each month, so the tested
      // field is the only one OK can object to.
      r.m_nOnHour = r.m_nOffHour = r.m_nOnMonth = r.m_nOffMonth = 7;
      r.m_nOnDay = r.m_nOffDay = 1;
      r.m_strOnYear = r.m_strOffYear = "24";
      // In mode 5 the field named for the weekday carries the longitude; 120 lies inside 0 to 180.
      if (mode == 5) r.m_nOffWeekday = 120;  // the longitude
    };
  };
  const auto ramp = [](int mode) {
    return [mode](CItemBase& b) {
      auto& r = dynamic_cast<CAR&>(b);
      r.m_nMode = mode;
      r.m_nLevel1 = 7;
      r.m_fGain = 2.5f;
    };
  };
  const auto pwm = [](int mode) {
    return [mode](CItemBase& b) {
      auto& p = dynamic_cast<CPWM&>(b);
      p.m_nMode = mode;
      // T 100 and t 5 satisfy the rule that T must be greater than t, so the refusal comes from
      // the emptied field and not from the loaded pair.
      p.m_anPeriod[0] = 100;
      p.m_anWidth[0] = 5;
    };
  };
  const auto none = [](CItemBase&) {};
  // The PWM table shows its second row: the emptied first row is no 0 there either.
  const auto nextRow = [](gui::ParamDialog& dialog) {
    auto* rows = dialog.findChild<QComboBox*>(QStringLiteral("field3"));
    ASSERT_NE(rows, nullptr);
    // Runs after the first row was emptied and before OK, so the bad value is on a row no longer
    // shown; OK must refuse it there too and not take it as 0.
    rows->setCurrentIndex(1);
  };
  // The analog channel's values are the program's: no 0 either.
  const auto channel = [this](CItemBase&) {
    // These values live in the program's arrays and not in the block; index 0 belongs to channel
    // 1, which Ai01, V01 and AQ01 use. The block passed in is therefore ignored.
    fbdProgram->m_afSimAnalog[0] = 2.5f;
    fbdProgram->m_anAnalogGain[0] = 10;
    fbdProgram->m_anSysDrValues[CFBDProgram::kAqPresetEntry] = 1234;
  };
  const char* const time = "Out of range:\nhour (0~23):minute (0~59)";
  const char* const table = "Error:\nT(1~32767), t(0~32767) and T must be greater than t!";
  const char* const pulse = "Error:\nPF(1~1000),PN(0~32767)!";
  // clang-format off
  const Case cases[] = {
    {CTimer::kType, "T01", timer(6, 2), "field8", "", "Out of range: enter a number from 0000 to 9999."},
    {CCounter::kType, "C01", [](CItemBase& b) { dynamic_cast<CCounter&>(b).m_nPreset = 123457; },
     "field4", "", "Out of range: enter a number from 0 to 999999."},
    {CCounter::kType, "C01", [](CItemBase& b) {
       auto& c = dynamic_cast<CCounter&>(b);
       c.m_nMode = CounterDialogModel::kComparingMode;
       c.m_fFixedTime = 1.5f;
       c.m_nUpper = 9;
     }, "field5", "", "Out of range: enter a number from 00.00 to 99.99."},
    {CCounter::kType, "C01", [](CItemBase& b) {
       auto& c = dynamic_cast<CCounter&>(b);
       c.m_nMode = CounterDialogModel::kComparingMode;
       c.m_nUpper = 9;
     }, "field6", "", "Out of range: enter a number from 0 to 999999."},
    {CRTC::kType, "RTC01", rtc(0), "field7", "", time},
    {CRTC::kType, "RTC01", rtc(0), "field7", "25", time},
    {CRTC::kType, "RTC01", rtc(2), "field11", "", "Out of range: enter a number from 0 to 99."},
    {CRTC::kType, "RTC01", rtc(2), "field12", "", "Out of range:\nmonth (1~12), day (1~31(30,29,28))"},
    {CRTC::kType, "RTC01", rtc(5), "field19", "", "Out of range: longitude/latitude (0~180) offset (0~59)", true},
    {CAnalogCompare::kType, "G01", [](CItemBase& b) { dynamic_cast<CAnalogCompare&>(b).m_fPresetAx = 12.5f; },
     "field5", "", "Out of range: enter a number from 00.00 to 99.99."},
    {CAS::kType, "AS01", [](CItemBase& b) { dynamic_cast<CAS&>(b).m_nV1 = 7; },
     "field3", "", "Out of range: enter a number from -32768 to 32767."},
    {CAR::kType, "AR01", ramp(1), "field3", "", "Out of range: enter a number from -10000 to 20000."},
    {CAR::kType, "AR01", ramp(1), "field8", "", "Out of range: enter a number from 0.00 to 9.99."},
    {CAR::kType, "AR01", ramp(2), "field9", "", "Out of range: enter a number from 0000.1 to 3276.7.", true},
    {CFilterBlock::kType, "B001", [](CItemBase& b) { dynamic_cast<CFilterBlock&>(b).m_nPreset = 4321; },
     "field6", "", "Out of range: enter a number from 0 to 9999.", true},
    {CPWM::kType, "P01", pwm(1), "edtValue1", "", table},
    {CPWM::kType, "P01", pwm(1), "edtValue1", "", table, false, nextRow},
    {CPWM::kType, "P01", pwm(2), "edtValue0", "", pulse},
    {CMU::kType, "B001", [](CItemBase& b) { dynamic_cast<CMU&>(b).m_nAddress = 0x123; },
     "field5", "", "Out of range: enter a number from 0000 to FFFF."},
    {CLG::kType, "LG01", [](CItemBase& b) { dynamic_cast<CLG&>(b).m_nPreset = 500; },
     "edtValue0", "", "Out of range: enter a number from 0 to 32767."},
    {CLG::kType, "LG01", none, "edtValue0", "40000", "Block over range!"},
    {CMV::kType, "MV01", none, "edtValue1", "", "Out of range: enter a number from 0 to 32767."},
    {CHSInput::kType, "HS-I01", none, "field1", "", "Overflow!"},
    {CHSInput::kType, "HS-I01", none, "field1", "1001", "Overflow!"},
    {CAinput::kType, "Ai01", channel, "field1", "", "Out of range: enter a number from 0.00 to 9.99."},
    {CV::kType, "V01", channel, "field3", "", "Out of range: enter a number from 0.00 to 9.99."},
    {CV::kType, "V01", channel, "field4", "", "Out of range: enter a number from 1 to 999."},
    {CAQ::kType, "AQ01", channel, "field2", "", "Out of range: enter a number from 0 to 4095."},
    {CNAQ::kType, "NQ01", [](CItemBase& b) { dynamic_cast<CNAQ&>(b).m_nPreset = 77; },
     "field1", "", "Out of range: enter a number from 0 to 9999."},
    {CLink::kType, "L01", none, "field2", "", "Error:\nlink bit number error!"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string name = std::string(c.name) + " " + c.field + " '" + c.typed + "'";
    // Leaves the case's block as the only one, so it has index 0, which EditBlock and ShownIn are
    // given below.
    ClearDiagram();
    c.load(Add(c.type, c.name, {100, 100}));
    // Loading can change which numbers are taken, as mode 6 takes timer 2 as well, so the pools
    // are rebuilt before the dialog checks against them.
    fbdProgram->RebuildNumberPools();
    if (c.simulating) RunCommand(cmd::kSimulator);
    QString shown;
    // Capturing by reference is sound here because EditBlock returns only after the dialog, and
    // with it this callback, is done.
    const QString refusal = EditBlock(0, [&](gui::ParamDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(c.field));
      ASSERT_NE(edit, nullptr) << name;
      // Guards the table itself: a field the loaded mode hides or locks would take no keys, and
      // the case would then prove nothing.
      ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << name;
      // Read before typing, as the text the dialog must show again when it is opened after the
      // refusal.
      shown = edit->text();
      Retype(*edit, QString::fromLatin1(c.typed));
      EXPECT_EQ(edit->text().toStdString(), c.typed) << name << ": kept as typed";
      if (c.then) c.then(dialog);
    });
    EXPECT_EQ(refusal.toStdString(), c.refusal) << name;
    EXPECT_EQ(ShownIn(0, c.field), shown) << name << ": the block keeps its value";
    // The same command starts and stops the simulator, so the next case begins in edit mode again.
    if (c.simulating) RunCommand(cmd::kSimulator);
  }
}

TEST_F(FbdTypedNumbersTest, testCommandsThatCannotActInARunModeAreOff) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  const int tools[] = {fbdcmd::kWire, fbdcmd::kNote, fbdcmd::kIoPalette, fbdcmd::kLogicPalette,
                       fbdcmd::kFunctionPalette, fbdcmd::kAllPalettes};
  // Refreshes the buttons and gives one character for each tool in the order of the array, so a
  // failed comparison shows which tool differs: 110111 would mean the third, the I/O palette.
  const auto toolsEnabled = [&] {
    fbd->UpdateToolButtons();
    std::string on;
    for (const int id : tools) on += ToolAction(id)->isEnabled() ? '1' : '0';
    return on;
  };
  frame->UpdateCommandUi();
  // Offline there is no relay to stop; the drawing tools are there to edit.
  EXPECT_FALSE(frame->Action(cmd::kStop)->isEnabled());
  EXPECT_EQ(toolsEnabled(), "111111");
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kStop)->isEnabled());
  EXPECT_EQ(toolsEnabled(), "000000") << "the simulated diagram takes no new blocks, wires or notes";
  // A tool triggered anyway arms nothing.
  const int tool = fbdView->Controller().m_nTool;
  ToolAction(fbdcmd::kWire)->trigger();
  EXPECT_EQ(fbdView->Controller().m_nTool, tool);
  RunCommand(cmd::kSimulator);
  // The tools must come back when the run ends, not just go off when it begins.
  EXPECT_EQ(toolsEnabled(), "111111");

  // Monitoring a running relay: the diagram is the relay's, the tools are off too.
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  // The relay has to be running before the link is made, so that the window goes into monitoring,
  // which the next check requires.
  relay.Update([](RelayState& state) {
    state.running = true;
    state.editMode = 1;
  });
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  EXPECT_EQ(toolsEnabled(), "000000");
  // Monitoring ends while the relay and its image, locals of this test, still exist.
  RunCommand(cmd::kMonitor);
}

TEST_F(FbdTypedNumbersTest, testTheBlockADialogChangedStaysSelectedAndDeleteTakesIt) {
  Add(2, "I01", {100, 100});
  Add(20, "T01", {300, 100});
  Add(5, "Q01", {500, 100});
  // Armed before the double click, because the dialog opens and closes inside it.
  WhenDialog<gui::ParamDialog>([](gui::ParamDialog& dialog) {
    gui::CDecimalMaskEdit* preset = Preset(dialog);
    ASSERT_NE(preset, nullptr);
    Retype(*preset, QStringLiteral("12.34"));
    dialog.accept();
  });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, fbdView->ToViewport(Point{330, 130}));
  // Fetched after the dialog has closed, so the pointer and the selection flag are those of the
  // block now in the program.
  const auto* timer = dynamic_cast<const CTimer*>(fbdProgram->BlockNamed("T01"));
  ASSERT_NE(timer, nullptr);
  ASSERT_FLOAT_EQ(timer->m_fPreset, 12.34f);
  EXPECT_EQ(timer->m_bSelected, 1) << "drawn selected as the commands take it";
  // Delete acts on the selection as the dialog left it. I01 and Q01 must survive, which shows that
  // T01 alone was selected.
  Trigger(cmd::kDelete);
  EXPECT_EQ(fbdProgram->BlockNamed("T01"), nullptr);
  EXPECT_NE(fbdProgram->BlockNamed("I01"), nullptr);
  EXPECT_NE(fbdProgram->BlockNamed("Q01"), nullptr);
}

TEST_F(FbdTypedNumbersTest, testThePwmTableTypedWhileSimulatingIsKept) {
  Add(11, "P01", {100, 100});
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  const QString refusal = EditBlock(0, [](gui::ParamDialog& dialog) {
    // The PWM table is made of preset rows; the first row's value is the period stored at index 0,
    // as the check after OK shows.
    const auto rows = dialog.findChildren<gui::CLadPresetRow*>();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first()->m_cbxType->isEnabled());
    Retype(*rows.first()->m_edtValue, QStringLiteral("500"));
  });
  EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
  EXPECT_EQ(dynamic_cast<const CPWM&>(*fbdProgram->BlockNamed("P01")).m_anPeriod[0], 500);
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdTypedNumbersTest, testReferencesAndNumbersStayAsTypedAndOkNamesTheirRange) {
  CModelType model = *fbdProgram->m_pCurrentModelType;
  model.m_nMu = 16;
  UseFbdModel(*fbdProgram, model);
  Add(57, "B001", {100, 100});     // MU
  static_cast<CShift&>(Add(12, "S01", {300, 100})).m_nBits = 1;  // a shift register of one Q coil
  Add(64, "LG01", {500, 100});     // LG
  // The field is found by a function rather than by name, because the LG reference appears only
  // after another choice was made in the dialog.
  struct Case {
    int index;
    std::function<QLineEdit*(gui::ParamDialog&)> field;
    const char* typed;
    const char* message;
  };
  const auto named = [](const char* name) {
    return [name](gui::ParamDialog& dialog) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  };
  const auto lgReference = [](gui::ParamDialog& dialog) -> QLineEdit* {
    const auto rows = dialog.findChildren<gui::CLadPresetRow*>();
    if (rows.isEmpty()) return nullptr;
    // V, chosen from the keyboard as the list takes a choice.
    QTest::keyClick(rows.first()->m_cbxType, Qt::Key_Down);
    // Lets the row react to the chosen type before its reference edit is handed out.
    QCoreApplication::processEvents();
    return rows.first()->m_edtSource;
  };
  // clang-format off
  const Case cases[] = {
    {0, named("field0"), "99", "Out of range: enter a number from 01 to 10."},  // MU number
    {0, named("field3"), "99", "Out of range: enter a number from 00 to 7F."},  // MU slave ID
    {1, named("field2"), "99", "Out of range: enter a number from 01 to 08."},  // Q coils of the shift register
    {2, lgReference,     "F5", "Out of range: enter a number from 01 to 08."},  // V channel of the LG preset
  };
  // clang-format on
  for (const Case& c : cases) {
    // The program's whole file body is compared before and after, so a refused OK that changed
    // something other than the typed field would be caught as well.
    const std::vector<std::uint8_t> before = FbdProgramText();
    const QString refusal = EditBlock(c.index, [&c](gui::ParamDialog& dialog) {
      QLineEdit* edit = c.field(dialog);
      ASSERT_NE(edit, nullptr) << c.typed;
      Retype(*edit, QString::fromLatin1(c.typed));
      EXPECT_EQ(edit->text().toStdString(), c.typed) << "kept as typed";
    });
    EXPECT_EQ(refusal.toStdString(), c.message) << c.index << " " << c.typed;
    EXPECT_EQ(FbdProgramText(), before) << "nothing stored";
  }
}

TEST_F(FbdTypedNumbersTest, testARefusedKeystrokeLeavesTheCaretWhereItWas) {
  Add(57, "B001", {100, 100});
  EditBlock(0, [](gui::ParamDialog& dialog) {
    auto* slave = dialog.findChild<QLineEdit*>(QStringLiteral("field3"));
    ASSERT_NE(slave, nullptr);
    // The slave ID is a hexadecimal field, as its range 00 to 7F shows, so X is refused. The caret
    // is put in front of the 5, because at the end a caret that jumps to the end would go
    // unnoticed.
    Retype(*slave, QStringLiteral("5"));
    slave->setCursorPosition(0);
    QTest::keyClick(slave, Qt::Key_X);
    EXPECT_EQ(slave->text(), QStringLiteral("5"));
    EXPECT_EQ(slave->cursorPosition(), 0);
  });
}

TEST_F(FbdTypedNumbersTest, testWhileSimulatingTheCursorShowsWhatAClickDoes) {
  Add(2, "I01", {100, 100});
  Add(4, "HS-I01", {100, 300});
  Add(5, "Q01", {500, 100});
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  // The move is what makes the view choose a cursor, so it is sent first and the viewport's cursor
  // read afterwards.
  const auto cursorOver = [this](Point page) {
    QTest::mouseMove(fbdView->viewport(), fbdView->ToViewport(page));
    return fbdView->viewport()->cursor();
  };
  const auto same = [](const QCursor& a, const QCursor& b) {
    // Bitmap cursors all share one shape, so their pictures are compared. The check of the shape
    // keeps a standard cursor, which has no picture, from matching an empty one.
    return a.shape() == Qt::BitmapCursor && a.pixmap().toImage() == b.pixmap().toImage();
  };
  EXPECT_TRUE(same(cursorOver({130, 130}), gui::PictureFactory::Cursor(221))) << "the hand over an input a click switches";
  EXPECT_TRUE(same(cursorOver({130, 330}), gui::PictureFactory::Cursor(565))) << "the 1 kHz cursor";
  EXPECT_EQ(cursorOver({530, 130}).shape(), Qt::ArrowCursor) << "an output takes no click";
  EXPECT_EQ(cursorOver({800, 500}).shape(), Qt::ArrowCursor);
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdTypedNumbersTest, testAWiredComparatorInputShowsAndKeepsTheZeroTheRelayHolds) {
  auto& compare = dynamic_cast<CAnalogCompare&>(Add(CAnalogCompare::kType, "G01", {300, 100}));
  // Both constants differ from 0 and from each other, so the checks can tell a reference set to 0
  // by its link from an Ax that was left alone.
  compare.m_nMode = 3;  // one value: Ax on "2", the reference on "3"
  compare.m_fPresetAx = 3.0f;
  compare.m_fRefValue = 4.5f;
  Add(CAinput::kType, "Ai01", {100, 100});
  // Pin 3 alone is wired, so the reference is linked while Ax on pin 2 keeps its own constant.
  Wire("Ai01", "G01", "3");
  QString ax;
  QString reference;
  bool referenceLocked = false;
  const QString refusal = EditBlock(0, [&](gui::ParamDialog& dialog) {
    auto* axEdit = dialog.findChild<QLineEdit*>(QStringLiteral("field5"));
    auto* refEdit = dialog.findChild<QLineEdit*>(QStringLiteral("field7"));
    ASSERT_NE(axEdit, nullptr);
    ASSERT_NE(refEdit, nullptr);
    ax = axEdit->text();
    reference = refEdit->text();
    // A linked value is locked in the dialog; the 0 it shows cannot be typed over and is what OK
    // stores.
    referenceLocked = !refEdit->isEnabled();
  });
  EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
  EXPECT_EQ(ax, QStringLiteral("03.00"));  // not linked: its own constant
  EXPECT_EQ(reference, QStringLiteral("00.00"));
  EXPECT_TRUE(referenceLocked);
  // The diagram's "Ref Value" and the file show the 0 the relay holds for it.
  const auto& stored = dynamic_cast<const CAnalogCompare&>(*fbdProgram->BlockNamed("G01"));
  EXPECT_FLOAT_EQ(stored.m_fRefValue, 0.0f);
  EXPECT_FLOAT_EQ(stored.m_fPresetAx, 3.0f);
}

TEST_F(FbdTypedNumbersTest, testTheDiagramHasTheKeysAgainWhenTheSymbolGridCloses) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  fbdProgram->ResetUndoHistory();
  // The close box asks before it closes the grid. The answer is queued first, since close() waits
  // in the question's own event loop; the result is set by hand because accept() by itself does
  // not say which button was meant.
  const auto closeBoxYes = [](gui::CSymbolGridDlg& grid) {
    QTimer::singleShot(0, [] {
      if (auto* ask = qobject_cast<gui::CYesNoCancelDlg*>(QApplication::activeModalWidget())) {
        ask->m_nResult = gui::CYesNoCancelDlg::kYes;
        ask->accept();
      }
    });
    grid.close();
  };
  struct Case {
    const char* name;
    std::function<void(gui::CSymbolGridDlg&)> close;
  };
  const Case cases[] = {
      {"Enter", [](gui::CSymbolGridDlg& grid) { QTest::keyClick(grid.m_edtCell, Qt::Key_Return); }},
      {"OK", [](gui::CSymbolGridDlg& grid) { QTest::mouseClick(grid.m_btnOk, Qt::LeftButton); }},
      {"close box", closeBoxYes},
      {"Cancel", [](gui::CSymbolGridDlg& grid) { QTest::mouseClick(grid.m_btnCancel, Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    frame->activateWindow();
    // Keyboard focus is what this test is about and follows the active window, so it waits until
    // the main window, and later the grid, really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    PressAt(Point{130, 130});
    ASSERT_EQ(fbdProgram->m_Blocks.At(0)->m_bSelected, 1) << c.name;
    RunCommand(cmd::kSymbol);
    gui::CSymbolGridDlg* grid = fbd->SymbolGrid();
    ASSERT_NE(grid, nullptr);
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
    // The cell is opened with a real double click here, and not by calling the handler, so the
    // focus moves into the grid as it does for a user.
    const QRect cell = grid->m_grid->visualItemRect(grid->m_grid->item(0, 1));
    QTest::mouseDClick(grid->m_grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(grid->m_edtCell, QStringLiteral("pump"));
    c.close(*grid);
    // Gives the closing grid time to hand the focus back before the focus widget is read below.
    QTest::qWait(20);
    ASSERT_FALSE(grid->isVisible()) << c.name;
    ASSERT_EQ(fbdProgram->m_Blocks.At(0)->m_bSelected, 1) << c.name;
    // Ctrl+C and Del go where the keyboard is now, without a click on the diagram first.
    QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : frame.get();
    // Cleared in each round, or the copy of the round before would make the Ctrl+C check pass.
    FbdCopyBuffer::Instance().copyHasContent = 0;
    QTest::keyClick(keys, Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(FbdCopyBuffer::Instance().copyHasContent, 0) << c.name;
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 1) << c.name;
    // Undo brings the deleted block back, so the next way of closing starts with the same two
    // blocks. It is skipped if Delete did nothing, as there would be no deletion to take back.
    if (fbdProgram->m_Blocks.GetCount() == 1) frame->Action(cmd::kUndo)->trigger();
    ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 2) << c.name;
  }
}

// -- What a dialog shows is what it stores -------------------------------------

TEST_F(FbdTypedNumbersTest, testALinkedFilterPresetShowsZeroAndOkStoresIt) {
  CountFiltersAndCounters();
  Add(2, "I01", {100, 100});
  auto& filter = dynamic_cast<CFilterBlock&>(
      Place(59, "B001", {300, 100}, [](CItemBase& b) { static_cast<CFilterBlock&>(b).m_nPreset = 77; }));
  Wire("I01", "B001", "2");
  FilterDialogModel fields;
  // The dialog names its edits field0, field1 and so on after the model's field numbers, so a
  // model loaded from the same block tells which edit holds the preset.
  fields.Load(filter, *fbdProgram);
  const QString preset = QStringLiteral("field%1").arg(fields.PresetField(0));
  // The temporary byte array lives until the end of this expression, and ShownIn is done with the
  // pointer when it returns.
  EXPECT_EQ(ShownIn(1, preset.toLatin1().constData()).toStdString(), "0") << "input 2 supplies it";
  // Nothing is typed: OK alone has to turn the stored 77 into the 0 the linked preset shows.
  const QString refusal = EditBlock(1, [](gui::ParamDialog&) {});
  EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
  EXPECT_EQ(dynamic_cast<CFilterBlock&>(*fbdProgram->m_Blocks.At(1)).m_nPreset, 0) << "the 0 left there is stored";
  // The link gone, the preset shows what was stored: 0, not the old 77.
  fbdProgram->DisconnectPin(fbdProgram->m_Blocks.At(1), 2, 0);
  EXPECT_EQ(ShownIn(1, preset.toLatin1().constData()).toStdString(), "0");
}

/// A block in coil mode, the input its mode does not take and the output it does not drive.
struct CoilCase {
  const char* name;
  int type;
  int mode;
  std::vector<std::string> inputs;
  // True when the case also wires the block's output 1 to Q01, a link that OK has to remove.
  bool output1;
};

TEST_F(FbdTypedNumbersTest, testCoilModeDropsTheLinksItTakesNoneOfAtEveryOk) {
  const CoilCase cases[] = {
      {"timer in mode 7", 20, 7, {"2"}, true},
      {"counter in mode 8", 21, 8, {"4"}, true},
      {"comparator in mode 5", 23, 5, {"2", "3"}, false},
  };
  CountFiltersAndCounters();
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {600, 100});
  // I01 and Q01 have the indexes 0 and 1, so the first block placed in the loop gets 2. The name
  // and the position are worked out from it: index 2 gives B001 at y 200.
  int index = 2;
  for (const CoilCase& c : cases) {
    const std::string name = "B00" + std::to_string(index - 1);
    // Just one of the three casts succeeds for a given type, so one callback can set the mode of
    // each kind.
    CItemBase& block = Place(c.type, name, {300, 100 * index}, [&c](CItemBase& b) {
      if (auto* timer = dynamic_cast<CTimer*>(&b)) timer->m_nMode = c.mode;
      if (auto* counter = dynamic_cast<CCounter*>(&b)) counter->m_nMode = c.mode;
      if (auto* compare = dynamic_cast<CAnalogCompare*>(&b)) compare->m_nMode = c.mode;
    });
    Wire("I01", name, "1");
    for (const std::string& pin : c.inputs) Wire("I01", name, pin);
    if (c.output1) fbdProgram->ConnectPins(FbdPin(*fbdProgram, name, "1", 1), FbdPin(*fbdProgram, "Q01", "1", 0), 1);
    // Placing and wiring are forgotten here, so the undo depth at the end counts the dialog's OK
    // alone.
    fbdProgram->ResetUndoHistory();
    // The block stays in coil mode; only its symbol is typed.
    std::unique_ptr<BlockDialogModel> fields = BlockPropertiesDispatcher::RowOf(c.type).make();
    fields->Load(block, *fbdProgram);
    const QString symbol = QStringLiteral("field%1").arg(fields->SymbolField());
    const QString refusal = EditBlock(index, [symbol](gui::ParamDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>(symbol);
      ASSERT_NE(edit, nullptr);
      Retype(*edit, QStringLiteral("pump"));
    });
    EXPECT_TRUE(refusal.isEmpty()) << c.name << ": " << refusal.toStdString();
    for (const std::string& pin : c.inputs) EXPECT_EQ(FbdPin(*fbdProgram, name, pin, 0).m_strSource, "") << c.name << pin;
    EXPECT_EQ(FbdPin(*fbdProgram, "Q01", "1", 0).m_strSource, "") << c.name;
    EXPECT_EQ(FbdPin(*fbdProgram, name, "1", 0).m_strSource, "I01") << c.name << ": En keeps its link";
    EXPECT_EQ(fbdProgram->m_Blocks.At(index)->m_strLabel2, "pump") << c.name;
    // The dropped links and the typed symbol make a single undo step, so one undo brings both
    // back.
    EXPECT_EQ(FbdUndoDepth(*fbdProgram), 1) << c.name;
    ++index;
  }
}

TEST_F(FbdTypedNumbersTest, testAChangePastTheMemoryIsRefusedWithTheDialogStillOpen) {
  Add(20, "T01", {100, 100});
  AddTwelveByteBlocks(497);
  Add(66, "CV01", {100, 300});
  Add(24, "B600", {300, 300});
  ASSERT_EQ(fbdProgram->GetMemoryUse(), 5999) << "a timer in mode 6 takes 2 bytes more";
  TimerDialogModel fields;
  fields.Load(Timer(), *fbdProgram);
  const QString symbolName = QStringLiteral("field%1").arg(fields.SymbolField());
  auto told = std::make_shared<QStringList>();
  auto stayedOpen = std::make_shared<bool>(false);
  WhenTimerDialogTriesThePairMode(symbolName, told, stayedOpen);
  fbdView->Controller().EditBlockProperties(0);
  // Compared as a whole list, so a second message, or the same one told twice, fails as well.
  EXPECT_EQ(*told, QStringList{QString::fromStdString(LoadString(62449))});
  EXPECT_TRUE(*stayedOpen);
  EXPECT_EQ(Timer().m_strLabel2, "pump");
  EXPECT_EQ(Timer().m_nMode, 0);
  EXPECT_LE(fbdProgram->GetMemoryUse(), CFBDProgram::kMemoryCapacity);
}

TEST_F(FbdTypedNumbersTest, testANewBlocksModePastTheMemoryIsRefusedWithItsDialogStillOpen) {
  // 5989 bytes: a new timer (10) fits, its pair mode (12) does not.
  AddTwelveByteBlocks(497);
  Add(66, "CV01", {100, 300});
  Add(24, "B600", {300, 300});
  // 5964 + 17 + 8 = 5989. A timer in a one-timer mode makes 5999 and fits; the pair mode's 12
  // bytes make 6001 and do not.
  ASSERT_EQ(fbdProgram->GetMemoryUse(), 5989);
  TimerDialogModel fields;
  // Set before Load, so the fields are laid out as for a block being placed; the symbol's field
  // number is then read from that layout.
  fields.m_bPlacing = true;
  fields.Load(*FbdBlockTypes::CreateForEditor(20), *fbdProgram);
  const QString symbolName = QStringLiteral("field%1").arg(fields.SymbolField());
  auto told = std::make_shared<QStringList>();
  auto stayedOpen = std::make_shared<bool>(false);
  ToolAction(fbdcmd::kTimerTool)->trigger();
  const QPoint at = fbdView->ToViewport({500, 100});
  QTest::mouseMove(fbdView->viewport(), at);
  // Armed before the press, since pressing with the timer tool opens the new block's dialog.
  WhenTimerDialogTriesThePairMode(symbolName, told, stayedOpen);
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
  *told << prompts.messages;
  EXPECT_EQ(*told, QStringList{QString::fromStdString(LoadString(62449))});
  EXPECT_TRUE(*stayedOpen) << "the refusal closed the dialog and dropped what was typed";
  // A new block goes to the end of the list. Had none been placed, the last one would be B600 of
  // type 24, and the type check would stop the test.
  const CItemBase* placed = fbdProgram->m_Blocks.At(fbdProgram->m_Blocks.GetCount() - 1);
  ASSERT_EQ(placed->m_nType, 20) << "no timer placed";
  EXPECT_EQ(placed->m_strLabel2, "pump");
  EXPECT_EQ(dynamic_cast<const CTimer&>(*placed).m_nMode, 0);
  EXPECT_LE(fbdProgram->GetMemoryUse(), CFBDProgram::kMemoryCapacity);
}

// -- Commands and texts ---------------------------------------------------------

TEST_F(FbdTypedNumbersTest, testAWireHalfDrawnIsNotLeftOnTheRunningDiagram) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {500, 100});
  const Point output = FbdPin(*fbdProgram, "I01", "0", 1).m_ptPos;
  const Point input = FbdPin(*fbdProgram, "Q01", "1", 0).m_ptPos;
  // The pointer leaves the diagram for the run's command at (400, 400).
  const Point left{400, 400};
  // The middle of the rubber line, well away from the pins and blocks at its ends, so a dark pixel
  // there can come from the line.
  const QPoint half = (fbdView->ToViewport(output) + fbdView->ToViewport(left)) / 2;
  // Looks for one dark pixel in a square of 5 by 5, which allows for rounding of the line's course
  // by a pixel or two.
  const auto lineDrawn = [this, half] {
    const QImage image = fbdView->viewport()->grab().toImage();
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (qGray(image.pixel(half + QPoint(dx, dy))) < 128) return true;
      }
    }
    return false;
  };
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  relay.Update([](RelayState& state) {
    state.running = true;
    state.editMode = 1;
  });
  struct Run {
    const char* name;
    std::function<void()> start;
    std::function<void()> end;
  };
  const Run runs[] = {
      {"simulating", [this] { Trigger(cmd::kSimulator); }, [this] { Trigger(cmd::kSimulator); }},
      {"monitoring", [&] { LinkTo(relay); }, [this] { RunCommand(cmd::kMonitor); }},
  };
  for (const Run& run : runs) {
    frame->UpdateCommandUi();
    ToolAction(fbdcmd::kWire)->trigger();
    PressAt(output);
    // The press on the output pin must have begun a wire; otherwise the missing line after the
    // start would prove nothing.
    ASSERT_EQ(fbdView->Controller().m_bDrawingWire, 1) << run.name;
    QTest::mouseMove(fbdView->viewport(), fbdView->ToViewport(left));
    ASSERT_TRUE(lineDrawn()) << run.name << ": the rubber line follows the pointer";
    run.start();
    ASSERT_TRUE(fbdProgram->m_bSimulating != 0 || fbdProgram->m_bMonitoring != 0) << run.name;
    EXPECT_FALSE(lineDrawn()) << run.name << ": the running diagram shows no wire that is not there";
    run.end();
    ASSERT_EQ(fbdProgram->m_bSimulating + fbdProgram->m_bMonitoring, 0) << run.name;
    // Back in the diagram the wire tool starts afresh: a press on Q01's input starts a wire there.
    frame->UpdateCommandUi();
    ToolAction(fbdcmd::kWire)->trigger();
    PressAt(input);
    // If the half-drawn wire from I01 had survived the run, this press would complete it and the
    // count would be 1. Instead the press begins a new wire at Q01's input.
    EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 0) << run.name;
    EXPECT_EQ(fbdView->Controller().m_nWireStartPin, fbdProgram->m_Pins.FindPin("Q01", "1", 0)) << run.name;
    ToolAction(fbdcmd::kArrow)->trigger();
  }
}

TEST_F(FbdTypedNumbersTest, testANetworkOutputPlacedWithItsToolTakesAValueAtItsInput) {
  CModelType model = *fbdProgram->m_pCurrentModelType;
  model.m_nNq = 8;
  UseFbdModel(*fbdProgram, model);
  // The expectations below hold for a program of generation 0, so the test states that it starts
  // from one.
  ASSERT_EQ(fbdProgram->m_nGeneration, 0);
  ToolAction(fbdcmd::kIoPalette)->trigger();
  QAction* tool = ToolAction(32855);  // NQ
  fbd->UpdateToolButtons();
  ASSERT_TRUE(tool->isEnabled());
  tool->trigger();
  PressAt({200, 200});
  ASSERT_NE(fbdProgram->BlockNamed("NQ01"), nullptr);
  // The pin table is indexed directly below, so a pin that was not found must stop the test here.
  const int input = fbdProgram->m_Pins.FindPin("NQ01", "1", 0);
  ASSERT_GE(input, 0);
  EXPECT_EQ(fbdProgram->m_Pins.m_aPins[static_cast<std::size_t>(input)].m_bAnalogIn, 1);
  // An output's input takes an on/off signal.
  ToolAction(32880)->trigger();  // Q
  PressAt({200, 400});
  ASSERT_NE(fbdProgram->BlockNamed("Q01"), nullptr);
  EXPECT_EQ(FbdPin(*fbdProgram, "Q01", "1", 0).m_bAnalogIn, 0);
}

TEST_F(FbdTypedNumbersTest, testCtrlIStartsAndEndsTheSimulator) {
  frame->UpdateCommandUi();
  EXPECT_EQ(frame->Action(cmd::kSimulator)->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
  frame->activateWindow();
  fbdView->setFocus();
  // The keys go to the diagram, which has the focus, so the shortcut is tested from where a user
  // works; the second press shows that it also acts while the simulator runs.
  QTest::keyClick(fbdView, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(fbdProgram->m_bSimulating, 1);
  QTest::keyClick(fbdView, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);
}

TEST_F(FbdTypedNumbersTest, testHmiTextWithoutAModelRecordIsOffAndSaysNothing) {
  RecordingUiHost host;
  // Moving the record out leaves the program's pointer null, the state under test. It is kept here
  // and put back before the checks, so the window does not stay without a model.
  std::unique_ptr<CModelType> model = std::move(fbdProgram->m_pCurrentModelType);
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kHmiText)->isEnabled());
  // Reached all the same (a key, a queued command), it opens nothing and says nothing.
  EXPECT_TRUE(fbd->ExecuteCommand(cmd::kHmiText));
  fbdProgram->m_pCurrentModelType = std::move(model);
  // The streamed front() is evaluated only when the check fails, that is when there is a first
  // message to show.
  EXPECT_TRUE(host.Messages().empty()) << host.Messages().front();
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kHmiText)->isEnabled());
}

TEST_F(FbdTypedNumbersTest, testTheWiringTipIsYellow) {
  Add(24, "B001", {100, 100});
  Add(24, "B002", {300, 100});
  Wire("B001", "B002", "1");
  // A wire drawn from B002's output to B001's input would close a loop.
  ToolAction(fbdcmd::kWire)->trigger();
  // The wiring state is set by hand instead of with the mouse, so the tip depends on these values
  // alone. The start pin is given both as an index in the pin table and as an id, the hot pin as
  // an id.
  FbdEditController& edit = fbdView->Controller();
  edit.m_bDrawingWire = 1;
  edit.m_nWireStartPin = fbdProgram->m_Pins.FindPin("B002", "0", 1);
  edit.m_nWireStartPinId = FbdPin(*fbdProgram, "B002", "0", 1).m_nId;
  edit.m_nHotPin = FbdPin(*fbdProgram, "B001", "2", 0).m_nId;
  // repaint() paints at once, and the tip is raised while painting, so it can be looked for
  // directly afterwards.
  fbdView->viewport()->repaint();
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Qt shows tool tips in a private class without a public header, so the widget is recognized
    // by its class name.
    if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == QStringLiteral("QTipLabel")) tip = w;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(tip)->text().toStdString(), "Circle Line");
  const QImage picture = tip->grab().toImage();
  // Three pixels from the left edge at half height lies inside the frame and before the text, so
  // the pixel shows the background.
  EXPECT_EQ(picture.pixelColor(3, picture.height() / 2), QColor(255, 255, 0));
  // The wiring state set by hand is taken back and painted once more, so the window closes without
  // a wire in progress.
  edit.m_bDrawingWire = 0;
  edit.m_nHotPin = 0;
  fbdView->viewport()->repaint();
}

}  // namespace
}  // namespace qm::tests
