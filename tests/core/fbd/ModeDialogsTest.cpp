// The timer, counter and filter dialogs: their tables, typing rules and OK
// checks, and their commit through the dispatcher of the real edit controller:
// modes that reshape pins while the preset input keeps its link, numbers and
// pools, high-speed use, one undo entry per change.
#include <core/fbd/CounterDialogModel.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdUploadDecoder.h>
#include <core/fbd/FilterDialogModel.h>
#include <core/fbd/OperandReference.h>
#include <core/fbd/PwmDialogModel.h>
#include <core/fbd/TimerDialogModel.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CPWM.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <support/FbdDialogScript.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace qm::tests {
namespace {

using T = CSymbolTable;

const BlockDialogField& FieldOf(const BlockDialogModel& model, int field) {
  return model.Fields()[static_cast<std::size_t>(field)];
}

class ModeDialogsTest : public ::testing::Test {
protected:
  ModeDialogsTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    model.m_nTimers = 16;
    model.m_nCounters = 16;
    model.m_nF = 250;
    model.m_nPwm = 2;
    model.m_nAnalogInputs = 8;
    model.m_nInputs = 12;
    prog->SetModelType(std::make_unique<CModelType>(model));
    prog->RebuildNumberPools();
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
  }
  /// A block of the type as placing makes it, after `setup` set its mode, numbered n.
  template <class B>
  B& Add(const std::string& name, int number, std::function<void(B&)> setup = {}) {
    std::unique_ptr<CItemBase> made = FbdBlockTypes::CreateForEditor(B::kType);
    auto& block = static_cast<B&>(*made);
    block.m_strName = name;
    block.m_ptPos = {100 + 120 * prog->m_Blocks.GetCount(), 100};
    if (setup) setup(block);
    // The pins of its mode, as the placing dialog gives them (a PWM's are set by `setup`).
    if (B::kType != CPWM::kType) block.m_nPinCount = FbdUploadDecoder::PinCountOf(block);
    if (number > 0) CFBDProgram::SetPoolNumber(block, number);
    for (CPinRecord& pin : FbdBlockPlacer::NewPins(block, prog->m_Pins.GetMaxPinId())) {
      prog->m_Pins.Append(std::move(pin));
    }
    B& added = static_cast<B&>(prog->m_Blocks.Add(std::move(made)));
    prog->RebuildNumberPools();
    prog->ResetUndoHistory();
    return added;
  }
  /// An input block I0n feeding `pin` of `to`.
  void Feed(const std::string& to, const std::string& pin, int n) {
    const std::string name = "I0" + std::to_string(n);
    if (prog->BlockNamed(name) == nullptr) AddFbdBlock(*prog, 2, name, {0, 100 * n});
    prog->ConnectPins(FbdPin(*prog, name, "0", 1), FbdPin(*prog, to, pin, 0), 1);
    prog->ResetUndoHistory();
  }
  /// The block feeding an input of `owner`; empty for none or no such pin.
  std::string SourceOf(const std::string& owner, int pin) const {
    const int i = prog->m_Pins.FindPin(owner, std::to_string(pin), 0);
    return i < 0 ? "-" : prog->m_Pins.m_aPins[static_cast<std::size_t>(i)].m_strSource;
  }
  std::set<std::string> Pins(const std::string& owner, int output) const {
    std::set<std::string> numbers;
    for (const CPinRecord& p : prog->m_Pins.m_aPins) {
      if (p.m_strOwner == owner && p.m_bOutput == output) numbers.insert(p.m_strPinNo);
    }
    return numbers;
  }
  template <class B>
  B& Block(int index) {
    return dynamic_cast<B&>(*prog->m_Blocks.At(index));
  }
  template <class Model>
  void Open(int index, std::function<bool(Model&)> script) {
    host.Expect<Model>(std::move(script));
    edit->EditBlockProperties(index);
  }
  const CSymbolTable& Pools() const { return *prog->m_pSymbolTable; }

  CModelType model;
  ScriptHost host;
  std::unique_ptr<CFBDProgram> prog;
  std::unique_ptr<FbdEditController> edit;
};

// -- Timer --------------------------------------------------------------------

