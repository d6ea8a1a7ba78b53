// Placing a numbered function block, MU or BL through its dialog: the number
// offered and taken, Cancel, the cost, pins and high-speed units by mode, the
// second timer number; and a paste that the timer pool cannot take.
#include <core/fbd/AnalogCompareDialogModel.h>
#include <core/fbd/ArDialogModel.h>
#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/model/FbdBlockCost.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/MuDialogModel.h>
#include <core/fbd/NumberedBlockDialogModel.h>
#include <core/fbd/RtcDialogModel.h>
#include <core/fbd/TimerDialogModel.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <support/FbdDialogScript.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

using T = CSymbolTable;

class FbdPlacingDialogTest : public ::testing::Test {
protected:
  FbdPlacingDialogTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    GiveNumberedBlockCounts(model, 250);
    model.m_nTimers = 3;
    model.m_nCounters = 16;
    model.m_nMu = 8;
    Apply();
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
  }
  void Apply() { UseFbdModel(*prog, model); }
  /// A block of a kind holding number 1 of its pool.
  void AddFirst(int type) {
    CItemBase& block = AddFbdBlock(*prog, type, "B100", {600, 400});
    CFBDProgram::SetPoolNumber(block, 1);
    prog->RebuildNumberPools();
    prog->ResetUndoHistory();
  }
  /// A press of a block tool at a page point.
  void Place(int tool, Point p = {100, 100}) {
    const FbdPointer at{p, FbdViewGeometry(1.0f, 1, 1, {1090, 680}, {0, 0}), false};
    edit->OnBlockTool(tool);
    edit->OnMouseMove(at);
    edit->OnLButtonDown(at);
  }
  /// The number text a placing dialog offers.
  static std::string Offered(BlockDialogModel& m) {
    if (auto* numbered = dynamic_cast<NumberedBlockDialogModel*>(&m)) {
      return numbered->Fields()[static_cast<std::size_t>(numbered->NumberField())].value;
    }
    if (dynamic_cast<MuDialogModel*>(&m) != nullptr) return m.Fields()[MuDialogModel::kNumber].value;
    return "";
  }
  CItemBase& Last() { return *prog->m_Blocks.At(prog->m_Blocks.GetCount() - 1); }

  CModelType model;
  ScriptHost host;
  std::unique_ptr<CFBDProgram> prog;
  std::unique_ptr<FbdEditController> edit;
};

TEST_F(FbdPlacingDialogTest, testEachKindOffersItsFirstFreeNumberAndTakesItOnOk) {
  struct Case {
    int type;
    int bytes;
    const char* offered;  // "" for BL, which has no number
    int functionBlocks;   // after the placing: the first block of the kind and the placed one
  };
  // A CV block (66) is no function block; BL (58) is placed into an empty program.
  // clang-format off
  const Case cases[] = {
      {39, 6, "02", 2}, {50, 11, "02", 2}, {51, 11, "02", 2}, {52, 17, "02", 2}, {53, 17, "02", 2},
      {66, 17, "02", 0}, {54, 23, "02", 2}, {22, 11, "02", 2}, {23, 12, "02", 2}, {57, 12, "02", 2},
      {58, 12, "", 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    Apply();
    if (*c.offered != '\0') AddFirst(c.type);
    const int family = CFBDProgram::PoolFamilyOfType(c.type);
    const int blocks = prog->m_Blocks.GetCount();
    const int memory = prog->GetMemoryUse();
    const int free = family >= 0 ? prog->m_pSymbolTable->FreeCount(family) : 0;
    host.forms.clear();
    std::string offered = "-";
    host.script = [&](BlockDialogModel& m) {
      EXPECT_TRUE(m.m_bPlacing) << c.type;
      offered = Offered(m);
      m.Fields()[static_cast<std::size_t>(m.SymbolField())].value = "pump";
      return true;
    };
    ASSERT_TRUE(BlockPropertiesDispatcher::OpensOnPlacing(c.type)) << c.type;
    Place(c.type);
    ASSERT_EQ(prog->m_Blocks.GetCount(), blocks + 1) << c.type;
    EXPECT_EQ(host.forms, std::vector<int>{BlockPropertiesDispatcher::RowOf(c.type).form}) << c.type;
    EXPECT_EQ(offered, c.offered) << c.type;
    EXPECT_EQ(Last().m_strLabel2, "pump") << c.type;
    EXPECT_EQ(Last().m_strName.substr(0, 1), "B") << c.type;
    EXPECT_EQ(prog->m_nFunctionBlockCount, c.functionBlocks) << c.type;
    EXPECT_EQ(prog->m_nMemoryUse, memory + c.bytes) << c.type;
    if (family >= 0) {
      EXPECT_EQ(CFBDProgram::PoolNumberOf(Last()), 2) << c.type;
      EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(family, 2)) << c.type;
      EXPECT_EQ(prog->m_pSymbolTable->FreeCount(family), free - 1) << c.type;
    }
    EXPECT_EQ(FbdUndoDepth(*prog), 1) << c.type;
  }
}

