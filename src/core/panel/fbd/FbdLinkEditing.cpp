// OK on the link screens of item 1: opening a block's page or parameter
// screen, and editing the diagram's links from the LCD. The fields are the
// first cells of the page's lines (0, 16, 32, 48: the inputs, by the model's
// one table), 9 (a function block's type) and the page and parameter cells.

#include "FbdKeyContext.h"
#include "FbdKeySteps.h"
#include "FbdParamEntry.h"

#include <core/hmi/HmiReferenceRepair.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CKOutput.h>
#include <core/model/CRTC.h>
#include <core/model/FbdLinkFields.h>
#include <core/panel/CharToGlyph.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace qm {

namespace {

constexpr int kLinkLineCells = 16;
constexpr int kTypeField = 9;
constexpr int kParameterLine = 48;  ///< "Par" of a parameter block
constexpr int kLinkLastPageType = 13;
constexpr int kListedSource = 100;
constexpr int kNoSource = 8;
constexpr int kBlockOverRange = 62449;  ///< "Block over range!", as placing refuses a block
constexpr int kNoFreeBlockNumberText = 64510;

enum LinkMode { kConnect = 0, kAndInFront = 1, kNewBlock = 2, kListed = 3 };

bool IsInputField(int k) noexcept { return k >= 0 && k <= kParameterLine && k % kLinkLineCells == 0; }

void Write(FbdKeyContext& c, int cell, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) c.lcd().Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

/// The create-missing-sources step of every commit, then the input's wire to a source block it made.
void CreateMissingSources(FbdKeyContext& c, const std::string& block, const std::string& pin) {
  c.p.CreateMissingSourceBlocks();
  if (!pin.empty()) WireInputSource(c.p, block, pin);
}

/// The commit is drawn: the page again (a block it removed sends the panel back to line 0).
void EndCommit(FbdKeyContext& c) {
  c.host.SetModified();
  c.p.m_nPanelSubState = 0;
  if (CItemBase* shown = ShownPanelBlock(c.p)) {
    const int cursor = c.Cursor();
    c.panel.RenderBlockLinkScreen(c.p, *shown);
    c.p.m_nCursorCell = cursor;
    c.CopyGlyph();
  } else {
    c.BackToLine(0);
  }
}

/// The DR, MX and CV screens: from cell 39 the cursor walks right through
/// column 8 too, past the letter of an operand wired to the value onto its digits.
constexpr int kValueRowLastRightward = 8;

void OpenBlockScreenFromLink(FbdKeyContext& c, CItemBase& block) {
  c.p.m_nMenuItem = 2;
  c.keys.m_bParamFromLink = 1;
  if (block.m_nType <= kLinkLastPageType) {
    c.p.m_nCursorCell = block.m_nType == 12 ? 38 : block.m_nType == 11 ? 39 : 22;
    c.panel.RenderBlockPage(c.p, block, c.p.m_nCursorCell, -1);
  } else {
    c.panel.RenderBlockParameterScreen(c.p, &block, -1, -1);
    int cursor = 52;
    switch (block.m_nType) {
      case 20: cursor = c.lcd().Get(40) == PanelGlyph::kBlank ? 39 : 36; break;
      case 21: cursor = FbdPanelKeys::SkipCursorToDigit(c.panel, static_cast<CCounter&>(block).m_nMode == 7 ? 20 : 36); break;
      case 22: {
        const int mode = static_cast<CRTC&>(block).m_nMode;
        cursor = mode <= 1 ? 37 : mode == 2 ? 36 : 50;
        break;
      }
      case 39:
      case 53:
      case 66: cursor = FbdPanelKeys::SkipCursorToDigit(c.panel, 39, kValueRowLastRightward); break;
      case 57: cursor = 21; break;
      default: cursor = FbdPanelKeys::SkipCursorToDigit(c.panel, 52); break;
    }
    c.p.m_nCursorCell = cursor;
  }
  c.CopyGlyph();
  if (c.p.m_bSimulating != 0) c.host.StopKeepAlive();
}

/// Whether the program takes the block (new, or in place of the program's
/// block of its name) within its limits; a refusal is told as placing tells it.
bool FitsProgram(FbdKeyContext& c, const CItemBase& block) {
  if (c.p.FitsLimits(block, c.p.BlockNamed(block.m_strName))) return true;
  c.host.ShowMessage(kBlockOverRange);
  return false;
}

/// No number is free for the block the source choice makes: the walk stays
/// on the input, and the user is told why nothing was made.
void RefuseNewBlock(FbdKeyContext& c) { c.host.ShowMessage(kNoFreeBlockNumberText); }

/// A block the keys are about to make; none, and the refusal told, when the program has no room for it.
CItemBase* MakeWithinLimits(FbdKeyContext& c, int type) {
  CItemBase* made = c.p.FindOrCreateBlock(type, "");
  if (made == nullptr) {
    RefuseNewBlock(c);
    return nullptr;
  }
  if (made != c.p.m_pPanelEditBlock.get() || FitsProgram(c, *made)) return made;
  c.p.m_pPanelEditBlock.reset();
  c.p.m_NewBlockPins.Clear();
  return nullptr;
}

/// The block the walk came from: the one a block made on its input feeds.
const CItemBase* FedBlock(const FbdKeyContext& c) {
  return c.panel.m_blockPath.empty() ? nullptr : c.p.BlockNamed(c.panel.m_blockPath.back());
}

/// OK on an input field in state 1: what happens to it goes by the link mode.
void ChooseByMode(FbdKeyContext& c, CItemBase& block, int k) {
  FbdLinkEdit& e = c.keys.m_link;
  e.strPin = CFBDProgram::PinNumberForField(&block, k);
  e.strSource = c.p.InputSourceForField(&block, k);
  if (e.strPin.empty()) return;  // no input on this line
  c.p.BuildPanelBlockLists();
  e.candidates.assign(c.p.m_aPanelBlockNames.begin(), c.p.m_aPanelBlockNames.end());
  if (!FitsProgram(c, block)) return;
  c.p.AddOrReplaceBlock(&block, 0, FedBlock(c));  // a new block shown joins the diagram
  const std::string name = block.m_strName;
  switch (e.nMode) {
    case kAndInFront: {
      CItemBase* gate = MakeWithinLimits(c, 24);
      if (gate == nullptr) return;
      c.p.m_bPanelChanged = 1;
      c.panel.m_blockPath.push_back(name);
      const std::string gateName = gate->m_strName;
      c.p.AddOrReplaceBlock(gate, 0, c.p.BlockNamed(name));
      c.p.m_pPanelBlock = c.p.BlockNamed(gateName);
      c.keys.SettoItemlabel(c.p, gateName, "1", e.strSource);  // the AND takes the old source ...
      e.strSource.clear();
      c.p.m_NewBlockPins.Clear();
      c.keys.SettoItemlabel(c.p, name, e.strPin, gateName);  // ... and feeds the input
      c.host.SetModified();
      if (c.p.m_pPanelBlock == nullptr) return c.BackToLine(0);
      c.panel.RenderBlockLinkScreen(c.p, *c.p.m_pPanelBlock);
      c.p.m_nCursorCell = kTypeField;
      c.p.m_nPanelSubState = 0;
      break;
    }
    case kNewBlock: {
      CItemBase* made = MakeWithinLimits(c, 20);
      if (made == nullptr) return;
      c.panel.m_blockPath.push_back(name);
      c.p.m_pPanelBlock = made;
      if (!e.strSource.empty()) c.keys.SettoItemlabel(c.p, made->m_strName, "1", e.strSource);
      c.panel.RenderBlockLinkScreen(c.p, *made);
      c.p.m_nCursorCell = kTypeField;
      c.p.m_nPanelSubState = 1;  // Up and Down now choose the new block's type
      break;
    }
    default:
      c.keys.BeginSourceEdit(c.p, block, k);
      c.p.m_nPanelSubState = 2;
      c.p.m_nCursorCell = k;  // the source's text starts there
      break;
  }
  c.CopyGlyph();
}

/// The block takes its place in the diagram, replacing the one of its name.
/// Its new mode may lack a value an HMI page shows (a comparator without Ay,
/// a counter without its On and Off values): those items go, as after the
/// block's dialog.
void PutInDiagram(FbdKeyContext& c, CItemBase& block, const CItemBase* feeds) {
  c.p.AddOrReplaceBlock(&block, 1, feeds);
  HmiReferenceRepair::RepairAll(c.p);
}

/// The new block of "Fn" joins the diagram and feeds the input chosen before it.
void ConnectNewBlock(FbdKeyContext& c, CItemBase& block) {
  FbdLinkEdit& e = c.keys.m_link;
  c.p.m_bPanelChanged = 1;
  const std::string name = block.m_strName;
  PutInDiagram(c, block, FedBlock(c));
  c.p.m_pPanelBlock = c.p.BlockNamed(name);
  e.strSource.clear();
  c.p.m_NewBlockPins.Clear();
  for (const char* pin : {"1", "2", "3", "4"}) WireInputSource(c.p, name, pin);  // the sources it was given
  if (!c.panel.m_blockPath.empty()) c.keys.SettoItemlabel(c.p, c.panel.m_blockPath.back(), e.strPin, name);
  CreateMissingSources(c, {}, {});
  EndCommit(c);
}

/// A function block's type chosen at cell 9 takes effect.
void CommitType(FbdKeyContext& c, CItemBase& block) {
  // A block of the diagram whose mode or kind changed takes its own place; only
  // a new block, not in the diagram yet, feeds the input it was made for.
  const bool newBlock = &block == c.p.m_pPanelEditBlock.get() && c.p.BlockNamed(block.m_strName) == nullptr;
  // A mode that takes more memory, or a new block, is held to the limits placing keeps.
  if (!FitsProgram(c, block)) return;
  if (newBlock && !c.panel.m_blockPath.empty()) return ConnectNewBlock(c, block);
  PutInDiagram(c, block, nullptr);
  CreateMissingSources(c, {}, {});
  EndCommit(c);
}

/// The source typed at the field (state 2) to the input of its line.
void CommitSource(FbdKeyContext& c, CItemBase& block, bool specialSources) {
  const FbdLinkEdit& e = c.keys.m_link;
  const int k = c.Cursor() - c.Cursor() % kLinkLineCells;
  const std::string pin = CFBDProgram::PinNumberForField(&block, k);
  const std::string name = block.m_strName;
  if (!pin.empty()) {
    std::string source;
    if (e.nMode == kListed) {
      const auto count = static_cast<int>(e.candidates.size());
      if (e.nListIndex >= 0 && e.nListIndex < count) source = e.candidates[static_cast<std::size_t>(e.nListIndex)];
    } else {
      source = CFBDProgram::InputOperandName(e.nSourceKind, e.nSourceNumber);
    }
    const std::string number = std::to_string(e.nSourceNumber);
    if (specialSources && e.nMode != kListed) {
      // A fast counter counts on a 1 kHz input, a comparator compares analog inputs.
      const int mode = block.m_nType == CCounter::kType ? static_cast<const CCounter&>(block).m_nMode : -1;
      if ((mode == 6 || mode == 7) && pin == "1" && e.nSourceNumber >= 1 && e.nSourceNumber <= 2) source = "HS-I0" + number;
      if (block.m_nType == CAnalogCompare::kType && (pin == "2" || pin == "3") && e.nSourceNumber >= 1 &&
          e.nSourceNumber <= 8) {
        source = "Ai0" + number;
      }
    }
    c.p.m_bPanelChanged = 1;
    c.keys.SettoItemlabel(c.p, name, pin, source);
  }
  CreateMissingSources(c, name, pin);
  EndCommit(c);
}

}  // namespace

