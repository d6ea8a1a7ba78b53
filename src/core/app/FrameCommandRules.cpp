/*
 * Works out whether a command is enabled and checked from its id and a CommandState snapshot.
 * Decide settles a missing project or program first, then takes the frame's answer or OwnRule,
 * which asks the common rule before the ladder or FBD one. UnderRunMode comes last and can only
 * turn a command off. An absent enabled value means the item stays as it is, unless the run mode
 * refuses it. The id lists at the top answer membership questions and play no part in the
 * enabling.
 */
#include "FrameCommandRules.h"

#include "RunModeRule.h"
#include "ShellCommandIds.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

using namespace cmd;

// Model codes with this bit set get neither kHsInputTool nor kAnalogTool: 48 (binary 110000)
// passes the test, 56 (binary 111000) does not.
constexpr int kNoAnalogBit = 8;
constexpr int kHighBit = 0x80;

// An id belongs in just one of kForwarded, kTools and kOwn: Ids() joins the three without removing
// repeats, and an id in none of them is not covered.
const std::vector<int> kForwarded = {kLink,      kRead,        kWrite,       kSimulator,   kMonitor,     kStop,
                                     kRun,       kModuleToSd,  kSdToModule,  kSdFormat,    kModuleReadSd, kPause,
                                     kQuit,      kPasswordSet, kWebPassword, kUndo,        kRedo,        kClearComments, kFind,
                                     kReplace,   kHmiText,     kSymbol,      kParameterList, kDataRegisterSet, kAnalogOutputSet, kNqOutputSet,
                                     kCompare,   kCheckError,  kIapEnter,    kIapCancel,   kCut,          kCopy,
                                     kPaste,     kDelete};
const std::vector<int> kTools = {kHsInputTool, kAnalogTool, kIoLinkTool, kExtAnalogTool, kAtTool, kInputStatusTool};
const std::vector<int> kOwn = {kThreeContact, kFiveContact, kViewIo,       kViewFunction,    kViewCapacity,
                               kLadderToolbar, kSimulatorControl, kPower, kIoDisplaySet,    kNetworkSet,
                               kClockSet,     kAnalogSet,   kLanguageSet,  kModuleSystemSet, kSelectModel};
// Cuts across the other lists: a command whose rule fills in the check mark has to be listed here
// as well.
const std::vector<int> kCheckable = {kStop,          kRun,        kPause,         kThreeContact,
                                     kFiveContact,   kViewIo,     kViewFunction,  kViewCapacity,
                                     kLadderToolbar, kHsInputTool, kAnalogTool,   kIoLinkTool,
                                     kExtAnalogTool, kAtTool,     kInputStatusTool};

