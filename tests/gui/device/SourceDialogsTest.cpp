/*
 * Drives the settings dialogs of a ladder station through their shell commands and checks what
 * ends up in the program or in a simulated relay. A test first queues a handler in
 * prompts.dialogs, then runs the command; the handler edits the open dialog and returns true for
 * OK or false for Cancel. The handler must be queued before RunCommand, which is back only when
 * the dialog is done. The NQ and DR tables are read back as raw bytes, ten to a row. The web
 * password tests add a linked relay and look at the messages, the commands received and the stored
 * login.
 */
#include "../app/LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/AqOutputModel.h>
#include <core/panel/ladder/LadderPanel.h>
#include <gui/ladder/CLADView.h>
#include <gui/device/CAqOutputSetDlg.h>
#include <gui/device/CDrRegisterSetDlg.h>
#include <gui/device/CIoDisplaySetDlg.h>
#include <gui/device/CNetPasswordDlg.h>
#include <gui/device/CNetworkAqSetDlg.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListCombo.h>
#include <gui/ui/CListEdit.h>
#include <gui/ui/RuleFieldEdit.h>
#include <gui/ui/SourceRowEdit.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Sends real key events, so a field's limits act on each key: a refused key leaves the characters
// before it in place. QLineEdit::setText would go past a validator.
void TypeOver(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Qt emits activated only when a user picks an item, not from setCurrentIndex, so it is emitted by
// hand for dialogs that listen to it.
void SourceDialogsChoose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

/// The real main window with a new ladder station.
class SourceDialogsTest : public ::testing::Test, public LadderStationWindow {
protected:
  // Clears the mark a new station may carry, so that a later IsModified can only come from the
  // command under test.
  void SetUp() override { frame->GetDocument()->SetModifiedFlag(false); }
};

TEST_F(SourceDialogsTest, testNqOutputSetEditsTheTableWithOneUndoStep) {
  const auto before = program->m_nqParams.bytes;
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& nq = dynamic_cast<gui::CNetworkAqSetDlg&>(dialog);
    EXPECT_EQ(nq.Row(15).ConstantEdit()->text(), "0000");
    SourceDialogsChoose(nq.Row(1).Kind(), 3);  // T
    EXPECT_EQ(nq.Row(1).OperandEdit()->text(), "01");
    TypeOver(nq.Row(1).OperandEdit(), "20");  // above T1F: the 0 is refused
    EXPECT_EQ(nq.Row(1).OperandEdit()->text(), "2");
    TypeOver(nq.Row(1).OperandEdit(), "1f");
    TypeOver(nq.Row(2).ConstantEdit(), "2048");
    EXPECT_EQ(nq.Row(2).ConstantEdit()->text(), "204");
    TypeOver(nq.Row(2).ConstantEdit(), "12");
    // Only the first two characters make the number: "012" stays as typed and names T01.
    SourceDialogsChoose(nq.Row(3).Kind(), 3);
    TypeOver(nq.Row(3).OperandEdit(), "1F");
    TypeOver(nq.Row(3).OperandEdit(), "012");
    EXPECT_EQ(nq.Row(3).OperandEdit()->text(), "012");
    return true;
  });
  RunCommand(cmd::kNqOutputSet);
  const auto& t = program->m_nqParams.bytes;
  // Row n starts at byte 10 * (n - 1) + 2, so rows 1, 2 and 3 are at 2, 12 and 22. The first byte
  // holds the kind (0x40 for T, 0x00 for a constant). T1F keeps its number as 0x1F, while the
  // constant 12 is kept as its decimal digits, 0x12.
  EXPECT_EQ((std::array{t[2], t[3], t[4]}), (std::array<std::uint8_t, 3>{0x40, 0x1F, 0x00}));
  EXPECT_EQ((std::array{t[12], t[13], t[14]}), (std::array<std::uint8_t, 3>{0x00, 0x00, 0x12}));
  EXPECT_EQ((std::array{t[22], t[23], t[24]}), (std::array<std::uint8_t, 3>{0x40, 0x01, 0x00}));
  EXPECT_EQ(t[1], before[1]);  // the row marker stays
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  const auto edited = program->m_nqParams.bytes;
  prompts.dialogs.push_back([](QDialog& dialog) {
    SourceDialogsChoose(dynamic_cast<gui::CNetworkAqSetDlg&>(dialog).Row(3).Kind(), 7);
    return false;  // Cancel
  });
  RunCommand(cmd::kNqOutputSet);
  EXPECT_EQ(program->m_nqParams.bytes, edited);
}

