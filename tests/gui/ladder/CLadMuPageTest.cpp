/*
 * Checks the MU page, which edits a Modbus request: function, port, address, data register and
 * slave ID. Fields show hex, while the record in m_muParams keeps the address and slave ID as
 * decimal digits, so the tests compare both forms. The address dialog and the message box are
 * callbacks on the dialog and are set before use. Other tests cover programs whose stored port
 * differs from the one shown, and live values while simulating. Showing a page must never write to
 * the record; only a user's choice followed by OK may.
 */
#include <gui/ladder/CLadMuPage.h>

#include "InstructionPageKit.h"

#include <core/model/ElementTypes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ui/UiText.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace qm::gui::tests {
namespace {

using B = std::vector<std::uint8_t>;

/// Bytes 2..10 of an element: function and port, address, data, slave ID.
B Request(const CLADProgram& program, int index) {
  // Byte 10 of an element lies one past the ten-byte stride: for index 1 this reads table bytes 12
  // to 20, and byte 20 is still part of that element.
  const auto first = program.m_muParams.bytes.begin() + 10 * index + 2;
  return {first, first + 9};
}

TEST(CLadMuPageTest, RequestFieldsWriteTheRecordAndOkStoresIt) {
  InstructionPageKit kit;
  std::pair<int, int> asked{};
  // The callback gets the current function and address and returns the new address. Both are still
  // 1 when it is called, because the function is changed only later.
  kit.dialog.m_dialogs.modbusData = [&asked](int function, int address) -> std::optional<int> {
    asked = {function, address};
    return 0x00A0;
  };
  CLadMuPage* page = kit.Open<CLadMuPage>(ElemType::MU, 'U', 2);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->m_rbtnTcpIp->isChecked());
  EXPECT_EQ(page->m_edtAddress->text(), "0001");
  EXPECT_EQ(page->m_edtSlave->text(), "01");
  EXPECT_EQ(page->m_lblFunction->text(), TableText(61698));

  TypeOver(*page->m_edtSlave, "80");  // 8 is taken, 80 is above 7F: kept as typed for OK to refuse
  EXPECT_EQ(page->m_edtSlave->text(), "80");
  // Typing goes through 8 before it reaches 80. The record keeps the last acceptable value, 8,
  // while the field holds on to the text.
  EXPECT_EQ(kit.dialog.Model().CurrentPage()->RecordByte(10), 0x08);
  TypeOver(*page->m_edtSlave, "7F");
  QTest::mouseDClick(page->m_edtAddress, Qt::LeftButton);
  EXPECT_EQ(asked, (std::pair{1, 1}));
  EXPECT_EQ(page->m_edtAddress->text(), "00A0");
  Choose(*page->m_cbxFunction, 4);  // write single coil
  // A two-digit register is picked with two keys: the first goes to the combo, the second to its
  // list view.
  QTest::keyClick(page->m_cbxDataRegister, Qt::Key_F);
  QTest::keyClick(page->m_cbxDataRegister->view(), Qt::Key_0);
  EXPECT_EQ(page->m_cbxDataRegister->currentText(), "F0");
  EXPECT_EQ(page->m_lblDataHint->text(), QString::fromStdString(FormatMessageText(LoadString(61771), {0xF0LL})));
  page->m_rbtnRs485->click();

  ASSERT_TRUE(kit.Ok());
  // Function entry 4 is stored as the 5 in 0x50, with the port in the low digit. Address 00A0 is
  // 160, stored as 00 01 60. Register F0 is 80 F0 00. Slave 7F is 127, stored as 01 27.
  EXPECT_EQ(Request(kit.program, 1), (B{0x50, 0x00, 0x01, 0x60, 0x80, 0xF0, 0x00, 0x01, 0x27}));
}