bool Contains(const std::vector<int>& ids, int id) noexcept {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives a definite on or off, unlike CommandUi{}, which leaves the enabled state open.
CommandUi Enabled(bool on, bool checked = false) { return {on, checked}; }

// The high bit is dropped before the comparison, so 176 (128 + 48) counts the same as 48.
bool IoLinkModel(int code) noexcept {
  const int plain = code & ~kHighBit;
  return plain == 48 || plain == 52 || plain == 112 || plain == 116;
}

// The run mode's part of every rule is RunModeRule's: these are the
// commands' own needs.

/// Rules that hold for ladder and FBD programs alike; none for the others.
std::optional<CommandUi> CommonRule(int id, const CommandState& s) {
  const bool panelClosed = s.nPanelMode == 0;
  const bool toolShown = Contains(s.visibleTools, id);
  switch (id) {
    case kLink:
      // Without a shown program window the link item keeps its present state instead of being
      // greyed.
      if (!s.bHasActiveFrame) return CommandUi{};
      return Enabled(true);
    case kSimulator: return Enabled(true);
    case kMonitor: return Enabled(s.bLinked);
    // Stop acts on a linked relay or on the simulated one: offline it has nothing to stop.
    case kStop: return Enabled(s.bLinked || s.bSimulating, !s.bSimulating && !s.bMonitoring);
    // The check is the exact opposite of kStop's, so one of the two carries the mark at any time.
    case kRun: return Enabled(true, s.bSimulating || s.bMonitoring);
    case kModuleToSd:
    case kSdToModule:
    case kSdFormat:
    case kModuleReadSd:
    case kIapEnter:
    case kIapCancel: return Enabled(s.bCurrentGeneration && s.bLinked);
    case kPause: return Enabled(s.bSimulating, s.bSimPaused);
    case kQuit: return Enabled(s.bSimulating || s.bMonitoring);
    case kPasswordSet: return Enabled(s.bLinked);
    case kWebPassword: return Enabled(s.bLinked);
    case kSimulatorControl: return Enabled(true);
    case kPower: return Enabled(s.bSimulating);
    case kIoDisplaySet: return Enabled(true);
    case kNetworkSet: return Enabled(s.bCurrentGeneration);
    case kClockSet: return Enabled(true);
    case kAnalogSet: return Enabled(true);
    case kModuleSystemSet: return Enabled(true);
    case kLanguageSet: return Enabled(true);
    // An open panel does not block the choice while it is still at level 1; a link always does.
    case kSelectModel: return Enabled(!s.bLinked && (panelClosed || s.nPanelLevel == 1));
    // The tools set and show live values: they need the simulator or the monitor.
    case kHsInputTool: return Enabled((s.nModelCode & kNoAnalogBit) == 0 && s.bSimulating, toolShown);
    // Monitoring is enough for this tool and for kInputStatusTool; the other four need the
    // simulator.
    case kIoLinkTool: return Enabled(IoLinkModel(s.nModelCode) && (s.bSimulating || s.bMonitoring), toolShown);
    // A monitored ladder relay's A5..A8 show in the tool the monitor opens itself.
    case kExtAnalogTool: return Enabled(s.bSimulating, toolShown);
    case kAtTool: return Enabled(s.bSimulating, toolShown);
    case kInputStatusTool: return Enabled((s.bMonitoring || s.bSimulating) && panelClosed, toolShown);
    case kAnalogTool: return Enabled((s.nModelCode & kNoAnalogBit) == 0 && s.bSimulating && panelClosed, toolShown);
    // No value, as opposed to a disabled one, is what sends OwnRule on to the ladder or FBD rules.
    default: return std::nullopt;
  }
}

CommandUi LadderRule(int id, const CommandState& s) {
  const bool panelClosed = s.nPanelMode == 0;
  switch (id) {
    case kRead:
    case kWrite: return Enabled(s.bLinked);
    // The default count and slot of -1 both fail this test, so a state never filled from a ladder
    // program offers no undo. Redo has no slot to check.
    case kUndo: return Enabled(s.nUndoCount >= 1 && s.nUndoCount <= 3 && s.nUndoSlot >= 0 && panelClosed);
    case kRedo: return Enabled(s.nRedoCount >= 1 && s.nRedoCount <= 3 && panelClosed);
    // Rows in use beyond the program's lines are the comment rows: with 600 lines, 603 rows in use
    // enable the command and 600 do not.
    case kClearComments: return Enabled(panelClosed && s.nRowsInUse > s.nLineCount);
    case kFind:
    case kReplace: return Enabled(panelClosed);
    case kHmiText:
    case kDataRegisterSet:
    case kAnalogOutputSet:
    case kNqOutputSet:
    case kSymbol: return Enabled(true);
    case kCompare: return Enabled(s.bLinked);
    case kCheckError: return Enabled(s.bLinked);
    case kThreeContact: return Enabled(true, !s.bFiveContact);
    case kFiveContact: return Enabled(true, s.bFiveContact);
    case kViewIo: return Enabled(true, s.bShowIo);
    case kViewFunction: return Enabled(true, s.bShowFunction);
    case kViewCapacity: return Enabled(true, s.bShowCapacity);
    case kLadderToolbar: return Enabled(true, s.bLadderToolbarsShown);
    case kCut:
    case kCopy:
    case kPaste:
    case kDelete: return {};  // the view's marked range and copy buffer decide
    default: return Enabled(false);
  }
}

CommandUi FbdRule(int id, const CommandState& s) {
  switch (id) {
    case kRead:
    case kWrite: return Enabled(s.bLinked);
    case kUndo:
    case kRedo: {
      if (!s.bHasActiveFrame) return {};
      // The position lies between undo and redo steps: with size 3, position 3 allows only undo,
      // position 0 only redo, and position 1 both.
      const bool room = id == kUndo ? s.nFbdUndoPosition > 0 : s.nFbdUndoPosition < s.nFbdUndoSize;
      return Enabled(s.nPanelMode == 0 && room);
    }
    default: return Enabled(false);  // the FBD frame offers its own commands under these ids
  }
}

/// The enabling of a command by its own needs.
CommandUi OwnRule(int id, const CommandState& s) {
  if (std::optional<CommandUi> common = CommonRule(id, s)) return *common;
  return s.nKind == 0 ? LadderRule(id, s) : FbdRule(id, s);
}

}  // namespace

