/*
 * Exercises the clock dialog in its two states. Linked, it opens on the relay's clock and zone,
 * and OK writes both back; unlinked, it shows the PC clock and OK changes only values held on the
 * PC. Between these, the tests check how bad or emptied fields and a failed write keep the window
 * open or restore a value.
 */
#include <core/device/RelayFixture.h>
#include <gui/device/CRTCSetDlg.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CRTCSetDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CRTCSetDlgTest() : RelayFixture(PeerKind::kTcp) {
    dlg.m_nSettleMs = 10;
    // A fixed PC time of 14 July 2030, 08:30, makes the unlinked test repeatable. Here the hour
    // follows the day, while the relay clocks set below have the weekday between them.
    dlg.SetPcClock([] { return ClockDialogModel::PcTime{{2030, 7, 14, 8, 30, 0, 0}, 60}; });
  }
  static void Type(QLineEdit* edit, const char* text) {
    // Selecting first makes the typed keys replace the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  gui::CRTCSetDlg dlg;
};

TEST_F(CRTCSetDlgTest, testLinkedOpensOnTheRelayClockAndOkWritesIt) {
  // 31 January 2024, 10:20. Starting on the 31st is what forces the day to move when the month
  // becomes April.
  relay.Update([](RelayState& s) { s.clock = {24, 1, 31, 3, 10, 20, 0}; });
  Answer("SRR", 307, "SRR0021");  // west 2 hours, enabled
  dlg.Open(&program);
  EXPECT_TRUE(dlg.m_edtHour->isEnabled());
  EXPECT_EQ(dlg.m_edtHour->text(), "10");
  EXPECT_EQ(dlg.m_edtDay->text(), "31");
  EXPECT_EQ(dlg.m_cbxZone->currentText(), "-2");
  EXPECT_TRUE(dlg.m_chkUtc->isChecked());
  Type(dlg.m_edtMonth, "4");  // April has 30 days: the day follows
  EXPECT_EQ(dlg.m_edtDay->text(), "30");
  EXPECT_EQ(dlg.m_cbxWeekday->currentText(), "TU");  // 30 April 2024
  Type(dlg.m_edtHour, "0");
  dlg.m_cbxZone->setCurrentIndex(5);  // "+5"
  dlg.accept();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(relay.State().clock.nMonth, 4);
  EXPECT_EQ(relay.State().clock.nDay, 30);
  EXPECT_EQ(relay.State().clock.nHour, 0);
  // The zone is written in the layout of the SRR answer: a leading 1 for plus, 5 for the hours and
  // a final 1 for the box still checked, where the answer had 0, 2 and 1.
  EXPECT_EQ(Body(Frames("SWR").at(0)), "SWR1051");
}

TEST_F(CRTCSetDlgTest, testAValueOutOfRangeStaysAsTypedAndOkRefusesItSendingNothing) {
  relay.Update([](RelayState& s) { s.clock = {24, 2, 10, 3, 10, 20, 0}; });
  dlg.Open(&program);
  struct Case {
    QLineEdit* edit;
    const char* typed;
    const char* range;
  };
  // The clock stands in February 2024, a leap year, so day 30 is refused with a range ending at
  // 29.
  for (const Case& c : {Case{dlg.m_edtHour, "25", "from 0 to 23"}, Case{dlg.m_edtMinute, "60", "from 0 to 59"},
                        Case{dlg.m_edtMonth, "13", "from 1 to 12"}, Case{dlg.m_edtDay, "30", "from 1 to 29"}}) {
    SCOPED_TRACE(c.typed);
    const QString before = c.edit->text();
    Type(c.edit, c.typed);
    EXPECT_EQ(c.edit->text(), c.typed);
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_NE(host.Messages().back().find(c.range), std::string::npos) << host.Messages().back();
    EXPECT_TRUE(Frames("SWR").empty());
    EXPECT_EQ(relay.State().clock.nHour, 10);
    // Puts the good value back, so that the next case has a single bad field and the last accept()
    // can succeed.
    Type(c.edit, before.toLatin1().constData());
  }
  dlg.accept();
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(CRTCSetDlgTest, testAnEmptiedFieldNamesItsRangeAndGetsItsValueBack) {
  relay.Update([](RelayState& s) { s.clock = {24, 2, 10, 3, 10, 20, 0}; });
  dlg.Open(&program);
  struct Case {
    QLineEdit* edit;
    const char* said;
  };
  for (const Case& c : {Case{dlg.m_edtHour, "Please enter an integer between 0 and 23."},
                        Case{dlg.m_edtMonth, "Please enter an integer between 1 and 12."}}) {
    const QString before = c.edit->text();
    c.edit->setFocus();
    c.edit->selectAll();
    // The message appears at this keystroke, without OK being pressed.
    QTest::keyClick(c.edit, Qt::Key_Backspace);
    ASSERT_FALSE(host.Messages().empty()) << c.said;
    EXPECT_EQ(host.Messages().back(), c.said);
    EXPECT_EQ(c.edit->text(), before);
  }
}

TEST_F(CRTCSetDlgTest, testAFailedZoneWriteKeepsTheWindowOpen) {
  dlg.Open(&program);
  relay.Inject({RelayFault::kErrorDigit, "SWR", 0, -1, '1'});
  dlg.accept();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(host.Messages().back(), "Write failed: SWR!");
}

TEST_F(CRTCSetDlgTest, testUnlinkedShowsThePcClockAndModesSetTheirRules) {
  program.m_bLinked = 0;
  dlg.Open(&program);
  EXPECT_FALSE(dlg.m_edtHour->isEnabled());
  EXPECT_EQ(dlg.m_edtYear->text(), "30");
  EXPECT_EQ(dlg.m_edtMinute->text(), "30");
  dlg.m_cbxMode->setCurrentIndex(1);
  // setCurrentIndex() does not emit activated(), which Qt reserves for a user's choice, so the
  // test emits it by hand.
  emit dlg.m_cbxMode->activated(1);
  EXPECT_EQ(dlg.m_cbxWinterMonth->currentText(), "10");
  EXPECT_FALSE(dlg.m_cbxWinterMonth->isEnabled());
  dlg.m_cbxMode->setCurrentIndex(3);
  emit dlg.m_cbxMode->activated(3);
  EXPECT_TRUE(dlg.m_cbxWinterMonth->isEnabled());
  dlg.accept();
  EXPECT_EQ(program.m_nDstMode, 3);
  EXPECT_EQ(g_ModuleClock.nYear, 30);
  EXPECT_EQ(relay.FrameCount(), 0);
}

}  // namespace
}  // namespace qm::tests
