// The MU block's dialog model and its commit through the dispatcher.
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/MuDialogModel.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMU.h>
#include <core/model/CSymbolTable.h>
#include <core/model/MessageText.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/ui/NumberListTyping.h>

#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

using F = MuDialogModel;

// Stands in for the user at the dialog: the test's script edits the model the controller passes
// in, and the form numbers and messages are kept for the test to inspect.
class MuDialogModelScriptHost final : public FbdEditHost {
public:
  bool RunBlockDialog(BlockDialogModel& model, int form) override {
    forms.push_back(form);
    auto* mu = dynamic_cast<MuDialogModel*>(&model);
    // The result acts as the OK button. It is true only when the model is an MU model, a script is
    // set, the script returns true and Check then finds nothing to refuse. Check comes last so
    // that it judges the values the script left behind.
    return mu != nullptr && script && script(*mu) && !model.Check().has_value();
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::function<bool(MuDialogModel&)> script;
  std::vector<int> forms;
  std::vector<std::string> messages;
};

/// A keystroke as the form types it: refused, or taken and followed.
bool MuType(MuDialogModel& m, int field, const std::string& text) {
  // A refused keystroke leaves the field's text as it was and never reaches Changed.
  if (!m.Accept(field, text)) return false;
  m.Fields()[static_cast<std::size_t>(field)].value = text;
  // Changed receives only the field index, so the new text has to be in the field before this
  // call.
  m.Changed(field);
  return true;
}

// Picks a list item. Unlike MuType it does not ask Accept first, so any correction of the choice
// has to come from Changed.
void MuChoose(MuDialogModel& m, int field, const std::string& item) {
  m.Fields()[static_cast<std::size_t>(field)].value = item;
  m.Changed(field);
}

const std::string& Text(const MuDialogModel& m, int field) { return m.Fields()[static_cast<std::size_t>(field)].value; }

// Gives each test a program whose model allows eight MU blocks, and a controller that edits it
// through the scripted host.
class MuDialogModelTest : public ::testing::Test {
protected:
  MuDialogModelTest() {
    // The edition is a global that one test changes, so it is set here and put back in the
    // destructor to keep tests independent of their order.
    g_strEdition = "HALM";
    CModelType model;
    model.m_nMu = 8;
    prog.SetModelType(std::make_unique<CModelType>(model));
    // 52 is 0x34, which already holds bit 0x20; the OR spells out the bit that lets the model use
    // RS485.
    prog.m_nModelCode = 0x20 | 52;
    edit = std::make_unique<FbdEditController>([this] { return &prog; }, host);
  }
  ~MuDialogModelTest() override { g_strEdition = "HALM"; }
  // Adds an MU block and sets its number and mode word directly. The word holds the mode in its
  // low hex digit and the port in the next one: 0x13 is mode 3 on TCP/IP, 0x01 is mode 1 on RS485.
  // Blocks are spaced by count, the first at x 100 and the second at 200.
  CMU& AddMu(const std::string& name, int number, int modeAndPort = 1) {
    auto& mu = dynamic_cast<CMU&>(AddFbdBlock(prog, 57, name, {100 + 100 * prog.m_Blocks.GetCount(), 100}));
    mu.m_nNumber = number;
    mu.m_nModeLen = modeAndPort;
    // The number was written straight to the block, so the pools are rebuilt for number checks to
    // see it.
    prog.RebuildNumberPools();
    prog.ResetUndoHistory();
    return mu;
  }
  // Loads a model without the controller or host, so a test can look at refusals and fields
  // directly; nothing typed into it is committed to the block.
  std::unique_ptr<MuDialogModel> Loaded(const CItemBase& block) {
    auto m = std::make_unique<MuDialogModel>();
    m->Load(block, prog);
    return m;
  }

