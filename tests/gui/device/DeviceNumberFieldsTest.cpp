// Every whole-number field of the device dialogs follows one rule: an emptied
// or out-of-range entry keeps the dialog open at OK with a message naming the
// range, and the program keeps what it held; through the main frame's
// commands, as the menus open the dialogs.

#include "../app/OneStationFrame.h"

#include <core/app/ShellCommandIds.h>
#include <core/app/NetworkSetModel.h>
#include <core/device/SmtpSettingsModel.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/device/CAqOutputSetDlg.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CDrRegisterSetDlg.h>
#include <gui/device/CIPSetDlg.h>
#include <gui/device/CNetworkAqSetDlg.h>
#include <gui/device/CNetworkSetDlg.h>
#include <gui/device/CSmtpSetDlg.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListEdit.h>
#include <gui/ui/CListIpEdit.h>
#include <gui/ui/RuleFieldEdit.h>
#include <gui/ui/SourceRowEdit.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace qm::tests {
namespace {

// Focus changes reach a field only in an active window, so this has to come before any setFocus()
// or typing that relies on them.
void MakeActive(QDialog& dialog) {
  dialog.activateWindow();
  QApplication::setActiveWindow(&dialog);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

/// OK of the button box, else the dialog's default button (Connect).
void ClickOk(QDialog& dialog) {
  QPushButton* ok = nullptr;
  if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
    ok = box->button(QDialogButtonBox::Ok);
  } else {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->isDefault()) ok = button;
    }
  }
  // ASSERT_NE returns from this helper only. The calling test carries on, and its own checks on
  // the dialog then decide.
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
}

/// One field of a dialog the main frame opens, typed over and confirmed.
struct NumberFieldCase {
  const char* name;
  // The command passed to Run(). It must open the dialog type that field expects, because the
  // accessors below cast by reference and throw std::bad_cast on another type.
  int command;
  std::function<QLineEdit*(QDialog&)> field;  ///< brings the field up as a user would
  const char* typed;                          ///< "" empties the field
  const char* message;
};

QLineEdit* AnalogGain(QDialog& d) { return dynamic_cast<gui::CAnalogSetDlg&>(d).GainEdit(5); }
QLineEdit* AnalogOffset(QDialog& d) { return dynamic_cast<gui::CAnalogSetDlg&>(d).OffsetEdit(2); }
QLineEdit* AqPreset(QDialog& d) { return dynamic_cast<gui::CAqOutputSetDlg&>(d).Row(1).ConstantEdit(); }
QLineEdit* NqConstant(QDialog& d) { return dynamic_cast<gui::CNetworkAqSetDlg&>(d).Row(2).ConstantEdit(); }
// Opens the value cell of the first row for editing and returns the in-place edit. That row is
// data register 1, whose record the later tests read.
QLineEdit* DrValue(QDialog& d) {
  auto& dr = dynamic_cast<gui::CDrRegisterSetDlg&>(d);
  dr.EditCell(0, gui::CDrRegisterSetDlg::kValueColumn);
  return dr.List()->openEdit();
}
QLineEdit* SmtpPort(QDialog& d) {
  auto& network = dynamic_cast<gui::CNetworkSetDlg&>(d);
  network.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kSmtpTab);  // the page is made when first shown
  gui::CSmtpSetDlg* page = network.SmtpPage();
  // A missing page gives null, as does a port control that is not a line edit. The tests check for
  // null before they type.
  if (page == nullptr) return nullptr;
  dynamic_cast<QAbstractButton*>(page->Control(SmtpSettingsModel::kUserDefine))->click();
  return dynamic_cast<QLineEdit*>(page->Control(SmtpSettingsModel::kPort));
}

