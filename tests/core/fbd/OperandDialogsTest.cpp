// The operand, analog, HMI, BL, shift and link dialog models, and their
// commit through the dispatcher of the real edit controller.
#include <core/fbd/AinputDialogModel.h>
#include <core/fbd/AqDialogModel.h>
#include <core/fbd/BlDialogModel.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/HmiDialogModel.h>
#include <core/fbd/HsInputDialogModel.h>
#include <core/fbd/LinkDialogModel.h>
#include <core/fbd/MarkerDialogModel.h>
#include <core/fbd/NqDialogModel.h>
#include <core/fbd/ShiftDialogModel.h>
#include <core/fbd/VDialogModel.h>
#include <core/model/CAinput.h>
#include <core/model/CAQ.h>
#include <core/model/CBL.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CHSInput.h>
#include <core/model/CLink.h>
#include <core/model/CNAQ.h>
#include <core/model/CShift.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CV.h>
#include <core/platform/AppGlobals.h>

#include <support/FbdDialogScript.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

// Drives the property dialogs of FBD blocks without a window. Open registers a script for one
// model type with the ScriptHost, then asks the real controller to edit a block, which runs the
// script on the model. The script types and chooses as a user would, and its return value stands
// for OK (true) or Cancel (false). The tests then read the program for what was stored: block
// members, per-number value tables, symbol table, wires and undo steps. Device limits set in
// `model` count only after Apply, and blocks are addressed by the order in which Add created them.
class OperandDialogsTest : public ::testing::Test {
protected:
  OperandDialogsTest() {
    // This pointer is global to the process, so a font file set by another test would otherwise
    // still be in place here.
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    model.m_nInputs = 12;
    model.m_nAnalogInputs = 8;
    model.m_nOutputs = 8;
    model.m_nMarkers = 64;
    model.m_nH = 4;
    model.m_nL = 8;
    model.m_nAq = 4;
    model.m_nNq = 15;
    model.m_nFastInputs = 2;
    model.m_nZ = 4;
    Apply();
    // The controller gets a callable and asks it for the program, while the host is held by the
    // fixture. `edit` is declared last, so it is destroyed before the program and the host it
    // works with.
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
  }
  void Apply() { UseFbdModel(*prog, model); }
  CItemBase& Add(int type, const std::string& name) {
    // The x position grows with the block count, so blocks do not overlap: the first stands at
    // 100, the second at 180, the third at 260.
    CItemBase& block = AddFbdBlock(*prog, type, name, {100 + 80 * prog->m_Blocks.GetCount(), 100});
    // The number lists leave out names that are in use, so the pools must know the new block
    // before a dialog opens.
    prog->RebuildNumberPools();
    return block;
  }
  /// The model of block `index` as its dialog opens, with the script's edits.
  template <class Model>
  void Open(int index, std::function<bool(Model&)> script) {
    // The script has to be registered first, because it runs inside EditBlockProperties. That is
    // also why scripts may capture the test's locals by reference: they have finished when Open
    // returns.
    host.Expect<Model>(std::move(script));
    edit->EditBlockProperties(index);
  }
  const CSymbolTable& Table() const { return *prog->m_pSymbolTable; }
  // Counts the undo steps by undoing until Undo refuses, then redoes the same number of steps, so
  // the program ends in the state it started from.
  int UndoDepth() {
    int depth = 0;
    while (prog->Undo()) ++depth;
    for (int i = 0; i < depth; ++i) prog->Redo();
    return depth;
  }

  CModelType model;
  ScriptHost host;
  std::unique_ptr<CFBDProgram> prog;
  std::unique_ptr<FbdEditController> edit;
};

// The result refers into the model's own field list, so use it only inside the script.
// NumberField() is an int index, and a negative one would become a huge offset through the cast.
const BlockDialogField& NumberOf(const OperandDialogModel& m) { return m.Fields()[static_cast<std::size_t>(m.NumberField())]; }

