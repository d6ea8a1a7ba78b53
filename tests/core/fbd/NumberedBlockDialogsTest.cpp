// The dialogs of the function blocks with numbers and values (AS, MD, MX, DR,
// PID, CV, AR, RTC, comparator) and of LG and MV, and their commit through the
// dispatcher of the real edit controller: typing rules, OK checks, the words,
// pins and in-use entries they leave.
#include <core/fbd/AnalogCompareDialogModel.h>
#include <core/fbd/ArDialogModel.h>
#include <core/fbd/DrDialogModel.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/NumberedBlockDialogModel.h>
#include <core/fbd/OperandReference.h>
#include <core/fbd/PidDialogModel.h>
#include <core/fbd/ReferenceDialogModel.h>
#include <core/fbd/RtcDialogModel.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLG.h>
#include <core/model/CMD.h>
#include <core/model/CMV.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Clock.h>
#include <core/platform/StringTable.h>
#include <core/ui/BlockNumberField.h>
#include <core/ui/IntegerField.h>

#include <support/FbdDialogScript.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

// Indexes the field list with operator[], so nothing checks the range: field must come from the
// model's own accessors such as NumberField(), or from a fixed offset to one. A negative index
// would turn into a huge one in the cast.
const std::string& ValueAt(const BlockDialogModel& model, int field) {
  return model.Fields()[static_cast<std::size_t>(field)].value;
}

// A clock that stands still at 7 March 2024, 09:05:04, so the RTC tests can compare the current
// date and time with fixed texts such as "24.03.07" and "09:05:04".
class FixedClock final : public Clock {
public:
  LocalDateTime LocalNow() const override { return {2024, 3, 7, 9, 5, 4, 4}; }
  std::int64_t MonotonicMicros() const override { return 0; }
};

class NumberedBlockDialogsTest : public ::testing::Test {
protected:
  // The order matters: the model is filled in first, and the program must exist before Apply(),
  // which dereferences it. The controller gets a lambda instead of a pointer and so asks for the
  // program when it needs it. UseClock is static and outlasts the fixture, which is why the
  // destructor has to undo it.
  NumberedBlockDialogsTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    GiveNumberedBlockCounts(model, 250);
    model.m_nAnalogInputs = 8;
    Apply();
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
    RtcDialogModel::UseClock(&clock);
  }
  // The clock is a member of this fixture, so RtcDialogModel must let go of its address before the
  // member is destroyed. The string table is a singleton: an edition text loaded by one test would
  // otherwise change lists and date formats in the next.
  ~NumberedBlockDialogsTest() override {
    RtcDialogModel::UseClock(nullptr);
    StringTable::instance().clearEdition();
  }
  // Hands the current model to the program. A test that changes model after construction has to
  // call this again, as the MD test does with its count of 4.
  void Apply() { UseFbdModel(*prog, model); }
  /// A block numbered n of its kind.
  CItemBase& Add(int type, const std::string& name, int number = 0) {
    // The x position comes from the block count before the insertion, so the first block stands at
    // 100, the second at 200 and so on, and they don't share a place. The block's index for Open
    // and Block is its insertion order.
    CItemBase& block = AddFbdBlock(*prog, type, name, {100 + 100 * prog->m_Blocks.GetCount(), 100});
    // Number 0 means that the block gets no number here, as for the plain source blocks. The
    // number is written straight into the block, so the pools must be rebuilt afterwards for
    // Used() and the double-use check to see it.
    if (number > 0) CFBDProgram::SetPoolNumber(block, number);
    prog->RebuildNumberPools();
    // Clears the steps recorded while building the diagram, so that a later FbdUndoDepth counts
    // from the finished setup.
    prog->ResetUndoHistory();
    return block;
  }
  template <class Model>
  void Open(int index, std::function<bool(Model&)> script) {
    // The script has to be with the host before the edit starts, because the dialog runs inside
    // EditBlockProperties. Its result plays the user's button: true is OK, with its checks and the
    // commit, and false is Cancel.
    host.Expect<Model>(std::move(script));
    edit->EditBlockProperties(index);
  }
  template <class B>
  B& Block(int index) {
    // Casts to a reference, so a block of another class throws std::bad_cast and fails the test
    // instead of yielding a null pointer. The index must be valid, since the result of At is
    // dereferenced unchecked.
    return dynamic_cast<B&>(*prog->m_Blocks.At(index));
  }
  bool Used(int family, int number) const { return prog->m_pSymbolTable->IsUsed(family, number); }
  void Link(const std::string& from, const std::string& to, const std::string& pin) {
    // Wires output pin "0" of the first block to the named input of the second; the last argument
    // of FbdPin is 1 for an output and 0 for an input.
    prog->ConnectPins(FbdPin(*prog, from, "0", 1), FbdPin(*prog, to, pin, 0), 1);
  }
  int InputPins(const std::string& owner) const {
    int count = 0;
    // Adds 1 for each input record of the owner, linked or not, so a changed count means that a
    // pin was added or removed, not merely unplugged.
    for (const CPinRecord& p : prog->m_Pins.m_aPins) count += p.m_strOwner == owner && p.m_bOutput == 0;
    return count;
  }

  // Members are destroyed in reverse order, so the controller, which refers to host and reaches
  // prog through its lambda, goes before both. Keep edit declared last.
  CModelType model;
  ScriptHost host;
  FixedClock clock;
  std::unique_ptr<CFBDProgram> prog;
  std::unique_ptr<FbdEditController> edit;
};