// Always edits row 2, which is why the tests prepare and inspect m_modbusServers[2]. The unit ID
// opens in the list's ordinary edit and the address in its separate IP edit, so the column decides
// which one to return.
QLineEdit* ModbusCell(QDialog& d, int column) {
  auto& network = dynamic_cast<gui::CNetworkSetDlg&>(d);
  network.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kModbusTab);
  network.EditModbusCell(2, column);
  gui::CEditableListCtrl* list = network.ModbusList();
  return column == NetworkSetModel::kModbusIdColumn ? static_cast<QLineEdit*>(list->openEdit()) : list->openIpEdit();
}
QLineEdit* ModbusUnitId(QDialog& d) { return ModbusCell(d, NetworkSetModel::kModbusIdColumn); }
QLineEdit* ModbusAddress(QDialog& d) { return ModbusCell(d, NetworkSetModel::kModbusIpColumn); }

// Chooses the scan option first, as a user would, and then returns the first or last station
// field.
QLineEdit* ScanStation(QDialog& d, bool first) {
  auto& ports = dynamic_cast<gui::CCommPortDlg&>(d);
  ports.m_rbtnScan->click();
  return first ? ports.m_edtFirstId : ports.m_edtLastId;
}
QLineEdit* ScanFirst(QDialog& d) { return ScanStation(d, true); }
QLineEdit* ScanLast(QDialog& d) { return ScanStation(d, false); }

/// What the dialogs above may change in the program.
struct DeviceSettings {
  // Copies the settings, so that a snapshot taken before a dialog runs can be compared with the
  // program afterwards.
  explicit DeviceSettings(const CLADProgram& p)
      : analog(p.m_analogParams.bytes),
        aq(p.m_aqParams.bytes),
        nq(p.m_nqParams.bytes),
        dr(p.m_drParams.bytes),
        registers(p.m_dataRegisterValues),
        port(p.m_smtpUser.m_nPort),
        linked(p.m_bLinked),
        modbus(p.m_modbusServers) {}
  // The defaulted comparison covers every member. A setting added to this struct is compared
  // without further work, but it also needs an initializer in the constructor, or it starts
  // without the program's value.
  bool operator==(const DeviceSettings&) const = default;

  // The types are taken from the program's own members, so the snapshot follows if one of those
  // changes its size or element type.
  decltype(CLADProgram::m_analogParams.bytes) analog;
  decltype(CLADProgram::m_aqParams.bytes) aq;
  decltype(CLADProgram::m_nqParams.bytes) nq;
  decltype(CLADProgram::m_drParams.bytes) dr;
  decltype(CLADProgram::m_dataRegisterValues) registers;
  int port;
  int linked;
  decltype(CLADProgram::m_modbusServers) modbus;
};

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class DeviceNumberFieldsTest : public OneStationFrameFixture {};