// The edited block is I03 (index 1). I01 belongs to the other block and is missing from the list,
// while the block's own name stays in it although it is in use.
TEST_F(OperandDialogsTest, testNumberListsOfferTheFreeNamesAndTheOwnByPosition) {
  Add(2, "I01");
  Add(2, "I03");
  std::vector<std::string> items;
  std::string value;
  Open<OperandDialogModel>(1, [&](OperandDialogModel& m) {
    items = NumberOf(m).items;
    value = NumberOf(m).value;
    // Positions count from 1, with 0 for a name that is not in the list: I02 is 1, so I03 is 2.
    EXPECT_EQ(m.FindNameIndex("I03"), 2);
    EXPECT_EQ(m.FindNameIndex("I99"), 0);
    return false;
  });
  // Numbers are written in hex, so I09 is followed by I0A and twelve inputs end at I0C. Twelve
  // names less the taken I01 leave eleven.
  const std::vector<std::string> expected{"I02", "I03", "I04", "I05", "I06", "I07",
                                          "I08", "I09", "I0A", "I0B", "I0C"};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(value, "I03");
  EXPECT_EQ(host.forms.back(), 186);

  // Eight inputs beside analog inputs: the last two are I09 and I0A.
  model.m_nInputs = 8;
  Apply();
  Open<OperandDialogModel>(1, [&](OperandDialogModel& m) {
    items = NumberOf(m).items;
    return false;
  });
  // I07 and I08 are not offered at all, and I01 is still held by the other block, so eight inputs
  // leave seven names.
  EXPECT_EQ(items, (std::vector<std::string>{"I02", "I03", "I04", "I05", "I06", "I09", "I0A"}));
}

// With no number to choose, the number field turns read-only and carries a message instead of a
// name. OK must then store the symbol but not write that message into the block's name.
TEST_F(OperandDialogsTest, testAnEmptyListKeepsTheBlocksNameAndSaysSo) {
  // The previous generation has no J and K: nothing to choose.
  Add(60, "J01");
  Add(61, "K01");
  for (int index : {0, 1}) {
    Open<OperandDialogModel>(index, [](OperandDialogModel& m) {
      EXPECT_EQ(NumberOf(m).kind, BlockDialogField::Kind::ReadOnly);
      EXPECT_NE(NumberOf(m).value.find("keeps its name"), std::string::npos);
      m.Fields()[static_cast<std::size_t>(m.SymbolField())].value = "door";
      return true;
    });
  }
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strName, "J01");
  EXPECT_EQ(prog->m_Blocks.At(1)->m_strName, "K01");
  EXPECT_EQ(prog->m_Blocks.At(1)->m_strLabel2, "door");
}

TEST_F(OperandDialogsTest, testTheMarkerDescriptionFollowsTheChosenNumber) {
  Add(8, "M01");
  Open<MarkerDialogModel>(0, [](MarkerDialogModel& m) {
    // Reads the field anew at each call, because every choice of a number may replace the text.
    const auto note = [&m] { return m.Fields()[static_cast<std::size_t>(m.NoteField())].value; };
    EXPECT_EQ(note(), "");
    Choose(m, m.NumberField(), "M34");
    EXPECT_EQ(note(), "AT01 flag");
    Choose(m, m.NumberField(), "M31");
    EXPECT_EQ(note(), "User program start icon");
    Choose(m, m.NumberField(), "M40");
    EXPECT_EQ(note(), "");
    return false;
  });
}

struct PresetCase {
  const char* text;
  bool accepted;
};

// The range is checked at OK and not while typing: Type succeeds for 0 and 1001 too, and it is
// Check that returns the refusal.
TEST_F(OperandDialogsTest, testThe1kHzPresetKeepsToOneToAThousand) {
  Add(4, "HS-I01");
  // clang-format off
  const PresetCase cases[] = {{"0", false}, {"1", true}, {"1000", true}, {"1001", false}};
  // clang-format on
  for (const PresetCase& c : cases) {
    // Declared outside the script so that the result can be compared after the dialog has closed.
    bool refused = false;
    Open<HsInputDialogModel>(0, [&](HsInputDialogModel& m) {
      EXPECT_TRUE(Type(m, m.PresetField(), c.text));
      refused = m.Check().has_value();
      if (refused) {
        EXPECT_EQ(m.Check()->text, 62118);
      }
      Choose(m, m.NumberField(), "HS-I02");
      return true;
    });
    EXPECT_EQ(refused, !c.accepted) << c.text;
    if (!c.accepted) continue;
    const auto& hs = dynamic_cast<const CHSInput&>(*prog->m_Blocks.At(0));
    EXPECT_EQ(hs.m_nSetValue, std::stoi(c.text));
    // The simulation table is indexed by number less one. The block was renumbered in the same
    // dialog, so the preset belongs in slot 1, that of HS-I02, and not in the slot of the old
    // name.
    EXPECT_EQ(prog->m_anSimHsInput[1], std::stoi(c.text));
    EXPECT_EQ(hs.m_strName, "HS-I02");
    // Puts the old name back so that the next case renumbers from HS-I01 again. Writing the name
    // directly goes past the pools, hence the rebuild.
    prog->m_Blocks.At(0)->m_strName = "HS-I01";
    prog->RebuildNumberPools();
  }
}