// -- The shared fields ---------------------------------------------------------

TEST(IntegerFieldTest, testSignedAndUnsignedRules) {
  struct Case {
    // The three rules differ at their edges: Word is signed 16 bit, from -32768 to 32767, Unsigned
    // runs from 0 to 65535, and Positive starts at 1. Word lets an empty text and a lone minus
    // stand because they occur on the way to a number; Positive refuses the empty text.
    IntegerField rule;
    const char* text;
    bool accepted;
  };
  // clang-format off
  const Case cases[] = {
    {IntegerField::Word(),     "12",      true},  {IntegerField::Word(), "12a",     false},
    {IntegerField::Word(),     "-32768",  true},  {IntegerField::Word(), "--1",     false},
    {IntegerField::Word(),     "1234567", false}, {IntegerField::Word(), "40000",   false},
    {IntegerField::Word(),     "",        true},  {IntegerField::Word(), "-",       true},
    {IntegerField::Word(),     "1-2",     false}, {IntegerField::Word(), "-32769",  false},
    {IntegerField::Unsigned(), "65535",   true},  {IntegerField::Unsigned(), "-1",  false},
    {IntegerField::Unsigned(), "65536",   false},
    {IntegerField::Positive(), "0",       false}, {IntegerField::Positive(), "",    false},
    {IntegerField::Positive(), "32767",   true},  {IntegerField::Positive(), "100000", false},
    {IntegerField::Positive(), "-500",    false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.rule.Accept(c.text), c.accepted) << c.text;
  // Since a lone minus may be left in the field, reading it has to give a value, and that is 0.
  EXPECT_EQ(IntegerField::Value("-"), 0);
  EXPECT_EQ(IntegerField::Value("-12"), -12);
}

// Typing and OK use separate checks. "FB" is 251, so with a highest number of 250 it may stand in
// the field but OK refuses it; "1F" is 31 and fails in the same way against 30. "G" is no hex
// digit and "100" is too long, so these are refused while typing.
TEST(BlockNumberFieldTest, testAnyTwoHexDigitsStandWhileOkTakesOnlyTheModelCount) {
  EXPECT_EQ(BlockNumberField::Shown("fa"), "FA");
  // text, typing takes it, OK takes it up to highest
  struct Case {
    const char* text;
    int highest;
    bool typed, ok;
  };
  for (const Case c : {Case{"fa", 250, true, true}, Case{"FB", 250, true, false}, Case{"F0", 240, true, true},
                       Case{"F1", 240, true, false}, Case{"1F", 30, true, false}, Case{"0", 4, true, true},
                       Case{"5", 4, true, false}, Case{"", 4, true, false}, Case{"G", 250, false, false},
                       Case{"100", 250, false, false}}) {
    EXPECT_EQ(BlockNumberField::Accept(c.text), c.typed) << c.text;
    EXPECT_EQ(BlockNumberField::InRange(c.text, c.highest), c.ok) << c.text;
  }
  // Numbers start at 1, so zero in either spelling reads as 1; this is why "0" passes InRange
  // above. The digits are hexadecimal: "0C" gives 12.
  EXPECT_EQ(BlockNumberField::Number("00"), 1);
  EXPECT_EQ(BlockNumberField::Number("0"), 1);
  EXPECT_EQ(BlockNumberField::Number("0C"), 12);
}

TEST(OperandReferenceTest, testReferencesAreTypedByShapeAndRangedAtOk) {
  struct Case {
    // The kind decides length, limit and the meaning of an empty text. Kind 5 takes up to three
    // digits and ends at 499, and empty reads as 1; kind 1 takes up to two, and empty reads as 0,
    // which is out of range, while a typed "0" reads as 1.
    int kind;
    const char* text;
    bool shape;  ///< the field takes the text as typed
    int value;   ///< what OK reads from it
    bool inRange;
  };
  // clang-format off
  const Case cases[] = {
    {5, "7", true, 7, true}, {5, "500", true, 500, false}, {5, "", true, 1, true}, {5, "499", true, 499, true},
    {5, "A", false, 0, false}, {5, "1234", false, 0, false}, {3, "5", true, 5, false}, {3, "3", true, 3, true},
    {4, "4", true, 4, true}, {1, "8", true, 8, true}, {2, "9", true, 9, false}, {1, "", true, 0, false},
    {1, "0", true, 1, true}, {1, "x", false, 0, false}, {1, "123", false, 0, false}, {0, "12", true, 0, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.text);
    EXPECT_EQ(OperandReference::IsTypedShape(c.kind, c.text), c.shape);
    // A refused text has no value to compare, and a constant isn't read as a reference, so in
    // those rows only the shape is tested and the last two columns are fillers.
    if (!c.shape || c.kind == OperandReference::kConstant) continue;
    EXPECT_EQ(OperandReference::TypedValue(c.kind, c.text), c.value);
    EXPECT_EQ(OperandReference::InRange(c.kind, c.value), c.inRange);
  }
  // Kind 5 is read as decimal and kind 1 as hexadecimal: "042" gives 42 and "0A" gives 10. A text
  // too long for its kind gives 0, which lies outside the range.
  EXPECT_EQ(OperandReference::ReferenceValue(5, "042"), 42);
  EXPECT_EQ(OperandReference::ReferenceValue(1, "0A"), 10);
  EXPECT_EQ(OperandReference::ReferenceValue(1, "123"), 0);
}

// -- AS, MD, MX, DR, PID, CV ---------------------------------------------------

TEST_F(NumberedBlockDialogsTest, testAsShowsItsValuesAndTypesThemByTheWordRule) {
  auto& as = dynamic_cast<CAS&>(Add(50, "B001", 1));
  as.m_nV1 = 10;
  as.m_nV2 = -5;
  as.m_nV3 = 0;
  // The second block is there as a source: its link to pin 3 replaces the constant V2 and locks
  // that field.
  Add(50, "B002", 2);
  Link("B002", "B001", "3");
  std::vector<std::string> texts;
  Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) {
    // The values begin two fields after the number field, an offset that the MD, DR, PID and CV
    // tests rely on too. Inserting a field between them in the model would shift them all.
    const int v1 = m.NumberField() + 2;
    texts = {ValueAt(m, v1), ValueAt(m, v1 + 1), ValueAt(m, v1 + 2)};
    EXPECT_EQ(ValueAt(m, m.NumberField()), "01");
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(v1 + 1)].enabled);  // V2 is linked
    EXPECT_TRUE(Type(m, v1, "12"));
    // Accept asks whether a text may stand. The block ending with V1 = 12 shows that the four
    // refused texts left the typed value alone.
    EXPECT_FALSE(m.Accept(v1, "12a"));
    EXPECT_FALSE(m.Accept(v1, "1234567"));
    EXPECT_FALSE(m.Accept(v1, "40000"));
    EXPECT_FALSE(m.Accept(v1, "--1"));
    EXPECT_TRUE(Type(m, v1 + 2, "-32768"));
    return true;
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "-5", "0"}));
  EXPECT_EQ(host.forms.back(), 884);
  EXPECT_EQ(Block<CAS>(0).m_nV1, 12);
  EXPECT_EQ(Block<CAS>(0).m_nV2, -5);  // the linked constant stays
  EXPECT_EQ(Block<CAS>(0).m_nV3, -32768);
  // Two values were changed, yet one OK makes one undo step.
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
}

