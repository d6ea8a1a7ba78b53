/*
 * Tests the network settings from three sides: the dialog alone on a form, the main frame's
 * command with a program behind it, and the same command linked to a simulated relay or followed
 * by a save and reopen. In the command tests a callback is queued in prompts.dialogs before the
 * command runs; it receives the opened dialog, edits it, and returns true for OK or false for
 * Cancel. A callback for a nested dialog is queued the same way from inside the outer one. Results
 * are then read from the program, the relay's state and the recorded messages.
 */
#include "../app/LadderStationWindow.h"
#include "../app/OneStationFrame.h"

#include <core/app/NetworkSetCommand.h>
#include <core/app/NetworkSetModel.h>
#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderImage.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/ModbusServerEntry.h>
#include <core/platform/StringTable.h>
#include <gui/device/CIPSetDlg.h>
#include <gui/device/CNetworkSetDlg.h>
#include <gui/device/CSmtpSetDlg.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListCombo.h>
#include <gui/ui/CListEdit.h>
#include <gui/ui/CListIpEdit.h>
#include <gui/ui/IpAddressEdit.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {
namespace {

/// Shown and active, so that in-place editors end on a focus change.
void ShowActive(QDialog& d) {
  d.show();
  d.activateWindow();
  QApplication::setActiveWindow(&d);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
}

class CNetworkSetDlgTest : public ::testing::Test {
protected:
  // The form is declared before the dialog and so exists when the dialog is built from it.
  CNetworkSetDlgTest() : dialog(form, {true, true}) { ShowActive(dialog); }
  // A cell without an item reads as an empty string instead of dereferencing a null pointer.
  static QString Cell(QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
  }
  RecordingUiHost host;
  NetworkSettingsForm form;
  gui::CNetworkSetDlg dialog;
};

TEST_F(CNetworkSetDlgTest, testSwitchesShowWriteAndRole) {
  // The first pair holds the switches and the second the expected visibility of the write box and
  // the role group, in that order. The two controls follow their own switch independently.
  const std::pair<NetworkSwitches, std::pair<bool, bool>> cases[] = {
      {{false, true}, {false, true}}, {{true, false}, {true, false}}, {{true, true}, {true, true}}};
  for (const auto& [switches, shown] : cases) {
    gui::CNetworkSetDlg d(form, switches);
    d.show();
    EXPECT_EQ(d.WriteBox()->isVisible(), shown.first);
    EXPECT_EQ(d.RoleGroup()->isVisible(), shown.second);
  }
}

TEST_F(CNetworkSetDlgTest, testEveryColumnShowsTheWidestAddressWhole) {
  struct Case {
    int tab;
    gui::CEditableListCtrl* list;
    int ipColumn;
    const char* widest;
  };
  // The remote address column also shows a slot number, so its widest text is longer by the prefix
  // 8: than the one in the Modbus list.
  for (const Case& c : {Case{gui::CNetworkSetDlg::kNetIoTab, dialog.NetIoList(), NetworkSetModel::kIpColumn, "8:255.255.255.255"},
                        Case{gui::CNetworkSetDlg::kModbusTab, dialog.ModbusList(), NetworkSetModel::kModbusIpColumn, "255.255.255.255"}}) {
    SCOPED_TRACE(c.widest);
    // The tab is brought to the front and pending events are handled first, so that the list is
    // laid out before its columns are measured.
    dialog.Tabs()->setCurrentIndex(c.tab);
    QCoreApplication::processEvents();
    const int shown = c.list->visualRect(c.list->model()->index(0, c.ipColumn)).width();
    EXPECT_GT(shown, c.list->fontMetrics().horizontalAdvance(QString::fromLatin1(c.widest)));
    const int last = c.list->columnCount() - 1;
    const QRect lastCell = c.list->visualRect(c.list->model()->index(0, last));
    EXPECT_LE(lastCell.right(), c.list->viewport()->width()) << "no column lies beyond the list";
    EXPECT_GT(lastCell.width(), c.list->fontMetrics().horizontalAdvance(QStringLiteral("F0"))) << "the last column shows its number";
  }
}

TEST_F(CNetworkSetDlgTest, testModbusIdsStopAt128AndAddressesAreTaken) {
  dialog.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kModbusTab);
  dialog.EditModbusCell(0, NetworkSetModel::kModbusIdColumn);
  gui::CListEdit* edit = dialog.ModbusList()->openEdit();
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  // Keys are checked one at a time: 1 and 12 are allowed, the 9 would make 129, which exceeds 128,
  // and is dropped. The remaining 12 is what OK stores.
  QTest::keyClicks(edit, "129");
  EXPECT_EQ(edit->text(), "12");
  dialog.EditModbusCell(1, NetworkSetModel::kModbusIdColumn);  // ends the first editor
  dialog.ModbusList()->openEdit()->selectAll();
  QTest::keyClicks(dialog.ModbusList()->openEdit(), "128");
  dialog.EditModbusCell(1, NetworkSetModel::kModbusIpColumn);
  QLineEdit* ip = dialog.ModbusList()->openIpEdit();
  ASSERT_NE(ip, nullptr);
  ip->setText("127.0.0.20");
  // The address editor of row 1 is still open, and OK must store its text too.
  dialog.accept();
  EXPECT_EQ(dialog.Form().modbusServers[0].m_nValue, 12);
  EXPECT_EQ(dialog.Form().modbusServers[1].m_nValue, 128);
  EXPECT_EQ(dialog.Form().modbusServers[1].m_strIp, "127.0.0.20");
}

