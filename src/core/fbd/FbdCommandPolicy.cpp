/*
 * Decides whether editor commands are enabled and ticked, working on a snapshot of values rather
 * than on the program itself. FbdCommandInputs::Of takes what the program knows; tool, selection,
 * paste and palette state are left for the caller to add. Update then looks the command up in the
 * tool table, whose rows carry the conditions for placing a block, and only after that in its own
 * switch. The button lists of the tool bars and the two context menus are kept here as plain
 * tables.
 */
#include "FbdCommandPolicy.h"

#include "FbdFrameEditCommands.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/FbdBlockTypes.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace qm {
namespace {

using F = CSymbolTable;

// A row gives command, palette, block type and number family, then the flags, the first of them
// for the function block limit. A family of -1 means that the tool needs no free number. Types
// must stay unique and within 0 to 66, because ToolRuleOfType returns the first match and
// MemoryRoom indexes an array by type.
constexpr FbdToolRule kTools[] = {
    // I/O palette
    {32772, 1, 2, F::kInputs},
    {32879, 1, 3, F::kAnalogInputs},
    {33053, 1, 33, F::kV},  // its own pool, sized by the analog inputs
    {32921, 1, 4, F::kFastInputs},
    {33050, 1, 32, F::kZ},
    {32793, 1, 60, F::kJ},
    {33064, 1, 37, F::kAt, false, true},
    {32854, 1, 62, F::kNi, false, false, true},
    {32880, 1, 5, F::kOutputs},
    {32881, 1, 8, F::kMarkers},
    {33016, 1, 9, F::kNMarkers},
    {32794, 1, 61, F::kK},
    {32977, 1, 14, -1},
    {32978, 1, 15, -1},
    {32883, 1, 6, F::kX},
    {32884, 1, 7, F::kY},
    {32885, 1, 10, F::kH},
    {32886, 1, 11, F::kPwm},
    {32887, 1, 13, F::kL},
    {33038, 1, 12, F::kShift},
    // LG and MV are function blocks: placing refuses them at 500, so the tools go off too.
    {32857, 1, 64, F::kLg, true, false, true},
    {33065, 1, 38, F::kAq, false, true},
    {32855, 1, 63, F::kNq, false, false, true},
    // logic palette
    {32888, 2, 24, -1, true},
    {32889, 2, 25, -1, true},
    {32890, 2, 26, -1, true},
    {32891, 2, 27, -1, true},
    {32892, 2, 28, -1, true},
    {32893, 2, 29, -1, true},
    {32894, 2, 30, -1, true},
    {32895, 2, 31, -1, true},
    {32896, 2, 16, -1, true},
    {32971, 2, 17, -1, true},
    {33068, 2, 58, -1, true, true},
    // function palette
    {32901, 3, 20, F::kTimers, true},
    {32907, 3, 21, F::kCounters, true},
    {32906, 3, 22, F::kRtc, true},
    {32908, 3, 23, F::kComparators, true},
    {33058, 3, 50, F::kAs, true, true},
    {33059, 3, 51, F::kMd, true, true},
    {33060, 3, 52, F::kPid, true, true},
    {33062, 3, 53, F::kMx, true, true},
    {33063, 3, 54, F::kAr, true, true},
    {33067, 3, 39, F::kDr, true, true},
    {33066, 3, 57, F::kMu, true, true},
    {32852, 3, 59, F::kF, true, false, true},
    // on no tool bar: Move (Ctrl+L) and CV (at the end of the function palette)
    {32816, 0, 65, F::kMv, true, false, true},
    {32815, 3, 66, F::kCv, false, false, true},
};

constexpr int kEditButtons[] = {32868, 32869, 0, 32870, 0, 32871, 32872, 33069, 0, 32873, 0, 32874, 32875};
// Each nonzero code in this and the next two lists needs a row in kTools; without one, Update
// would fall through to its switch.
constexpr int kIoButtons[] = {32772, 32879, 33053, 32921, 33050, 32793, 33064, 32854, 32880, 32881, 33016, 32794, 0,
                              32977, 32978, 0,     32883, 32884, 32885, 32886, 32887, 33038, 32857, 33065, 32855};
constexpr int kLogicButtons[] = {32888, 32889, 32890, 32891, 32892, 32893, 32894, 32895, 32896, 32971, 33068};
// CV ends the function palette: no tool bar of old offered it.
constexpr int kFunctionButtons[] = {32901, 32907, 32906, 32908, 33058, 33059, 33060, 33062, 33063, 33067, 33066,
                                    32852, 32815};

FbdCommandUi Rule(bool enabled, bool checked = false) { return {enabled, checked}; }

// A family at or beyond kFamilyCount is never offered, which also keeps the index inside counts.
bool Offered(const FbdCommandInputs& in, int family) {
  return family < 0 || (family < F::kFamilyCount && in.counts[static_cast<std::size_t>(family)] >= 1);
}

/// The memory a new block of the tool's type takes before its dialog sets a mode.
int NewBlockCost(int type) {
  // Creates a throwaway block to measure it with its class defaults; a type that yields no block
  // costs 0 and so adds nothing to the memory test.
  const std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
  return block != nullptr ? CFBDProgram::MemoryCostOf(*block) : 0;
}

bool MemoryRoom(const FbdToolRule& r, const FbdCommandInputs& in) {
  constexpr int kTypes = 67;  // block type codes run below it
  // The costs are worked out once, on the first call, by creating a block for each row; later
  // calls only read the array.
  static const std::array<int, kTypes> kCosts = [] {
    std::array<int, kTypes> costs{};
    for (const FbdToolRule& tool : kTools) costs[static_cast<std::size_t>(tool.type)] = NewBlockCost(tool.type);
    return costs;
  }();
  const int cost = r.type >= 0 && r.type < kTypes ? kCosts[static_cast<std::size_t>(r.type)] : NewBlockCost(r.type);
  return CFBDProgram::MemoryFits(in.memoryUse, cost);
}

// All conditions must hold together, while the tick depends on the current tool alone, so a
// disabled tool can still be ticked.
FbdCommandUi ToolUi(const FbdToolRule& r, const FbdCommandInputs& in) {
  // Placing refuses a block without a free number or the memory it takes.
  bool enabled = Offered(in, r.family) && MemoryRoom(r, in);
  if (r.fbRoom) enabled = enabled && in.functionBlocks < FbdCommandPolicy::kFunctionBlockLimit;
  // The two generation tests differ: -1 passes the qm3 test but not this one, 1 passes only this
  // one, and 0 passes both.
  if (r.belowGen2) enabled = enabled && (in.generation == 0 || in.generation == 1);
  if (r.qm3) enabled = enabled && in.generation <= 0;
  return Rule(enabled, in.tool == r.type);
}

// The tick of palette 1 comes from paletteShown, that of 0 and 2 from paletteVisible. With
// allPalettes set all three are ticked and, while monitoring, disabled.
FbdCommandUi PaletteUi(int index, const FbdCommandInputs& in) {
  const std::size_t i = static_cast<std::size_t>(index);
  const bool ticked =
      in.allPalettes || (index == 1 ? in.paletteShown[i] : in.paletteVisible[i]);
  return Rule(!(in.monitoring && in.allPalettes), ticked);
}

}  // namespace