TEST_F(FbdPlacingDialogTest, testTheTypedNumberIsTakenAndAUsedOneIsRefused) {
  AddFirst(39);
  host.script = [](BlockDialogModel& m) {
    auto& dr = dynamic_cast<NumberedBlockDialogModel&>(m);
    return Type(dr, dr.NumberField(), "0A");
  };
  Place(39);
  ASSERT_EQ(prog->m_Blocks.GetCount(), 2);
  EXPECT_EQ(CFBDProgram::PoolNumberOf(Last()), 10);
  EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(T::kDr, 10));
  EXPECT_FALSE(prog->m_pSymbolTable->IsUsed(T::kDr, 2));
  // Number 1 is another block's: the dialog refuses OK and nothing is placed.
  host.script = [](BlockDialogModel& m) {
    auto& dr = dynamic_cast<NumberedBlockDialogModel&>(m);
    return Type(dr, dr.NumberField(), "01");
  };
  Place(39, {300, 300});
  ASSERT_TRUE(host.refusal.has_value());
  EXPECT_EQ(host.refusal->text, 62380);
  EXPECT_EQ(prog->m_Blocks.GetCount(), 2);
}

TEST_F(FbdPlacingDialogTest, testCancelOrNoFreeNumberPlacesNothing) {
  // BL among them: its Cancel used to place it with its defaults.
  for (const int type : {39, 57, 58, 23}) {
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    Apply();
    const int pins = prog->m_Pins.m_nCount;
    host.forms.clear();
    host.script = [](BlockDialogModel&) { return false; };
    Place(type);
    EXPECT_EQ(host.forms.size(), 1U) << type;
    EXPECT_EQ(prog->m_Blocks.GetCount(), 0) << type;
    EXPECT_EQ(prog->m_Pins.m_nCount, pins) << type;
    EXPECT_EQ(FbdUndoDepth(*prog), 0) << type;
    const int family = CFBDProgram::PoolFamilyOfType(type);
    if (family >= 0) {
      EXPECT_FALSE(prog->m_pSymbolTable->IsUsed(family, 1)) << type;
    }
  }
  // The last MU number is used: the tool opens nothing.
  model.m_nMu = 1;
  Apply();
  AddFirst(57);
  host.forms.clear();
  host.script = [](BlockDialogModel&) { return true; };
  Place(57);
  EXPECT_TRUE(host.forms.empty());
  EXPECT_EQ(prog->m_Blocks.GetCount(), 1);
}

TEST_F(FbdPlacingDialogTest, testTheModeChosenGivesCostAndPins) {
  struct Case {
    int type;
    int mode;
    int bytes;
    int pins;
  };
  // clang-format off
  const Case cases[] = {
      {23, 5, 5, 5},   // comparator, one value
      {23, 3, 12, 4},
      {23, 0, 12, 5},
      {22, 5, 11, 2},  // the sunrise mode costs what the other clock modes cost
      {22, 4, 5, 2},
      {54, 2, 23, 11}, // ramp by time
  };
  // clang-format on
  for (const Case& c : cases) {
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    Apply();
    host.script = [&c](BlockDialogModel& m) {
      if (auto* g = dynamic_cast<AnalogCompareDialogModel*>(&m)) {
        const auto& items = g->Fields()[static_cast<std::size_t>(g->ModeField())].items;
        Choose(*g, g->ModeField(), items[static_cast<std::size_t>(AnalogCompareDialogModel::ItemOfMode(c.mode))]);
      } else if (auto* rtc = dynamic_cast<RtcDialogModel*>(&m)) {
        Choose(*rtc, rtc->ModeField(), std::to_string(RtcDialogModel::ItemOfMode(c.mode)));
      } else if (auto* ar = dynamic_cast<ArDialogModel*>(&m)) {
        const auto& items = ar->Fields()[static_cast<std::size_t>(ar->ModeField())].items;
        Choose(*ar, ar->ModeField(), items[static_cast<std::size_t>(c.mode - 1)]);
      }
      return true;
    };
    Place(c.type);
    ASSERT_EQ(prog->m_Blocks.GetCount(), 1) << c.type << " mode " << c.mode;
    EXPECT_EQ(FbdBlockCost::ModeOf(Last()), c.mode) << c.type;
    EXPECT_EQ(prog->m_nMemoryUse, c.bytes) << c.type << " mode " << c.mode;
    EXPECT_EQ(Last().m_nPinCount, c.pins) << c.type << " mode " << c.mode;
    EXPECT_EQ(prog->m_Pins.m_nCount, c.pins) << c.type << " mode " << c.mode;
  }
}