TEST(TimerDialogModelTest, testPresetTextsAndTimeBaseChanges) {
  using M = TimerDialogModel;
  EXPECT_EQ(M::FormatPreset(1.5f, 2, 2), "01.50");
  EXPECT_EQ(M::FormatPreset(12.3f, 3, 1), "012.3");
  EXPECT_EQ(M::FormatPreset(5.0f, 4, 0), "0005");
  EXPECT_EQ(M::FormatPreset(12345.0f, 4, 0), "12345");  // a longer integer part stays
  struct Case {
    float value;
    int from, to;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
    {12.34f, 0, 1, "123.4"}, {12.34f, 0, 2, "1234"},  {12.34f, 0, 3, "1234"},
    {1234.f, 2, 0, "12.34"}, {123.4f, 1, 3, "1234"},  {1234.f, 3, 1, "123.4"},
    {1234.f, 3, 2, "1234"},  {1234.f, 2, 3, "1234"},  {123.4f, 1, 0, "12.34"},
    {12.34f, 0, 0, "12.34"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(M::ConvertPresetText(c.value, c.from, c.to), c.text) << c.from << c.to;
  EXPECT_EQ(M::MaskOf(0), "##.##");
  EXPECT_EQ(M::MaskOf(1), "###.#");
  EXPECT_EQ(M::MaskOf(3), "####");
}

TEST(TimerDialogModelTest, testItemsModesAndFamilies) {
  using M = TimerDialogModel;
  using F = M::Family;
  struct Case {
    int item, mode;
    F family;
  };
  // clang-format off
  const Case cases[] = {
    {0, 7, F::Alpha}, {1, 0, F::Alpha}, {2, 1, F::Beta}, {3, 2, F::Beta}, {4, 3, F::Beta},
    {5, 4, F::Alpha}, {6, 5, F::Beta},  {7, 6, F::Gamma}, {8, 8, F::Delta},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(M::ModeOfItem(c.item), c.mode);
    EXPECT_EQ(M::ItemOfMode(c.mode), c.item);
    EXPECT_EQ(M::FamilyOf(c.mode), c.family);
  }
  // n + 1 while below the count and free, else the lowest free one.
  std::vector<bool> used(16, false);
  used[0] = used[1] = true;  // 1 and 2 in use
  EXPECT_EQ(M::SecondNumber(5, 16, used), 6);
  EXPECT_EQ(M::SecondNumber(15, 16, used), 3);  // 16 is not below the count
  used[5] = true;
  EXPECT_EQ(M::SecondNumber(5, 16, used), 3);
  EXPECT_EQ(M::SecondNumber(1, 2, {false, true}), 0);
}

/// A timer of each family with every input and output linked, changed into
/// every other family: the preset input keeps its link, the pins are the new
/// family's.
struct FamilyCase {
  int from, to;
  std::set<std::string> inputs, outputs;
  int presetPin;   ///< the new family's (first) preset input
  int presetFrom;  ///< the old input that fed it
};

class TimerFamilyTest : public ModeDialogsTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(TimerFamilyTest, testThePresetInputKeepsItsLink) {
  const FamilyCase& c = GetParam();
  Add<CTimer>("B001", 1, [&](CTimer& t) {
    t.m_nMode = c.from;
    t.m_nTimerNo2 = c.from == 6 ? 2 : 0;
  });
  for (const std::string& pin : Pins("B001", 0)) Feed("B001", pin, std::stoi(pin));
  AddFbdBlock(*prog, 5, "Q01", {600, 100});
  AddFbdBlock(*prog, 5, "Q02", {600, 200});
  prog->ConnectPins(FbdPin(*prog, "B001", "1", 1), FbdPin(*prog, "Q01", "1", 0), 1);
  prog->ConnectPins(FbdPin(*prog, "B001", "0", 1), FbdPin(*prog, "Q02", "1", 0), 1);
  prog->RebuildNumberPools();
  prog->ResetUndoHistory();
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    Choose(m, m.ModeField(), std::to_string(TimerDialogModel::ItemOfMode(c.to)));
    return true;
  });
  const auto timer = [this]() -> CTimer& { return Block<CTimer>(0); };
  EXPECT_EQ(timer().m_nMode, c.to);
  EXPECT_EQ(timer().m_nPinCount, FbdUploadDecoder::PinCountOf(timer()));
  EXPECT_EQ(Pins("B001", 0), c.inputs);
  EXPECT_EQ(Pins("B001", 1), c.outputs);
  EXPECT_EQ(SourceOf("B001", c.presetPin), "I0" + std::to_string(c.presetFrom));
  EXPECT_EQ(SourceOf("B001", 1), "I01");  // En keeps its link
  EXPECT_EQ(FbdPin(*prog, "Q02", "1", 0).m_strSource, "B001");
  // The pair holds two numbers exactly while it is in mode 6.
  EXPECT_EQ(Pools().FreeCount(T::kTimers), c.to == 6 ? 14 : 15);
  EXPECT_EQ(Pools().IsUsed(T::kTimers, 2), c.to == 6);
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
  // Undo brings the old pins and pools back.
  ASSERT_TRUE(prog->Undo());
  EXPECT_EQ(Pools().FreeCount(T::kTimers), c.from == 6 ? 14 : 15);
  EXPECT_EQ(SourceOf("B001", c.from == 1 ? 3 : c.from == 8 ? 4 : 2), c.from == 1 ? "I03" : c.from == 8 ? "I04" : "I02");
}

// alpha 0, beta 1, gamma 6, delta 8.
// clang-format off
INSTANTIATE_TEST_SUITE_P(AllPairs, TimerFamilyTest, ::testing::Values(
  FamilyCase{0, 1, {"1", "2", "3"}, {"0", "1"}, 3, 2},
  FamilyCase{0, 6, {"1", "2", "3"}, {"0", "1", "2"}, 2, 2},
  FamilyCase{0, 8, {"1", "2", "3", "4"}, {"0", "1"}, 4, 2},
  FamilyCase{1, 0, {"1", "2"}, {"0", "1"}, 2, 3},
  FamilyCase{1, 6, {"1", "2", "3"}, {"0", "1", "2"}, 3, 3},
  FamilyCase{1, 8, {"1", "2", "3", "4"}, {"0", "1"}, 4, 3},
  FamilyCase{6, 0, {"1", "2"}, {"0", "1"}, 2, 2},
  FamilyCase{6, 1, {"1", "2", "3"}, {"0", "1"}, 3, 3},
  FamilyCase{6, 8, {"1", "2", "3", "4"}, {"0", "1"}, 4, 2},
  FamilyCase{8, 0, {"1", "2"}, {"0", "1"}, 2, 4},
  FamilyCase{8, 1, {"1", "2", "3"}, {"0", "1"}, 3, 4},
  FamilyCase{8, 6, {"1", "2", "3"}, {"0", "1", "2"}, 3, 4}));