FbdCommandInputs FbdCommandInputs::Of(const CFBDProgram& program) {
  FbdCommandInputs in;
  if (program.m_pSymbolTable) {
    for (int f = 0; f < F::kFamilyCount; ++f) {
      in.counts[static_cast<std::size_t>(f)] = program.m_pSymbolTable->FreeCount(f);
    }
  }
  in.functionBlocks = program.CountFunctionBlocks();
  in.memoryUse = program.GetMemoryUse();
  in.generation = program.m_nGeneration;
  in.monitoring = program.m_bMonitoring != 0;
  in.simulating = program.m_bSimulating != 0;
  in.panelMode = program.m_nPanelMode != 0;
  in.linked = program.m_bLinked != 0;
  in.zoom = program.m_fViewZoom;
  in.linkCount = program.m_Wires.m_nCount;
  // The active values start out as those of the given program. Of does not set activeProgram, on
  // which Run and Stop depend.
  in.activeMonitoring = in.monitoring;
  in.activeBusy = program.m_bReadBusy != 0 || program.m_bWriteBusy != 0;
  in.activeSimulating = in.simulating;
  in.canUndo = program.CanUndo();
  in.canRedo = program.CanRedo();
  return in;
}

std::span<const int> FbdCommandPolicy::ToolBarButtons(int bar) noexcept {
  // Bar numbers run from 0 to 3 as in ToolBarResource, so both have to keep the same order.
  switch (bar) {
    case 0: return kEditButtons;
    case 1: return kIoButtons;
    case 2: return kLogicButtons;
    case 3: return kFunctionButtons;
    default: return {};
  }
}