TEST_F(DeviceNumberFieldsTest, testAnEmptiedOrOutOfRangeNumberKeepsTheDialogOpenNamingItsRange) {
  const NumberFieldCase cases[] = {
      {"Analog Set gain emptied", cmd::kAnalogSet, AnalogGain, "", "Out of range: enter a number from 1 to 999."},
      {"Analog Set offset emptied", cmd::kAnalogSet, AnalogOffset, "", "Out of range: enter a number from -50 to 50."},
      {"Analog Set offset a lone minus", cmd::kAnalogSet, AnalogOffset, "-", "Out of range: enter a number from -50 to 50."},
      {"Analog Set offset a lone plus", cmd::kAnalogSet, AnalogOffset, "+", "Out of range: enter a number from -50 to 50."},
      {"AQ Output Set preset emptied", cmd::kAnalogOutputSet, AqPreset, "", "Out of range: enter a number from 0 to 4095."},
      {"NQ Output Set constant emptied", cmd::kNqOutputSet, NqConstant, "", "Out of range: enter a number from 0 to 2047."},
      {"DR Register Set value emptied", cmd::kDataRegisterSet, DrValue, "", "Out of range: enter a number from -32768 to 32767."},
      {"DR Register Set value a lone minus", cmd::kDataRegisterSet, DrValue, "-",
       "Out of range: enter a number from -32768 to 32767."},
      {"E-mail port emptied", cmd::kNetworkSet, SmtpPort, "", "Out of range: enter a number from 0 to 65535."},
      {"E-mail port above four hex digits", cmd::kNetworkSet, SmtpPort, "70000",
       "Out of range: enter a number from 0 to 65535."},
      {"Modbus server unit ID emptied", cmd::kNetworkSet, ModbusUnitId, "", "Out of range: enter a number from 0 to 128."},
      {"Modbus server address above 255", cmd::kNetworkSet, ModbusAddress, "300.1.2.3",
       "Out of range: an address is four numbers from 0 to 255."},
      {"Modbus server address cut short", cmd::kNetworkSet, ModbusAddress, "192.168",
       "Out of range: an address is four numbers from 0 to 255."},
      {"Link scan first station emptied", cmd::kLink, ScanFirst, "", "Out of range: enter a number from 0 to 99."},
      {"Link scan last station a lone minus", cmd::kLink, ScanLast, "-", "Out of range: enter a number from 0 to 99."},
  };
  program->m_modbusServers[2].m_nValue = 5;  // an emptied unit ID must not become 0
  program->m_nDrSigned = 1;                  // data registers -32768..32767, a "-" can be typed
  // The port dialog lists one serial port that no PC has, and searches no LAN.
  prompts.beforeShow = [](QDialog& dialog) {
    // The hook is called for the dialogs of every command in the table, so the pointer cast picks
    // out the port dialog and lets the others pass.
    if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) ports->SetPortSources({"ttyQM-absent"}, {});
  };
  for (const NumberFieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that a flag left set earlier cannot be mistaken for a change made
    // by this dialog.
    document->modified = false;
    const DeviceSettings before(*program);
    // Remembering the count lets the check below demand exactly one new message, even though the
    // host keeps those of earlier cases.
    const std::size_t messages = host.Messages().size();
    bool stayedOpen = false;
    // Queued before Run(), which opens the dialog and hands it to this callback. The captured
    // locals belong to one pass of the loop, so the callback must be used up before that pass
    // ends.
    prompts.dialogs.push_back([&](QDialog& dialog) {
      MakeActive(dialog);
      QLineEdit* field = c.field(dialog);
      EXPECT_NE(field, nullptr);
      if (field == nullptr) return false;
      field->setFocus();
      field->selectAll();
      // Typing an empty string would send no keys and leave the old number in place, so the
      // selection is deleted with Backspace instead.
      if (*c.typed == '\0') {
        QTest::keyClick(field, Qt::Key_Backspace);
      } else {
        QTest::keyClicks(field, c.typed);
      }
      // Makes sure the field let the bad text in. If it had filtered "70000" down to something
      // valid, OK would be tested on a different entry from the one the case names.
      EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "what a user can type";
      ClickOk(dialog);  // the field loses the focus to the button, as under a mouse
      // Recorded while the dialog still exists; after Run() returns there may be nothing left to
      // ask.
      stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
      return false;
    });
    Run(c.command);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(host.Messages().size(), messages + 1);
    // Looks at the last message only if a new one arrived. This avoids back() on an empty list and
    // keeps an older message with the same text from passing.
    EXPECT_EQ(host.Messages().size() > messages ? host.Messages().back() : std::string(), c.message);
    EXPECT_TRUE(DeviceSettings(*program) == before);
    EXPECT_FALSE(document->modified);
  }
}