// clang-format on

TEST_F(ModeDialogsTest, testTimerFieldsFollowModeAndTimeBase) {
  Add<CTimer>("B001", 1, [](CTimer& t) {
    t.m_nMode = 7;
    t.m_fPreset = 12.34f;
  });
  Feed("B001", "2", 2);
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).value, "0");
    EXPECT_EQ(FieldOf(m, m.ModeTextField()).value, LoadString(62324));
    EXPECT_FALSE(FieldOf(m, m.TimeBaseField(0)).enabled);
    EXPECT_FALSE(FieldOf(m, m.PresetField(0)).enabled);
    EXPECT_EQ(FieldOf(m, m.ModeField()).items.size(), 9u);
    // The linked preset of mode 0 goes on to be the first preset of mode 6.
    Choose(m, m.ModeField(), "7");
    EXPECT_TRUE(FieldOf(m, m.PresetField(1)).visible);
    EXPECT_FALSE(FieldOf(m, m.PresetField(0)).enabled);
    EXPECT_TRUE(FieldOf(m, m.PresetField(1)).enabled);
    Choose(m, m.ModeField(), "1");
    EXPECT_FALSE(FieldOf(m, m.PresetField(1)).visible);
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).value, "12.34");
    Choose(m, m.TimeBaseField(0), "1Sec");
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).value, "1234");
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).mask, "####");
    EXPECT_EQ(FieldOf(m, m.UnitField(0)).value, LoadString(61573));
    Choose(m, m.TimeBaseField(0), "0.01Sec");
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).value, "12.34");
    EXPECT_FALSE(m.Accept(m.PresetField(0), "123.4"));
    Choose(m, m.TimeBaseField(0), "0.1Sec");
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).value, "123.4");
    Choose(m, m.TimeBaseField(0), "1Min");
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).value, "1234");
    EXPECT_EQ(FieldOf(m, m.UnitField(0)).value, LoadString(61574));
    return false;
  });
  // A block of a beta mode: changed into mode 6, its linked preset is the second one.
  Add<CTimer>("B002", 2, [](CTimer& t) {
    t.m_nMode = 2;
    t.m_nPinCount = 5;
  });
  Feed("B002", "3", 3);
  prog->m_nGeneration = 1;  // QM2: no stopwatch
  Open<TimerDialogModel>(2, [&](TimerDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).items.size(), 8u);
    EXPECT_FALSE(FieldOf(m, m.PresetField(0)).enabled);
    Choose(m, m.ModeField(), "7");
    EXPECT_TRUE(FieldOf(m, m.PresetField(0)).enabled);
    EXPECT_FALSE(FieldOf(m, m.PresetField(1)).enabled);
    return false;
  });
  EXPECT_EQ(FbdUndoDepth(*prog), 0);
}

TEST_F(ModeDialogsTest, testTimerNumbersAndTheSecondNumber) {
  Add<CTimer>("B001", 1);
  Add<CTimer>("B002", 5);
  // "0" stands for 01, the block's own; a taken number is refused with "T ".
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    // Above the count of 16: it stands while typing, OK names the range.
    EXPECT_TRUE(Type(m, m.NumberField(), "11"));
    EXPECT_EQ(m.Check().value_or(BlockDialogRefusal{}).Format(), "Out of range: enter a number from 01 to 10.");
    EXPECT_FALSE(m.Accept(m.NumberField(), "G"));
    EXPECT_FALSE(m.Accept(m.NumberField(), "100"));
    EXPECT_TRUE(Type(m, m.NumberField(), "05"));
    const auto refusal = m.Check();
    EXPECT_TRUE(refusal.has_value() && refusal->Format() == "T 05 used as a double coil!");
    Type(m, m.NumberField(), "0");
    Choose(m, m.ModeField(), "7");
    return true;
  });
  const auto timer = [this]() -> CTimer& { return Block<CTimer>(0); };
  EXPECT_EQ(timer().m_nTimerNo, 1);
  EXPECT_EQ(timer().m_nTimerNo2, 2);  // n + 1
  EXPECT_EQ(Pools().FreeCount(T::kTimers), 13);
  // The pair's own second number is its to take; the new pair is n + 1 again.
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) { return Type(m, m.NumberField(), "2"); });
  EXPECT_EQ(timer().m_nTimerNo, 2);
  EXPECT_EQ(timer().m_nTimerNo2, 3);
  EXPECT_FALSE(Pools().IsUsed(T::kTimers, 1));
  // The highest number but one: n + 1 is not below the count, the lowest free one is taken.
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) { return Type(m, m.NumberField(), "F"); });
  EXPECT_EQ(timer().m_nTimerNo, 15);
  EXPECT_EQ(timer().m_nTimerNo2, 1);
  // Mode 6 to 0 frees the second number.
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    Choose(m, m.ModeField(), "1");
    return true;
  });
  EXPECT_EQ(timer().m_nTimerNo2, -1);
  EXPECT_FALSE(Pools().IsUsed(T::kTimers, 1));
  EXPECT_EQ(Pools().FreeCount(T::kTimers), 14);
  EXPECT_EQ(FbdUndoDepth(*prog), 4);
}