TEST_F(CNetworkSetDlgTest, testTableChoicesSurviveSwitchingTables) {
  dialog.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kNetIoTab);
  dialog.TableCombo()->setCurrentIndex(NetworkSetModel::kNai);
  EXPECT_EQ(dialog.NetIoList()->rowCount(), 32);  // 31 and an empty row
  // Names count from 1 in hexadecimal, so row 30 is number 31, written 1F.
  EXPECT_EQ(Cell(dialog.NetIoList(), 30, 1), "NAI1F");
  dialog.EditNetIoCell(40, NetworkSetModel::kTypeColumn);  // past the table: nothing opens
  EXPECT_EQ(dialog.NetIoList()->openCombo(), nullptr);
  dialog.EditNetIoCell(0, NetworkSetModel::kTypeColumn);
  gui::CListCombo* kind = dialog.NetIoList()->openCombo();
  ASSERT_NE(kind, nullptr);
  kind->setCurrentIndex(2);
  // Setting the index from code does not emit activated, which Qt reserves for a choice by the
  // user, so the test emits it itself.
  emit kind->activated(2);  // "DR"
  // Choosing a type gives the row the number 01 to start with.
  EXPECT_EQ(Cell(dialog.NetIoList(), 0, 4), "01");
  dialog.EditNetIoCell(0, NetworkSetModel::kNumColumn);
  gui::CListCombo* number = dialog.NetIoList()->openCombo();
  ASSERT_NE(number, nullptr);
  // The numbers run from 01 to F0, which is 240 entries. An entry's index is one less than its
  // number, so index EF selects F0.
  EXPECT_EQ(number->count(), 240);
  number->setCurrentIndex(0xEF);
  emit number->activated(0xEF);
  // Going to another table and back fills the list again, so the two cells below prove that the
  // choices were kept outside the list.
  dialog.TableCombo()->setCurrentIndex(NetworkSetModel::kJ);
  dialog.TableCombo()->setCurrentIndex(NetworkSetModel::kNai);
  EXPECT_EQ(Cell(dialog.NetIoList(), 0, 3), "DR");
  EXPECT_EQ(Cell(dialog.NetIoList(), 0, 4), "F0");
  dialog.accept();
  // The form stores DR as kind 31, not as its position 2 in the drop-down list, and stores the
  // number itself rather than its index.
  EXPECT_EQ(dialog.Form().netIoAI[0].m_nKind, 31);
  EXPECT_EQ(dialog.Form().netIoAI[0].m_nIndex, 0xF0);
}