int FbdCommandPolicy::ToolBarResource(int bar) noexcept {
  constexpr int kResources[] = {133, 145, 143, 144};
  return bar >= 0 && bar < 4 ? kResources[bar] : 0;
}

std::span<const FbdToolRule> FbdCommandPolicy::ToolRules() noexcept { return kTools; }

const FbdToolRule* FbdCommandPolicy::ToolRule(int command) noexcept {
  const auto it = std::find_if(std::begin(kTools), std::end(kTools), [command](const FbdToolRule& r) { return r.command == command; });
  return it != std::end(kTools) ? &*it : nullptr;
}

const FbdToolRule* FbdCommandPolicy::ToolRuleOfType(int type) noexcept {
  const auto it = std::find_if(std::begin(kTools), std::end(kTools), [type](const FbdToolRule& r) { return r.type == type; });
  return it != std::end(kTools) ? &*it : nullptr;
}

std::optional<FbdCommandUi> FbdCommandPolicy::Update(int command, const FbdCommandInputs& in) {
  namespace c = fbdcmd;
  // Tools come first, so a command with a row in kTools never reaches the switch.
  if (const FbdToolRule* tool = ToolRule(command)) return ToolUi(*tool, in);
  const bool idle = !in.simulating && !in.monitoring;
  switch (command) {
    // Tool codes share one range with block types: 0, 1, 35 and 36 stand for editor tools here, so
    // no row in kTools may use them as its type.
    case c::kArrow: return Rule(!in.monitoring, in.tool == 0);
    case c::kWire: return Rule(!in.monitoring, in.tool == 35);
    case c::kBranchPoint: return Rule(in.linkCount >= 1 && idle, in.tool == 36);
    case c::kNote: return Rule(!in.monitoring, in.tool == 1);
    case c::kIoPalette: return PaletteUi(0, in);
    case c::kLogicPalette: return PaletteUi(1, in);
    case c::kFunctionPalette: return PaletteUi(2, in);
    case c::kAllPalettes: return Rule(true, in.allPalettes);
    case c::kDeleteTool: return Rule(in.hasSelection && idle);
    case c::kDelete: return Rule(in.hasSelection && !in.panelMode && idle);
    case c::kSelectAll: return Rule(idle && !in.panelMode);
    case c::kFind:
    case c::kPageFormat:
    case c::kZoomBack: return Rule(!in.panelMode);
    case c::kProperties: return Rule(!in.panelMode && !in.monitoring && in.hasSelectedBlock);
    case c::kPasteHere: return Rule(in.pasteReady && idle);
    // The limits are exclusive: at the floor itself zooming out is disabled, and at the ceiling
    // zooming in.
    case c::kZoomOut: return Rule(in.zoom > kZoomOutFloor && !in.panelMode);
    case c::kZoomIn: return Rule(in.zoom < kZoomInCeiling && !in.panelMode);
    // Nothing else talks to the relay while the program travels.
    case c::kMonitor: return Rule(in.linked && !in.activeBusy);
    case c::kSimulator: return Rule(!in.monitoring);
    // With an active program, Run is ticked while simulating or monitoring, and Stop when neither
    // goes on. Monitoring disables Run, simulation does not. Offline and not simulating, Stop is
    // ticked but disabled.
    case c::kRun:
      return Rule(in.activeProgram && !in.activeMonitoring && !in.activeBusy,
                  in.activeProgram && (in.activeSimulating || in.activeMonitoring));
    case c::kStop:
      // Offline there is no relay to stop, simulated or linked.
      return Rule(in.activeProgram && !in.activeBusy && (in.linked || in.activeSimulating),
                  in.activeProgram && !in.activeSimulating && !in.activeMonitoring);
    case c::kQuit: return Rule(true);
    case c::kPause: return Rule(in.simulating, in.paused);
    case c::kStopSimulation: return Rule(in.simulating);
    // No value means that the command is not decided here, which is not the same as disabled.
    default: return std::nullopt;
  }
}