TEST_F(DeviceNumberFieldsTest, testIpSetRefusesAnAddressAboveTwoHundredFiftyFive) {
  bool stayedOpen = false;
  const std::size_t messages = host.Messages().size();
  prompts.dialogs.push_back([&](QDialog& dialog) {
    // Queued from inside the outer callback and at the front, so that it serves the very next
    // dialog, the one OnNetIoIpSet() opens below, ahead of anything else waiting.
    prompts.dialogs.push_front([&](QDialog& nested) {
      auto& ipSet = dynamic_cast<gui::CIPSetDlg&>(nested);
      MakeActive(ipSet);
      ipSet.EditRow(0);
      QLineEdit* field = ipSet.m_list->openIpEdit();
      EXPECT_NE(field, nullptr);
      if (field == nullptr) return false;
      field->selectAll();
      // Only the last part is wrong, and by one, so this tests the exact upper limit of 255.
      QTest::keyClicks(field, "127.0.0.256");
      ClickOk(ipSet);
      stayedOpen = ipSet.isVisible() && ipSet.result() != QDialog::Accepted;
      EXPECT_NE(ipSet.m_list->openIpEdit(), nullptr) << "the address is open again to be mended";
      return false;
    });
    dynamic_cast<gui::CNetworkSetDlg&>(dialog).OnNetIoIpSet();
    return false;
  });
  Run(cmd::kNetworkSet);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(host.Messages().size(), messages + 1);
  EXPECT_EQ(host.Messages().size() > messages ? host.Messages().back() : std::string(),
            "Out of range: an address is four numbers from 0 to 255.");
}

TEST_F(DeviceNumberFieldsTest, testTheFieldsTakeTheirWholeRange) {
  struct Typed {
    int command;
    std::function<QLineEdit*(QDialog&)> field;
    const char* text;
  };
  // Values at the edges of the ranges, plus a signed zero. The register takes 65535 here, while
  // the first test switches on m_nDrSigned and gets a range ending at 32767.
  for (const Typed& t : {Typed{cmd::kAnalogSet, AnalogOffset, "+0"}, Typed{cmd::kAnalogSet, AnalogOffset, "-50"},
                         Typed{cmd::kAnalogOutputSet, AqPreset, "0"}, Typed{cmd::kDataRegisterSet, DrValue, "65535"},
                         Typed{cmd::kNetworkSet, SmtpPort, "65535"}, Typed{cmd::kNetworkSet, SmtpPort, "0"}}) {
    SCOPED_TRACE(t.text);
    const std::size_t messages = host.Messages().size();
    bool closed = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      MakeActive(dialog);
      QLineEdit* field = t.field(dialog);
      if (field == nullptr) return false;
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, t.text);
      ClickOk(dialog);
      // Unlike the refusal tests, this one passes the dialog's real result back, so the command
      // finishes as it does after a user's OK.
      closed = dialog.result() == QDialog::Accepted;
      return closed;
    });
    Run(t.command);
    EXPECT_TRUE(closed);
    EXPECT_EQ(host.Messages().size(), messages);
  }
  // The last two cases both set the port on the same program, so 0 has to replace the 65535 stored
  // just before it.
  EXPECT_EQ(program->m_smtpUser.m_nPort, 0);
  const auto dr01 = program->m_drParams.Record(1);
  // The value is kept as decimal digits, two to a byte with the highest first: 65535 becomes 06 55
  // 35.
  EXPECT_EQ((std::array{dr01[1], dr01[2], dr01[3]}), (std::array<std::uint8_t, 3>{0x06, 0x55, 0x35}));
}

/// Pastes text into an in-place list edit, or with none types 123, Enter and
/// Esc; what the edit then shows, or after Esc its cell.
QString PasteOrEnterInCell(QLineEdit& field, const char* pasted) {
  // The cast is unchecked, so the caller must pass the in-place edit of a list cell, as DrValue
  // and ModbusUnitId do.
  auto& edit = static_cast<gui::CListEdit&>(field);
  // The edit is a child of the list's viewport, so the list itself is two parents up.
  auto* list = qobject_cast<gui::CEditableListCtrl*>(edit.parentWidget()->parentWidget());
  EXPECT_NE(list, nullptr);
  if (list == nullptr) return {};
  // Read now, because the edit may no longer exist once Esc has closed it, and the cell's text is
  // looked up by these numbers.
  const int row = edit.row();
  const int column = edit.column();
  edit.selectAll();
  if (pasted != nullptr) {
    QApplication::clipboard()->setText(QString::fromLatin1(pasted));
    // Goes through the clipboard and the paste shortcut, because setText() would bypass what the
    // edit does with pasted text.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    return edit.text();
  }
  QTest::keyClicks(&edit, "123");
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Escape);  // ends the edit, keeping what Enter stored
  // Lets the events queued by closing the edit run before the list is asked whether one is still
  // open.
  QApplication::processEvents();
  EXPECT_EQ(list->openEdit(), nullptr);
  return list->item(row, column)->text();
}