TEST_F(CNetworkSetDlgTest, testNewSlotAddressesReachTheEntries) {
  form.netIoNI[0].m_abIp = {127, 0, 0, 2};
  form.netIoNI[0].m_strIp = "127.0.0.2";
  // The fixture's dialog was built before the form got this address, so the test needs one of its
  // own.
  gui::CNetworkSetDlg d(form, {true, true});
  d.SetDialogRunner([](QDialog& ipSet) {
    // A cast to a reference throws if some other dialog was opened, so a wrong dialog cannot pass
    // unnoticed.
    auto& set = dynamic_cast<gui::CIPSetDlg&>(ipSet);
    set.m_entries[0] = {0, "127.0.0.3", {127, 0, 0, 3}};
    return true;
  });
  ShowActive(d);
  d.OnNetIoIpSet();
  d.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kNetIoTab);
  // The entry used slot 1, and replacing that slot's address carries over to it. A slot that is
  // cleared behaves differently: the entry then keeps its old address.
  EXPECT_EQ(Cell(d.NetIoList(), 0, 2), "1:127.0.0.3");
  d.accept();
  EXPECT_EQ(d.Form().netIoNI[0].m_strIp, "127.0.0.3");
}

TEST_F(CNetworkSetDlgTest, testAMalformedAddressKeepsTheDialogOnTheSmtpTab) {
  form.smtpUser.m_strSender = "old@example.invalid";
  gui::CNetworkSetDlg d(form, {true, true});
  ShowActive(d);
  d.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kSmtpTab);
  gui::CSmtpSetDlg* page = d.SmtpPage();
  ASSERT_NE(page, nullptr);
  // The sender field belongs to the user-defined settings and is expected to be visible once they
  // are chosen.
  dynamic_cast<QAbstractButton*>(page->Control(SmtpSettingsModel::kUserDefine))->click();
  auto* sender = dynamic_cast<QLineEdit*>(page->Control(SmtpSettingsModel::kSender));
  ASSERT_TRUE(sender->isVisible());
  EXPECT_EQ(sender->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(dynamic_cast<QLineEdit*>(page->Control(SmtpSettingsModel::kAuthCode))->echoMode(), QLineEdit::Password);
  sender->setText("not an address");
  // Another tab is in front when OK is pressed, so the later check shows that the refusal itself
  // brings the e-mail tab back.
  d.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kLocalTab);
  d.accept();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Tabs()->currentIndex(), gui::CNetworkSetDlg::kSmtpTab);
  EXPECT_EQ(host.Messages().back(), "Outgoing Email format is illegal! ");

  // The host name: a fake lookup fills the list, a failed one says so.
  dynamic_cast<QAbstractButton*>(page->Control(SmtpSettingsModel::kServerUrl))->click();
  dynamic_cast<QLineEdit*>(page->Control(SmtpSettingsModel::kHostName))->setText("mail.example.invalid");
  // Replaces the real name lookup, so the test needs no network. An empty optional stands for a
  // failed lookup.
  page->SetResolver([](const std::string& host) {
    return host == "mail.example.invalid" ? std::optional(std::vector<std::string>{"127.0.0.7", "127.0.0.8"})
                                          : std::nullopt;
  });
  page->ResolveSmtpHost();
  auto* list = dynamic_cast<QComboBox*>(page->Control(SmtpSettingsModel::kAddressList));
  EXPECT_EQ(list->count(), 2);
  EXPECT_TRUE(list->isEnabled());
  dynamic_cast<QLineEdit*>(page->Control(SmtpSettingsModel::kHostName))->setText("nowhere.invalid");
  page->ResolveSmtpHost();
  EXPECT_EQ(host.Messages().back(), "URL or Internet Invalid! ");
  // A failed lookup leaves the two earlier addresses in the list, and they are still there after
  // OK.
  EXPECT_EQ(list->count(), 2);

  sender->setText("");  // a cleared address keeps the stored one
  d.accept();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.Form().smtpUser.m_strSender, "old@example.invalid");
  EXPECT_EQ(d.Form().bEmailEnabled, 1);
  EXPECT_EQ(d.Form().smtpServer.m_nMode, 1);
  EXPECT_EQ(d.Form().smtpServer.m_list.size(), 2u);
}