void ShowLinkScreen(FbdKeyContext& c, const CItemBase& block) {
  c.panel.RenderBlockLinkScreen(c.p, block);
  // The cursor on a cell the keys act from: an output's name (its kind and
  // number, Left to its inputs), a function block's type field.
  const bool outputLevel = block.m_nType <= kLinkLastPageType || block.m_nType == CKOutput::kType;
  c.p.m_nCursorCell = outputLevel ? FbdKeySteps::kOutputNameCell : kTypeField;
  c.CopyGlyph();
}

void OkOnLinkScreen(FbdKeyContext& c) {
  CItemBase* block = ShownPanelBlock(c.p);
  if (block == nullptr) {
    c.p.m_nPanelSubState = 0;
    c.BackToLine(0);
    return;
  }
  const int type = block->m_nType;
  const int k = c.Cursor();
  const int screen = c.Screen();
  const bool pageBlock = type <= kLinkLastPageType;
  const bool parameters = IsFbdParameterType(type);
  if (screen == 0) {
    if (pageBlock && type >= 10 && (k == 38 || k == 40)) OpenBlockScreenFromLink(c, *block);
    if (parameters && (k == kParameterLine || k == kParameterLine + 1)) OpenBlockScreenFromLink(c, *block);
    return;
  }
  if (screen == 1) {
    if (!pageBlock && k == kTypeField) return CommitType(c, *block);
    // A short name starts in column 1: either column stands for the field. The
    // model's table knows the lines with an input.
    if (k % kLinkLineCells <= 1 && IsInputField(k - k % kLinkLineCells)) ChooseByMode(c, *block, k - k % kLinkLineCells);
    return;
  }
  if (screen != 2) return;
  if (pageBlock && (k == 28 || k == 30)) {
    if (type < 10) c.p.m_nCursorCell = 24;
    c.p.m_nPanelSubState = 0;
    c.CopyGlyph();
    return;
  }
  if (!pageBlock && k == kTypeField) return CommitType(c, *block);
  if (parameters && k == kParameterLine) {
    c.p.m_bPanelChanged = 1;
    CreateMissingSources(c, {}, {});
    return EndCommit(c);
  }
  CommitSource(c, *block, parameters);
}