TEST_F(NumberedBlockDialogsTest, testNumbersStopAtTheModelCountAndDoubleUseNamesTheKind) {
  // The fixture applied a count of 250, so the smaller count needs another Apply() before the
  // dialog reads its limit.
  model.m_nMd = 4;
  Apply();
  Add(51, "B001", 1);
  Add(51, "B002", 3);
  Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) {
    // A new MD block's presets are 1.
    EXPECT_EQ(ValueAt(m, m.NumberField() + 2), "1");
    EXPECT_EQ(m.Limit(), 4);
    // A number past the model's count stands while typing; OK names the range.
    for (const char* outside : {"5", ""}) {
      EXPECT_TRUE(Type(m, m.NumberField(), outside));
      // The default refusal stands in when Check() finds nothing, so a missing refusal shows up as
      // a text mismatch instead of reading an empty optional.
      EXPECT_EQ(m.Check().value_or(BlockDialogRefusal{}).Format(), "Out of range: enter a number from 01 to 04.");
    }
    // 3 lies within 1 to 4, so the range check passes; the commit refuses it because B002 already
    // holds MD 3.
    EXPECT_TRUE(Type(m, m.NumberField(), "3"));
    return true;
  });
  ASSERT_TRUE(host.refusal.has_value());
  EXPECT_EQ(host.refusal->Format(), "MD 03 used as a double coil!");
  EXPECT_EQ(host.refusal->field, 1);
  // Its own number closes the dialog; "0" stands for 01.
  Open<NumberedBlockDialogModel>(1, [&](NumberedBlockDialogModel& m) { return Type(m, m.NumberField(), "3"); });
  EXPECT_FALSE(host.refusal.has_value());
  Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) { return Type(m, m.NumberField(), "0"); });
  EXPECT_FALSE(host.refusal.has_value());
  Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) { return Type(m, m.NumberField(), "2"); });
  EXPECT_EQ(Block<CMD>(0).m_nNumber, 2);
  // Renumbering has to do both halves: free the old number and claim the new one. If the first
  // were left out, number 1 could not be given to another block.
  EXPECT_FALSE(Used(CSymbolTable::kMd, 1));
  EXPECT_TRUE(Used(CSymbolTable::kMd, 2));
}

TEST_F(NumberedBlockDialogsTest, testEveryKindSaysItsOwnPrefix) {
  struct Case {
    int type;
    const char* message;
  };
  const Case cases[] = {{50, "AS 02"}, {39, "DR 02"}, {52, "PID 02"}, {54, "AR 02"},
                        {22, "RTC 02"}, {23, "G 02"}, {66, "CV 02"}, {53, "MX 02"}};
  for (const Case& c : cases) {
    // The lists are emptied directly, without telling the pools. The Add calls that follow rebuild
    // them, so the numbers of the previous kind don't linger.
    prog->m_Blocks.m_aItems.clear();
    prog->m_Pins = {};
    Add(c.type, "B001", 1);
    Add(c.type, "B002", 2);
    Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) { return Type(m, m.NumberField(), "2"); });
    ASSERT_TRUE(host.refusal.has_value()) << c.type;
    // Compares the start of the message alone, for example the five characters of "AS 02", since
    // the kind and the two-digit number are what differ here.
    EXPECT_EQ(host.refusal->Format().substr(0, std::string(c.message).size()), c.message);
  }
}