  CFBDProgram prog{ShippedCatalogueDir()};
  MuDialogModelScriptHost host;
  // Declared after prog and host so that it is destroyed before them, since it was built on both.
  std::unique_ptr<FbdEditController> edit;
};

TEST_F(MuDialogModelTest, testModeAndPortOpenFromTheirWordAndGoBackTogether) {
  CMU& mu = AddMu("B001", 1, 0x13);
  host.script = [](MuDialogModel& m) {
    EXPECT_EQ(Text(m, F::kMode), "3");
    EXPECT_EQ(Text(m, F::kFunction), LoadString(61700));
    EXPECT_EQ(Text(m, F::kPort), "TCP/IP");
    MuChoose(m, F::kPort, "RS485");
    return true;
  };
  ASSERT_TRUE(edit->EditBlockProperties(0));
  EXPECT_EQ(host.forms, std::vector<int>{5784});
  // Choosing RS485 clears the port digit and keeps the mode, so 0x13 becomes 0x03. The block is
  // fetched again so the check does not rest on the reference taken before the edit.
  EXPECT_EQ(dynamic_cast<CMU&>(*prog.m_Blocks.At(0)).m_nModeLen, 0x03);
  (void)mu;
}

TEST_F(MuDialogModelTest, testAModelWithoutRs485TakesTcpIp) {
  CMU& mu = AddMu("B001", 1, 0x01);
  // 0x14 is the fixture's 0x34 with that bit cleared.
  prog.m_nModelCode = 0x14;  // no bit 0x20
  host.script = [](MuDialogModel& m) {
    EXPECT_EQ(m.m_rs485Allowed, 0);
    // The choice snaps back to TCP/IP, and the commit turns 0x01 into 0x11.
    MuChoose(m, F::kPort, "RS485");
    EXPECT_EQ(Text(m, F::kPort), "TCP/IP");
    return true;
  };
  ASSERT_TRUE(edit->EditBlockProperties(0));
  EXPECT_EQ(dynamic_cast<CMU&>(*prog.m_Blocks.At(0)).m_nModeLen, 0x11);
  (void)mu;
}

TEST_F(MuDialogModelTest, testTheAddressFromADrAndTheDescriptionLines) {
  CMU& mu = AddMu("B001", 1);
  // A nonzero register makes the address come from DR; the constant address field is then
  // disabled.
  mu.m_nAddrDr = 5;
  mu.m_nDataDr = 0x0A;
  const auto owned = Loaded(mu);
  MuDialogModel& m = *owned;
  EXPECT_EQ(Text(m, F::kAddressFrom), "DR");
  EXPECT_EQ(Text(m, F::kAddressDr), "05");
  EXPECT_EQ(Text(m, F::kAddress), "0001");
  EXPECT_FALSE(m.Fields()[F::kAddress].enabled);
  EXPECT_EQ(Text(m, F::kAddressLine), FormatMessageText(LoadString(61758), {5LL, 6LL}));
  EXPECT_EQ(Text(m, F::kDataLine), FormatMessageText(LoadString(61759), {10LL}));
  // The empty item returns to a constant address: the stored register becomes 0, while its
  // disabled field shows 01.
  MuChoose(m, F::kAddressFrom, "");
  EXPECT_EQ(m.m_addressDr, 0);
  EXPECT_EQ(Text(m, F::kAddressDr), "01");
  EXPECT_FALSE(m.Fields()[F::kAddressDr].enabled);
  MuChoose(m, F::kMode, "5");
  EXPECT_EQ(Text(m, F::kAddressLine), "");
  EXPECT_EQ(Text(m, F::kDataLine), FormatMessageText(LoadString(61771), {10LL}));

  // Set before loading, because the description lines are expected to be a single space as soon as
  // the model opens.
  g_strEdition = "ZPR";
  const auto owned2 = Loaded(mu);
  const MuDialogModel& blank = *owned2;
  EXPECT_EQ(Text(blank, F::kAddressLine), " ");
  EXPECT_EQ(Text(blank, F::kDataLine), " ");
}

TEST_F(MuDialogModelTest, testKeysTypeADrAndFieldsRefuseWhatIsOutOfRange) {
  const auto owned = Loaded(AddMu("B001", 1));
  MuDialogModel& m = *owned;
  // The first key opens the list and the second closes it, the two digits joining as 1 then A to
  // give 0x1A.
  EXPECT_TRUE(m.TypeRegisterKey(true, VirtualKey::Digit0 + 1, false).dropDown);
  EXPECT_TRUE(m.TypeRegisterKey(true, VirtualKey::LetterA, true).closeUp);
  EXPECT_EQ(m.m_dataDr, 0x1A);
  m.TypeRegisterKey(true, VirtualKey::LetterA + 5, false);
  m.TypeRegisterKey(true, VirtualKey::LetterA + 5, true);
  EXPECT_EQ(m.m_dataDr, 0x0F);  // FF is past F0: the second key alone
  EXPECT_FALSE(m.TypeRegisterKey(false, VirtualKey::Digit0 + 2, false).consumed);  // the address is a constant

  // Numbers stay as typed; OK names the range of one outside it.
  EXPECT_TRUE(MuType(m, F::kSlave, "80"));
  const auto slave = m.Check();
  ASSERT_TRUE(slave.has_value());
  EXPECT_EQ(slave->Format(), "Out of range: enter a number from 00 to 7F.");
  EXPECT_EQ(slave->field, F::kSlave);
  EXPECT_FALSE(MuType(m, F::kSlave, "G"));
  // The slave must be back in range before the number is tested, as Check reports one refusal and
  // would otherwise still name this field.
  EXPECT_TRUE(MuType(m, F::kSlave, "7F"));
  EXPECT_EQ(m.m_slaveId, 0x7F);
  EXPECT_TRUE(MuType(m, F::kAddress, "fff0"));
  EXPECT_EQ(m.m_address, 0xFFF0);
  // The number reaches the model's eight MU blocks, not FA.
  for (const char* typed : {"FB", "09", ""}) {
    EXPECT_TRUE(MuType(m, F::kNumber, typed));
    const auto number = m.Check();
    ASSERT_TRUE(number.has_value()) << typed;
    EXPECT_EQ(number->Format(), "Out of range: enter a number from 01 to 08.") << typed;
  }
  EXPECT_FALSE(MuType(m, F::kNumber, "1G"));
  EXPECT_TRUE(MuType(m, F::kNumber, "8"));
  EXPECT_FALSE(m.Check().has_value());
}

TEST_F(MuDialogModelTest, testANumberInUseIsRefusedAndANewOneMovesTheBlocksEntry) {
  AddMu("B001", 1);
  AddMu("B002", 2);
  // Typing 2 is accepted; it is the host's Check that turns the edit down, because B002 holds that
  // number.
  host.script = [](MuDialogModel& m) { return MuType(m, F::kNumber, "2"); };
  EXPECT_FALSE(edit->EditBlockProperties(0));
  const auto owned = Loaded(*prog.m_Blocks.At(0));
  MuDialogModel& taken = *owned;
  MuType(taken, F::kNumber, "02");
  const auto refusal = taken.Check();
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->Format(), "MU " + FormatMessageText(LoadString(62380), {2LL}));