TEST_F(ModeDialogsTest, testTimerPairNeedsAFreeTimer) {
  for (int n = 1; n <= 15; ++n) Add<CTimer>("B" + std::to_string(100 + n), n);
  // One free number: an existing timer may become a pair.
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    Choose(m, m.ModeField(), "7");
    return true;
  });
  EXPECT_EQ(dynamic_cast<CTimer&>(*prog->m_Blocks.At(0)).m_nTimerNo2, 16);
  EXPECT_EQ(Pools().FreeCount(T::kTimers), 0);
  // None free: refused with 62158 on the number field, nothing changes.
  Open<TimerDialogModel>(1, [&](TimerDialogModel& m) {
    Choose(m, m.ModeField(), "7");
    return true;
  });
  ASSERT_TRUE(host.refusal.has_value());
  EXPECT_EQ(host.refusal->text, TimerDialogModel::kTooManyTimers);
  EXPECT_EQ(host.refusal->field, 2);  // the number field, after the mode list and its text
  EXPECT_EQ(dynamic_cast<CTimer&>(*prog->m_Blocks.At(1)).m_nMode, 0);
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
}

TEST_F(ModeDialogsTest, testCoilModeUnlinksAtEveryOk) {
  Add<CTimer>("B001", 1);
  Feed("B001", "2", 2);
  AddFbdBlock(*prog, 5, "Q01", {600, 100});
  const auto toQ01 = [this] {
    prog->ConnectPins(FbdPin(*prog, "B001", "1", 1), FbdPin(*prog, "Q01", "1", 0), 1);
    prog->ResetUndoHistory();
  };
  toQ01();
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    Choose(m, m.ModeField(), "0");
    return true;
  });
  EXPECT_EQ(SourceOf("B001", 2), "");
  EXPECT_EQ(FbdPin(*prog, "Q01", "1", 0).m_strSource, "");
  // Links made in mode 7 go at the next OK too, the symbol typed with it kept.
  Feed("B001", "2", 2);
  toQ01();
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) { return Type(m, m.SymbolField(), "pump"); });
  EXPECT_EQ(SourceOf("B001", 2), "");
  EXPECT_EQ(FbdPin(*prog, "Q01", "1", 0).m_strSource, "");
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strLabel2, "pump");
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
  // Nothing to drop and nothing typed: OK changes nothing.
  Open<TimerDialogModel>(0, [&](TimerDialogModel&) { return true; });
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
}

TEST_F(ModeDialogsTest, testTimerWhileSimulatingTakesTheSymbolOnly) {
  Add<CTimer>("B001", 1, [](CTimer& t) { t.m_fCurValue = 3.5f; });
  const auto timer = [this]() -> CTimer& { return Block<CTimer>(0); };
  prog->m_bSimulating = 1;
  Open<TimerDialogModel>(0, [&](TimerDialogModel& m) {
    EXPECT_FALSE(m.m_bEditable);
    Type(m, m.SymbolField(), "fan");
    Choose(m, m.ModeField(), "3");
    return true;
  });
  EXPECT_EQ(timer().m_strLabel2, "fan");
  EXPECT_EQ(timer().m_nMode, 0);
  EXPECT_FLOAT_EQ(timer().m_fCurValue, 3.5f);
}

// -- Counter ------------------------------------------------------------------

TEST(CounterDialogModelTest, testModeListsByTheHighSpeedBudget) {
  using M = CounterDialogModel;
  const std::vector<std::string> plain{"0", "1", "2", "3", "4", "5", "6"};
  auto with = [&plain](std::initializer_list<const char*> extra) {
    std::vector<std::string> items = plain;
    for (const char* e : extra) items.emplace_back(e);
    return items;
  };
  struct Case {
    int mode, units;
    bool qm3;
    int code;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {0, 0, true, 52, with({"7", "8", "9"})}, {0, 1, true, 52, with({"7", "8"})},
      {0, 2, true, 52, with({})},              {0, 0, false, 52, with({"7", "8"})},
      {0, 0, true, 52 | 8, with({})},          {6, 1, true, 52, with({"7", "8", "9"})},
      {7, 2, true, 52, with({"7", "8"})},      {9, 2, true, 52, with({"7", "8", "9"})},
      {9, 2, false, 52, with({"7", "8", "9"})},  // its own mode stays offered
  };
  for (const Case& c : cases) EXPECT_EQ(M::ModeItems(c.mode, c.units, c.qm3, c.code), c.items) << c.mode << c.units;
  // "C 保持": a retentive counter's current value follows the new mode.
  EXPECT_EQ(M::KeptCurrent(50, 30, 3, 1, true), 0);
  EXPECT_EQ(M::KeptCurrent(50, 30, 3, 2, true), 30);
  EXPECT_EQ(M::KeptCurrent(20, 30, 5, 2, true), 20);
  EXPECT_EQ(M::KeptCurrent(50, 30, 3, 8, true), 50);
  EXPECT_EQ(M::KeptCurrent(50, 30, 0, 1, true), 50);
  EXPECT_EQ(M::KeptCurrent(50, 30, 3, 1, false), 50);
  EXPECT_EQ(M::KeptCurrent(50, 30, 2, 2, true), 30) << "a lowered preset caps a counter that stays in mode 2";
  EXPECT_EQ(M::KeptCurrent(50, 30, 3, 3, true), 50);
}

/// The six layout changes: the value input that carries the preset keeps its link.
struct LayoutCase {
  int from, to;
  std::set<std::string> inputs;
  int presetPin, presetFrom;
  int units;  ///< high-speed use after the change
};