class CNetworkSetDlgFrameTest : public OneStationFrameFixture {
protected:
  /// Presses on a cell of a list as the mouse does.
  static void PressNetworkListCell(QTableWidget* list, int row, int column) {
    // The cells are painted on the viewport and visualRect uses its coordinates, so the click goes
    // there and not to the table.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, column)).center());
    QCoreApplication::processEvents();
  }
  // An entry holds its address both as bytes and as text, and the two have to agree.
  static void SetRemoteAddress(CNetIoEntry& entry, const std::array<std::uint8_t, 4>& bytes, const char* text) {
    entry.m_abIp = bytes;
    entry.m_strIp = text;
  }
};

TEST_F(CNetworkSetDlgFrameTest, testClearedRemoteAddressesAreWhatTheListOffersFromThen) {
  // Two different addresses give two remote slots, numbered 1 and 2 in the list.
  SetRemoteAddress(program->m_aNetIoNI[0], {127, 0, 0, 2}, "127.0.0.2");
  SetRemoteAddress(program->m_aNetIoNI[1], {127, 0, 0, 3}, "127.0.0.3");
  prompts.dialogs.push_back([this](QDialog& dialog) {
    auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
    network.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kNetIoTab);
    QTableWidget* list = network.NetIoList();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->item(1, NetworkSetModel::kIpColumn)->text(), "2:127.0.0.3");
    // NI/O IP Set: both remote addresses cleared.
    prompts.dialogs.push_back([](QDialog& ipSet) {
      auto& set = dynamic_cast<gui::CIPSetDlg&>(ipSet);
      ShowActive(set);  // as its modal run is: a new row's editor ends the last one
      for (int row = 0; row < 2; ++row) {
        set.EditRow(row);
        QLineEdit* edit = set.m_list->openIpEdit();
        // An ASSERT cannot be used in a callback that returns a value, so a missing editor ends
        // the run as a cancel instead.
        if (edit == nullptr) return false;
        edit->setText(QStringLiteral("0.0.0.0"));
      }
      // The editor of row 1 is still open at this point. Its zeros must be taken as well, which
      // the check of the slots at the end confirms.
      return true;
    });
    network.findChild<QPushButton*>(QStringLiteral("btnNetIoIpSet"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.dialogs.empty()) << "the IP Set dialog ran";
    EXPECT_EQ(list->item(0, NetworkSetModel::kIpColumn)->text(), "1:127.0.0.2") << "the entry keeps its address";
    // J01 now takes remote address 2, which is empty.
    PressNetworkListCell(list, 0, NetworkSetModel::kIpColumn);
    gui::CListCombo* combo = network.NetIoList()->openCombo();
    if (combo == nullptr) return false;
    // The list index equals the slot number in the text, so index 2 is remote address 2, now
    // without an address.
    EXPECT_EQ(combo->itemText(2), "2:0.0.0.0");
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    PressNetworkListCell(list, 1, NetworkSetModel::kTypeColumn);  // elsewhere: the first drop-down list closes
    EXPECT_EQ(list->item(0, NetworkSetModel::kIpColumn)->text(), "2:0.0.0.0");
    return true;
  });
  Run(cmd::kNetworkSet);
  const std::array<std::uint8_t, 4> none{};
  EXPECT_EQ(program->m_aNetIoNI[0].m_abIp, none);
  EXPECT_EQ(program->m_aNetIoNI[0].m_strIp, "0.0.0.0");
  EXPECT_EQ(program->m_aNetIoNI[1].m_strIp, "127.0.0.3");
  for (const ModbusServerEntry& slot : program->m_modbusServers2) EXPECT_EQ(slot.m_abIp, none);
}

