/*
 * Double-clicks ladder cells through a real edit controller and checks what the Qt element
 * editor's dialogs write back. The fixture builds a program with one contact and one coil on its
 * first line and connects controller, view state, a silent host and the editor under test. Because
 * a double click does not return until its modal dialog closes, a test first queues its action
 * with WhenOpen, and that action must end the dialog with OK or Cancel. The outcome is then read
 * from the program's raw cells, parameter tables and operand notes, and from the host's count of
 * modifications.
 */
#include <gui/ladder/QtLadderElementEditor.h>

#include <core/ladder/HmiPageModel.h>
#include <gui/ladder/CLadHmiPage.h>
#include <support/TestPaths.h>

#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/ContactEditorModel.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderEditHost.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/LadderProgramExtras.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CEditContactDlg.h>
#include <gui/ladder/CLadDrPage.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ladder/CLadInstructionPage.h>
#include <gui/ladder/CLadMuPage.h>
#include <gui/ui/CModbusDataDlg.h>
#include <gui/ui/UiText.h>
#include <core/device/ModbusAddressMap.h>
#include <gui/ui/CLadNumberCombo.h>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qm::gui::tests {
namespace {

const std::string kCatalogue = ::qm::tests::ShippedCatalogueDir();

/// A window that answers every question with yes and keeps nothing.
class QuietHost final : public LadderEditHost {
public:
  // Answering yes lets an edit that asks for confirmation go on without a window.
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void SetCursor(int) override {}
  Point PointerPosition() const override { return {}; }
  void InvalidateLadder() override {}
  void InvalidateAnnotations() override {}
  void Relayout() override {}
  int ScrollY() const override { return 0; }
  void SetScrollY(int) override {}
  int ClientHeight() const override { return 620; }
  // Counted and not just flagged, so a test can tell an edit that changed something from one that
  // must stay at 0.
  void MarkModified() override { ++modified; }
  LadderProgramExtras& Extras() override { return extras; }
  int modified = 0;
  LadderProgramExtras extras;
};

/// Runs an action on the modal dialog of type D once it is up.
template <class D>
void WhenOpen(std::function<void(D&)> action) {
  // A zero timer fires when an event loop next runs, which is the loop of the modal dialog opened
  // afterwards. WhenOpen must therefore come before the call that opens the dialog; the action is
  // copied into the timer's closure.
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    // A modal dialog of another type is closed first, so that the blocked caller returns and the
    // test fails instead of hanging.
    if (dialog == nullptr && QApplication::activeModalWidget() != nullptr) QApplication::activeModalWidget()->close();
    ASSERT_NE(dialog, nullptr);
    action(*dialog);
  });
}

// A type without a tab gives the number of tabs, one past the last valid index.
int TabOf(const CoilEditorModel& model, int type) {
  const auto& tabs = model.Tabs();
  return static_cast<int>(std::find(tabs.begin(), tabs.end(), type) - tabs.begin());
}

/// Types keys into a page's number list.
void TypeNumber(CLadNumberCombo& list, const char* keys) {
  // Sends the keys one by one, as a user would. The character codes are used directly as Qt key
  // codes, which match for digits and capital letters, so hexadecimal digits must be written as 0A
  // and not 0a.
  list.setFocus();
  for (const char* k = keys; *k != '\0'; ++k) {
    // Chosen anew for each key, because a popup list that is open takes the keyboard in place of
    // the combo box.
    QWidget* target = list.view()->isVisible() ? static_cast<QWidget*>(list.view()) : &list;
    QTest::keyClick(target, static_cast<Qt::Key>(*k));
  }
  // An open popup would otherwise take the next click meant for the dialog.
  list.hidePopup();
}