class CounterLayoutTest : public ModeDialogsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CounterLayoutTest, testThePresetInputKeepsItsLink) {
  const LayoutCase& c = GetParam();
  Add<CCounter>("B001", 1, [&](CCounter& k) {
    k.m_nMode = c.from;
  });
  for (const std::string& pin : Pins("B001", 0)) Feed("B001", pin, std::stoi(pin));
  prog->RebuildNumberPools();
  prog->ResetUndoHistory();
  Open<CounterDialogModel>(0, [&](CounterDialogModel& m) {
    Choose(m, m.ModeField(), std::to_string(CounterDialogModel::ItemOfMode(c.to)));
    return true;
  });
  const auto counter = [this]() -> CCounter& { return Block<CCounter>(0); };
  EXPECT_EQ(counter().m_nMode, c.to);
  EXPECT_EQ(Pins("B001", 0), c.inputs);
  EXPECT_EQ(SourceOf("B001", c.presetPin), "I0" + std::to_string(c.presetFrom));
  EXPECT_EQ(prog->m_nHighSpeedCounters, c.units);
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
}

// ordinary 0, comparing 7, A/B phase 9.
// clang-format off
INSTANTIATE_TEST_SUITE_P(SixChanges, CounterLayoutTest, ::testing::Values(
  LayoutCase{0, 7, {"1", "2", "3", "4", "5"}, 3, 4, 1},
  LayoutCase{0, 9, {"1", "2", "3"}, 3, 4, 2},
  LayoutCase{7, 0, {"1", "2", "3", "4"}, 4, 3, 0},
  LayoutCase{7, 9, {"1", "2", "3"}, 3, 3, 2},
  LayoutCase{9, 7, {"1", "2", "3", "4", "5"}, 3, 3, 1},
  LayoutCase{9, 0, {"1", "2", "3", "4"}, 4, 3, 0}));
// clang-format on

TEST_F(ModeDialogsTest, testCounterModeChangesUnlinksAndCurrentValue) {
  Add<CCounter>("B001", 1, [](CCounter& k) { k.m_nMode = 6; });
  const auto counter = [this]() -> CCounter& { return Block<CCounter>(0); };
  Feed("B001", "1", 1);
  Feed("B001", "4", 4);
  // Out of the 1 kHz modes: input 1 goes, the preset keeps its link.
  Open<CounterDialogModel>(0, [&](CounterDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).value, "7");
    EXPECT_FALSE(FieldOf(m, m.PresetField()).enabled);  // input 4 linked
    Choose(m, m.ModeField(), "2");
    EXPECT_FALSE(FieldOf(m, m.IntervalField()).visible);
    return true;
  });
  EXPECT_EQ(SourceOf("B001", 1), "");
  EXPECT_EQ(SourceOf("B001", 4), "I04");
  EXPECT_EQ(prog->m_nHighSpeedCounters, 0);
  // Into coil mode: input 4 and output 1 lose their links, once.
  AddFbdBlock(*prog, 5, "Q01", {600, 100});
  prog->ConnectPins(FbdPin(*prog, "B001", "1", 1), FbdPin(*prog, "Q01", "1", 0), 1);
  Open<CounterDialogModel>(0, [&](CounterDialogModel& m) {
    Choose(m, m.ModeField(), "0");
    EXPECT_FALSE(FieldOf(m, m.PresetField()).enabled);
    return true;
  });
  EXPECT_EQ(SourceOf("B001", 4), "");
  EXPECT_EQ(FbdPin(*prog, "Q01", "1", 0).m_strSource, "");
  // Staying in coil mode: links made since go at the next OK as well.
  Feed("B001", "4", 4);
  prog->ConnectPins(FbdPin(*prog, "B001", "1", 1), FbdPin(*prog, "Q01", "1", 0), 1);
  Open<CounterDialogModel>(0, [&](CounterDialogModel&) { return true; });
  EXPECT_EQ(SourceOf("B001", 4), "");
  EXPECT_EQ(FbdPin(*prog, "Q01", "1", 0).m_strSource, "");
  // "C 保持" on: from retentive mode 3 to 2 the current value is capped by the preset.
  counter().m_nMode = 3;
  counter().m_nCurValue = 50;
  counter().m_nPreset = 30;
  prog->m_nCKeep = 1;
  Open<CounterDialogModel>(0, [&](CounterDialogModel& m) {
    Choose(m, m.ModeField(), "3");
    return true;
  });
  EXPECT_EQ(counter().m_nCurValue, 30);
}

TEST_F(ModeDialogsTest, testCounterNumbersAndReopeningAnABCounter) {
  Add<CCounter>("B001", 1, [](CCounter& k) {
    k.m_nMode = 9;
    k.m_nPinCount = 5;
  });
  Add<CCounter>("B002", 2);
  ASSERT_EQ(prog->m_nHighSpeedCounters, 2);
  const CPinList pins = prog->m_Pins;
  Open<CounterDialogModel>(0, [&](CounterDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).value, "9");
    return Type(m, m.NumberField(), "02");
  });
  // Refused as used twice, with the counter's own prefix.
  ASSERT_TRUE(host.refusal.has_value());
  EXPECT_EQ(host.refusal->Format(), "C 02 used as a double coil!");
  Open<CounterDialogModel>(0, [&](CounterDialogModel&) { return true; });
  EXPECT_EQ(prog->m_Pins.m_aPins.size(), pins.m_aPins.size());
  EXPECT_EQ(prog->m_nHighSpeedCounters, 2);
  EXPECT_EQ(FbdUndoDepth(*prog), 0);
  // The other counter sees no room for a high-speed mode.
  Open<CounterDialogModel>(1, [&](CounterDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).items.size(), 7u);
    return false;
  });
}

