/*
 * Checks the analog settings dialog by typing into its gain and offset fields as a user would,
 * then accepting it. The first group opens the dialog directly on a ladder program and compares
 * the frames a simulated relay received with the values the program keeps. The later groups reach
 * it through commands of the ladder and FBD windows, where the stored values and the document's
 * modified flag show the result. A last case covers the dialog that hides panel pages.
 */
#include "../app/FbdStationWindow.h"
#include "../app/OneStationFrame.h"
#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/RelayFixture.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdDevicePanel.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/device/CIoDisplaySetDlg.h>
#include <gui/hmi/CFBDHmiTextDlg.h>
#include <gui/ui/RuleFieldEdit.h>

#include <QCheckBox>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Selecting everything first makes the keys replace the old text; real key events also pass
// through the field's own input rules. An empty text only selects and leaves the field as it was.
void Type(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

/// A ladder program linked to the simulated relay at station 1.
class CAnalogSetDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CAnalogSetDlgTest() : RelayFixture(PeerKind::kPty, 1) {
    Answer("AW", 62);
    program.m_strModuleVersion = "1.61";
  }
};

TEST_F(CAnalogSetDlgTest, testFieldsRefuseBadTextsAndOkSendsTheChangedChannel) {
  gui::CAnalogSetDlg dialog(program);
  dialog.show();
  EXPECT_EQ(dialog.OffsetEdit(3)->text(), "+0");
  Type(dialog.OffsetEdit(3), "0");  // a lone zero falls back
  EXPECT_EQ(dialog.OffsetEdit(3)->text(), "+0");
  Type(dialog.OffsetEdit(3), "-7");
  Type(dialog.GainEdit(3), "1000");  // the fourth digit is refused
  EXPECT_EQ(dialog.GainEdit(3)->text(), "100");
  Type(dialog.GainEdit(3), "125");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // One frame only, as the other channels are unchanged. After station 01 comes channel 3 with
  // gain 125 and offset -07; CA is the low byte of 0x2CA, the sum of the bytes before it.
  EXPECT_EQ(Frames("AW"), std::vector<std::string>{"\x02?011AW3125-07CA\x03"});
  // Gain digits are packed two to a byte, so 125 ends in 0x25.
  EXPECT_EQ(program.m_analogParams.Record(3)[2], 0x25);
}

TEST_F(CAnalogSetDlgTest, testTheChannelGoesToTheLinkedStationWhateverTheProgramsOwnNumber) {
  program.m_nLinkStation = 1;
  program.m_nStationNo = 7;  // edited in the program, not yet written to the relay
  gui::CAnalogSetDlg dialog(program);
  dialog.show();
  Type(dialog.GainEdit(3), "125");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::vector<std::string> sent = Frames("AW");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), "\x02?01");
}

TEST_F(CAnalogSetDlgTest, testAFailedChannelIsNamedAndTheSettingsStay) {
  relay.Inject({RelayFault::kErrorDigit, "AW", 0, -1, '1'});
  gui::CAnalogSetDlg dialog(program);
  dialog.show();
  Type(dialog.GainEdit(1), "20");
  Type(dialog.GainEdit(2), "30");
  dialog.accept();
  EXPECT_EQ(host.Messages().back(), "Write failed: AW1!");
  EXPECT_EQ(relay.CountOf("AW2"), 0);  // the run ended at A1
  // Channel 2 was never sent, yet the program keeps its typed gain of 30.
  EXPECT_EQ(program.m_analogParams.Record(2)[2], 0x30);
}