/// The value of data register 1 as its record's bytes V1, V2, V3.
std::array<std::uint8_t, 3> DrOne(const CLADProgram& p) {
  const auto r = p.m_drParams.Record(1);
  return {r[1], r[2], r[3]};
}

TEST_F(DeviceNumberFieldsTest, testAListCellStoresWhatItShowsWhetherPastedOrEnteredThenEscaped) {
  using Bytes = std::array<std::uint8_t, 3>;
  struct Case {
    const char* name;
    int command;
    std::function<QLineEdit*(QDialog&)> field;
    const char* pasted;  ///< null: typed, then Enter and Esc
    const char* shown;   ///< what the field shows before OK
    // Checked against the program after the command has ended, so it sees what was stored and not
    // merely what was displayed.
    std::function<bool(const CLADProgram&)> stored;
  };
  // A refused paste leaves the field on the value it had, which is 00000 for the zeroed register
  // and 5 for the unit ID. That same value must then be what the program holds after OK.
  const Case cases[] = {
      {"DR value pasted above 65535", cmd::kDataRegisterSet, DrValue, "70000", "00000",
       [](const CLADProgram& p) { return DrOne(p) == Bytes{0x00, 0x00, 0x00}; }},
      {"DR value pasted as letters", cmd::kDataRegisterSet, DrValue, "abc", "00000",
       [](const CLADProgram& p) { return DrOne(p) == Bytes{0x00, 0x00, 0x00}; }},
      {"DR value pasted in range", cmd::kDataRegisterSet, DrValue, "65535", "65535",
       [](const CLADProgram& p) { return DrOne(p) == Bytes{0x06, 0x55, 0x35}; }},
      {"DR value entered, then Esc", cmd::kDataRegisterSet, DrValue, nullptr, "123",
       [](const CLADProgram& p) { return DrOne(p) == Bytes{0x00, 0x01, 0x23}; }},
      {"Modbus unit ID pasted above 128", cmd::kNetworkSet, ModbusUnitId, "999", "5",
       [](const CLADProgram& p) { return p.m_modbusServers[2].m_nValue == 5; }},
      {"Modbus unit ID pasted in range", cmd::kNetworkSet, ModbusUnitId, "77", "77",
       [](const CLADProgram& p) { return p.m_modbusServers[2].m_nValue == 77; }},
      {"Modbus unit ID entered, then Esc", cmd::kNetworkSet, ModbusUnitId, nullptr, "123",
       [](const CLADProgram& p) { return p.m_modbusServers[2].m_nValue == 123; }},
  };
  // Makes the registers unsigned, so that 65535 is in range and 70000 is not.
  program->m_nDrSigned = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are reset for each case, since an earlier one may have stored 65535 or 77 in the
    // same program.
    program->m_modbusServers[2].m_nValue = 5;
    program->m_drParams.bytes.fill(0);
    QString cellShown;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      MakeActive(dialog);
      QLineEdit* field = c.field(dialog);
      EXPECT_NE(field, nullptr);
      if (field == nullptr) return false;
      cellShown = PasteOrEnterInCell(*field, c.pasted);
      ClickOk(dialog);
      // False is returned even when OK was accepted, so the values checked below cannot depend on
      // a true answer from here.
      return false;
    });
    Run(c.command);
    EXPECT_EQ(cellShown.toStdString(), c.shown);
    EXPECT_TRUE(c.stored(*program));
  }
}

}  // namespace
}  // namespace qm::tests