TEST_F(OperandDialogsTest, testTheAnalogInputNamesItsDataRegisters) {
  EXPECT_EQ(AinputDialogModel::TargetText(4), "A4 12-bit data stored in DREB");
  EXPECT_EQ(AinputDialogModel::TargetText(5), "A5 12-bit data stored in DREC\nA5 current value stored in DRE4");
  Add(3, "Ai01");
  Open<AinputDialogModel>(0, [](AinputDialogModel& m) {
    // Choosing another number must refresh the register text at once: A4 has one line, A5 a second
    // one for its current value.
    Choose(m, m.NumberField(), "Ai05");
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.TargetField())].value,
              "A5 12-bit data stored in DREC\nA5 current value stored in DRE4");
    EXPECT_FALSE(m.Accept(m.ValueField(), "12"));
    EXPECT_TRUE(Type(m, m.ValueField(), "3.25"));
    return true;
  });
  EXPECT_FLOAT_EQ(dynamic_cast<const CAinput&>(*prog->m_Blocks.At(0)).m_fValue, 3.25f);
  // Slot 4 is Ai05, the number chosen in the dialog. The block was opened as Ai01, whose slot is
  // 0.
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[4], 3.25f);
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strName, "Ai05");
}

TEST_F(OperandDialogsTest, testTheAnalogOutputCapsItsPresetByModeAndKeepsItPerNumber) {
  // The raw range 0..4095 is shown as 0 to 10 with two decimals and two leading digits, so 2048
  // gives 05.00.
  EXPECT_EQ(AqDialogModel::ValueText(2048), "05.00");
  EXPECT_EQ(AqDialogModel::ValueText(4095), "10.00");
  Add(38, "AQ02");
  // The table holds the modes of AQ01 to AQ04 in entries 0 to 3 and their presets in entries 4 to
  // 7, so AQ02 has its mode at 1 and its preset at 5.
  prog->m_anSysDrValues[4 + 1] = 2048;  // DRD5: the preset of AQ02
  Open<AqDialogModel>(0, [](AqDialogModel& m) {
    const auto info = m.Fields()[static_cast<std::size_t>(m.InfoField())].value;
    EXPECT_EQ(info, "Voltage mode, reset at stop   DRD5--AQ output:05.00");
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.PresetField())].value, "2048");
    EXPECT_TRUE(Type(m, m.PresetField(), "3000"));
    // The cap also acts on a value already typed: 3000 is lowered to 2047 when the mode changes.
    // Mode 3 raises the limit to 4095 again.
    Choose(m, m.ModeField(), "2");  // current mode: capped
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.PresetField())].value, "2047");
    EXPECT_FALSE(m.Accept(m.PresetField(), "2048"));
    Choose(m, m.ModeField(), "3");
    EXPECT_TRUE(m.Accept(m.PresetField(), "4095"));
    EXPECT_FALSE(m.Accept(m.PresetField(), "4096"));
    return false;
  });
  EXPECT_EQ(prog->m_anSysDrValues[4 + 1], 2048);  // Cancel changed nothing

  // AQ02 renumbered to AQ03: the chosen mode and preset go to AQ03 only.
  Open<AqDialogModel>(0, [](AqDialogModel& m) {
    Choose(m, m.NumberField(), "AQ03");
    Choose(m, m.ModeField(), "4");
    EXPECT_TRUE(Type(m, m.PresetField(), "1000"));
    return true;
  });
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strName, "AQ03");
  // AQ03 has its mode at entry 2 and its preset at 4 + 2. The mode is stored counted from 0, so
  // choice 4 becomes 3. Entry 4 + 1 still holds the 2048 of AQ02, because values belong to the
  // number and not to the block.
  EXPECT_EQ(prog->m_anSysDrValues[2], 3);
  EXPECT_EQ(prog->m_anSysDrValues[4 + 2], 1000);
  EXPECT_EQ(prog->m_anSysDrValues[4 + 1], 2048);
  EXPECT_EQ(dynamic_cast<const CAQ&>(*prog->m_Blocks.At(0)).m_nOutput, 244);
}