// -- Filter -------------------------------------------------------------------

TEST_F(ModeDialogsTest, testFilterModesAndInputThree) {
  Add<CFilterBlock>("B001", 1, [](CFilterBlock& f) { f.m_nPreset = 77; });
  const auto filter = [this]() -> CFilterBlock& { return Block<CFilterBlock>(0); };
  Feed("B001", "1", 1);
  Feed("B001", "2", 2);
  Open<FilterDialogModel>(0, [&](FilterDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.PresetField(0)).value, "0");  // input 2 supplies it
    EXPECT_TRUE(FieldOf(m, m.SamplingField()).visible);
    EXPECT_FALSE(FieldOf(m, m.PresetField(1)).enabled);
    Choose(m, m.ModeField(), "2");
    EXPECT_FALSE(FieldOf(m, m.SamplingField()).visible);
    EXPECT_TRUE(FieldOf(m, m.TimeBaseField()).visible);
    EXPECT_TRUE(FieldOf(m, m.PresetField(1)).enabled);
    EXPECT_EQ(FieldOf(m, m.ModeTextField()).value, LoadString(62460));
    return Type(m, m.PresetField(1), "15");
  });
  EXPECT_EQ(filter().m_nMode, 2);
  EXPECT_EQ(filter().m_nPinCount, 5);
  EXPECT_EQ(filter().m_nPreset, 0);  // the 0 shown for the linked input is what OK stores
  EXPECT_EQ(filter().m_nSampleTime, 15);
  EXPECT_EQ(Pins("B001", 0), (std::set<std::string>{"1", "2", "3"}));
  EXPECT_EQ(SourceOf("B001", 2), "I02");
  EXPECT_EQ(SourceOf("B001", 3), "");
  // In the average mode input 3's link shows its preset as 0.
  Feed("B001", "3", 3);
  Open<FilterDialogModel>(0, [&](FilterDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.PresetField(1)).value, "0");
    Choose(m, m.ModeField(), "3");
    EXPECT_EQ(FieldOf(m, m.ModeTextField()).value, LoadString(62461));
    return true;
  });
  EXPECT_EQ(filter().m_nPinCount, 4);
  EXPECT_EQ(Pins("B001", 0), (std::set<std::string>{"1", "2"}));
  EXPECT_EQ(FbdPin(*prog, "I03", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(SourceOf("B001", 2), "I02");
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
}

TEST_F(ModeDialogsTest, testFilterNumberIsABlockNumber) {
  Add<CFilterBlock>("B001", 1);
  Add<CFilterBlock>("B002", 2);
  EXPECT_TRUE(Pools().IsUsed(T::kF, 2));
  Open<FilterDialogModel>(0, [&](FilterDialogModel& m) {
    EXPECT_FALSE(m.Accept(m.NumberField(), "G"));
    EXPECT_TRUE(Type(m, m.NumberField(), "FB"));  // above the model's 250: refused at OK
    EXPECT_EQ(m.Check().value_or(BlockDialogRefusal{}).Format(), "Out of range: enter a number from 01 to FA.");
    EXPECT_FALSE(m.Accept(m.NumberField(), "123"));
    EXPECT_TRUE(Type(m, m.NumberField(), "fa"));
    EXPECT_EQ(FieldOf(m, m.NumberField()).value, "FA");
    Type(m, m.NumberField(), "2");
    EXPECT_TRUE(m.Check().has_value());  // B002 holds it
    return Type(m, m.NumberField(), "00");
  });
  EXPECT_EQ(dynamic_cast<CFilterBlock&>(*prog->m_Blocks.At(0)).m_nFilterNo, 1);  // "00" stands for 01
  Open<FilterDialogModel>(0, [&](FilterDialogModel& m) { return Type(m, m.NumberField(), "9"); });
  EXPECT_EQ(dynamic_cast<CFilterBlock&>(*prog->m_Blocks.At(0)).m_nFilterNo, 9);
  EXPECT_TRUE(Pools().IsUsed(T::kF, 9));
  EXPECT_FALSE(Pools().IsUsed(T::kF, 1));
}

// -- PWM ----------------------------------------------------------------------

/// Types a row's constant or reference and checks OK, as the dialog takes them.
struct TableCase {
  int row;             ///< table row, 0..7
  int period, width;   ///< constants
  int text;            ///< refusal's string id; 0 when accepted
  int operand;         ///< the refused field's operand row
};

TEST(PwmDialogModelTest, testTableChecks) {
  using M = PwmDialogModel;
  // clang-format off
  const TableCase cases[] = {
    {3, 100, 100, M::kTableError, M::kPeriod}, {3, 101, 100, 0, 0},
    {0, 0, 0, M::kTableError, M::kPeriod},     {0, 1, 0, 0, 0},
    {7, 32768, 1, M::kTableError, M::kPeriod}, {5, 32767, 32766, 0, 0},
  };
  // clang-format on
  for (const TableCase& c : cases) {
    M::Table table;
    table.period.fill(1);
    table.period[static_cast<std::size_t>(c.row)] = c.period;
    table.width[static_cast<std::size_t>(c.row)] = c.width;
    const auto failed = M::CheckTable(table, false);
    EXPECT_EQ(failed.has_value(), c.text != 0) << c.row << " " << c.period;
    if (!failed) continue;
    EXPECT_EQ(failed->first.text, c.text);
    EXPECT_EQ(failed->first.field, c.operand);
    EXPECT_EQ(failed->second, c.row);
  }
  // A reference stands for a value checked elsewhere.
  M::Table referenced;
  referenced.period.fill(1);
  referenced.periodSource[2] = 2;
  referenced.period[2] = 1;
  referenced.width[2] = 5;
  EXPECT_FALSE(M::CheckTable(referenced, false).has_value());
  // Pulse modes: PN 0..32767, PF 1..1000.
  struct Pulse {
    int pn, pf;
    bool ok;
    int operand;
  };
  for (const Pulse& p : {Pulse{0, 0, false, M::kWidth}, Pulse{0, 1001, false, M::kWidth}, Pulse{32767, 1000, true, 0},
                         Pulse{32768, 5, false, M::kPeriod}}) {
    M::Table table;
    table.period[0] = p.pn;
    table.width[0] = p.pf;
    const auto failed = M::CheckTable(table, true);
    EXPECT_EQ(!failed.has_value(), p.ok) << p.pn << " " << p.pf;
    if (!failed) continue;
    EXPECT_EQ(failed->first.text, M::kPulseError);
    EXPECT_EQ(failed->first.field, p.operand);
  }
}

TEST_F(ModeDialogsTest, testPwmRowsSourcesAndTheRefusedRow) {
  Add<CPWM>("P01", 0, [](CPWM& p) { p.m_nPinCount = 4; });
  const auto pwm = [this]() -> CPWM& { return Block<CPWM>(0); };
  // A new block opens in mode 1, every row T = 1, t = 0, "N"; OK changes nothing.
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).value, "1");
    EXPECT_EQ(FieldOf(m, m.FieldsOf(0).value).value, "1");
    EXPECT_EQ(FieldOf(m, m.FieldsOf(1).value).value, "0");
    EXPECT_FALSE(FieldOf(m, m.OutputField()).enabled);
    return true;
  });
  EXPECT_EQ(FbdUndoDepth(*prog), 0);
  // Item 4 with T = t = 100 is refused on its T; T = 101 is taken.
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    Choose(m, m.RowField(), "4");
    Type(m, m.FieldsOf(0).value, "100");
    Type(m, m.FieldsOf(1).value, "100");
    Choose(m, m.RowField(), "1");  // the row is kept while another is shown
    const auto refusal = m.Check();
    EXPECT_TRUE(refusal.has_value() && refusal->text == PwmDialogModel::kTableError);
    EXPECT_TRUE(refusal.has_value() && refusal->field == m.FieldsOf(0).value);
    EXPECT_EQ(FieldOf(m, m.RowField()).value, "4");
    Type(m, m.FieldsOf(0).value, "101");
    // Item 6: source AT for T stores code 4 and reference 1, shown as 01.
    Choose(m, m.RowField(), "6");
    Choose(m, m.FieldsOf(0).kind, "AT");
    EXPECT_EQ(FieldOf(m, m.FieldsOf(0).reference).value, "01");
    EXPECT_EQ(FieldOf(m, m.RowField()).value, "6");
    // V takes 01..08, B takes 001..499: kept as typed, OK names the range.
    Choose(m, m.FieldsOf(1).kind, "V");
    EXPECT_TRUE(Type(m, m.FieldsOf(1).reference, "09"));
    EXPECT_EQ(FieldOf(m, m.FieldsOf(1).reference).value, "09");
    const auto channel = m.Check();
    EXPECT_TRUE(channel.has_value() && channel->Format() == "Out of range: enter a number from 01 to 08.");
    EXPECT_TRUE(channel.has_value() && channel->field == m.FieldsOf(1).reference);
    EXPECT_FALSE(m.Accept(m.FieldsOf(1).reference, "G"));
    EXPECT_TRUE(Type(m, m.FieldsOf(1).reference, "08"));
    Choose(m, m.FieldsOf(1).kind, "B");
    EXPECT_TRUE(Type(m, m.FieldsOf(1).reference, "500"));
    const auto block = m.Check();
    EXPECT_TRUE(block.has_value() && block->Format() == "Out of range: enter a number from 001 to 499.");
    EXPECT_EQ(FieldOf(m, m.RowField()).value, "6") << "the refused row is shown";
    EXPECT_FALSE(m.Accept(m.FieldsOf(1).reference, "1000"));
    EXPECT_TRUE(Type(m, m.FieldsOf(1).reference, "0"));
    EXPECT_EQ(FieldOf(m, m.FieldsOf(1).reference).value, "0") << "OK takes it as 001";
    return true;
  });
  EXPECT_EQ(pwm().m_anPeriod[3], 101);
  EXPECT_EQ(pwm().m_anWidth[3], 100);
  EXPECT_EQ(pwm().m_anPeriodType[5], CPWM::kAT);
  EXPECT_EQ(pwm().m_anPeriod[5], 1);
  EXPECT_EQ(pwm().m_anWidthType[5], CPWM::kB);
  EXPECT_EQ(pwm().m_anWidth[5], 1);
  EXPECT_EQ(pwm().m_nEntry, 5);
  // A stored row outside the table shows row 1.
  pwm().m_nEntry = 12;
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.RowField()).value, "1");
    return false;
  });
}