TEST(CLadMuPageTest, AddressInARegisterWithoutTheDialogAndCancel) {
  InstructionPageKit kit;
  std::vector<QString> messages;
  kit.dialog.m_showMessage = [&messages](const QString& text) { messages.push_back(text); };
  const B before(kit.program.m_muParams.bytes.begin(), kit.program.m_muParams.bytes.end());
  CLadMuPage* page = kit.Open<CLadMuPage>(ElemType::MU, 'U', 1);
  ASSERT_NE(page, nullptr);
  QTest::mouseDClick(page->m_edtAddress, Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0], TableText(64352));
  page->m_rbtnRegister->click();
  // The constant field and the register list exclude each other: choosing the register option
  // locks one and opens the other.
  EXPECT_FALSE(page->m_edtAddress->isEnabled());
  EXPECT_TRUE(page->m_cbxAddressRegister->isEnabled());
  EXPECT_EQ(page->m_cbxAddressRegister->currentText(), "01");
  EXPECT_EQ(page->m_lblAddressHint->text(),
            QString::fromStdString(FormatMessageText(LoadString(61758), {1LL, 2LL})));
  QTest::keyClick(page->m_cbxAddressRegister, Qt::Key_F);
  QTest::keyClick(page->m_cbxAddressRegister->view(), Qt::Key_0);  // F0 is above EF: 0 alone
  EXPECT_EQ(page->m_cbxAddressRegister->currentText(), "01");
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_muParams.bytes.begin()));
}

TEST(CLadMuPageTest, APreviousGenerationProgramShowsRs485AndOkKeepsTheStoredPort) {
  InstructionPageKit kit;
  kit.program.m_nGeneration = 1;
  kit.program.m_nModelCode = 0x24;  // the link bit gives the older generation its MU tab
  CLadMuPage* page = kit.Open<CLadMuPage>(ElemType::MU, 'U', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->m_rbtnRs485->isChecked());
  // The port not offered is disabled as well as unchecked, so the user cannot select TCP/IP here.
  EXPECT_FALSE(page->m_rbtnTcpIp->isEnabled());
  // Showing the page stores nothing: OK without a choice keeps the stored port.
  const std::uint8_t stored = kit.program.m_muParams.bytes[2];
  ASSERT_TRUE(kit.Ok());
  EXPECT_EQ(kit.program.m_muParams.bytes[2], stored);
}

TEST(CLadMuPageTest, WhileSimulatedTheFieldsShowLiveValuesAndAreLocked) {
  InstructionPageKit kit;
  // The first live field is the slave ID and the second the address, as the two texts below show.
  kit.program.m_runState.aMU[0] = {0x7F, 0xABCD, 0, 0, 0};
  kit.program.m_bSimulating = 1;
  CLadMuPage* page = kit.Open<CLadMuPage>(ElemType::MU, 'U', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_edtAddress->text(), "ABCD");
  // A live slave ID is shown with four hex digits, unlike the two of the editable field.
  EXPECT_EQ(page->m_edtSlave->text(), "007F");
  // The element type is spelled out because the widgets have different classes and share only
  // QWidget as a base.
  for (QWidget* field : std::initializer_list<QWidget*>{page->m_cbxNumber, page->m_cbxFunction, page->m_edtSlave,
                                                        page->m_edtAddress, page->m_rbtnConstant,
                                                        page->m_rbtnRegister, page->m_cbxDataRegister}) {
    EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  }
  EXPECT_TRUE(page->m_btnSymbol->isEnabled());
  kit.program.m_bSimulating = 0;
}

}  // namespace
}  // namespace qm::gui::tests

namespace qm::gui::tests {
namespace {

// The port is the low digit of byte 2: 0x30 holds RS485 and 0x31 holds TCP/IP. Each case stores
// the port opposite to the one the page shows, so a page that saved its radio buttons would change
// the byte.
TEST(CLadMuPageTest, ShowingAnElementAndPressingOkChangesNoStoredByte) {
  // A model without RS485 shows TCP/IP over a stored RS485 port; a program of
  // the previous generation shows RS485 over a stored TCP/IP one. Neither is
  // written, not even by OK while the program is simulated.
  for (const auto& [generation, modelCode, stored, tcpShown] :
       {std::tuple{0, 0x82, 0x30, true}, {1, 0x34, 0x31, false}}) {
    InstructionPageKit kit;
    kit.program.m_nGeneration = generation;
    kit.program.m_nModelCode = modelCode;
    // MU03 is index 2, hence 10 * 2 + 2.
    kit.program.m_muParams.bytes[10 * 2 + 2] = static_cast<std::uint8_t>(stored);
    kit.program.m_bSimulating = 1;
    // The copy is taken before Open, so a write made merely by showing the element is caught too.
    const B before(kit.program.m_muParams.bytes.begin(), kit.program.m_muParams.bytes.end());
    CLadMuPage* page = kit.Open<CLadMuPage>(ElemType::MU, 'U', 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_rbtnTcpIp->isChecked(), tcpShown);
    ASSERT_TRUE(kit.Ok());
    kit.program.m_bSimulating = 0;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_muParams.bytes.begin())) << generation;
  }
}

}  // namespace
}  // namespace qm::gui::tests