// Copies the program's fields once, so later changes to the program do not show in the result. The
// exchange flag, the FBD undo position and size, the view flags and the visible tools keep their
// defaults and have to be set separately.
CommandState CommandState::Of(const CProgramBase* program, bool hasProject, bool hasActiveFrame) {
  CommandState s;
  s.bHasProject = hasProject;
  s.bHasActiveFrame = hasActiveFrame;
  if (program == nullptr) return s;
  const CProgramBase& p = *program;
  s.bHasProgram = true;
  // Any kind other than 1 is treated as ladder, which keeps nKind at the two values the rules
  // know.
  s.nKind = p.m_nProgramKind == 1 ? 1 : 0;
  s.bLinked = p.m_bLinked != 0;
  s.bMonitoring = p.m_bMonitoring != 0;
  s.bSimulating = p.m_bSimulating != 0;
  s.bReadBusy = p.m_bReadBusy != 0;
  s.bWriteBusy = p.m_bWriteBusy != 0;
  s.bSimPaused = p.m_bSimPaused != 0;
  s.nPanelMode = p.m_nPanelMode;
  s.nPanelLevel = p.m_nPanelLevel;
  s.nModelCode = p.m_nModelCode;
  s.bCurrentGeneration = p.IsQM3Family();
  s.bFiveContact = p.m_bFiveContact != 0;
  // For a program that is no CLADProgram the ladder counts stay at their defaults, which keep
  // undo, redo and clearing comments disabled.
  if (const auto* ladder = dynamic_cast<const CLADProgram*>(program)) {
    s.nRowsInUse = ladder->m_rowsInUse;
    s.nLineCount = ladder->m_lineCount;
    s.nUndoCount = ladder->m_undoCount;
    s.nRedoCount = ladder->m_redoCount;
    s.nUndoSlot = ladder->m_undoSlot;
  }
  return s;
}

const std::vector<int>& FrameCommandRules::Ids() {
  // Joined once, on the first call; later calls return the same vector, so callers may hold the
  // reference.
  static const std::vector<int> ids = [] {
    std::vector<int> all = kForwarded;
    all.insert(all.end(), kTools.begin(), kTools.end());
    all.insert(all.end(), kOwn.begin(), kOwn.end());
    return all;
  }();
  return ids;
}

bool FrameCommandRules::Covers(int id) noexcept { return Contains(Ids(), id); }

bool FrameCommandRules::IsForwarded(int id) noexcept { return Contains(kForwarded, id); }

bool FrameCommandRules::IsToolWindow(int id) noexcept { return Contains(kTools, id); }

bool FrameCommandRules::IsCheckable(int id) noexcept { return Contains(kCheckable, id); }

RunModeState CommandState::RunMode() const noexcept {
  // Reading, writing and waiting for an answer merge into one busy flag, as the run mode's rule
  // does not tell them apart.
  return RunModeState{bLinked, bSimulating, bMonitoring, bReadBusy || bWriteBusy || bExchanging};
}

CommandUi FrameCommandRules::Update(int id, const CommandState& s) { return Decide(id, s, std::nullopt); }

CommandUi FrameCommandRules::Decide(int id, const CommandState& s, const std::optional<CommandUi>& frameOwn) {
  // Tested before the frame's answer is looked at, so a frame cannot enable a command when there
  // is no project or, but for kClockSet, no program.
  if (!s.bHasProject) return id == kLadderToolbar ? CommandUi{} : Enabled(false);
  // The clock dialog opens without a program too.
  if (!s.bHasProgram && id != kClockSet) {
    if (id == kLadderToolbar) return {};
    return Enabled(false);
  }
  // A frame answer replaces the own rule completely, check mark included; the two are not merged.
  return UnderRunMode(id, s, frameOwn ? *frameOwn : OwnRule(id, s));
}

CommandUi FrameCommandRules::UnderRunMode(int id, const CommandState& s, CommandUi own) {
  // A refusal overwrites an open enabled state too, while the check mark is kept, so a disabled
  // item can still show as checked.
  if (!RunModeRule::Allows(id, s.nKind, s.RunMode())) own.enabled = false;
  return own;
}

}  // namespace qm
