// Linking only reads the relay: the project stays as it was saved.

#include "FbdStationWindow.h"

#include <support/RecordingUiHost.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CMainFrameLinkTest : public ::testing::Test, public FbdStationWindow {};

TEST_F(CMainFrameLinkTest, testLinkingAnFbdStationLeavesTheProjectUnmodified) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  frame->GetDocument()->SetModifiedFlag(false);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(CMainFrameLinkTest, testLinkingALadderStationLeavesTheProjectUnmodified) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  frame->GetDocument()->SetModifiedFlag(false);
  const int code = program->DeviceCodeOfModel(program->m_nModelNumber);
  program->m_nModelCode = code;
  relay.Update([code](RelayState& s) {
    s.version = "310";
    s.modelCode = code;
  });
  prompts.dialogs.push_back([&relay](QDialog& dialog) {
    auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
    EXPECT_EQ(relay.Open(theCommPort), CSerial::kOk);
    ports.m_model.m_bConnected = 1;
    ports.done(QDialog::Accepted);
    return false;
  });
  RunCommand(cmd::kLink);
  ASSERT_EQ(program->m_bLinked, 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_FALSE(frame->isWindowModified());
}

}  // namespace
}  // namespace qm::tests