TEST_F(NumberedBlockDialogsTest, testDrFollowsTheSignModeAndShowsTheRegisterRole) {
  Add(39, "B001", 0xC9);
  std::vector<std::string> roles;
  Open<DrDialogModel>(0, [&](DrDialogModel& m) {
    const int preset = m.NumberField() + 2;
    // With the sign mode not set the preset follows the unsigned rule: -1 is refused and 65535
    // accepted. Once m_nDrSigned is 1 below, the same field takes -1 and refuses 40000.
    EXPECT_FALSE(m.Accept(preset, "-1"));
    EXPECT_TRUE(m.Accept(preset, "65535"));
    roles.push_back(ValueAt(m, m.RoleField()));
    // The role text follows the number as it is typed, before OK. Together with the opening number
    // C9 this collects four texts; 10 has no role, so its text is empty. The script then cancels,
    // and the block keeps C9.
    for (const char* number : {"CA", "E8", "10"}) {
      Type(m, m.NumberField(), number);
      roles.push_back(ValueAt(m, m.RoleField()));
    }
    EXPECT_TRUE(Type(m, m.NumberField(), "F0"));
    return false;
  });
  EXPECT_EQ(roles, (std::vector<std::string>{"PLSY instruction for output of current value of pulse number",
                                             "AT01 current Fahrenheit", "A01 current value 0~4095", ""}));
  prog->m_nDrSigned = 1;
  Open<DrDialogModel>(0, [&](DrDialogModel& m) {
    EXPECT_TRUE(m.Accept(m.NumberField() + 2, "-1"));
    EXPECT_FALSE(m.Accept(m.NumberField() + 2, "40000"));
    return Type(m, m.NumberField() + 2, "-1");
  });
  EXPECT_EQ(Block<CDR>(0).m_nPreset, -1);
}

TEST_F(NumberedBlockDialogsTest, testPidRangesAndTheHiddenDirection) {
  auto& pid = dynamic_cast<CPID&>(Add(52, "B001", 1));
  // Set to a value other than the default case of the list, so that the checks can tell whether OK
  // preserves it while the field is hidden.
  pid.m_nDirection = 1;
  Open<PidDialogModel>(0, [&](PidDialogModel& m) {
    const int sv = m.NumberField() + 2;
    const int ts = sv + 2;
    std::vector<std::string> shown;
    // The first two values may be zero or negative and start at 0; the other four start at 1. For
    // Ts that is the lowest value its rule allows, as the refusal of "0" below shows.
    for (int i = 0; i < 6; ++i) shown.push_back(ValueAt(m, sv + i));
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "1", "1", "1", "1"}));
    EXPECT_FALSE(m.Accept(ts + 1, ""));  // Kp never becomes empty
    EXPECT_FALSE(m.Accept(ts, "0"));
    EXPECT_TRUE(m.Accept(ts, "32767"));
    EXPECT_FALSE(m.Accept(ts, "100000"));
    EXPECT_TRUE(m.Accept(sv, "-500"));
    EXPECT_FALSE(m.Accept(ts, "-500"));
    EXPECT_TRUE(m.Accept(m.NumberField(), "1E"));
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.DirectionField())].visible);
    Choose(m, m.DirectionField(), "0:Positive");  // hidden: not taken
    return Type(m, ts, "25");
  });
  EXPECT_EQ(Block<CPID>(0).m_nTs, 25);
  EXPECT_EQ(Block<CPID>(0).m_nDirection, 1);
  // The edition that offers the list on the QM3 family stores its item.
  StringTable::instance().loadEditionText("61504\tBRAVEN\n");
  Open<PidDialogModel>(0, [&](PidDialogModel& m) {
    EXPECT_TRUE(m.Fields()[static_cast<std::size_t>(m.DirectionField())].visible);
    // With the field visible the choice is taken: the empty item is stored as 2, replacing the 1
    // that survived the hidden case.
    Choose(m, m.DirectionField(), "");
    return true;
  });
  EXPECT_EQ(Block<CPID>(0).m_nDirection, 2);
}

TEST_F(NumberedBlockDialogsTest, testCvConstantsAndNumber) {
  Add(66, "B001", 1);
  Add(24, "B002");
  Link("B002", "B001", "3");
  Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) {
    const int source = m.NumberField() + 2;
    EXPECT_TRUE(m.Accept(source, "-12"));
    EXPECT_FALSE(m.Accept(source, "1-2"));
    EXPECT_FALSE(m.Accept(source, "40000"));
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(source + 1)].enabled);  // Min1 is linked
    Type(m, source, "-12");
    // "00" reads as 1, which is this block's own number, so it doesn't count as a double use and
    // the block stays CV 1.
    return Type(m, m.NumberField(), "00");
  });
  EXPECT_EQ(Block<CCV>(0).m_nSource, -12);
  EXPECT_EQ(Block<CCV>(0).m_nNumber, 1);
  // Cancel leaves block, pools and undo as they were.
  const int depth = FbdUndoDepth(*prog);
  Open<NumberedBlockDialogModel>(0, [&](NumberedBlockDialogModel& m) {
    // Both edits live in the dialog model until OK. Cancel therefore leaves the source at -12 and
    // doesn't claim number 5 in the symbol table.
    Type(m, m.NumberField() + 2, "7");
    Type(m, m.NumberField(), "5");
    return false;
  });
  EXPECT_EQ(Block<CCV>(0).m_nSource, -12);
  EXPECT_TRUE(Used(CSymbolTable::kCv, 1));
  EXPECT_FALSE(Used(CSymbolTable::kCv, 5));
  EXPECT_EQ(FbdUndoDepth(*prog), depth);
}