TEST_F(OperandDialogsTest, testALinkedOutputLocksItsPreset) {
  Add(38, "AQ01");
  Add(63, "NQ01");
  Add(2, "I01");
  // A wire into the pin of AQ01 disables its preset but leaves the mode open to choice. NQ01 has
  // no wire, so its preset stays editable, up to 9999.
  prog->ConnectPins(FbdPin(*prog, "I01", "0", 1), FbdPin(*prog, "AQ01", "1", 0), 1);
  Open<AqDialogModel>(0, [](AqDialogModel& m) {
    EXPECT_FALSE(m.Fields()[static_cast<std::size_t>(m.PresetField())].enabled);
    EXPECT_TRUE(m.Fields()[static_cast<std::size_t>(m.ModeField())].enabled);
    return false;
  });
  Open<NqDialogModel>(1, [](NqDialogModel& m) {
    EXPECT_TRUE(m.Fields()[static_cast<std::size_t>(m.PresetField())].enabled);
    EXPECT_TRUE(m.Accept(m.PresetField(), "9999"));
    EXPECT_FALSE(m.Accept(m.PresetField(), "10000"));
    EXPECT_TRUE(Type(m, m.PresetField(), "9999"));
    return true;
  });
  EXPECT_EQ(dynamic_cast<const CNAQ&>(*prog->m_Blocks.At(1)).m_nPreset, 9999);
}

struct TextCase {
  const char* text;
  bool accepted;
};

// The offset may run to 50 either way. A sign is optional except for zero, where +0 passes and a
// bare 0 does not. The empty text passes, and a sign behind the digits does not.
TEST(VDialogModelTest, testOffsetAndGainTexts) {
  // clang-format off
  const TextCase offsets[] = {{"+5", true}, {"-50", true}, {"+0", true}, {"", true}, {"7", true},
                              {"0", false}, {"-51", false}, {"+055", false}, {"+60", false}, {"5-", false}};
  // clang-format on
  for (const TextCase& c : offsets) EXPECT_EQ(VDialogModel::IsOffsetText(c.text), c.accepted) << c.text;
}

// V02 reads channel 2, which is index 1 in each table. The starting values give 2.0 * 10 - 5 =
// 15.00 as the computed field.
TEST_F(OperandDialogsTest, testTheVDialogEditsItsChannelThroughTheChange) {
  Add(33, "V02");
  Add(3, "Ai02");
  prog->m_afSimAnalog[1] = 2.0f;
  prog->m_anAnalogGain[1] = 10;
  prog->m_anAnalogOffset[1] = -5;
  // The sign table holds 0 for a negative offset and 1 for a positive one. It has to agree with
  // the offset, and the dialog must update both: +3 is stored as offset 3 with sign 1.
  prog->m_anAnalogSign[1] = 0;
  // Makes a script that differs only in the gain typed and in OK or Cancel. Both runs expect the
  // same starting fields, so the second run also shows that the cancelled one left nothing behind.
  const auto script = [](const char* gain, bool ok) {
    return [gain, ok](VDialogModel& m) {
      const auto at = [&m](int f) { return m.Fields()[static_cast<std::size_t>(f)].value; };
      EXPECT_EQ(at(m.AnalogNameField()), "Ai02");
      EXPECT_EQ(at(m.ComputedField()), "15.00");
      EXPECT_EQ(at(m.OffsetField()), "-5");
      // clang-format off
      // The analog settings' gain rule: 1..999, no leading zero.
      const TextCase gains[] = {{"0", false}, {"1", true}, {"999", true}, {"1000", false}, {"1a", false}, {"05", false}};
      // clang-format on
      for (const TextCase& c : gains) EXPECT_EQ(m.Accept(m.GainField(), c.text), c.accepted) << c.text;
      EXPECT_TRUE(Type(m, m.GainField(), gain));
      EXPECT_TRUE(Type(m, m.OffsetField(), "+3"));
      EXPECT_TRUE(Type(m, m.ValueField(), "1.5"));
      return ok;
    };
  };
  Open<VDialogModel>(0, script("20", false));
  EXPECT_EQ(prog->m_anAnalogGain[1], 10);  // Cancel leaves the channel as it was
  Open<VDialogModel>(0, script("20", true));
  EXPECT_EQ(prog->m_anAnalogGain[1], 20);
  EXPECT_EQ(prog->m_anAnalogOffset[1], 3);
  EXPECT_EQ(prog->m_anAnalogSign[1], 1);
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[1], 1.5f);
  // 1.5 * 20 + 3 = 33. The result goes to the value table and to the V block, and the new input
  // value also reaches the separate Ai02 block.
  EXPECT_FLOAT_EQ(prog->m_afVValue[1], 33.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<const CV&>(*prog->m_Blocks.At(0)).m_fValue, 33.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<const CAinput&>(*prog->m_Blocks.At(1)).m_fValue, 1.5f);
}