namespace {

// An empty entry separates groups. The letter after & is unique within a menu in each language, so
// a new item needs a free one; the text after the tab only shows the shortcut.
constexpr FbdMenuItem kSelectionItems[] = {
    {fbdcmd::kCut, "Cu&t\tCtrl+X", "剪切(&T)\tCtrl+X"},
    {fbdcmd::kCopy, "&Copy\tCtrl+C", "复制(&C)\tCtrl+C"},
    {fbdcmd::kDelete, "D&elete\tDel", "删除(&E)\tDel"},
    {},
    {fbdframecmd::kAlignAuto, "&Automatic arrangement", "自动对齐(&A)"},
    {fbdframecmd::kAlignTop, "Align to&p", "上对齐(&U)"},
    {fbdframecmd::kAlignBottom, "Align &bottom", "下对齐(&D)"},
    {fbdframecmd::kAlignLeft, "Align &left", "左对齐(&L)"},
    {fbdframecmd::kAlignRight, "Align &right", "右对齐(&R)"},
    {},
    {fbdcmd::kProperties, "Pr&operties", "属性(&O)"},
};

constexpr FbdMenuItem kDiagramItems[] = {
    {fbdcmd::kUndo, "&Undo\tCtrl+Z", "撤销(&U)\tCtrl+Z"},
    {fbdcmd::kRedo, "&Redo\tCtrl+Y", "恢复(&R)\tCtrl+Y"},
    {fbdcmd::kPasteHere, "&Paste\tCtrl+V", "粘贴(&P)\tCtrl+V"},
    {fbdcmd::kSelectAll, "Select &all\tCtrl+A", "全选(&A)\tCtrl+A"},
    // The whole diagram's arrangement needs no selection to start from.
    {fbdframecmd::kAlignAuto, "Auto&matic arrangement", "自动对齐(&M)"},
    {},
    {fbdcmd::kWire, "&Link", "连线(&L)"},
    {fbdcmd::kIoPalette, "&Coils", "线圈(&C)"},
    {fbdcmd::kLogicPalette, "L&ogic blocks", "逻辑块(&O)"},
    {fbdcmd::kFunctionPalette, "&Function blocks", "功能块(&F)"},
    {fbdcmd::kNote, "&Insert note", "插入注释(&I)"},
    {},
    {fbdcmd::kFind, "Fi&nd...", "查找(&N)..."},
    {fbdcmd::kProperties, "Prop&erties...", "属性(&E)..."},
};

}  // namespace

std::span<const FbdMenuItem> FbdCommandPolicy::ContextMenu(int menu) noexcept {
  if (menu == kSelectionMenu) return kSelectionItems;
  if (menu == kDiagramMenu) return kDiagramItems;
  return {};
}

bool FbdCommandPolicy::ContextItemEnabled(int menu, int command, const FbdCommandInputs& in) noexcept {
  // Entries of the selection menu are always enabled, and so are diagram entries without a case
  // below. These tests ask less than Update does: Paste looks only at pasteReady, not at
  // simulation or monitoring.
  if (menu != kDiagramMenu) return true;
  switch (command) {
    case fbdcmd::kPasteHere: return in.pasteReady;
    case fbdcmd::kUndo: return in.canUndo;
    case fbdcmd::kRedo: return in.canRedo;
    case fbdcmd::kProperties: return in.selectedBlocks >= 1;
    default: return true;
  }
}

}  // namespace qm