// -- LG and MV -----------------------------------------------------------------

TEST_F(NumberedBlockDialogsTest, testLgPresetReferenceByKind) {
  Add(64, "LG01");
  Open<ReferenceDialogModel>(0, [&](ReferenceDialogModel& m) {
    // A row has a kind, a reference and a value, and the kind decides which of the last two is
    // open: a constant locks the reference, and any of the kinds V, B or AT works through the
    // reference. So a script must choose the kind before it types.
    const auto& row = m.FieldsOfRow(0);
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(row.reference)].enabled);
    Choose(m, row.kind, "V");
    EXPECT_EQ(ValueAt(m, row.reference), "01");
    EXPECT_EQ(ValueAt(m, row.value), "0");
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(row.value)].enabled);
    Choose(m, row.kind, "B");
    EXPECT_TRUE(Type(m, row.reference, "7"));
    EXPECT_EQ(ValueAt(m, row.reference), "7") << "kept as typed";
    // Three digits fit the shape of a B reference, so 500 stands in the field; the range up to 499
    // is checked by Check(), at OK. The AT case below is the same with 5 against a limit of 4.
    EXPECT_TRUE(Type(m, row.reference, "500"));
    const auto block = m.Check();
    EXPECT_TRUE(block.has_value() && block->Format() == "Out of range: enter a number from 001 to 499.");
    EXPECT_FALSE(m.Accept(row.reference, "7A"));
    Choose(m, row.kind, "AT");
    EXPECT_TRUE(Type(m, row.reference, "5"));
    const auto channel = m.Check();
    EXPECT_TRUE(channel.has_value() && channel->Format() == "Out of range: enter a number from 01 to 04.");
    EXPECT_TRUE(Type(m, row.reference, "3"));
    EXPECT_EQ(ValueAt(m, row.reference), "3");
    return true;
  });
  EXPECT_EQ(Block<CLG>(0).m_nPresetType, 3);
  EXPECT_EQ(Block<CLG>(0).m_nPreset, 3);
  Open<ReferenceDialogModel>(0, [&](ReferenceDialogModel& m) {
    Choose(m, m.FieldsOfRow(0).kind, "N");
    EXPECT_EQ(ValueAt(m, m.FieldsOfRow(0).value), "0");
    // The constant's range is also left to OK: Type returns true for 40000, which makes the script
    // press OK, and the refusal comes from there. The block then still holds its AT reference,
    // kind 3.
    return Type(m, m.FieldsOfRow(0).value, "40000");
  });
  ASSERT_TRUE(host.refusal.has_value());
  EXPECT_EQ(host.refusal->Format(), "Block over range!");
  EXPECT_EQ(Block<CLG>(0).m_nPresetType, 3);
}

TEST_F(NumberedBlockDialogsTest, testMvRenumbersAndStoresBothOperands) {
  Add(65, "MV01");
  Add(65, "MV02");
  Open<ReferenceDialogModel>(0, [&](ReferenceDialogModel& m) {
    // The list leaves out numbers taken by other blocks but keeps the block's own, so that opening
    // the dialog and pressing OK works without a change.
    const auto& items = m.Fields()[static_cast<std::size_t>(m.NumberField())].items;
    EXPECT_EQ(items.size(), 30u);  // 31 less the other block's
    // An MV block carries its number in its name, so choosing another item renames the block, and
    // its entry in the symbol table has to move from 1 to 5.
    Choose(m, m.NumberField(), "MV05");
    Choose(m, m.FieldsOfRow(1).kind, "A");
    Type(m, m.FieldsOfRow(1).reference, "8");
    return Type(m, m.FieldsOfRow(0).value, "32767");
  });
  const auto& mv = Block<CMV>(0);
  EXPECT_EQ(mv.m_strName, "MV05");
  EXPECT_EQ(mv.m_nKind1, 0);
  EXPECT_EQ(mv.m_nValue1, 32767);
  EXPECT_EQ(mv.m_nKind2, 2);
  EXPECT_EQ(mv.m_nValue2, 8);
  EXPECT_TRUE(Used(CSymbolTable::kMv, 5));
  EXPECT_FALSE(Used(CSymbolTable::kMv, 1));
}

// -- RTC ------------------------------------------------------------------------

