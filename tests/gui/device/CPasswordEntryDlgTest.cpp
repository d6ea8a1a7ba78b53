/*
 * Runs the password entry dialog against a simulated relay on a pty peer, then compares its
 * captions and those of two related dialogs in Chinese and English. The tests call accept()
 * directly and read the outcome from the dialog's result, its model and the frames the relay
 * received. The language is a process-wide setting, so the last test puts English back for
 * whatever runs after it.
 */
#include <core/device/RelayFixture.h>
#include <core/platform/StringTable.h>
#include <gui/device/CConnectingDlg.h>
#include <gui/device/CPasswordEntryDlg.h>
#include <gui/device/CPasswordSetDlg.h>
#include <gui/device/PasswordEdit.h>

#include <QCheckBox>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CPasswordEntryDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CPasswordEntryDlgTest() : RelayFixture(PeerKind::kPty) {}
};

TEST_F(CPasswordEntryDlgTest, testTypedDigitsAreFilteredAndTheRelayUnlocks) {
  gui::CPasswordEntryDlg dlg(program);
  dlg.m_model.m_bPasswordOnly = 1;
  dlg.show();
  EXPECT_FALSE(dlg.m_chkClearAll->isEnabled());
  // The G is dropped as it is typed, and the remaining "12" goes out padded to four digits, as
  // PA0012.
  QTest::keyClicks(dlg.m_edtPassword, "12G");
  EXPECT_EQ(dlg.m_edtPassword->text(), "12");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_model.m_bAccepted, 1);
  EXPECT_EQ(Body(Frames("PA").at(0)), "PA0012");
}

TEST_F(CPasswordEntryDlgTest, testClearAllDisablesThePasswordAndSendsNothing) {
  gui::CPasswordEntryDlg dlg(program);
  dlg.show();
  dlg.m_chkClearAll->click();
  EXPECT_FALSE(dlg.m_edtPassword->isEnabled());
  dlg.accept();
  EXPECT_EQ(dlg.m_model.m_bMayProceed, 1);
  // The count covers frames of every kind, so a query sent while the window opens would fail this
  // test too.
  EXPECT_EQ(relay.FrameCount(), 0);
}

TEST_F(CPasswordEntryDlgTest, testThePasswordAndConnectingWindowsSpeakTheUsersLanguage) {
  struct Case {
    Language language;
    const char* entry;
    const char* change;
    const char* connecting;
    const char* ok;
    const char* cancel;
  };
  for (const Case& c : {Case{Language::Chinese, "密码输入", "输入密码", "连接端口...", "确定", "取消"},
                        Case{Language::English, "Password Entry", "Enter Password", "Connecting...", "OK", "Cancel"}}) {
    // Set before the dialogs are built. They are never shown here, so their titles and button
    // texts must be in place once the constructors return.
    StringTable::instance().setLanguage(c.language);
    gui::CPasswordEntryDlg entry(program);
    gui::CPasswordSetDlg change(program);
    gui::CConnectingDlg connecting(program);
    EXPECT_EQ(entry.windowTitle(), QString::fromUtf8(c.entry));
    EXPECT_EQ(change.windowTitle(), QString::fromUtf8(c.change));
    EXPECT_EQ(connecting.windowTitle(), QString::fromUtf8(c.connecting));
    for (QWidget* dialog : {static_cast<QWidget*>(&entry), static_cast<QWidget*>(&change)}) {
      auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->text(), QString::fromUtf8(c.ok));
    }
    auto* cancel = connecting.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8(c.cancel));
  }
  StringTable::instance().setLanguage(Language::English);
}

}  // namespace
}  // namespace qm::tests