// --- FbdPanelKeys -----------------------------------------------------------------------------

void FbdPanelKeys::BeginSourceEdit(CFBDProgram& program, const CItemBase& block, int k) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  FbdLinkEdit& e = m_link;
  std::string s = program.InputSourceForField(&block, k);
  for (int cell = k; cell < k + kSourceFieldCells; ++cell) c.lcd().Set(cell, PanelGlyph::kBlank);
  const auto nop = [&e, &s] {
    s = "Nop";
    e.nSourceKind = kNoSource;
    e.nSourceNumber = 1;
  };
  if (e.nMode == kListed) {
    const auto it = std::find(e.candidates.begin(), e.candidates.end(), s);
    if (!s.empty() && s.front() == 'B' && it != e.candidates.end()) {
      e.nListIndex = static_cast<int>(it - e.candidates.begin());
    } else if (s.empty() || s.front() != 'B') {
      e.nListIndex = 0;
    }
    // The index stays inside the list; an empty list offers nothing.
    if (e.nListIndex < 0 || e.nListIndex >= static_cast<int>(e.candidates.size())) e.nListIndex = 0;
    if (e.candidates.empty()) {
      nop();
    } else {
      s = e.candidates[static_cast<std::size_t>(e.nListIndex)];
      e.nSourceKind = kListedSource;
    }
  } else if (s.empty() || s.front() == 'B') {
    nop();
  } else {
    static constexpr std::string_view kKinds = "IXQYMNHL";
    if (const auto kind = kKinds.find(s.front()); kind != std::string_view::npos) e.nSourceKind = static_cast<int>(kind);
    // The number is the name's last two hexadecimal digits (M15 is marker 21).
    if (const int number = CFBDProgram::OperandNumber(s); number > 0) e.nSourceNumber = number;
  }
  Write(c, k, ShownSourceText(s));
}

bool FbdPanelKeys::SettoItemlabel(CFBDProgram& program, const std::string& name, const std::string& pin,
                                  const std::string& source) {
  if (SetInputSourceName(program, name, pin, source)) return true;
  // A new block not yet in the diagram keeps the source on its own pins.
  const bool pending = program.m_pPanelEditBlock != nullptr && program.m_pPanelEditBlock->m_strName == name;
  if (!pending) std::clog << "FBD panel: no input " << pin << " of a block " << name << " to take " << source << '\n';
  return false;
}

}  // namespace qm