TEST_F(NumberedBlockDialogsTest, testRtcChecksDatesTimesAndTheLocation) {
  auto& rtc = dynamic_cast<CRTC&>(Add(22, "B001", 1));
  rtc.m_nMode = 2;
  using F = RtcDialogModel::Field;
  struct Case {
    // All rows work on the same block, so the mode 5 row must stay last: the checks after the loop
    // read what it stored. The first two rows differ in the year alone: 2007 has no 29 February,
    // 2008 has one.
    int mode;
    std::vector<std::pair<F, const char*>> typed;
    int message;  ///< 0: accepted
  };
  // clang-format off
  const std::vector<Case> cases = {
    {2, {{F::OffYear, "07"}, {F::OffMonth, "2"}, {F::OffDay, "29"}}, 61533},
    {2, {{F::OffYear, "08"}, {F::OffMonth, "2"}, {F::OffDay, "29"}}, 0},
    {2, {{F::OnMonth, "13"}},                                         61533},
    {2, {{F::OnDay, "0"}},                                            61533},
    {2, {{F::OffMonth, "0"}},                                         61533},
    {1, {{F::OnHour, "24"}},                                          62132},
    {1, {{F::OffMinute, "60"}},                                       62132},
    {1, {{F::OnHour, "23"}, {F::OnMinute, "59"}},                     0},
    {5, {{F::Longitude, "180"}, {F::Latitude, "90"}, {F::OffsetMinutes, "59"}}, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Open<RtcDialogModel>(0, [&](RtcDialogModel& m) {
      // The position in the list isn't the mode number, hence the conversion. The mode comes first
      // because it decides which fields can be typed into.
      Choose(m, m.ModeField(), std::to_string(RtcDialogModel::ItemOfMode(c.mode)));
      for (const auto& [field, text] : c.typed) EXPECT_TRUE(Type(m, m.FieldOf(field), text)) << text;
      return true;
    });
    // An accepted dialog leaves host.refusal empty, which counts as 0 here and so matches the rows
    // without a message.
    EXPECT_EQ(host.refusal.has_value() ? host.refusal->text : 0, c.message) << c.mode;
  }
  // The last case went through: mode 5 holds the location in the shared words.
  EXPECT_EQ(Block<CRTC>(0).m_nMode, 5);
  // The longitude lands in m_nOffWeekday, the latitude in m_nOffHour and the offset minutes in
  // m_nOffMonth. Code that reads these words must look at m_nMode first, or it would take a
  // location for a switching time.
  EXPECT_EQ(Block<CRTC>(0).m_nOffWeekday, 180);
  EXPECT_EQ(Block<CRTC>(0).m_nOffHour, 90);
  EXPECT_EQ(Block<CRTC>(0).m_nOffMonth, 59);
  EXPECT_EQ(InputPins("B001"), 1);

  // Longitude 181 and latitude 91: one message, the latitude keeps the focus.
  Open<RtcDialogModel>(0, [&](RtcDialogModel& m) {
    Type(m, m.FieldOf(F::Longitude), "181");
    Type(m, m.FieldOf(F::Latitude), "91");
    EXPECT_EQ(m.Check()->field, m.FieldOf(F::Latitude));
    return true;
  });
  EXPECT_EQ(host.refusal->text, 62469);
}

TEST_F(NumberedBlockDialogsTest, testRtcModeTableAndCurrentTime) {
  Add(22, "B001", 1);
  std::vector<std::string> current;
  Open<RtcDialogModel>(0, [&](RtcDialogModel& m) {
    using F = RtcDialogModel::Field;
    const auto& items = m.Fields()[static_cast<std::size_t>(m.ModeField())].items;
    EXPECT_EQ(items.back(), "5");  // QM3 family
    // The format follows the mode: hours and minutes for item 1, the date for item 3, the time
    // with seconds for 4 and 0. Item 0 comes last on purpose, because the checks after the loop
    // need coil mode to be selected.
    for (const char* item : {"1", "3", "4", "0"}) {
      Choose(m, m.ModeField(), item);
      current.push_back(ValueAt(m, m.FieldOf(F::Current)));
    }
    // Coil mode shows the weekdays and times locked.
    EXPECT_TRUE(m.Fields()[static_cast<std::size_t>(m.FieldOf(F::OnHour))].visible);
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.FieldOf(F::OnHour))].enabled);
    Choose(m, m.ModeField(), "5");
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.FieldOf(F::OnHour))].visible);
    EXPECT_TRUE(m.Fields()[static_cast<std::size_t>(m.FieldOf(F::Longitude))].visible);
    EXPECT_EQ(ValueAt(m, m.DescriptionField()), "Sunrise/sunset mode");
    return false;
  });
  EXPECT_EQ(current, (std::vector<std::string>{"09:05", "24.03.07", "09:05:04", "09:05:04"}));
  // This edition turns the date round to day first, so the same clock gives "07.03.24" instead of
  // "24.03.07".
  StringTable::instance().loadEditionText("61504\tUJD\n");
  Open<RtcDialogModel>(0, [&](RtcDialogModel& m) {
    Choose(m, m.ModeField(), "3");
    current.push_back(ValueAt(m, m.FieldOf(RtcDialogModel::Field::Current)));
    return false;
  });
  EXPECT_EQ(current.back(), "07.03.24");
  prog->m_nGeneration = 1;
  Open<RtcDialogModel>(0, [&](RtcDialogModel& m) {
    // Generation 1 has no sunrise/sunset mode, so its list ends one item earlier.
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.ModeField())].items.back(), "4");
    return false;
  });
}

// -- Analog comparator ------------------------------------------------------------