TEST_F(CNetworkSetDlgFrameTest, testTheMainFrameCommandStoresTheDialogsSettings) {
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
    EXPECT_FALSE(network.WriteBox()->isVisible());  // not linked
    EXPECT_TRUE(network.RoleGroup()->isVisible());
    network.AddressEdit(0)->setText("127.0.0.5");
    network.RoleButtons()->button(0)->click();
    network.ModbusModeButtons()->button(1)->click();
    return true;
  });
  Run(cmd::kNetworkSet);
  EXPECT_EQ(program->m_dwIpAddress, htonl(0x7F000005));
  EXPECT_EQ(program->m_nNetRole, 0);
  EXPECT_EQ(program->m_nModbusTcpMode, 1);
  EXPECT_TRUE(document->modified);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CNetworkSetDlgFrameTest, testAnAddressOutOfRangeOrEmptyIsRefusedAndNothingChanges) {
  struct Case {
    const char* typed;
    const char* message;
  };
  for (const Case& c : {Case{"999.300.1.2", "Out of range: an address is four numbers from 0 to 255."},
                        Case{"", "An address is empty: enter its four numbers from 0 to 255."}}) {
    SCOPED_TRACE(c.typed);
    // The recorder keeps messages from the earlier case, so the count is compared with the one
    // taken here.
    const std::size_t before = host.Messages().size();
    const auto address = program->m_dwIpAddress;
    bool refused = false;
    // The callback refers to the local flag; this is fine because it runs inside the command
    // below, while the flag is still alive.
    prompts.dialogs.push_back([this, &refused, c, before](QDialog& dialog) {
      auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
      gui::IpAddressEdit* edit = network.AddressEdit(0);
      edit->setFocus();
      edit->selectAll();
      if (*c.typed != '\0') {
        QTest::keyClicks(edit, c.typed);
      } else {
        // Typing nothing would leave the selected address in place, so the empty case deletes it
        // with a key.
        QTest::keyClick(edit, Qt::Key_Delete);
      }
      EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "kept as typed";
      network.accept();
      // Refused means that the dialog is still on screen and has not been accepted.
      refused = network.isVisible() && network.result() != QDialog::Accepted;
      EXPECT_EQ(host.Messages().size(), before + 1);
      // Calling back on an empty list is undefined, so a missing message is compared as an empty
      // string.
      EXPECT_EQ(host.Messages().empty() ? std::string() : host.Messages().back(), c.message);
      // The dialog is then left as by Cancel, and the program's address and the document's
      // modified flag must stay as they were.
      return false;
    });
    Run(cmd::kNetworkSet);
    EXPECT_TRUE(refused);
    EXPECT_EQ(program->m_dwIpAddress, address);
    EXPECT_FALSE(document->modified);
  }
}

/// A ladder station linked to the tests' simulated relay, which keeps and
/// answers every frame of the command.
class NetworkSetOnRelayTest : public ::testing::Test, public LadderStationWindow {
protected:
  RecordingUiHost host;
};

