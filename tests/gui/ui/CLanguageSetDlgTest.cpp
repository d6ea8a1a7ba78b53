/*
 * Checks the language dialog against a program wired to the relay of RelayFixture. The dialog
 * opens on the program's current language, and accepting it changes the program's number and sends
 * frames that the test reads back. One test lets the writes through; the other injects a fault on
 * SR and expects the dialog to stay open.
 */
#include <core/device/RelayFixture.h>
#include <gui/ui/CLanguageSetDlg.h>
#include <support/ReplyWaits.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CLanguageSetDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CLanguageSetDlgTest() : RelayFixture(PeerKind::kTcp) {}
};

TEST_F(CLanguageSetDlgTest, testOpensOnTheProgramsLanguageAndSendsTheNewOne) {
  program.m_nLcdLanguage = 10;
  program.m_nLanguageVariant = 1;
  gui::CLanguageSetDlg dlg(program);
  dlg.show();
  EXPECT_EQ(dlg.m_grpLanguage->checkedId(), 8);
  EXPECT_EQ(dlg.m_cbxOther->currentText(), "Turkish");
  // Button ids lie one below the program's number here: id 4 gives language 5, the digit in "SW5".
  dlg.m_grpLanguage->button(4)->click();  // DEUTSCH
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(program.m_nLcdLanguage, 5);
  EXPECT_EQ(Body(Frames("SW").at(0)).substr(0, 3), "SW5");
}

TEST_F(CLanguageSetDlgTest, testAFailedFrameKeepsTheDialogOpen) {
  relay.Inject({RelayFault::kDrop, "SR", 0, -1});
  const SilentReplyWait wait(program.m_port);
  gui::CLanguageSetDlg dlg(program);
  dlg.show();
  dlg.m_grpLanguage->button(1)->click();
  dlg.accept();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(host.Messages().back(), "Write failed: SR!");
  EXPECT_EQ(program.m_nLcdLanguage, 2);  // the program has it already
}

}  // namespace
}  // namespace qm::tests