TEST_F(NumberedBlockDialogsTest, testComparatorFloatsModesAndLinkedConstants) {
  // Values are shown with two digits on each side of the point, padded with zeros and rounded: 2.5
  // becomes "02.50" and 12.345 becomes "12.35".
  EXPECT_EQ(AnalogCompareDialogModel::FloatText(2.5f), "02.50");
  EXPECT_EQ(AnalogCompareDialogModel::FloatText(12.345f), "12.35");
  auto& compare = dynamic_cast<CAnalogCompare&>(Add(23, "B001", 1));
  compare.m_nMode = 1;
  // Given a value to show that OK doesn't keep it: pin 2, linked below, replaces this constant.
  // The AS block behaves differently and keeps its linked V2.
  compare.m_fPresetAx = 3.0f;
  Add(3, "Ai01");
  Link("Ai01", "B001", "2");
  Open<AnalogCompareDialogModel>(0, [&](AnalogCompareDialogModel& m) {
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.PresetAxField())].enabled);
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.ModeField())].items.size(), 8u);
    Choose(m, m.ModeField(), "4");
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.PresetAyField())].visible);
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.CurrentAyField())].visible);
    EXPECT_EQ(ValueAt(m, m.ModeTextField()), "Ref.>=Ax");
    // Item 0 locks the reference, so the script moves on to item 2 before it types one.
    Choose(m, m.ModeField(), "0");
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.ReferenceField())].enabled);
    Choose(m, m.ModeField(), "2");
    return Type(m, m.ReferenceField(), "12.35");
  });
  // The linked constant is written back as 0, as the relay holds it.
  EXPECT_FLOAT_EQ(Block<CAnalogCompare>(0).m_fPresetAx, 0.0f);
  EXPECT_NEAR(Block<CAnalogCompare>(0).m_fRefValue, 12.35f, 1e-4);
  StringTable::instance().loadEditionText("61504\tYRE\n");
  Open<AnalogCompareDialogModel>(0, [&](AnalogCompareDialogModel& m) {
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.ModeField())].items.size(), 9u);
    return false;
  });
  prog->m_nGeneration = 1;
  Open<AnalogCompareDialogModel>(0, [&](AnalogCompareDialogModel& m) {
    // The edition text is still loaded, yet the ninth item is gone: it depends on the generation
    // as well as on the edition.
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.ModeField())].items.size(), 8u);
    return false;
  });
}

TEST_F(NumberedBlockDialogsTest, testComparatorModeChangesMoveItsPins) {
  auto& compare = dynamic_cast<CAnalogCompare&>(Add(23, "B001", 1));
  compare.m_nMode = 1;
  // The mode is set directly, without a commit to fit the pins, so the count and the extra pin are
  // supplied by hand. The count includes the output: four inputs and one output make 5.
  compare.m_nPinCount = 5;
  AddFbdPin(*prog, "B001", "4", 0);  // a two-value mode's reference
  Add(3, "Ai01");
  Add(3, "Ai02");
  Add(3, "Ai03");
  Add(24, "B002");
  Link("Ai01", "B001", "2");
  Link("Ai02", "B001", "3");
  Link("Ai03", "B001", "4");
  Link("B002", "B001", "1");
  // Adding the blocks cleared the history, but the links came later; clearing it again lets the
  // last check count just the three mode changes.
  prog->ResetUndoHistory();
  // Takes a mode, not a list position, and converts it inside the script. Each call is a dialog of
  // its own that ends with OK.
  const auto toItem = [this](int mode) {
    Open<AnalogCompareDialogModel>(0, [mode](AnalogCompareDialogModel& m) {
      Choose(m, m.ModeField(), std::to_string(AnalogCompareDialogModel::ItemOfMode(mode)));
      return true;
    });
  };
  // Two values to one: Ay and its link go, the reference moves to pin 3 with its link.
  toItem(3);
  EXPECT_EQ(Block<CAnalogCompare>(0).m_nMode, 3);
  EXPECT_EQ(Block<CAnalogCompare>(0).m_nPinCount, 4);
  EXPECT_EQ(InputPins("B001"), 3);
  EXPECT_EQ(FbdPin(*prog, "B001", "3", 0).m_strSource, "Ai03");
  EXPECT_EQ(FbdPin(*prog, "B001", "2", 0).m_strSource, "Ai01");
  EXPECT_EQ(FbdPin(*prog, "B001", "1", 0).m_strSource, "B002");
  // Removing a pin must release the other end too: the source's link count drops to 0 and the wire
  // goes, leaving three of the four.
  EXPECT_EQ(FbdPin(*prog, "Ai02", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(prog->m_Wires.m_aWires.size(), 3u);
  // One value to two: a new, unlinked Ay on pin 3, the reference on pin 4.
  toItem(0);
  EXPECT_EQ(Block<CAnalogCompare>(0).m_nPinCount, 5);
  EXPECT_EQ(InputPins("B001"), 4);
  EXPECT_TRUE(FbdPin(*prog, "B001", "3", 0).m_strSource.empty());
  EXPECT_EQ(FbdPin(*prog, "B001", "4", 0).m_strSource, "Ai03");
  // Coil mode: the links of 2, 3 and 4 go, En keeps its own.
  toItem(5);
  EXPECT_TRUE(FbdPin(*prog, "B001", "2", 0).m_strSource.empty());
  EXPECT_TRUE(FbdPin(*prog, "B001", "4", 0).m_strSource.empty());
  EXPECT_EQ(FbdPin(*prog, "B001", "1", 0).m_strSource, "B002");
  // Three wires were left, on pins 1, 2 and 4; coil mode removes two of them.
  EXPECT_EQ(prog->m_Wires.m_aWires.size(), 1u);
  EXPECT_EQ(FbdUndoDepth(*prog), 3);
}

// -- Ramp -------------------------------------------------------------------------

TEST_F(NumberedBlockDialogsTest, testRampLabelsRangesAndTa) {
  Add(54, "B001", 1);
  using R = ArDialogModel::Row;
  Open<ArDialogModel>(0, [&](ArDialogModel& m) {
    const auto label = [&m](int field) { return m.Fields()[static_cast<std::size_t>(field)].labelText; };
    EXPECT_EQ(label(m.RowField(R::Level1)), "Preset Level1:");
    EXPECT_EQ(label(m.RowField(R::MaxLevel)), "Preset MaxL:");
    EXPECT_TRUE(m.Fields()[static_cast<std::size_t>(m.GainField())].visible);
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.TaField())].visible);
    // In the opening mode Level1 runs from -10000 to 20000 and the rate must be positive. Mode 2
    // gives the same rows other meanings, so their limits move as well: Level1 then refuses -1 but
    // takes 32767, and the Rate row, now MaxL, takes 0.
    EXPECT_FALSE(m.Accept(m.RowField(R::Level1), "-10001"));
    EXPECT_FALSE(m.Accept(m.RowField(R::Level1), "20001"));
    EXPECT_TRUE(m.Accept(m.RowField(R::Level1), "-10000"));
    EXPECT_FALSE(m.Accept(m.RowField(R::Rate), "0"));
    EXPECT_FALSE(m.Accept(m.RowField(R::Rate), ""));
    Choose(m, m.ModeField(), "2");
    EXPECT_EQ(label(m.RowField(R::Level1)), "Preset Level0:");
    EXPECT_EQ(label(m.RowField(R::StartStop)), "Preset Level3:");
    EXPECT_EQ(label(m.RowField(R::Rate)), "Preset MaxL:");
    EXPECT_EQ(label(m.TaField()), "Ta:");
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.RowField(R::Offset))].visible);
    EXPECT_EQ(ValueAt(m, m.RowField(R::Rate)), "1000");
    EXPECT_EQ(ValueAt(m, m.TaField()), "0010.0");
    EXPECT_FALSE(m.Accept(m.RowField(R::Level1), "-1"));
    EXPECT_TRUE(m.Accept(m.RowField(R::Level1), "32767"));
    EXPECT_TRUE(m.Accept(m.RowField(R::Rate), "0"));
    // Ta is shown with four digits and one decimal. Zero is refused and 3276.7 is the highest
    // value, which in tenths is 32767, the largest signed 16 bit number.
    EXPECT_FALSE(m.Accept(m.TaField(), "0000.0"));
    EXPECT_FALSE(m.Accept(m.TaField(), "3276.8"));
    EXPECT_TRUE(m.Accept(m.TaField(), "3276.7"));
    return Type(m, m.TaField(), "0012.5");
  });
  // Ta has no word of its own but shares m_fGain with the gain, so the value must be read
  // according to the mode.
  EXPECT_FLOAT_EQ(Block<CAR>(0).m_fGain, 12.5f);
  EXPECT_EQ(Block<CAR>(0).m_nPinCount, 11);
  EXPECT_EQ(Block<CAR>(0).m_nMode, 2);
  EXPECT_EQ(Block<CAR>(0).m_nRate, 1000);
  Open<ArDialogModel>(0, [&](ArDialogModel& m) {
    EXPECT_EQ(ValueAt(m, m.TaField()), "0012.5");
    // The gain is checked as text: at most 10.00, and with no more than one decimal point.
    EXPECT_TRUE(ArDialogModel::AcceptGain("10.00"));
    EXPECT_FALSE(ArDialogModel::AcceptGain("10.01"));
    EXPECT_TRUE(ArDialogModel::AcceptGain("1.25"));
    EXPECT_FALSE(ArDialogModel::AcceptGain("1.2.5"));
    return false;
  });
}