TEST_F(NetworkSetOnRelayTest, testTheCommandWalksEndToEndAndARefusedReadIsNoLostLink) {
  SimulatedRelay relay(PeerKind::kTcp);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  program->m_port.setReplyTimeout(300);
  // In turn: the relay answers everything; it refuses the role read; it
  // refuses the address read as well.
  struct Case {
    const char* refusedFromNow;
    const char* address;
    const char* written;
    int roleReads;  ///< "SRS" frames the command sends
  };
  const Case cases[] = {{"", "127.0.0.5", "SWI7F000005", 1},
                        {"SRS", "127.0.0.6", "SWI7F000006", 3},
                        {"SRI", "127.0.0.7", "SWI7F000007", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    if (*c.refusedFromNow != '\0') relay.Inject({RelayFault::kErrorDigit, c.refusedFromNow, 0, -1, '1'});
    // Notices and frame counts grow over the three cases, so both are noted before the command and
    // compared as differences.
    const std::size_t notices = host.Notices().size();
    const int roleReads = relay.CountOf("SRS");
    const QString address = QString::fromLatin1(c.address);
    bool opened = false;
    prompts.dialogs.push_back([&opened, address](QDialog& dialog) {
      auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
      opened = true;
      // This asks whether the box would show if the dialog did, and so does not depend on the
      // dialog being on screen.
      EXPECT_TRUE(network.WriteBox()->isVisibleTo(&network));
      EXPECT_TRUE(network.RoleGroup()->isVisibleTo(&network));
      network.AddressEdit(0)->setText(address);
      network.RoleButtons()->button(1)->click();  // master
      network.WriteBox()->setChecked(true);
      return true;
    });
    RunCommand(cmd::kNetworkSet);
    EXPECT_TRUE(opened);
    EXPECT_EQ(program->m_bLinked, 1) << "an answering relay is no lost link";
    // The text after the check is evaluated only when the check fails, so back is not called on an
    // empty list.
    EXPECT_TRUE(host.Questions().empty()) << host.Questions().back();
    EXPECT_EQ(relay.CountOf("SRS") - roleReads, c.roleReads);
    ASSERT_EQ(host.Notices().size(), notices + 1);
    EXPECT_EQ(host.Notices().back(), "Write OK!");
    // The relay holds what OK wrote; its reads answer it from now on.
    const RelayState held = relay.State();
    // Button 1 chose master, which the relay received as SWSM.
    EXPECT_EQ(held.settings.at("SWS").substr(0, 4), "SWSM");
    EXPECT_EQ(held.settings.at("SWI").substr(0, 11), c.written);
  }
  const std::vector<std::string> unknown = relay.Unknown();
  EXPECT_TRUE(unknown.empty()) << unknown.front();
}

TEST_F(NetworkSetOnRelayTest, testARelayStoppedForTheWriteIsOfferedItsRunAgainWhenAFrameIsRefused) {
  SimulatedRelay relay(PeerKind::kTcp);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  program->m_port.setReplyTimeout(300);
  // A relay started from its own keys after the link, as the keep-alive saw it.
  relay.Update([](RelayState& s) { s.running = true; });
  // The relay's own state and the program's flag are separate, so both have to be set to running.
  program->m_bModuleRunning = 1;
  // Only the address write is refused, so the relay has already been stopped when the failure
  // occurs.
  relay.Inject({RelayFault::kErrorDigit, "SWI", 0, -1, '1'});
  // The same yes answers both questions: stopping the relay for the write, and running it again
  // after the refusal.
  host.SetAnswer(true);
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
    network.AddressEdit(0)->setText(QStringLiteral("127.0.0.9"));
    network.WriteBox()->setChecked(true);
    return true;
  });
  RunCommand(cmd::kNetworkSet);
  const std::vector<std::string> questions = host.Questions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions.at(0), LoadString(NetworkSetCommand::kRunningQuestionText));
  EXPECT_EQ(questions.at(1), LoadString(NetworkSetCommand::kRunAgainText));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Write failed: SWI!"});
  // One stop and one start frame show that the relay was halted once and then set going again,
  // which its final state confirms.
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_EQ(relay.CountOf("RU"), 1);
  EXPECT_TRUE(relay.State().running);
}

TEST_F(NetworkSetOnRelayTest, testAnAddressReadFromTheRelayIsNotTakenBackByAnUnchangedIpSet) {
  const std::array<std::uint8_t, 4> before{127, 0, 1, 11}, read{127, 0, 1, 12};
  program->m_aNetIoNI[0].m_abIp = before;
  program->m_aNetIoNI[0].m_strIp = "127.0.1.11";
  prompts.dialogs.push_back([](QDialog&) { return true; });  // J01 takes remote address 1
  RunCommand(cmd::kNetworkSet);
  // The first OK copied the address of J01 into slot 1. This old copy is what must not overwrite
  // the address read later.
  ASSERT_EQ(program->m_modbusServers2[0].m_abIp, before);

  // The relay holds J01 on another address; a Read brings it.
  SimulatedRelay relay(PeerKind::kPty);
  // The image is taken from the program itself and changed in one place, so J01's address is the
  // only setting altered in what the relay holds.
  std::unique_ptr<LadderImage> held = CaptureLadderImage(*program);
  held->network.netInputs[0].m_abIp = read;
  held->network.netInputs[0].m_strIp = "127.0.1.12";
  SimulatedLadderImage image(relay, *held, ImageContext{});
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  frame->GetDocument()->SetModifiedFlag(false);  // saved: the Read asks nothing
  RunCommand(cmd::kRead);
  // The read goes on after the command returns and needs the event loop, so the test waits for the
  // busy flag to drop.
  ASSERT_TRUE(QTest::qWaitFor([this] { return program->m_bReadBusy == 0; }, 30000));
  ASSERT_EQ(program->m_aNetIoNI[0].m_abIp, read);

  // Network Set: NI/O IP Set confirmed as it stands, then OK without writing.
  prompts.dialogs.push_back([this](QDialog& dialog) {
    auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
    network.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kNetIoTab);
    const QString shown = network.NetIoList()->item(0, NetworkSetModel::kIpColumn)->text();
    // Only the address is checked, since the slot number before the colon is not what this test is
    // about.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(":127.0.1.12"))) << shown.toStdString();
    // The nested dialog is confirmed without an edit. The cell must read the same afterwards,
    // because an unchanged slot gives the entry nothing new.
    prompts.dialogs.push_back([](QDialog&) { return true; });
    network.findChild<QPushButton*>(QStringLiteral("btnNetIoIpSet"))->click();
    EXPECT_EQ(network.NetIoList()->item(0, NetworkSetModel::kIpColumn)->text(), shown);
    network.WriteBox()->setChecked(false);
    return true;
  });
  RunCommand(cmd::kNetworkSet);
  EXPECT_TRUE(prompts.dialogs.empty());
  EXPECT_EQ(program->m_aNetIoNI[0].m_abIp, read);
  EXPECT_EQ(program->m_aNetIoNI[0].m_strIp, "127.0.1.12");
}