class QtLadderElementEditorTest : public ::testing::Test {
protected:
  QtLadderElementEditorTest() {
    // A global shared by all tests in the process, so it is reset before each program is built.
    g_pFontFile = nullptr;
    prog = std::make_unique<CLADProgram>(kCatalogue);
    view.m_rcView = Rect(0, 0, 1200, 800);
    ctl = std::make_unique<LadderEditController>([this] { return prog.get(); }, view, host);
    ctl->SetElementEditor(&editor);
    // Cell 3 holds the coil and cell 0 the contact. On screen they are display columns 6 and 0,
    // the numbers DoubleClick takes.
    Put(0, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    Put(0, 0, ContactCell('X', 1, false, '-'));
  }
  // Writes the four bytes of a cell straight into the grid: Put(2, 3, ...) starts 12 bytes into
  // the third line.
  void Put(int line, int cell, const LadderCell& bytes) {
    std::copy(bytes.begin(), bytes.end(), prog->m_grid.begin() + line * prog->m_bytesPerLine + 4 * cell);
  }
  // Built with an explicit length of 4, so prefix bytes that are not printable stay in the string
  // and can be compared.
  std::string Cell(int line, int cell) const {
    const auto* at = prog->m_grid.data() + line * prog->m_bytesPerLine + 4 * cell;
    return {reinterpret_cast<const char*>(at), 4};
  }
  /// Double-clicks a display column of the first line.
  void DoubleClick(int column) {
    // Column 6 gives x = origin + 372 - 10 = origin + 362. The call goes directly to the
    // controller and returns once the dialog it opened has closed.
    const int x0 = LadderGeometry::ForProgram(*prog, view.m_rcView).originX();
    ctl->OnLButtonDblClk({x0 + 62 * column - 10, 30});
  }

  std::unique_ptr<CLADProgram> prog;
  LadderViewState view;
  QuietHost host;
  QtLadderElementEditor editor;
  // Declared last and so destroyed first, while the view, host and editor it was given still
  // exist.
  std::unique_ptr<LadderEditController> ctl;
};

TEST_F(QtLadderElementEditorTest, ADoubleClickedCoilTakesTheKindNumberOutputTypeAndSymbolChosen) {
  struct Case {
    int type;
    const char* keys;  ///< typed into the number list
    int outputType;    ///< -1: the page has no output type
    std::string cell;
  };
  // Output types 0 to 3 turn up as the first byte of the expected cell: 0x07, 0xE2, 0xE3 and the
  // letter P. AS has no such byte, as its two letters take that place.
  const Case cases[] = {
      {ElemType::Y, "0A", 0, "\x07" "Y0A"},
      {ElemType::Y, "0A", 1, "\xE2" "Y0A"},
      {ElemType::M, "12", 2, "\xE3" "M12"},
      {ElemType::M, "05", 2, "\xE3" "M05"},
      {ElemType::K, "4F", 3, "PK0F"},  // 4F lies beyond K3F: F alone
      {ElemType::Q, "25", 3, "PQ05"},  // 25 lies beyond Q08: 5 alone
      {ElemType::AS, "03", -1, "AS03"},
      {ElemType::S, "", -1, "\x07" "S01"},
  };
  for (const Case& c : cases) {
    // Puts Q01 back, so each case starts from the same coil and not from the result of the one
    // before.
    Put(0, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    WhenOpen<CEditContactCoilDlg>([&c](CEditContactCoilDlg& dialog) {
      // Changing the tab changes the page, so CurrentPage has to be asked for afterwards.
      dialog.m_Tab->setCurrentIndex(TabOf(dialog.Model(), c.type));
      CLadInstructionPage* page = dialog.CurrentPage();
      ASSERT_NE(page, nullptr);
      TypeNumber(*page->m_cbxNumber, c.keys);
      if (c.outputType >= 0) page->m_rbtnOutput[static_cast<std::size_t>(c.outputType)]->click();
      page->Model().m_strSymbol = "lamp";
      dialog.m_btnOk->click();
    });
    DoubleClick(6);
    EXPECT_EQ(Cell(0, 3), c.cell);
    // Notes are indexed from 0 while cells show hexadecimal numbers from 1: Y0A reads as 10 and
    // gives index 9.
    const int number = c.type == ElemType::S ? 0 : std::stoi(c.cell.substr(2), nullptr, 16) - 1;
    EXPECT_EQ(LadOperandNotes::GetOperandNote(*prog, c.type, number), "lamp") << c.cell;
  }
  EXPECT_GT(host.modified, 0);
}

TEST_F(QtLadderElementEditorTest, ADoubleClickedDataRegisterOpensItsPageAndOkStoresThePreset) {
  Put(0, 3, TwoLetterCoilCell("DR", 0xC9));
  WhenOpen<CEditContactCoilDlg>([](CEditContactCoilDlg& dialog) {
    auto* page = qobject_cast<CLadDrPage*>(dialog.CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_cbxNumber->currentText(), "C9");
    EXPECT_EQ(page->m_lblRole->text(), "PLSY instruction for output of current value of pulse number");
    // Typing replaces the selected value, and the hexadecimal field follows at once: 4660 is
    // 0x1234.
    page->m_rows[0]->m_edtValue->selectAll();
    QTest::keyClicks(page->m_rows[0]->m_edtValue, "4660");
    EXPECT_EQ(page->m_edtHex->text(), "1234");
    dialog.m_btnOk->click();
  });
  DoubleClick(6);
  EXPECT_EQ(Cell(0, 3), std::string("DRC9"));
  // Records are 10 bytes long and start at register 1, so C9 (201) begins at 10 * 200 = 2000 and
  // its preset lies at 2002 to 2004.
  const auto preset = prog->m_drParams.bytes.begin() + 10 * (0xC9 - 1) + 2;  // record bytes 2..4
  // The preset is stored as decimal digits, two to a byte, so 4660 becomes 00 46 60 and not 12 34.
  EXPECT_EQ(std::vector<std::uint8_t>(preset, preset + 3), (std::vector<std::uint8_t>{0x00, 0x46, 0x60}));
}

TEST_F(QtLadderElementEditorTest, TheHmiPagesEditRunsTheEditorTheApplicationGaveAndOkKeepsItsModes) {
  Put(0, 3, CoilCell(CoilPrefix::Normal, 'H', 5));
  int firstPage = -1;
  // Stands in for the application's HMI editor: it notes the page it was asked to open and changes
  // a mode byte in the program while the coil dialog is still up.
  editor.SetCoilPageDialogs({[&firstPage](CLADProgram& program, const HmiEditorRequest& request) {
                               firstPage = request.firstPage;
                               program.m_hmiParams.bytes[42] = 0x10;
                               return true;
                             },
                             {},
                             {}});
  WhenOpen<CEditContactCoilDlg>([](CEditContactCoilDlg& dialog) {
    auto* page = qobject_cast<CLadHmiPage*>(dialog.CurrentPage());
    ASSERT_NE(page, nullptr);
    page->m_btnEdit->click();
    EXPECT_EQ(page->m_cbxMode->currentIndex(), 0);
    dialog.m_btnOk->click();
  });
  DoubleClick(6);
  // Pages are counted from 0 in the request, so H05 asks for page 4.
  EXPECT_EQ(firstPage, 4);
  EXPECT_EQ(Cell(0, 3), std::string("\x07" "H05"));
  // The byte was changed behind the open page, so this fails if OK writes back the values the page
  // held before the edit.
  EXPECT_EQ(prog->m_hmiParams.bytes[42], 0x10);
}

TEST_F(QtLadderElementEditorTest, TheMuPagesAddressComesFromTheModbusDataDialog) {
  Put(0, 3, TwoLetterCoilCell("MU", 0x02));
  WhenOpen<CEditContactCoilDlg>([](CEditContactCoilDlg& dialog) {
    auto* page = qobject_cast<CLadMuPage*>(dialog.CurrentPage());
    ASSERT_NE(page, nullptr);
    // Queued from inside the first action, just before the double click that opens the second
    // dialog, so its timer fires in that dialog's own loop.
    WhenOpen<CModbusDataDlg>([](CModbusDataDlg& data) {
      EXPECT_EQ(data.m_functionText->text(), TableText(61698));
      data.m_kinds->button(ModbusAddressMap::kParameterValues)->click();
      const int as = data.m_comboType->findText(QStringLiteral("AS"));
      data.m_comboType->setCurrentIndex(as);
      // Sent by hand because setCurrentIndex does not emit activated.
      emit data.m_comboType->activated(as);
      data.m_numberEdit->selectAll();
      // After the 2 the field reads 02; a following 0 would make 20, past 1F, so it is not taken.
      QTest::keyClicks(data.m_numberEdit, QStringLiteral("20"));  // a ladder program's AS end at 1F
      EXPECT_EQ(data.m_numberEdit->text(), QStringLiteral("02"));
      data.accept();
    });
    QTest::mouseDClick(page->m_edtAddress, Qt::LeftButton);
    // The double click returns after the inner dialog was accepted, so the field already shows the
    // address of AS02.
    EXPECT_EQ(page->m_edtAddress->text(), QStringLiteral("1A03"));
    dialog.m_btnOk->click();
  });
  DoubleClick(6);
}

TEST_F(QtLadderElementEditorTest, CancelAndARefusedOkChangeNothing) {
  // A second coil that already uses T05, so choosing that number for the first line must be
  // refused.
  Put(2, 3, CoilCell(CoilPrefix::Normal, 'T', 5));
  const auto grid = prog->m_grid;
  const auto timers = prog->m_timerParams.bytes;
  WhenOpen<CEditContactCoilDlg>([](CEditContactCoilDlg& dialog) {
    dialog.m_Tab->setCurrentIndex(TabOf(dialog.Model(), ElemType::T));
    CLadInstructionPage* page = dialog.CurrentPage();
    // Changes the page's working data and symbol before OK, so there is something that a refused
    // OK or a Cancel could wrongly store.
    page->Model().m_Table[3] = 0x99;
    page->Model().m_strSymbol = "never";
    TypeNumber(*page->m_cbxNumber, "05");  // used on line 2
    std::string refused;
    dialog.m_showRefusal = [&refused](const EditRefusal& refusal) { refused = refusal.text; };
    dialog.m_btnOk->click();
    EXPECT_EQ(refused, "T05\nused more than once!");
    EXPECT_TRUE(dialog.isVisible());
    // The refusal puts the focus back on the number that caused it.
    EXPECT_EQ(dialog.focusWidget(), page->m_cbxNumber);
    // The refused OK left the dialog open, so it has to be cancelled for DoubleClick to return.
    dialog.m_btnCancel->click();
  });
  DoubleClick(6);
  EXPECT_EQ(prog->m_grid, grid);
  EXPECT_EQ(prog->m_timerParams.bytes, timers);
  // Index 4 is T05, counted from 0.
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*prog, ElemType::T, 4), "");
  EXPECT_EQ(host.modified, 0);
}