/// The placing side of the kinds whose dialog answers with a mode.
class FbdPlacerDialogTest : public FbdPlacingDialogTest {
protected:
  /// Places a new block of the type through a dialog that sets its mode.
  FbdBlockPlacer::Result PlaceInMode(int type, int mode) {
    std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
    return FbdBlockPlacer::Place(*prog, std::move(block), {100, 100}, [&](const CItemBase& shown) {
      offered.push_back(CFBDProgram::PoolNumberOf(shown));
      std::unique_ptr<CItemBase> ok = shown.Clone();
      if (auto* timer = dynamic_cast<CTimer*>(ok.get())) timer->m_nMode = mode;
      if (auto* counter = dynamic_cast<CCounter*>(ok.get())) counter->m_nMode = mode;
      return cancel ? nullptr : std::move(ok);
    });
  }
  std::vector<int> offered;
  bool cancel = false;
};

TEST_F(FbdPlacerDialogTest, testATimerInModeSixTakesTwoNumbersAndNeedsThem) {
  // Three timer numbers free: the first timer is offered 01.
  ASSERT_EQ(PlaceInMode(20, 6), FbdBlockPlacer::Result::Placed);
  EXPECT_EQ(offered, std::vector<int>{1});
  const auto& pair = dynamic_cast<const CTimer&>(Last());
  EXPECT_EQ(pair.m_nTimerNo, 1);
  EXPECT_EQ(pair.m_nTimerNo2, 2);
  EXPECT_EQ(prog->m_pSymbolTable->FreeCount(T::kTimers), 1);
  EXPECT_EQ(pair.m_nPinCount, 6);
  EXPECT_EQ(prog->m_nMemoryUse, 12);
  // Three outputs, then the inputs.
  std::vector<int> outputs;
  for (const CPinRecord& pin : prog->m_Pins.m_aPins) {
    if (pin.m_bOutput != 0) outputs.push_back(pin.m_ptPos.y - 100);
  }
  EXPECT_EQ(outputs, (std::vector<int>{15, 30, 45}));
  // One number left: a second pair is not placed, a plain timer is.
  EXPECT_EQ(PlaceInMode(20, 6), FbdBlockPlacer::Result::NoNumber);
  EXPECT_EQ(prog->m_Blocks.GetCount(), 1);
  EXPECT_EQ(PlaceInMode(20, 7), FbdBlockPlacer::Result::Placed);
  EXPECT_EQ(dynamic_cast<const CTimer&>(Last()).m_nTimerNo, 3);
  EXPECT_EQ(Last().m_nPinCount, 4);
  EXPECT_EQ(prog->m_nMemoryUse, 12 + 5);
  // No number left: no dialog.
  EXPECT_EQ(PlaceInMode(20, 0), FbdBlockPlacer::Result::NoNumber);
  EXPECT_EQ(offered.size(), 3U);
}

TEST_F(FbdPlacerDialogTest, testAModeThatTakesMoreMemoryThanIsLeftIsRefusedAfterOk) {
  // 5989 bytes: 260 ramps, a NOT gate (4) and an RTC in mode 4 (5).
  for (int i = 0; i < 260; ++i) AddFbdBlock(*prog, 54, "B" + std::to_string(100 + i), {100, 100});
  AddFbdBlock(*prog, 16, "B400", {100, 100});
  dynamic_cast<CRTC&>(AddFbdBlock(*prog, 22, "B401", {100, 100})).m_nMode = 4;
  ASSERT_EQ(prog->GetMemoryUse(), 5989);
  const int blocks = prog->m_Blocks.GetCount();
  // A new timer's 10 bytes fit; in mode 6 it needs 12.
  EXPECT_EQ(PlaceInMode(20, 6), FbdBlockPlacer::Result::OverRange);
  EXPECT_EQ(prog->m_Blocks.GetCount(), blocks);
  EXPECT_EQ(prog->m_pSymbolTable->FreeCount(T::kTimers), 3);
  EXPECT_EQ(PlaceInMode(20, 1), FbdBlockPlacer::Result::Placed);
}