TEST_F(SourceDialogsTest, testAqOutputSetScalesThePresetAndKeepsTheModes) {
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& aq = dynamic_cast<gui::CAqOutputSetDlg&>(dialog);
    TypeOver(aq.Row(1).ConstantEdit(), "4095");
    EXPECT_TRUE(aq.Description(1)->text().contains("10.00 V"));
    SourceDialogsChoose(aq.ModeList(1), 1);
    // The second mode has half the range, so the preset follows the change: 4095 / 2 gives 2047 in
    // whole numbers, which is the full 20.00 mA.
    EXPECT_EQ(aq.Row(1).ConstantEdit()->text(), "2047");
    EXPECT_TRUE(aq.Description(1)->text().contains("20.00 mA"));
    return true;
  });
  RunCommand(cmd::kAnalogOutputSet);
  EXPECT_EQ(program->m_dataRegisterValues[AqOutputModel::kFirstModeRegister][0], 1);
  EXPECT_EQ(program->m_dataRegisterValues[AqOutputModel::kFirstPresetRegister][0], 2047);
  EXPECT_EQ(program->m_aqParams.bytes[3], 0x05);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(SourceDialogsTest, testAqOutputSetOkWithoutAnEditStoresWhatTheDialogShows) {
  auto& registers = program->m_dataRegisterValues;
  // Returns a reference, so the assignments below write into the program and the checks after the
  // command read the same registers.
  const auto reg = [&](int n) -> int& { return registers[static_cast<std::size_t>(n)][0]; };
  reg(AqOutputModel::kFirstModeRegister + 1) = 5;  // AQ2: no mode of the list, shown as the first
  reg(AqOutputModel::kFirstPresetRegister) = 0;    // AQ1: the preset comes from the constant 5.00 V
  program->m_aqParams.bytes[2] = 0x00;
  program->m_aqParams.bytes[3] = 0x05;
  program->m_aqParams.bytes[4] = 0x00;
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& aq = dynamic_cast<gui::CAqOutputSetDlg&>(dialog);
    EXPECT_EQ(aq.ModeList(2)->currentIndex(), 0);
    // The constant bytes 05 00 stand for 5.00 V, half of the 10.00 V that 4095 gives, and so
    // appear as 2048.
    EXPECT_EQ(aq.Row(1).ConstantEdit()->text(), "2048");
    return true;
  });
  RunCommand(cmd::kAnalogOutputSet);
  // Nothing was typed, yet OK writes both shown values: the unlisted mode 5 becomes 0 and the
  // empty preset becomes 2048.
  EXPECT_EQ(reg(AqOutputModel::kFirstModeRegister + 1), 0);
  EXPECT_EQ(reg(AqOutputModel::kFirstPresetRegister), 2048);
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // Now the program holds what the dialog shows: another OK changes nothing.
  frame->GetDocument()->SetModifiedFlag(false);
  prompts.dialogs.push_back([](QDialog&) { return true; });
  RunCommand(cmd::kAnalogOutputSet);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(SourceDialogsTest, testDataRegisterSetListsTheRegistersAndStoresEdits) {
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& dr = dynamic_cast<gui::CDrRegisterSetDlg&>(dialog);
    // Qt gives keyboard focus only to widgets of the active window, and the cell editors opened
    // below need it.
    dr.activateWindow();
    QApplication::setActiveWindow(&dr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dr));
    gui::CEditableListCtrl* list = dr.List();
    EXPECT_EQ(list->rowCount(), 240);
    // Rows count from 0 and registers from 1 in hexadecimal, so row 239 is register 240, which is
    // F0.
    EXPECT_EQ(list->item(239, 1)->text(), "DRF0");
    EXPECT_EQ(list->item(0, 2)->text(), "N ");
    EXPECT_EQ(list->item(0, 3)->text(), "00000");
    EXPECT_EQ(list->item(0, 4)->text(), "0~65535");
    dr.EditCell(0, gui::CDrRegisterSetDlg::kTypeColumn);
    gui::CListCombo* kind = list->openCombo();
    // ASSERT macros need a function returning void and this lambda returns bool, so a failed check
    // goes on and the pointer is tested again before use.
    EXPECT_NE(kind, nullptr);
    if (kind != nullptr) SourceDialogsChoose(kind, 1);  // V
    EXPECT_EQ(list->item(0, 3)->text(), "01");
    dr.EditCell(1, gui::CDrRegisterSetDlg::kValueColumn);
    gui::CListEdit* value = list->openEdit();
    EXPECT_NE(value, nullptr);
    if (value != nullptr) {
      value->selectAll();
      QTest::keyClicks(value, "65536");  // the last key is refused
    }
    // Moving to another cell also closes the value editor, so its text is in the list before OK
    // stores it.
    dr.EditCell(0, 1);  // DR No. opens nothing
    EXPECT_EQ(list->openCombo(), nullptr);
    return true;
  });
  RunCommand(cmd::kDataRegisterSet);
  const auto& t = program->m_drParams.bytes;
  EXPECT_EQ((std::array{t[2], t[3]}), (std::array<std::uint8_t, 2>{0x20, 0x01}));
  // DR02 takes the row at byte 12. Typing 65536 stops at 6553, because the last digit would pass
  // 65535, and the digits are stored in pairs as 0x65 and 0x53.
  EXPECT_EQ((std::array{t[12], t[13], t[14]}), (std::array<std::uint8_t, 3>{0x00, 0x65, 0x53}));
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