TEST_F(OperandDialogsTest, testTheHmiListAndModes) {
  Add(10, "H01");
  Add(10, "H02");
  Add(10, "H03");
  Open<HmiDialogModel>(2, [](HmiDialogModel& m) {
    // Four pages are possible. H01 and H02 are taken, so H03 can keep its own number or move to
    // H04.
    EXPECT_EQ(NumberOf(m).items, (std::vector<std::string>{"H03", "H04"}));
    EXPECT_EQ(NumberOf(m).value, "H03");
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.ModeTextField())].value, "Display");
    Choose(m, m.ModeField(), "2");
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.ModeTextField())].value, "No display");
    Choose(m, m.NumberField(), "H04");
    return true;
  });
  EXPECT_EQ(prog->m_Blocks.At(2)->m_strName, "H04");
  // Choices count from 1 and the stored mode from 0, so choice 2 is stored as 1.
  EXPECT_EQ(dynamic_cast<const CHMI&>(*prog->m_Blocks.At(2)).m_nMode, 1);
  EXPECT_FALSE(Table().IsUsed(CSymbolTable::kH, 3));
  EXPECT_TRUE(Table().IsUsed(CSymbolTable::kH, 4));
}

TEST(TruthTableTest, testRowsAndCells) {
  TruthTable table;
  // Input n is bit n - 1 of the row number. Row 5 is 0101, so input 1 is 1 and input 2 is 0; row 8
  // is 1000, so input 4 is 1.
  EXPECT_EQ(TruthTable::InputCell(5, 1), "1");
  EXPECT_EQ(TruthTable::InputCell(5, 2), "0");
  EXPECT_EQ(TruthTable::InputCell(8, 4), "1");
  for (int row : {1, 3, 5, 7}) EXPECT_TRUE(table.SetOutput(row, "1"));
  // Row r sets bit r of the word: 2 + 8 + 32 + 128 = 0xAA.
  EXPECT_EQ(table.Word(), 0xAA);
  // Only 0 and 1: other digits would add their multiple to other bits.
  EXPECT_FALSE(table.SetOutput(2, "3"));
  // Four inputs give rows 0 to 15, so row 16 is refused and the word stays as it was.
  EXPECT_FALSE(table.SetOutput(16, "1"));
  EXPECT_FALSE(TruthTable::IsCellText("x"));
  EXPECT_EQ(table.Word(), 0xAA);
  EXPECT_TRUE(table.SetOutput(1, "0"));
  EXPECT_EQ(table.OutputCell(1), "0");
  EXPECT_EQ(table.OutputCell(3), "1");
}

TEST_F(OperandDialogsTest, testTheBlTableIsStoredWithItsSymbolAndLockedWhileSimulating) {
  Add(58, "B001");
  Open<BlDialogModel>(0, [](BlDialogModel& m) {
    for (int row : {1, 3, 5, 7}) m.m_table.SetOutput(row, "1");
    return true;
  });
  EXPECT_EQ(dynamic_cast<const CBL&>(*prog->m_Blocks.At(0)).m_nTruthTable, 0xAA);
  prog->m_bSimulating = 1;
  Open<BlDialogModel>(0, [](BlDialogModel& m) {
    EXPECT_FALSE(m.m_bEditable);
    // This changes the model's table only, and storing it would give 0xAB. While simulating, OK
    // must drop the table and still store the symbol.
    m.m_table.SetOutput(0, "1");
    m.Fields()[static_cast<std::size_t>(m.SymbolField())].value = "gate";
    return true;
  });
  EXPECT_EQ(dynamic_cast<const CBL&>(*prog->m_Blocks.At(0)).m_nTruthTable, 0xAA);
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strLabel2, "gate");
}

