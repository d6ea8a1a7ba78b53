/*
 * Covers the module settings dialog, which Open fills from the program and accept stores back.
 * When the module is running, accept asks first: yes stops the relay and sends the settings, no
 * only stores them in the program. The id is checked before anything is stored, and a bad one
 * keeps the dialog open.
 */
#include <core/device/RelayFixture.h>
#include <core/platform/StringTable.h>
#include <gui/device/CModuleSystemSetDlg.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CModuleSystemSetDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CModuleSystemSetDlgTest() : RelayFixture(PeerKind::kPty) {}
  gui::CModuleSystemSetDlg dlg;
};

TEST_F(CModuleSystemSetDlgTest, testARunningRelayIsStoppedOnYesAndEverySettingIsWritten) {
  program.m_bModuleRunning = 1;
  program.m_nKeepCode = 6;
  dlg.Open(&program);
  EXPECT_EQ(dlg.m_edtCurrentId->text(), "7");
  // Keep code 6 shows as a sum of 32, and choosing button 0 below brings it to 0 and locks the
  // range.
  EXPECT_EQ(dlg.m_lblSum->text(), "SUM=32");
  EXPECT_TRUE(dlg.m_cbxKeepRange->isEnabled());
  dlg.m_grpKeep->button(0)->click();
  EXPECT_EQ(dlg.m_lblSum->text(), "SUM=0");
  EXPECT_FALSE(dlg.m_cbxKeepRange->isEnabled());
  dlg.m_edtNewId->setText("8");
  dlg.m_chkBacklight->setChecked(true);
  // The answer is set beforehand because accept asks its question while it runs.
  host.SetAnswer(true);
  dlg.accept();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(host.Questions().back(), "QM3 is running! Do you want to STOP QM3 and download settings?");
  EXPECT_EQ(relay.Commands().front(), "ST");
  EXPECT_EQ(program.m_nStationNo, 8);
  EXPECT_EQ(program.m_nKeepCode, 0);
  EXPECT_EQ(program.m_nBacklight, 1);
  // The first XW frame is addressed to station 8, the new number, rather than to 7.
  EXPECT_EQ(Station(Frames("XW").at(0)), "08");
}

TEST_F(CModuleSystemSetDlgTest, testNoStoresWithoutSendingAndBadNumbersAreRefused) {
  program.m_bModuleRunning = 1;
  dlg.Open(&program);
  // Refused with the entry messages of the interface's language.
  struct Case {
    Language language;
    const char* typed;
    const char* said;
  };
  for (const Case& c : {Case{Language::English, "100", "Please enter an integer between 0 and 99."},
                        Case{Language::English, "", "Please enter an integer between 0 and 99."},
                        Case{Language::Chinese, "100", "请输入一个介于 0 和 99 之间的整数。"}}) {
    StringTable::instance().setLanguage(c.language);
    dlg.m_edtNewId->setText(QString::fromUtf8(c.typed));
    dlg.accept();
    // English is restored before the checks, so a failed ASSERT cannot leave the shared table in
    // Chinese. The message was recorded while accept ran.
    StringTable::instance().setLanguage(Language::English);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().back(), c.said);
  }
  EXPECT_EQ(program.m_nStationNo, 7);
  dlg.m_edtNewId->setText("9");
  // Answering no still stores station 9 and closes the dialog, yet no frame goes out.
  host.SetAnswer(false);
  dlg.accept();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(program.m_nStationNo, 9);
  EXPECT_EQ(relay.FrameCount(), 0);
}

}  // namespace
}  // namespace qm::tests