TEST_F(NumberedBlockDialogsTest, testRampModeChangesDropAndAddTheOffsetPin) {
  Add(54, "B001", 1);
  Add(24, "B002");
  Add(24, "B003");
  // Pin 10 is the offset input that mode 2 drops; the link on pin 4 is the one that has to
  // survive.
  Link("B002", "B001", "10");
  Link("B003", "B001", "4");
  ASSERT_EQ(InputPins("B001"), 11);
  // Copied by value, because the commit changes the pin records and the old position is needed for
  // the comparison afterwards.
  const Point before = FbdPin(*prog, "B001", "4", 0).m_ptPos;
  Open<ArDialogModel>(0, [](ArDialogModel& m) {
    Choose(m, m.ModeField(), "2");
    return true;
  });
  EXPECT_EQ(InputPins("B001"), 10);
  EXPECT_EQ(FbdPin(*prog, "B002", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(FbdPin(*prog, "B001", "4", 0).m_strSource, "B003");
  // With one input fewer the remaining pins are placed anew, so pin 4 moves vertically while
  // keeping its link.
  EXPECT_NE(FbdPin(*prog, "B001", "4", 0).m_ptPos.y, before.y);
  EXPECT_EQ(prog->m_Wires.m_aWires.size(), 1u);
  Open<ArDialogModel>(0, [](ArDialogModel& m) {
    Choose(m, m.ModeField(), "1");
    return true;
  });
  EXPECT_EQ(Block<CAR>(0).m_nPinCount, 12);
  EXPECT_EQ(InputPins("B001"), 11);
  // Going back to mode 1 creates the offset pin afresh: the count returns to 11 inputs plus the
  // output, but the link from B002 isn't restored.
  EXPECT_TRUE(FbdPin(*prog, "B001", "10", 0).m_strSource.empty());
  EXPECT_EQ(FbdPin(*prog, "B001", "4", 0).m_strSource, "B003");
}

}  // namespace
}  // namespace qm::tests