TEST_F(OperandDialogsTest, testTheShiftRunStaysInsideItsKind) {
  auto& shift = dynamic_cast<CShift&>(Add(12, "B001"));
  // Twelve coils allow start + bits up to 13. The run 0A to 0C reaches that limit exactly, so the
  // bits list offers no more than 3.
  shift.m_nCoilKind = 1;
  shift.m_nFirstCoil = 0x0A;
  shift.m_nBits = 3;
  Open<ShiftDialogModel>(0, [](ShiftDialogModel& m) {
    // Returns a copy of the field, so each call shows the state after the latest change.
    const auto bits = [&m] { return m.Fields()[static_cast<std::size_t>(m.BitsField())]; };
    EXPECT_EQ(bits().items, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(bits().value, "3");
    // 0B + 3 = 14 > 13: kept as typed, the bits stay, OK names the starts they allow.
    EXPECT_TRUE(Type(m, m.StartField(), "0B"));
    EXPECT_EQ(bits().value, "3");
    const auto refusal = m.Check();
    EXPECT_TRUE(refusal.has_value() && refusal->Format() == "Out of range: enter a number from 01 to 0A.");
    // 0B + 2 = 13 fits again, so the refusal goes and the list shrinks to two entries. 0D is valid
    // hex and may be typed, but it lies past coil 0C and Check refuses it.
    Choose(m, m.BitsField(), "2");
    EXPECT_FALSE(m.Check().has_value());
    EXPECT_EQ(bits().items.size(), 2u);
    EXPECT_FALSE(m.Accept(m.StartField(), "0G"));
    EXPECT_TRUE(Type(m, m.StartField(), "0D"));
    EXPECT_TRUE(m.Check().has_value());
    EXPECT_TRUE(Type(m, m.StartField(), "0B"));
    // M from 3F: one bit; 40 is past the markers.
    Choose(m, m.KindField(), "M");
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.StartField())].value, "01");
    Choose(m, m.BitsField(), "1");
    EXPECT_TRUE(Type(m, m.StartField(), "3F"));
    EXPECT_EQ(bits().items, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(Type(m, m.StartField(), "40"));
    EXPECT_TRUE(m.Check().has_value());
    // N after M: the start returns to 01, the bits stay.
    Choose(m, m.KindField(), "N");
    EXPECT_EQ(m.Fields()[static_cast<std::size_t>(m.StartField())].value, "01");
    EXPECT_EQ(bits().value, "1");
    EXPECT_EQ(bits().items.size(), 8u);
    return true;
  });
  const auto& stored = dynamic_cast<const CShift&>(*prog->m_Blocks.At(0));
  EXPECT_EQ(stored.m_nCoilKind, 3);
  EXPECT_EQ(stored.m_nFirstCoil, 1);
  EXPECT_EQ(stored.m_nBits, 1);
  EXPECT_EQ(stored.m_strName, "B001");
}