TEST_F(CAnalogSetDlgTest, testAnEmptiedGainOrOffsetKeepsTheDialogOpenNamingItsRangeAndSendsNothing) {
  struct Case {
    bool gain;
    const char* typed;  ///< "" empties the field
    const char* message;
  };
  for (const Case& c : {Case{true, "", "Out of range: enter a number from 1 to 999."},
                        Case{false, "", "Out of range: enter a number from -50 to 50."},
                        Case{false, "-", "Out of range: enter a number from -50 to 50."}}) {
    SCOPED_TRACE(std::string(c.gain ? "gain " : "offset ") + c.typed);
    const auto before = program.m_analogParams.bytes;
    gui::CAnalogSetDlg dialog(program);
    dialog.show();
    QLineEdit* field = c.gain ? dialog.GainEdit(5) : dialog.OffsetEdit(5);
    field->selectAll();
    // Type cannot empty a field, so the old text is deleted by key before the case's text is
    // typed.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, c.typed);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(host.Messages().empty() ? std::string() : host.Messages().back(), c.message);
    EXPECT_EQ(relay.FrameCount(), 0);
    EXPECT_EQ(program.m_analogParams.bytes, before);
  }
}

class CAnalogSetDlgFrameTest : public OneStationFrameFixture {};

TEST_F(CAnalogSetDlgFrameTest, testTheMainFrameCommandEditsTheLadderProgram) {
  // Queued before the command runs, since an empty queue would leave the dialog unanswered;
  // returning true makes the prompts accept it.
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& analog = dynamic_cast<gui::CAnalogSetDlg&>(dialog);
    Type(analog.GainEdit(8), "999");
    Type(analog.OffsetEdit(8), "-50");
    return true;
  });
  Run(cmd::kAnalogSet);
  const auto r = program->m_analogParams.Record(8);
  // Gain 999 is stored as 09 99 and offset -50 as 10 50, where the leading 1 goes with the minus
  // sign.
  EXPECT_EQ((std::array{r[1], r[2], r[3], r[4]}), (std::array<std::uint8_t, 4>{0x09, 0x99, 0x10, 0x50}));
  EXPECT_TRUE(document->modified);
}

class CAnalogSetDlgFbdTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject(nullptr);
    // Cleared after opening, so a set flag later comes from the dialog under test.
    frame->GetDocument()->SetModifiedFlag(false);
  }
};

TEST_F(CAnalogSetDlgFbdTest, testTheFbdFrameAndItsHmiEditorOpenIt) {
  WhenDialog<gui::CAnalogSetDlg>([](gui::CAnalogSetDlg& dialog) {
    Type(dialog.OffsetEdit(1), "+12");
    dialog.accept();
  });
  ASSERT_TRUE(fbd->ExecuteCommand(fbdframecmd::kAnalogSet));
  // Fields count channels from 1 and these arrays from 0, so channel 1 is at index 0.
  EXPECT_EQ(fbdProgram->m_anAnalogOffset[0], 12);
  EXPECT_EQ(fbdProgram->m_anAnalogSign[0], 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  frame->GetDocument()->SetModifiedFlag(false);
  WhenDialog<gui::CFBDHmiTextDlg>([](gui::CFBDHmiTextDlg& hmi) {
    // Registered inside the outer handler, before the click that opens the second dialog. The
    // editor is then rejected, yet the accepted gain stays.
    WhenDialog<gui::CAnalogSetDlg>([](gui::CAnalogSetDlg& dialog) {
      Type(dialog.GainEdit(2), "55");
      dialog.accept();
    });
    hmi.m_btnAnalogSet->click();
    hmi.reject();
  });
  RunCommand(cmd::kHmiText);
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 55);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CAnalogSetDlgFbdTest, testIoDisplaySetHidesAFbdPanelPage) {
  prompts.dialogs.push_back([](QDialog& dialog) {
    dynamic_cast<gui::CIoDisplaySetDlg&>(dialog).m_boxes[9]->setChecked(false);  // A1(A01~A04)
    return true;
  });
  RunCommand(cmd::kIoDisplaySet);
  // Box 9 controls bit 10 of the mask, hence 0x0400, and hiding a page leaves the project
  // unmodified.
  EXPECT_EQ(fbdProgram->m_nStatusPageHideMask, 0x0400);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

}  // namespace
}  // namespace qm::tests