TEST_F(FbdPlacerDialogTest, testCountersAddTheirHighSpeedUnitsAndCancelAddsNothing) {
  struct Case {
    int mode;
    int units;
    int pins;
    int bytes;
  };
  const Case cases[] = {{9, 2, 5, 12}, {7, 1, 7, 16}, {6, 1, 6, 14}, {8, 0, 6, 5}, {0, 0, 6, 14}};
  for (const Case& c : cases) {
    const int units = prog->m_nHighSpeedCounters;
    const int memory = prog->GetMemoryUse();
    ASSERT_EQ(PlaceInMode(21, c.mode), FbdBlockPlacer::Result::Placed) << c.mode;
    EXPECT_EQ(prog->m_nHighSpeedCounters, units + c.units) << c.mode;
    EXPECT_EQ(Last().m_nPinCount, c.pins) << c.mode;
    EXPECT_EQ(prog->m_nMemoryUse, memory + c.bytes) << c.mode;
  }
  // The fast counter's inputs sit apart from the even spread.
  std::vector<int> inputs;
  for (const CPinRecord& pin : prog->m_Pins.m_aPins) {
    if (pin.m_strOwner == "B002" && pin.m_bOutput == 0) inputs.push_back(pin.m_ptPos.y - 100);
  }
  EXPECT_EQ(inputs, (std::vector<int>{3, 15, 27, 40, 52}));
  cancel = true;
  const int blocks = prog->m_Blocks.GetCount();
  const int free = prog->m_pSymbolTable->FreeCount(T::kCounters);
  EXPECT_EQ(PlaceInMode(21, 9), FbdBlockPlacer::Result::Cancelled);
  EXPECT_EQ(prog->m_Blocks.GetCount(), blocks);
  EXPECT_EQ(prog->m_pSymbolTable->FreeCount(T::kCounters), free);
}

TEST_F(FbdPlacingDialogTest, testThreeTimersWithTwoFreeNumbersAreNotPasted) {
  model.m_nTimers = 5;
  Apply();
  for (int n = 1; n <= 3; ++n) {
    auto& timer = dynamic_cast<CTimer&>(AddFbdBlock(*prog, 20, "B00" + std::to_string(n), {100 * n, 100}));
    timer.m_nTimerNo = n;
  }
  prog->RebuildNumberPools();
  prog->ResetUndoHistory();
  ASSERT_EQ(prog->m_pSymbolTable->FreeCount(T::kTimers), 2);
  edit->OnEditSelectAll();
  edit->OnEditCopy();
  edit->OnEditPaste();
  EXPECT_EQ(host.messages, std::vector<std::string>{LoadString(62449)});
  EXPECT_EQ(prog->m_Blocks.GetCount(), 3);
  EXPECT_EQ(prog->m_pSymbolTable->FreeCount(T::kTimers), 2);
  EXPECT_EQ(FbdUndoDepth(*prog), 0);
}

TEST_F(FbdPlacingDialogTest, testTimerCounterAndFilterArePlacedThroughTheirOwnDialogs) {
  model.m_nF = 8;
  Apply();
  for (const int type : {20, 21, 59}) {
    host.forms.clear();
    host.script = [type](BlockDialogModel& m) {
      EXPECT_TRUE(m.m_bPlacing) << type;
      return true;
    };
    const int blocks = prog->m_Blocks.GetCount();
    Place(type);
    EXPECT_EQ(prog->m_Blocks.GetCount(), blocks + 1) << type;
    EXPECT_EQ(host.forms, std::vector<int>{BlockPropertiesDispatcher::RowOf(type).form}) << type;
    EXPECT_EQ(CFBDProgram::PoolNumberOf(Last()), 1) << type;
  }
}

TEST_F(FbdPlacingDialogTest, testANewTimerPairNeedsTwoFreeNumbers) {
  // Three timer numbers: the first new pair takes 01 and 02.
  host.Expect<TimerDialogModel>([](TimerDialogModel& m) {
    Choose(m, m.ModeField(), "7");
    return true;
  });
  Place(20);
  ASSERT_EQ(prog->m_Blocks.GetCount(), 1);
  const auto& pair = dynamic_cast<const CTimer&>(Last());
  EXPECT_EQ(pair.m_nMode, 6);
  EXPECT_EQ(pair.m_nTimerNo, 1);
  EXPECT_EQ(pair.m_nTimerNo2, 2);
  EXPECT_EQ(prog->m_pSymbolTable->FreeCount(T::kTimers), 1);
  // One number left: the new timer would take it and needs a second one.
  host.Expect<TimerDialogModel>([](TimerDialogModel& m) {
    Choose(m, m.ModeField(), "7");
    return true;
  });
  Place(20, {300, 100});
  ASSERT_TRUE(host.refusal.has_value());
  EXPECT_EQ(host.refusal->text, TimerDialogModel::kTooManyTimers);
  EXPECT_EQ(prog->m_Blocks.GetCount(), 1);
  EXPECT_EQ(prog->m_pSymbolTable->FreeCount(T::kTimers), 1);
  EXPECT_EQ(FbdUndoDepth(*prog), 1);
}

}  // namespace
}  // namespace qm::tests