  host.script = [](MuDialogModel& m) { return MuType(m, F::kNumber, "0"); };  // 0 counts as 01: unchanged
  EXPECT_FALSE(edit->EditBlockProperties(0));
  host.script = [](MuDialogModel& m) { return MuType(m, F::kNumber, "5"); };
  ASSERT_TRUE(edit->EditBlockProperties(0));
  EXPECT_EQ(dynamic_cast<CMU&>(*prog.m_Blocks.At(0)).m_nNumber, 5);
  // The commit must release the old number as well as claim the new one.
  EXPECT_FALSE(prog.m_pSymbolTable->IsUsed(CSymbolTable::kMu, 1));
  EXPECT_TRUE(prog.m_pSymbolTable->IsUsed(CSymbolTable::kMu, 5));
}

TEST_F(MuDialogModelTest, testWhileMonitoredOnlyThePortAndSymbolChange) {
  AddMu("B001", 1, 0x01);
  prog.m_bMonitoring = 1;
  host.script = [](MuDialogModel& m) {
    EXPECT_FALSE(m.m_bEditable);
    // A field that does not follow the editable flag stays open to change while monitoring.
    EXPECT_FALSE(m.Fields()[F::kPort].followsEditable);
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.SymbolField())].followsEditable);
    EXPECT_TRUE(m.Fields()[F::kSlave].followsEditable);
    MuChoose(m, F::kPort, "TCP/IP");
    // The symbol is written without a Changed call and still reaches the block on commit.
    m.Fields()[static_cast<std::size_t>(m.SymbolField())].value = "Meter";
    return true;
  };
  ASSERT_TRUE(edit->EditBlockProperties(0));
  const auto& mu = dynamic_cast<CMU&>(*prog.m_Blocks.At(0));
  EXPECT_EQ(mu.m_nModeLen, 0x11);
  EXPECT_EQ(mu.m_strLabel2, "Meter");
  prog.m_bMonitoring = 0;
}

}  // namespace
}  // namespace qm::tests