TEST_F(ModeDialogsTest, testPwmPulseModesPinsAndTheFreeCount) {
  Add<CPWM>("P01", 0, [](CPWM& p) { p.m_nPinCount = 4; });
  const auto pwm = [this]() -> CPWM& { return Block<CPWM>(0); };
  ASSERT_EQ(Pools().FreeCount(T::kPwm), 1);
  for (int pin = 1; pin <= 4; ++pin) Feed("P01", std::to_string(pin), pin);
  // P01 with the other PWM free offers the paired modes; Cancel keeps the count.
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).items.size(), 5u);
    Choose(m, m.ModeField(), "3");
    return false;
  });
  EXPECT_EQ(Pools().FreeCount(T::kPwm), 1);
  // Mode 2: the table starts afresh (PN 0, PF 100); PF 0 is refused.
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    Choose(m, m.ModeField(), "2");
    EXPECT_EQ(FieldOf(m, m.FieldsOf(0).value).value, "0");
    EXPECT_EQ(FieldOf(m, m.FieldsOf(1).value).value, "100");
    EXPECT_FALSE(FieldOf(m, m.RowField()).visible);
    EXPECT_EQ(FieldOf(m, m.FieldsOf(1).value).labelText, "PF");
    Type(m, m.FieldsOf(1).value, "0");
    const auto refusal = m.Check();
    EXPECT_TRUE(refusal.has_value() && refusal->text == PwmDialogModel::kPulseError);
    return Type(m, m.FieldsOf(1).value, "1000");
  });
  EXPECT_EQ(pwm().m_nMode, 2);
  EXPECT_EQ(pwm().m_nPinCount, 1);
  EXPECT_EQ(Pins("P01", 0), (std::set<std::string>{"1"}));
  EXPECT_EQ(SourceOf("P01", 1), "I01");
  EXPECT_EQ(prog->m_Wires.m_aWires.size(), 1u);
  EXPECT_EQ(pwm().m_anWidth[0], 1000);
  // Back to mode 1: four pins again; then mode 3 takes the other PWM's place.
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    Choose(m, m.ModeField(), "1");
    return true;
  });
  EXPECT_EQ(Pins("P01", 0), (std::set<std::string>{"1", "2", "3", "4"}));
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    Choose(m, m.ModeField(), "3");
    return true;
  });
  EXPECT_EQ(Pools().FreeCount(T::kPwm), 0);
  EXPECT_FALSE(Pools().IsUsed(T::kPwm, 2));
  // Undo gives the place back.
  ASSERT_TRUE(prog->Undo());
  EXPECT_EQ(Pools().FreeCount(T::kPwm), 1);
  EXPECT_EQ(FbdUndoDepth(*prog), 2);
}