TEST_F(QtLadderElementEditorTest, ADoubleClickedContactTakesTheKindNumberAndContactType) {
  WhenOpen<CEditContactDlg>([](CEditContactDlg& dialog) {
    EXPECT_EQ(dialog.m_Tab->currentIndex(), 1);  // X
    EXPECT_EQ(dialog.m_cbxNumber->currentText(), "01");
    const auto& tabs = dialog.Model().Tabs();
    // Contact tabs are records with a letter, not plain types, so TabOf does not fit and the tab
    // is searched for by its letter.
    const int m = static_cast<int>(std::find_if(tabs.begin(), tabs.end(), [](const auto& k) { return k.letter == 'M'; }) -
                                   tabs.begin());
    dialog.m_Tab->setCurrentIndex(m);
    TypeNumber(*dialog.m_cbxNumber, "31");
    EXPECT_EQ(dialog.m_lblMarker->text(), "User program start icon");
    dialog.m_rbtnClosed->click();
    dialog.m_btnOk->click();
  });
  DoubleClick(0);
  // The small m marks a normally closed contact. The fourth byte, the connector, is left out of
  // the comparison.
  EXPECT_EQ(Cell(0, 0).substr(0, 3), "m31");

  // Taken after the first edit, so the cancelled dialog is measured against the grid that edit
  // left behind.
  const auto grid = prog->m_grid;
  WhenOpen<CEditContactDlg>([](CEditContactDlg& dialog) {
    dialog.m_Tab->setCurrentIndex(0);
    dialog.m_btnCancel->click();
  });
  DoubleClick(0);
  EXPECT_EQ(prog->m_grid, grid);
}

}  // namespace
}  // namespace qm::gui::tests