TEST_F(OperandDialogsTest, testTheLinkPointsAndSlot) {
  prog->m_nStationNo = 10;
  Add(13, "L01");
  Open<LinkDialogModel>(0, [](LinkDialogModel& m) {
    const auto field = [&m](int f) { return m.Fields()[static_cast<std::size_t>(f)]; };
    EXPECT_EQ(m.TableStart(), 17);
    EXPECT_FALSE(field(m.TableField()).enabled);
    // Typing start 20 on twelve inputs shows the highest, C.
    EXPECT_TRUE(Type(m, m.StartField(), "2"));
    EXPECT_TRUE(Type(m, m.StartField(), "20"));
    EXPECT_EQ(field(m.StartField()).value, "C");
    EXPECT_FALSE(m.Accept(m.StartField(), "1G"));
    EXPECT_TRUE(Type(m, m.CountField(), "9"));
    EXPECT_EQ(field(m.CountField()).value, "8");
    // Receiving from the last slot: 57 + 8 ends at W64.
    Choose(m, m.DirectionField(), field(m.DirectionField()).items[1]);
    EXPECT_TRUE(field(m.TableField()).enabled);
    Choose(m, m.TableField(), "57");
    Type(m, m.StartField(), "1");
    EXPECT_FALSE(m.Check().has_value());
    // Eight outputs: start 2 with 8 points is past Q08.
    Choose(m, m.KindField(), "Q");
    // Changing the kind puts the start back to 1, where 8 points just fill the eight outputs.
    EXPECT_EQ(field(m.StartField()).value, "1");
    EXPECT_FALSE(m.Check().has_value());
    Type(m, m.StartField(), "2");
    EXPECT_EQ(m.Check()->text, 62127);
    // Seven points from Q02 end at Q08, so OK can go through.
    Type(m, m.CountField(), "7");
    Choose(m, m.NumberField(), "L03");
    return true;
  });
  const auto& link = dynamic_cast<const CLink&>(*prog->m_Blocks.At(0));
  EXPECT_EQ(link.m_nDirection, 1);
  EXPECT_EQ(link.m_nCoilKind, 2);
  EXPECT_EQ(link.m_nStartCoil, 2);
  EXPECT_EQ(link.m_nPoints, 7);
  EXPECT_EQ(link.m_nTableStart, 57);
  EXPECT_EQ(link.m_strName, "L03");
  // Renumbering must release the old number and take the new one, or L01 could not be given to
  // another block.
  EXPECT_FALSE(Table().IsUsed(CSymbolTable::kL, 1));
  EXPECT_TRUE(Table().IsUsed(CSymbolTable::kL, 3));
}

TEST_F(OperandDialogsTest, testRenumberingCarriesPinsLinksPoolsAndHmiItems) {
  Add(2, "I01");
  Add(24, "B001");
  Add(8, "M07");
  auto& hmi = dynamic_cast<CHMI&>(Add(10, "H01"));
  prog->ConnectPins(FbdPin(*prog, "I01", "0", 1), FbdPin(*prog, "B001", "1", 0), 1);
  // Line 0 shows I01, line 1 M05 (no such block), line 2 M07.
  const std::string page = std::string("\xF2I01") + std::string(12, ' ') + "\xF2M05" + std::string(12, ' ') +
                           "\xF2M07" + std::string(12, ' ') + std::string(16, ' ');
  std::copy(page.begin(), page.end(), hmi.m_szText.begin());
  // Drops the steps made by the setup, so that the depth taken next is a clean base for the
  // comparison.
  prog->ResetUndoHistory();
  const int undo = UndoDepth();
  Open<OperandDialogModel>(0, [](OperandDialogModel& m) {
    Choose(m, m.NumberField(), "I03");
    return false;
  });
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strName, "I01");  // Cancel changes nothing
  EXPECT_EQ(UndoDepth(), undo);
  Open<OperandDialogModel>(0, [](OperandDialogModel& m) {
    Choose(m, m.NumberField(), "I03");
    return true;
  });
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strName, "I03");
  // The wire must survive the new name. The source name is kept both in the target pin and in the
  // wire, and both have to follow to I03.
  EXPECT_EQ(FbdPin(*prog, "I03", "0", 1).m_nLinkCount, 1);
  EXPECT_EQ(FbdPin(*prog, "B001", "1", 0).m_strSource, "I03");
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_strSource, "I03");
  EXPECT_FALSE(Table().IsUsed(CSymbolTable::kInputs, 1));
  EXPECT_TRUE(Table().IsUsed(CSymbolTable::kInputs, 3));
  const auto& shown = dynamic_cast<const CHMI&>(*prog->m_Blocks.At(3));
  const std::string after(shown.m_szText.begin(), shown.m_szText.end());
  EXPECT_EQ(after.substr(0, 4), "\xF2I03");
  EXPECT_EQ(after.substr(16, 4), "    ");  // no block M05: blanked
  EXPECT_EQ(after.substr(32, 4), "\xF2M07");
  // The name, pin, wire, pool and page changes together are one undo step.
  EXPECT_EQ(UndoDepth(), undo + 1);
}

}  // namespace
}  // namespace qm::tests