TEST_F(ModeDialogsTest, testDeletingAPairedPwmGivesBackBothPlaces) {
  Add<CPWM>("P01", 0, [](CPWM& p) { p.m_nPinCount = 4; });
  for (const char* mode : {"3", "4", "5"}) {
    SCOPED_TRACE(mode);
    Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
      Choose(m, m.ModeField(), mode);
      return true;
    });
    ASSERT_EQ(Pools().FreeCount(T::kPwm), 0);
    edit->ClearSelection();
    edit->SelectBlock(0);
    edit->m_bHasSelection = 1;
    edit->DeleteSelection();
    // Both places are free again, as a rebuild from the blocks has them.
    EXPECT_EQ(Pools().FreeCount(T::kPwm), 2);
    const int left = Pools().FreeCount(T::kPwm);
    prog->RebuildNumberPools();
    EXPECT_EQ(Pools().FreeCount(T::kPwm), left);
    Add<CPWM>("P01", 0, [](CPWM& p) { p.m_nPinCount = 4; });
  }
}

TEST_F(ModeDialogsTest, testPwmRenumberingAndTheSecondNumbersModes) {
  Add<CPWM>("P01", 0, [](CPWM& p) {
    p.m_nPinCount = 1;
    p.m_nMode = 4;
  });
  const auto pwm = [this]() -> CPWM& { return Block<CPWM>(0); };
  Feed("P01", "1", 1);
  // Another number resets a paired mode to mode 1 and offers modes 1 and 2.
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).items.size(), 5u);
    Choose(m, m.NumberField(), "P02");
    EXPECT_EQ(FieldOf(m, m.ModeField()).value, "1");
    EXPECT_EQ(FieldOf(m, m.ModeField()).items, (std::vector<std::string>{"1", "2"}));
    return true;
  });
  EXPECT_EQ(pwm().m_strName, "P02");
  EXPECT_EQ(pwm().m_nMode, 1);
  EXPECT_EQ(FbdPin(*prog, "P02", "1", 0).m_strSource, "I01");
  EXPECT_TRUE(Pools().IsUsed(T::kPwm, 2));
  EXPECT_FALSE(Pools().IsUsed(T::kPwm, 1));
  EXPECT_EQ(Pools().FreeCount(T::kPwm), 1);
  // A stored mode 2 of the second PWM is kept.
  pwm().m_nMode = 2;
  pwm().m_anWidth[0] = 100;
  Open<PwmDialogModel>(0, [&](PwmDialogModel& m) {
    EXPECT_EQ(FieldOf(m, m.ModeField()).value, "2");
    return Type(m, m.SymbolField(), "x");
  });
  EXPECT_EQ(pwm().m_nMode, 2);
  EXPECT_EQ(pwm().m_strLabel2, "x");
}

}  // namespace
}  // namespace qm::tests