// A source of a kind no list item names (read from a relay) takes no typed
// value: the cell would show a number the register does not hold.
TEST_F(SourceDialogsTest, testADataRegisterOfAnUnlistedKindTakesNoTypedValue) {
  // The kind is the upper half of the byte, 0xE0 >> 4 = 14. DR03 is the third row, at 10 * 2 + 2 =
  // 22.
  program->m_drParams.bytes[22] = 0xE0;  // DR03's source byte: kind 14
  program->m_drParams.bytes[23] = 0x07;
  const auto before = program->m_drParams.bytes;
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& dr = dynamic_cast<gui::CDrRegisterSetDlg&>(dialog);
    dr.activateWindow();
    QApplication::setActiveWindow(&dr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dr));
    gui::CEditableListCtrl* list = dr.List();
    const QString shown = list->item(2, 3)->text();
    dr.EditCell(2, gui::CDrRegisterSetDlg::kValueColumn);
    gui::CListEdit* value = list->openEdit();
    EXPECT_NE(value, nullptr);
    if (value != nullptr) {
      value->selectAll();
      QTest::keyClicks(value, "15");
      QTest::keyClick(value, Qt::Key_Return);
    }
    dr.EditCell(0, 1);  // the edit ends
    (void)dr.grab();
    EXPECT_EQ(list->item(2, 3)->text(), shown);
    return true;
  });
  RunCommand(cmd::kDataRegisterSet);
  // The whole table is compared, so OK must neither store the typed 15 nor turn the unlisted kind
  // into a listed one.
  EXPECT_EQ(program->m_drParams.bytes, before);
}

TEST_F(SourceDialogsTest, testIoDisplaySetHidesTheTimerPage) {
  int& mask = program->m_nStatusPageHideMask;
  mask = 0x4000;
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& io = dynamic_cast<gui::CIoDisplaySetDlg&>(dialog);
    // A set bit hides a page. Box 5 belongs to bit 6 (0x0040), which 0x4000 leaves clear, so the
    // box starts checked; clearing it sets that bit.
    EXPECT_TRUE(io.m_boxes[5]->isChecked());
    io.m_boxes[5]->setChecked(false);
    return true;
  });
  RunCommand(cmd::kIoDisplaySet);
  EXPECT_EQ(mask, 0x0040);  // bit 14 dropped
  EXPECT_FALSE(frame->GetDocument()->IsModified());  // the mask is not stored
}

