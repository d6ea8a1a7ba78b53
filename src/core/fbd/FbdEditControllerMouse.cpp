// Mouse editing of the FBD diagram: press, move, release and double-click by
// tool, placing, the note, wire and branch-point tools, dragging and the band.
#include "FbdEditController.h"

#include "BlockPropertiesDispatcher.h"
#include "FbdBlockPlacer.h"
#include "FbdEditHost.h"
#include "FbdOperandStates.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>
#include <core/model/ElementStates.h>
#include "FbdFrameHost.h"
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <span>

namespace qm {

namespace {

constexpr int kEditControllerMouseNoteTool = 1;
constexpr int kEditControllerMouseWireTool = 35;
constexpr int kEditControllerMouseBranchTool = 36;
constexpr int kPageWidth = g_nPageCellWidth;
constexpr int kPageHeight = g_nPageCellHeight;
/// "The branch points of this link cannot be found; the diagram is unchanged."
constexpr int kBranchError = 64460;
/// "Block over range!": the mode chosen for a new block takes more memory than is left.
constexpr int kOverRange = 62449;

/// Cursors of the mouse handlers, by id.
enum Cursor : int {
  kArrowCursor = 0,
  kWireCursor = 158,
  kToggleCursor = 221,
  kNoteCursor = 248,
  kPlaceCursor = 249,
  kFastInputCursor = 565,
  kBranchCursor = 576,
};

/// Inputs whose value the simulator sets by a click: a double-click opens nothing.
constexpr std::array<int, 9> kSimulatedInputs{2, 3, 4, 6, 32, 33, 37, 60, 62};

Point Minus(Point a, Point b) noexcept { return {a.x - b.x, a.y - b.y}; }
Point Plus(Point a, Point b) noexcept { return FbdViewGeometry::Moved(a, b.x, b.y); }

/// Inside the pages, the right and bottom shrunk by a margin (page units).
bool InPages(const FbdViewGeometry& g, Point page, int marginX, int marginY) noexcept {
  const Size pages = FbdEditController::PagesOf(g);
  return page.x >= 0 && page.y >= 0 && page.x < pages.width - marginX && page.y < pages.height - marginY;
}

/// The page a logical point lies strictly inside, as the status bar shows it
/// ("2-C": row 2, column C); none on a page boundary or beside the pages.
std::optional<std::string> PageCellOf(const FbdViewGeometry& g, Point logical) {
  const double zoom = g.Zoom();
  const Point off = g.Offset();
  const auto inside = [](double lo, int v, double hi) { return lo < v && v < hi; };
  for (int i = 0; i < g.Rows(); ++i) {
    for (int j = 0; j < g.Columns(); ++j) {
      if (inside(off.y + kPageHeight * i * zoom, logical.y, off.y + kPageHeight * (i + 1) * zoom) &&
          inside(off.x + kPageWidth * j * zoom, logical.x, off.x + kPageWidth * (j + 1) * zoom))
        return std::to_string(i + 1) + "-" + static_cast<char>('A' + j);
    }
  }
  return std::nullopt;
}

/// Whether a block's state is driven (then a click does not toggle it): by a
/// wire into it, or by a Link block or the shift register this scan.
bool IsDriven(const CFBDProgram& program, const CItemBase& block) {
  if (block.m_bHeld != 0) return true;
  for (const int i : program.m_Pins.IndexesOfOwner(block.m_strName)) {
    const CPinRecord& pin = program.m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (pin.m_bOutput == 0 && pin.m_bConnected != 0) return true;
  }
  return false;
}

/// The cursor over a block while simulating: the 1 kHz cursor on a fast
/// input, whose value a click opens; the hand on a block a click switches.
int SimulationCursorOf(const CItemBase& block) {
  if (block.m_nType == 4) return kFastInputCursor;
  ElementStates none;
  const bool switched = !FbdOperandStates(none, block.m_nType).empty() || block.m_nType == 38 ||
                        block.m_nType == 39 || block.m_nType == 63;
  return switched ? kToggleCursor : kArrowCursor;
}

int IndexOfBlock(const CFBDProgram& program, const CItemBase* block) noexcept {
  for (int i = 0; i < program.m_Blocks.GetCount(); ++i) {
    if (program.m_Blocks.At(i) == block) return i;
  }
  return -1;
}

}  // namespace

// --- press ------------------------------------------------------------------------

FbdMouseEffect FbdEditController::OnLButtonDown(const FbdPointer& pointer) {
  CFBDProgram* program = GetFbdProgram();
  FbdMouseEffect effect;
  if (program == nullptr) return effect;
  const Point page = pointer.geometry.ToPage(pointer.client);
  const Point scroll = pointer.geometry.Scroll();
  const Point logical = Plus(pointer.client, scroll);
  m_ptPressPage = page;
  if (const auto cell = PageCellOf(pointer.geometry, logical); cell && Frame() != nullptr) {
    Frame()->SetStatusPane(4, *cell);
  }
  // The simulator and the monitor take clicks on the release; a press edits nothing.
  if (program->m_bMonitoring != 0) return effect;
  if (program->m_bSimulating != 0) {
    // A 1 kHz input takes its value in the frame's value window.
    const int block = program->m_Blocks.HitTest(page.x, page.y);
    const auto* fast = block >= 0 ? dynamic_cast<const CHSInput*>(program->m_Blocks.At(block)) : nullptr;
    if (fast != nullptr && Frame() != nullptr) {
      // The program changes only when a value is written there.
      Frame()->ShowAnalogValueWindow(4, block, static_cast<float>(fast->m_nSetValue));
    } else if (block < 0 && Frame() != nullptr) {
      Frame()->CloseAnalogValueWindow();  // a click on empty space closes it
    }
    return effect;
  }
  DropGreyedTool();
  if (m_bInsertMode != 0) {
    if (m_nTool == kEditControllerMouseWireTool) {
      WirePress(*program, logical);
    } else if (m_nTool == kEditControllerMouseNoteTool) {
      if (m_bNoteCursor != 0) NotePress(*program, page);
    } else if (m_bPlaceCursor != 0) {
      PlaceBlock(*program, page);
    }
  } else if (m_nTool == kEditControllerMouseBranchTool) {
    BranchPress(*program, page);
  } else {
    ArrowPress(*program, page, pointer.client);
  }
  // The band's anchor is kept on the diagram (scroll added), so that it stays
  // where it was pressed when the view scrolls either way during the drag.
  m_rcRubber = {pointer.client.x + scroll.x, pointer.client.y + scroll.y, pointer.client.x, pointer.client.y};
  return effect;
}

bool FbdEditController::ArrowPress(CFBDProgram& program, Point page, Point /*client*/) {
  m_ptButtonDown = page;
  // A gesture whose release never came ends here.
  m_bLinkSegmentDrag = 0;
  m_nDragSegment = 0;
  m_bMovingLinkEnd = 0;
  m_dqDragBlockOffsets.clear();
  m_dqDragNoteOffsets.clear();
  if (m_bHasSelection != 0) {
    const auto onBlock = std::any_of(m_dqSelBlocks.begin(), m_dqSelBlocks.end(), [&](int i) {
      return i >= 0 && i < program.m_Blocks.GetCount() && program.m_Blocks.At(i)->HitTest(page.x, page.y);
    });
    const auto onNote = std::any_of(m_dqSelNotes.begin(), m_dqSelNotes.end(), [&](int i) {
      return i >= 0 && i < program.m_Notes.m_nCount &&
             program.m_Notes.m_aNotes[static_cast<std::size_t>(i)].HitTest(page.x, page.y);
    });
    const auto onLink = std::any_of(m_dqSelLinks.begin(), m_dqSelLinks.end(), [&](int i) {
      return i >= 0 && i < program.m_Wires.m_nCount &&
             program.m_Wires.m_aWires[static_cast<std::size_t>(i)].HitTest(page, program.m_Pins);
    });
    if ((onBlock || onNote || onLink) && m_nSelBlocks + m_nSelNotes > 0) {
      PrepareMove(program, page);
      return true;
    }
    // On a selection of links only: a segment or an end of them.
    if (m_nSelBlocks + m_nSelNotes == 0 && GrabSelectedLinks(program, page)) return true;
    ClearSelection();
  }
  return SelectOneAt(program, page);
}

bool FbdEditController::SelectOneAt(CFBDProgram& program, Point page) {
  if (const int block = program.m_Blocks.HitTest(page.x, page.y); block >= 0) {
    SelectBlock(block);
  } else if (const int note = program.m_Notes.HitTest(page.x, page.y); note >= 0) {
    SelectNote(note);
  } else if (const int link = program.m_Wires.HitTest(page, program.m_Pins); link >= 0) {
    SelectLink(link);
    GrabSegment(program, link, page, false);
    Redraw();
    return true;
  } else {
    return false;
  }
  PrepareMove(program, page);
  Redraw();
  return true;
}

void FbdEditController::PrepareMove(const CFBDProgram& program, Point page) {
  m_dqDragBlockOffsets.clear();
  m_dqDragNoteOffsets.clear();
  Rect reach{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  const auto extend = [&reach](Point offset, Size size) {
    reach.left = std::min(reach.left, offset.x);
    reach.top = std::min(reach.top, offset.y);
    reach.right = std::max(reach.right, FbdViewGeometry::Add(offset.x, size.width));
    reach.bottom = std::max(reach.bottom, FbdViewGeometry::Add(offset.y, size.height));
  };
  // Offsets stay in step with the selection; an index the lists no longer
  // hold moves nothing.
  for (const int i : m_dqSelBlocks) {
    const CItemBase* block = program.m_Blocks.At(i);
    m_dqDragBlockOffsets.push_back(block != nullptr ? Minus(block->m_ptPos, page) : Point{});
    // A tall block reaches its own height, 120, below its position.
    if (block != nullptr) extend(m_dqDragBlockOffsets.back(), block->Footprint());
  }
  for (const int i : m_dqSelNotes) {
    if (i < 0 || i >= static_cast<int>(program.m_Notes.m_aNotes.size())) {
      m_dqDragNoteOffsets.push_back({});
      continue;
    }
    const CFBDNote& note = program.m_Notes.m_aNotes[static_cast<std::size_t>(i)];
    m_dqDragNoteOffsets.push_back(Minus(note.m_ptPos, page));
    const Rect area = note.Area();
    extend(m_dqDragNoteOffsets.back(), {area.right - area.left, area.bottom - area.top});
  }
  m_rcDragBounds = reach;
}

// --- tools on a press -----------------------------------------------------------------

void FbdEditController::PlaceBlock(CFBDProgram& program, Point page) {
  NewBlockForTool(m_nTool);
  if (m_pNewBlock == nullptr || m_pNewBlock->m_nType != m_nTool) return;
  FbdBlockPlacer::PlacingDialog dialog;
  if (BlockPropertiesDispatcher::OpensOnPlacing(m_nTool)) {
    dialog = [this, &program](const CItemBase& block) { return m_pDispatcher->EditNewBlock(program, block); };
  }
  // A refused block is dropped; the next press makes a new one.
  const FbdBlockPlacer::Result result = FbdBlockPlacer::Place(program, std::move(m_pNewBlock), page, dialog);
  // Only a refusal after the user's OK is told; the others are silent.
  if (result == FbdBlockPlacer::Result::OverRange) m_host.ShowMessage(LoadString(kOverRange));
  if (result != FbdBlockPlacer::Result::Placed) return;
  // The last free number or the room it took turns the tool off: the arrow is current.
  DropGreyedTool();
  Redraw();
  m_host.MarkModified();
}

void FbdEditController::NotePress(CFBDProgram& program, Point page) {
  std::string text;
  if (!m_host.EditNoteText(text) || text.empty()) return;
  CFBDNote note;
  note.m_strText = std::move(text);
  note.m_ptPos = page;
  program.m_Notes.Append(std::move(note));
  Changed(program);
}

void FbdEditController::WirePress(CFBDProgram& program, Point logical) {
  const int index = m_nHotPin > 0 ? program.m_Pins.IndexOfId(m_nHotPin) : -1;
  if (index < 0) return;
  const CPinRecord pin = program.m_Pins.m_aPins[static_cast<std::size_t>(index)];
  if (m_bAutoWireTool != 0) {
    if (pin.m_bOutput == 0 && pin.m_bConnected != 0) return;
    m_nWireStartPin = index;
    m_nWireStartPinId = pin.m_nId;
    m_bDrawingWire = 1;
    m_bAutoWireTool = 0;
    m_ptWireStart = logical;
    return;
  }
  if (m_bDrawingWire == 0) return;
  // The pin the wire began at, wherever a Delete or an Undo has put it since.
  const int start = WireStartIndex(program);
  const int links = program.m_Wires.m_nCount;
  if (start >= 0) program.ConnectPins(program.m_Pins.m_aPins[static_cast<std::size_t>(start)], pin, 0);
  EndWire();
  // A refused wire is no change.
  if (program.m_Wires.m_nCount != links) Changed(program);
  Redraw();
}

int FbdEditController::WireStartIndex(const CFBDProgram& program) const {
  return m_nWireStartPinId > 0 ? program.m_Pins.IndexOfId(m_nWireStartPinId) : -1;
}

void FbdEditController::EndWire() {
  m_bDrawingWire = 0;
  m_bAutoWireTool = 1;
  m_nWireStartPinId = 0;
  if (m_bWireToolAuto != 0) {
    m_nTool = m_nSavedTool;
    m_bWireToolAuto = 0;
  }
}

void FbdEditController::BranchPress(CFBDProgram& program, Point page) {
  ClearSelection();
  const auto firstLink = [&program](auto&& match) {
    for (int i = 0; i < program.m_Wires.m_nCount; ++i) {
      if (match(program.m_Wires.m_aWires[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
  };
  const int block = program.m_Blocks.HitTest(page.x, page.y);
  if (block >= 0) {
    const CItemBase& point = *program.m_Blocks.At(block);
    if (point.m_nType != kEditControllerMouseBranchTool) return;
    const std::string name = point.m_strName;
    const long number = std::strtol(name.c_str(), nullptr, 10);
    // The pair as its first, else as its second.
    int in = firstLink([&](const CWire& w) { return w.m_strTarget == name; });
    int out = firstLink([&](const CWire& w) { return w.m_strSource == std::to_string(number + 1); });
    if (in < 0 || out < 0) {
      out = firstLink([&](const CWire& w) { return w.m_strSource == name; });
      in = firstLink([&](const CWire& w) { return w.m_strTarget == std::to_string(number - 1); });
    }
    RemoveBranchPair(program, block, in, out);
    return;
  }
  const int link = program.m_Wires.HitTest(page, program.m_Pins);
  if (link < 0) return;
  const CWire wire = program.m_Wires.m_aWires[static_cast<std::size_t>(link)];
  const CItemBase* source = program.BlockNamed(wire.m_strSource);
  const CItemBase* target = program.BlockNamed(wire.m_strTarget);
  if (source != nullptr && source->m_nType == kEditControllerMouseBranchTool) {
    const long n = std::strtol(source->m_strName.c_str(), nullptr, 10);
    const int in = firstLink([&](const CWire& w) { return w.m_strTarget == std::to_string(n - 1); });
    RemoveBranchPair(program, IndexOfBlock(program, source), in, link);
  } else if (target != nullptr && target->m_nType == kEditControllerMouseBranchTool) {
    const long n = std::strtol(target->m_strName.c_str(), nullptr, 10);
    const int out = firstLink([&](const CWire& w) { return w.m_strSource == std::to_string(n + 1); });
    RemoveBranchPair(program, IndexOfBlock(program, target), link, out);
  } else if (source != nullptr && target != nullptr) {
    SplitWire(link, page.x, page.y);
    Changed(program);
  } else {
    m_host.ShowMessage(LoadString(kBranchError));
  }
}

bool FbdEditController::RemoveBranchPair(CFBDProgram& program, int block, int linkIn, int linkOut) {
  const CPinRecord* a = linkIn >= 0 ? program.m_Pins.PinById(program.m_Wires.m_aWires[static_cast<std::size_t>(linkIn)].m_nSourcePinId) : nullptr;
  const CPinRecord* b = linkOut >= 0 ? program.m_Pins.PinById(program.m_Wires.m_aWires[static_cast<std::size_t>(linkOut)].m_nTargetPinId) : nullptr;
  if (block < 0 || a == nullptr || b == nullptr) {
    // One message, and the program as it was.
    m_host.ShowMessage(LoadString(kBranchError));
    return false;
  }
  const int aId = a->m_nId;
  const int bId = b->m_nId;
  SelectBlock(block);
  DeleteSelection();
  const int aIndex = program.m_Pins.IndexOfId(aId);
  const int bIndex = program.m_Pins.IndexOfId(bId);
  if (aIndex >= 0 && bIndex >= 0) JoinPins(aIndex, bIndex);
  Changed(program);
  return true;
}

// --- move -----------------------------------------------------------------------------

FbdMouseEffect FbdEditController::OnMouseMove(const FbdPointer& pointer) {
  CFBDProgram* program = GetFbdProgram();
  FbdMouseEffect effect;
  if (program == nullptr || program->m_bMonitoring != 0) return effect;
  const FbdViewGeometry& g = pointer.geometry;
  const Point page = g.ToPage(pointer.client);
  const Point logical = Plus(pointer.client, g.Scroll());
  if (program->m_bSimulating != 0) {
    m_nHotBlock = program->m_Blocks.HitTest(page.x, page.y);
    if (const CItemBase* block = program->m_Blocks.At(m_nHotBlock)) effect.cursor = SimulationCursorOf(*block);
    return effect;
  }
  DropGreyedTool();
  // The pin a wire began at went with its block: the wire ends with it.
  if (m_bDrawingWire != 0 && WireStartIndex(*program) < 0) EndWire();
  if (m_bInsertMode != 0) {
    m_nHotBlock = program->m_Blocks.HitTest(page.x, page.y);
    const int pin = HitPinAt(*program, page);
    if (m_bAutoWireTool != 0 && m_bDrawingWire == 0 && m_bWireToolAuto != 0 && pin <= 0) {
      m_nTool = m_nSavedTool;
      m_bWireToolAuto = 0;
      m_nHotPin = -1;
    }
    if (pin > 0 && m_bWireToolAuto == 0 && m_nTool != kEditControllerMouseWireTool) {
      m_nSavedTool = m_nTool;
      m_bWireToolAuto = 1;
      m_nTool = kEditControllerMouseWireTool;
    }
    if (m_nTool == kEditControllerMouseWireTool) {
      m_nHotPin = pin > 0 ? pin : 0;
      if (pin <= 0 && InPages(g, page, 15, 10)) effect.cursor = kWireCursor;
      m_ptCursor = logical;
    } else if (m_nTool == kEditControllerMouseNoteTool) {
      m_bNoteCursor = InPages(g, page, 15, 10) ? 1 : 0;
      if (m_bNoteCursor != 0) effect.cursor = kNoteCursor;
    } else if (FbdBlockPlacer::IsBlockTool(m_nTool)) {
      m_bPlaceCursor = InPages(g, page, 25, 30) ? 1 : 0;
      if (m_bPlaceCursor != 0) effect.cursor = kPlaceCursor;
    }
    Redraw();
    return effect;
  }
  if (pointer.leftDown) {
    effect.grab = true;
    m_nHotBlock = -1;
    if (m_nSelBlocks + m_nSelNotes > 0 && !(m_dqDragBlockOffsets.empty() && m_dqDragNoteOffsets.empty())) {
      DragSelection(*program, pointer);
    } else if (m_bLinkSegmentDrag != 0) {
      effect.cursor = DragSegment(*program, pointer);
    } else if (m_bMovingLinkEnd != 0) {
      m_ptCursor = logical;
      const int pin = HitPinAt(*program, page);
      m_nHotPin = pin > 0 ? pin : -1;
    } else {
      m_rcRubber.right = pointer.client.x;
      m_rcRubber.bottom = pointer.client.y;
    }
    Redraw();
    return effect;
  }
  OnHover(page);
  if (m_nTool == kEditControllerMouseBranchTool) {
    if (InPages(g, page, 15, 10)) effect.cursor = kBranchCursor;
  } else {
    effect.cursor = SegmentCursorAt(*program, g, page);
  }
  return effect;
}

// --- release --------------------------------------------------------------------------

FbdMouseEffect FbdEditController::OnLButtonUp(const FbdPointer& pointer) {
  CFBDProgram* program = GetFbdProgram();
  FbdMouseEffect effect;
  if (program == nullptr) return effect;
  const Point page = pointer.geometry.ToPage(pointer.client);
  if (program->m_bSimulating != 0 || program->m_bMonitoring != 0) return ClickOperand(*program, page);
  if (m_bInsertMode != 0 || m_nTool == kEditControllerMouseBranchTool) return effect;
  if (m_bMovingSelection != 0) {
    m_bMovingSelection = 0;
    if (page != m_ptPressPage) Changed(*program);
  } else if (m_bLinkSegmentDrag != 0) {
    if (EndSegmentDrag(*program)) Changed(*program);
  } else if (m_bMovingLinkEnd != 0) {
    m_bMovingLinkEnd = 0;
    const int pin = m_nHotPin > 0 ? program->m_Pins.IndexOfId(m_nHotPin) : -1;
    // The link the press took, wherever a Delete or an Undo has put it since.
    const int link = DragLinkIndex(*program);
    if (pin >= 0 && link >= 0) {
      const CWire before = program->m_Wires.m_aWires[static_cast<std::size_t>(link)];
      RelinkWireEnd(link, m_nDragLinkEnd == 1, pin, false);
      const CWire& after = program->m_Wires.m_aWires[static_cast<std::size_t>(link)];
      // A refused re-link is no change.
      if (after.m_nSourcePinId != before.m_nSourcePinId || after.m_nTargetPinId != before.m_nTargetPinId)
        Changed(*program);
    }
    Redraw();
  } else if (m_dqDragBlockOffsets.empty() && m_dqDragNoteOffsets.empty()) {
    EndBand(*program, page);
  }
  m_rcRubber = {};
  return effect;
}

void FbdEditController::OnGrabLost(const FbdPointer& pointer) {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || program->m_bSimulating != 0 || program->m_bMonitoring != 0) return;
  OnLButtonUp(pointer);
}

FbdMouseEffect FbdEditController::ClickOperand(CFBDProgram& program, Point page) {
  FbdMouseEffect effect;
  const int index = program.m_Blocks.HitTest(page.x, page.y);
  if (index < 0) return effect;
  CItemBase& block = *program.m_Blocks.At(index);
  const int type = block.m_nType;
  const bool monitor = program.m_bMonitoring != 0;
  if (!monitor && type == 4) {
    effect.cursor = kFastInputCursor;
    return effect;
  }
  std::span<int> states = FbdOperandStates(program.m_elemStates, type);
  const bool blockOnly = !monitor && (type == 38 || type == 39 || type == 63);
  if (states.empty() && !blockOnly) return effect;
  effect.cursor = kToggleCursor;
  if (IsDriven(program, block)) return effect;
  const int n = block.ChannelNumber();
  // Inputs 7, 8, 11 and 12 switch only on the models whose inputs all switch.
  constexpr int kAllInputsSwitch = 16;
  const bool fixedInput = type == 2 && (n == 7 || n == 8 || n == 11 || n == 12) &&
                          (program.DeviceCodeOfModel(program.m_nModelNumber) & kAllInputsSwitch) == 0;
  if (!monitor && fixedInput) return effect;
  block.m_nPrevState = block.m_nState;
  block.m_nState = block.m_nState != 0 ? 0 : 1;
  // A number read from a name indexes its array only inside it.
  if (n >= 1 && n <= static_cast<int>(states.size())) states[static_cast<std::size_t>(n - 1)] = block.m_nState;
  if (monitor && Frame() != nullptr) Frame()->ForceOperand(block.m_strName, block.m_nState);
  Redraw();
  return effect;
}

void FbdEditController::EndBand(CFBDProgram& program, Point page) {
  if (page == m_ptButtonDown) return;
  const Rect band{std::min(page.x, m_ptButtonDown.x), std::min(page.y, m_ptButtonDown.y),
                  std::max(page.x, m_ptButtonDown.x), std::max(page.y, m_ptButtonDown.y)};
  for (int i = 0; i < program.m_Blocks.GetCount(); ++i) {
    if (program.m_Blocks.At(i)->m_bSelected == 0 && program.m_Blocks.At(i)->HitRect(band)) SelectBlock(i);
  }
  for (int i = 0; i < program.m_Notes.m_nCount; ++i) {
    CFBDNote& note = program.m_Notes.m_aNotes[static_cast<std::size_t>(i)];
    if (note.m_bSelected != 0 || !note.RectHit(band)) continue;
    note.m_bSelected = 1;
    m_dqSelNotes.push_back(i);
    ++m_nSelNotes;
    m_bHasSelection = 1;
  }
  for (int i = 0; i < program.m_Wires.m_nCount; ++i) {
    const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(i)];
    if (wire.m_bSelected == 0 && wire.HitRect(band, program.m_Pins)) SelectLink(i);
  }
  Redraw();
}

void FbdEditController::Changed(CFBDProgram& program) {
  program.PushUndo();
  Redraw();
  m_host.MarkModified();
}

// --- double-click ---------------------------------------------------------------------

void FbdEditController::OnLButtonDblClk(const FbdPointer& pointer) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || program->m_nPanelMode != 0 || program->m_bMonitoring != 0 || m_nTool == kEditControllerMouseBranchTool)
    return;
  const Point page = pointer.geometry.ToPage(pointer.client);
  ClearSelection();
  m_nHotBlock = -1;
  const int block = program->m_Blocks.HitTest(page.x, page.y);
  if (block >= 0) SelectBlock(block);
  const int note = program->m_Notes.HitTest(page.x, page.y);
  if (note >= 0) {
    program->m_Notes.m_aNotes[static_cast<std::size_t>(note)].m_bSelected = 1;
    m_dqSelNotes.push_back(note);
    m_nSelNotes = 1;
    m_bHasSelection = 1;
  }
  Redraw();
  if (note >= 0) {
    EditNoteText(note);
  } else if (block >= 0) {
    const int type = program->m_Blocks.At(block)->m_nType;
    const bool simulatedInput =
        std::find(kSimulatedInputs.begin(), kSimulatedInputs.end(), type) != kSimulatedInputs.end();
    if (program->m_bSimulating == 0 || !simulatedInput) EditBlockProperties(block);
  }
}

bool FbdEditController::EditBlockProperties(int index, int* edited) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || !m_pDispatcher->EditBlockProperties(*program, index, edited)) return false;
  // The block OK made keeps the old one's mark; its pin changes may have
  // taken branch points and links out of the lists before it.
  SelectionFromMarks();
  return true;
}

bool FbdEditController::EditNoteText(int index) {
  CFBDProgram* program = GetFbdProgram();
  return program != nullptr && m_pDispatcher->EditNoteText(*program, index);
}

}  // namespace qm