/// A real project: the e-mail settings go through the project file.
class NetworkSetMailFileTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// The Network Set dialog turned to its e-mail tab.
  static gui::CSmtpSetDlg* SmtpTabOf(QDialog& dialog) {
    auto& network = dynamic_cast<gui::CNetworkSetDlg&>(dialog);
    network.Tabs()->setCurrentIndex(gui::CNetworkSetDlg::kSmtpTab);
    gui::CSmtpSetDlg* page = network.SmtpPage();
    // A function that returns a value cannot use ASSERT, so a missing page is recorded here and
    // the callers check for null before using it.
    EXPECT_NE(page, nullptr);
    return page;
  }

  RecordingUiHost host;
};

TEST_F(NetworkSetMailFileTest, testTheChosenServerAddressSurvivesSavingAndOpening) {
  const std::array<std::uint8_t, 4> third{127, 0, 0, 9};
  prompts.dialogs.push_back([](QDialog& dialog) {
    gui::CSmtpSetDlg* page = SmtpTabOf(dialog);
    if (page == nullptr) return false;
    dynamic_cast<QAbstractButton*>(page->Control(SmtpSettingsModel::kUserDefine))->click();
    dynamic_cast<QAbstractButton*>(page->Control(SmtpSettingsModel::kServerUrl))->click();
    dynamic_cast<QLineEdit*>(page->Control(SmtpSettingsModel::kHostName))->setText("mail.example.invalid");
    // This lookup ignores the name and offers three addresses; index 2 picks the last one,
    // 127.0.0.9.
    page->SetResolver([](const std::string&) {
      return std::optional(std::vector<std::string>{"127.0.0.7", "127.0.0.8", "127.0.0.9"});
    });
    page->ResolveSmtpHost();
    dynamic_cast<QComboBox*>(page->Control(SmtpSettingsModel::kAddressList))->setCurrentIndex(2);
    return true;
  });
  RunCommand(cmd::kNetworkSet);
  ASSERT_TRUE(prompts.dialogs.empty()) << "the command opens the dialog";
  EXPECT_EQ(program->m_smtpServer.m_abServerIp, third);

  SaveCloseOpen("mail.kxp");
  // The project has been closed and opened again, so Bind comes before the program is used again.
  Bind();
  // The file keeps the position of the choice, 2, together with the three addresses, so the list
  // can be shown without a new lookup.
  EXPECT_EQ(program->m_smtpServer.m_nValue, 2);
  EXPECT_EQ(program->m_smtpServer.m_list.size(), 3u);
  // The page shows the choice again, and OK keeps the address it names.
  prompts.dialogs.push_back([](QDialog& dialog) {
    gui::CSmtpSetDlg* page = SmtpTabOf(dialog);
    if (page == nullptr) return false;
    const auto* list = dynamic_cast<QComboBox*>(page->Control(SmtpSettingsModel::kAddressList));
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "127.0.0.9");
    return true;
  });
  RunCommand(cmd::kNetworkSet);
  ASSERT_TRUE(prompts.dialogs.empty());
  // The second OK changed nothing on the page, so the address and its position must come through
  // unaltered.
  EXPECT_EQ(program->m_smtpServer.m_abServerIp, third);
  EXPECT_EQ(program->m_smtpServer.m_nValue, 2);
}

}  // namespace
}  // namespace qm::tests