TEST_F(SourceDialogsTest, testEachStationKeepsItsOwnIoDisplaySetting) {
  // Opens the dialog only to look: it answers Cancel, so asking changes no setting. Capturing the
  // local by reference works because the handler runs before RunCommand returns.
  const auto timerPageShown = [this] {
    bool shown = false;
    prompts.dialogs.push_back([&shown](QDialog& dialog) {
      shown = dynamic_cast<gui::CIoDisplaySetDlg&>(dialog).m_boxes[5]->isChecked();
      return false;
    });
    RunCommand(cmd::kIoDisplaySet);
    return shown;
  };
  prompts.dialogs.push_back([](QDialog& dialog) {
    dynamic_cast<gui::CIoDisplaySetDlg&>(dialog).m_boxes[5]->setChecked(false);
    return true;
  });
  RunCommand(cmd::kIoDisplaySet);
  ASSERT_FALSE(timerPageShown());
  // A second station, an FBD one: the ladder window goes and is made again.
  prompts.dialogs.push_back([](QDialog& dialog) {
    dialog.findChild<QComboBox*>(QStringLiteral("cbxKind"))->setCurrentIndex(1);
    // OK is given only if the chosen kind lists a model; otherwise the dialog is cancelled and the
    // station count below fails.
    return dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  // The new station shows the timer page although the first one hides it, and going back must
  // bring the first one's setting back with the rebuilt window.
  EXPECT_TRUE(timerPageShown());
  ASSERT_TRUE(frame->SelectStation(0));
  EXPECT_FALSE(timerPageShown());
}

/// The same window, its program linked to the simulated relay at station 1.
class WebPasswordCommandTest : public SourceDialogsTest {
protected:
  void SetUp() override {
    SourceDialogsTest::SetUp();
    // The relay's station number and the program's must agree before the link is marked, since the
    // commands address the relay by station.
    relay.Update([](RelayState& s) { s.station = 1; });
    program->m_port.setReplyTimeout(250);
    ASSERT_EQ(relay.Open(program->m_port), CSerial::kOk);
    program->m_nStationNo = 1;
    program->m_bLinked = 1;
  }
  // The relay is a member of this class and is destroyed before the window in the base class, so
  // the program must stop counting as linked while the relay still exists.
  void TearDown() override { program->m_bLinked = 0; }
  RecordingUiHost host;
  SimulatedRelay relay{PeerKind::kPty};
};

TEST_F(WebPasswordCommandTest, testTheCommandReadsAndWritesTheLogin) {
  relay.Update([](RelayState& s) { s.webPassword = "old1"; });
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& web = dynamic_cast<gui::CNetPasswordDlg&>(dialog);
    EXPECT_EQ(web.m_edtUser->text(), "tovek");
    EXPECT_TRUE(web.m_edtNewPassword->isVisible());
    EXPECT_EQ(web.m_edtPassword->echoMode(), QLineEdit::Password);
    TypeOver(web.m_edtUser, "us er");  // the blank is refused
    EXPECT_EQ(web.m_edtUser->text(), "user");
    web.m_edtUser->selectAll();
    // An insertion is refused as a whole: the field keeps "user" and does not become "abcd".
    web.m_edtUser->insert(QStringLiteral("ab cd"));  // and so is a pasted blank
    EXPECT_EQ(web.m_edtUser->text(), "user");
    TypeOver(web.m_edtNewPassword, "123456789");
    EXPECT_EQ(web.m_edtNewPassword->text(), "12345678");
    TypeOver(web.m_edtPassword, "wrong");
    // The wrong old password gives the one expected message and keeps the dialog open. The handler
    // then corrects it and returns true, so the second try is the one that writes.
    web.accept();
    EXPECT_TRUE(web.isVisible());
    TypeOver(web.m_edtPassword, "old1");
    return true;
  });
  RunCommand(cmd::kWebPassword);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Confirm old password!"});
  EXPECT_EQ(host.Notices(), std::vector<std::string>{"Write OK!"});
  EXPECT_EQ(relay.State().webUser, "user");
  EXPECT_EQ(relay.State().webPassword, "12345678");
}

TEST_F(WebPasswordCommandTest, testARunningRelayIsNamedBeforeTheOldPasswordIsChecked) {
  relay.Update([](RelayState& s) {
    s.webPassword = "old1";
    s.running = true;
  });
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& web = dynamic_cast<gui::CNetPasswordDlg&>(dialog);
    TypeOver(web.m_edtPassword, "wrong");
    TypeOver(web.m_edtNewPassword, "new1");
    web.accept();
    EXPECT_TRUE(web.isVisible());
    return false;
  });
  RunCommand(cmd::kWebPassword);
  // The old password is wrong too, but the list holds the running message alone, which proves the
  // order of the checks. No WW command may reach the relay.
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"The module is running!Write failed!"});
  EXPECT_EQ(relay.CountOf("WW"), 0);
  EXPECT_EQ(relay.State().webPassword, "old1");
}

TEST_F(WebPasswordCommandTest, testTheLinkedStationIsAddressedWhateverTheProgramsOwnNumber) {
  relay.Update([](RelayState& s) { s.webPassword = "old1"; });
  program->m_nLinkStation = 1;
  // The relay answers as station 1. Had the command used the program's own number 7, the read
  // would have failed and OK would be disabled.
  program->m_nStationNo = 7;  // edited in the program, not yet written to the relay
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& web = dynamic_cast<gui::CNetPasswordDlg&>(dialog);
    EXPECT_TRUE(web.m_btnOk->isEnabled()) << "the relay answered the read";
    TypeOver(web.m_edtNewPassword, "1234");
    TypeOver(web.m_edtPassword, "old1");
    return true;
  });
  RunCommand(cmd::kWebPassword);
  EXPECT_EQ(host.Notices(), std::vector<std::string>{"Write OK!"});
  EXPECT_EQ(relay.State().webPassword, "1234");
}

TEST_F(WebPasswordCommandTest, testAFailedReadLeavesNothingToWrite) {
  relay.Inject({RelayFault::kErrorDigit, "WR", 0, -1, '1'});
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& web = dynamic_cast<gui::CNetPasswordDlg&>(dialog);
    EXPECT_FALSE(web.m_btnOk->isEnabled());
    // Calls accept directly, past the disabled button, to show that the dialog itself also refuses
    // to go on: neither MR nor WW is sent.
    web.accept();
    return false;
  });
  RunCommand(cmd::kWebPassword);
  EXPECT_EQ(relay.CountOf("MR") + relay.CountOf("WW"), 0);
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages().back(), "Read failed: WR!");
}

}  // namespace
}  // namespace qm::tests
