/*
 * Runs the FBD view's edit commands on whichever program the source returns at that moment.
 * OnCommand asks UpdateCommand first, so a greyed command is swallowed, and the tool and palette
 * commands all end in m_nTool and m_bInsertMode. The selection is held twice, as marks on the
 * items and as index lists with counters, and both have to change together. Undo and redo replace
 * the lists those indexes point into, so selection and hover are dropped after each step. Window
 * work goes through the host and its frame, and the code allows for there being no frame.
 */
#include "FbdEditController.h"

#include "BlockPropertiesDispatcher.h"
#include "FbdEditHost.h"
#include "FbdCopyBuffer.h"
#include "FbdFrameHost.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CPinRecord.h>
#include <core/model/CZ.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/StringTable.h>

#include <cmath>

namespace qm {
namespace {

constexpr int kNoteTool = 1;
constexpr int kEditControllerWireTool = 35;
constexpr int kBranchTool = 36;
/// The first tool of each palette (I/O, logic, function).
constexpr int kFirstTools[] = {fbdcmd::kInputTool, fbdcmd::kAndTool, fbdcmd::kTimerTool};
// The two steps cancel out, 0.8 * 1.25 = 1, so zooming out and in again returns to the same view
// apart from float rounding.
constexpr double kZoomOutStep = 0.8;
constexpr double kZoomInStep = 1.25;
constexpr float kZoomBack = 0.8f;

}  // namespace

// The host is kept by reference and must outlive the controller. The callback captures this, which
// holds because the controller owns the dispatcher and cannot be copied.
FbdEditController::FbdEditController(ProgramSource source, FbdEditHost& host)
    : m_source(std::move(source)),
      m_host(host),
      m_pDispatcher(std::make_unique<BlockPropertiesDispatcher>(host, [this](const std::string& from, const std::string& to) {
                                                                         RenameHmiReferences(from, to);
                                                                       })) {}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// destroying them needs the complete types.
FbdEditController::~FbdEditController() = default;

// An empty source counts as having no program, so callers need only the one null test.
CFBDProgram* FbdEditController::GetFbdProgram() const { return m_source ? m_source() : nullptr; }

FbdFrameHost* FbdEditController::Frame() const { return m_host.Frame(); }

void FbdEditController::Redraw() { m_host.Invalidate(); }

void FbdEditController::OnInitialUpdate() {
  // The first undo entry is the diagram as opened; a history the program
  // already recorded (the window was opened before) stays.
  CFBDProgram* program = GetFbdProgram();
  if (program != nullptr && !program->CanUndo() && !program->CanRedo()) program->ResetUndoHistory();
}

// --- commands -------------------------------------------------------------------

FbdCommandInputs FbdEditController::CommandInputs() const {
  const CFBDProgram* program = GetFbdProgram();
  FbdCommandInputs in = program != nullptr ? FbdCommandInputs::Of(*program) : FbdCommandInputs{};
  if (program == nullptr) in.activeProgram = false;
  in.tool = m_nTool;
  in.allPalettes = m_bAllPalettes != 0;
  in.hasSelection = m_bHasSelection != 0;
  in.hasSelectedBlock = !m_dqSelBlocks.empty();
  in.selectedBlocks = m_nSelBlocks;
  in.pasteReady = FbdCopyBuffer::Instance().copyHasContent != 0;
  if (const FbdFrameHost* frame = Frame()) {
    for (std::size_t i = 0; i < 3; ++i) {
      // The frame's record and the bar's real visibility are passed separately, as the two can
      // differ. Palette index 0..2 is bar 1..3.
      in.paletteShown[i] = frame->m_abPaletteShown[i] != 0;
      in.paletteVisible[i] = frame->IsBarVisible(static_cast<int>(i) + 1);
    }
  }
  return in;
}

std::optional<FbdCommandUi> FbdEditController::UpdateCommand(int id) const {
  std::optional<FbdCommandUi> ui = FbdCommandPolicy::Update(id, CommandInputs());
  if (!ui) return ui;
  // Without a program every command is off, whatever the rule decided.
  if (GetFbdProgram() == nullptr) ui->enabled = false;
  switch (id) {
    case fbdcmd::kMonitor: case fbdcmd::kSimulator: case fbdcmd::kRun: case fbdcmd::kStop:
    case fbdcmd::kQuit: case fbdcmd::kPause: case fbdcmd::kStopSimulation: {
      // Only what the frame can run is offered.
      const FbdFrameHost* frame = Frame();
      // The frame can only take a command away here: one that the rule switched off stays off.
      ui->enabled = ui->enabled && frame != nullptr && frame->CanRun(id);
      break;
    }
    default: break;
  }
  return ui;
}

bool FbdEditController::OnCommand(int id) {
  namespace c = fbdcmd;
  const std::optional<FbdCommandUi> ui = UpdateCommand(id);
  // False means the command is not the view's. A greyed one returns true below, so the caller sees
  // it as handled although nothing ran.
  if (!ui) return false;
  if (!ui->enabled) return true;
  // Block tools are resolved by table, before the switch; the rule's type becomes the current
  // tool.
  if (const FbdToolRule* tool = FbdCommandPolicy::ToolRule(id)) {
    OnBlockTool(tool->type);
    return true;
  }
  switch (id) {
    case c::kArrow: OnToolArrow(); break;
    case c::kWire: OnToolWire(); break;
    case c::kBranchPoint: OnToolBranchPoint(); break;
    case c::kNote: OnToolNote(); break;
    case c::kIoPalette: OnPalette(0); break;
    case c::kLogicPalette: OnPalette(1); break;
    case c::kFunctionPalette: OnPalette(2); break;
    case c::kAllPalettes: OnAllPalettes(); break;
    case c::kDeleteTool:
    case c::kDelete:
      if (CFBDProgram* program = GetFbdProgram()) {
        DeleteSelection();
        AfterDelete(*program);
      }
      break;
    case c::kSelectAll: OnEditSelectAll(); break;
    case c::kFind: m_host.OpenFind(); break;
    case c::kProperties: m_host.OpenBlockList(true); break;
    case c::kPageFormat: m_host.OpenPageFormat(); break;
    case c::kZoomOut: OnZoomOut(); break;
    case c::kZoomIn: OnZoomIn(); break;
    case c::kZoomBack: OnZoomBack(); break;
    case c::kPasteHere: OnEditPaste(); break;
    default:
      // Every other command the view owns is the frame's to run; without a frame it still counts
      // as handled.
      if (FbdFrameHost* frame = Frame()) frame->RunOperation(id);
      break;
  }
  return true;
}

// Goes through the ordinary selection delete, so the clean-up is the same as for a Delete, and the
// single AfterDelete makes it one undo step. It calls the steps directly, so the enabling rule in
// OnCommand does not apply.
void FbdEditController::DeleteAll() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  OnEditSelectAll();
  DeleteSelection();
  program->m_pPanelBlock = nullptr;  // the panel's block went with the others
  AfterDelete(*program);
}

// Must run after the items are gone: the history holds states as they are after a change, the
// first being the one OnInitialUpdate stores.
void FbdEditController::AfterDelete(CFBDProgram& program) {
  // One undo step per deletion; the program tells the capacity pane.
  program.PushUndo();
  m_host.MarkModified();
  Redraw();
}

bool FbdEditController::OnUndo() {
  CFBDProgram* program = GetFbdProgram();
  // The null test comes first, so a true second argument guarantees a program, which AfterUndoStep
  // relies on when it counts blocks.
  return AfterUndoStep(program, program != nullptr && program->Undo());
}

bool FbdEditController::OnRedo() {
  CFBDProgram* program = GetFbdProgram();
  return AfterUndoStep(program, program != nullptr && program->Redo());
}

bool FbdEditController::AfterUndoStep(CFBDProgram* program, bool stepped) {
  if (!stepped) return false;
  // The indexes of the selection and the hover belong to the lists replaced.
  ClearSelection();
  // -1 stands for no block and 0 for no pin, the values these members start with.
  m_nHotBlock = -1;
  m_nHotPin = 0;
  if (FbdFrameHost* frame = Frame())
    frame->SetStatusPane(5, std::to_string(CFBDProgram::kFunctionBlockCapacity - program->CountFunctionBlocks()));
  m_host.MarkModified();
  Redraw();
  return true;
}

// --- tools and palettes ---------------------------------------------------------

void FbdEditController::ShowPalette(int index, bool shown) {
  FbdFrameHost* frame = Frame();
  if (frame == nullptr) return;
  // The bar and the flag change together; the new layout is left to the caller, so that several
  // bars can change with one RecalcLayout.
  frame->ShowBar(index + 1, shown);
  frame->m_abPaletteShown[static_cast<std::size_t>(index)] = shown ? 1 : 0;
}

void FbdEditController::HidePalettes() {
  for (int i = 0; i < 3; ++i) ShowPalette(i, false);
  if (FbdFrameHost* frame = Frame()) frame->RecalcLayout();
}

void FbdEditController::PutToolBarsAway(FbdFrameHost& frame) {
  // The all-palettes state ends with the palettes, as the arrow ends it: kept,
  // it would tick three hidden palettes and take the next palette press.
  m_bAllPalettes = 0;
  // Starts at bar 0, which HidePalettes leaves alone, since the palettes are bars 1 to 3. The
  // armed tool is not touched.
  for (int bar = 0; bar < FbdFrameHost::kBarCount; ++bar) frame.ShowBar(bar, false);
  frame.m_abPaletteShown = {};
  frame.RecalcLayout();
}

void FbdEditController::OnToolArrow() {
  HidePalettes();
  m_bAllPalettes = 0;
  DisarmTool();
}

void FbdEditController::DisarmTool() {
  // Resets the whole tool state in one place: no insert mode, no wire under way, no borrowed wire
  // tool and no block tool waiting (-1).
  m_bInsertMode = 0;
  m_bDrawingWire = 0;
  m_nWireStartPinId = 0;
  m_bAutoWireTool = 1;
  m_nTool = 0;
  m_bWireToolAuto = 0;
  m_nSavedTool = -1;
  // OnHover stores 0 or a positive id, so -1 matches neither and the next hover it handles updates
  // and redraws.
  m_nHotPin = -1;
  m_bPlaceCursor = 0;
  Redraw();
}

bool FbdEditController::ToolGreyed() const {
  if (m_bInsertMode == 0) return false;
  // While a pin lends the wire tool, the block tool waits in m_nSavedTool.
  const int tool = m_bWireToolAuto != 0 ? m_nSavedTool : m_nTool;
  const FbdToolRule* rule = FbdCommandPolicy::ToolRuleOfType(tool);
  // A tool without a rule is never reported as greyed.
  if (rule == nullptr) return false;
  const std::optional<FbdCommandUi> ui = UpdateCommand(rule->command);
  return ui && !ui->enabled;
}

void FbdEditController::DropGreyedTool() {
  if (ToolGreyed()) DisarmTool();
}

void FbdEditController::SelectFirstTool(int command) {
  // The return value says nothing here, because OnCommand returns true for a greyed command too;
  // the test below looks at the tool state instead.
  OnCommand(command);
  const FbdToolRule* rule = FbdCommandPolicy::ToolRule(command);
  // A tool of another palette, or of the palette just hidden, stays armed otherwise.
  if (rule == nullptr || m_nTool != rule->type || m_bInsertMode == 0) DisarmTool();
}

void FbdEditController::OnToolWire() {
  HidePalettes();
  m_nTool = kEditControllerWireTool;
  m_bInsertMode = 1;
  Redraw();
}

void FbdEditController::OnToolBranchPoint() {
  HidePalettes();
  // Insert mode stays off for this tool, unlike the wire and note tools, so ToolGreyed answers
  // false for it at once.
  m_bInsertMode = 0;
  m_nTool = kBranchTool;
  Redraw();
}

void FbdEditController::OnToolNote() {
  HidePalettes();
  m_bInsertMode = 1;
  m_nTool = kNoteTool;
}

void FbdEditController::OnBlockTool(int type) {
  // The pending block is told before m_nTool changes; it stays in m_pNewBlock.
  if (m_pNewBlock) m_pNewBlock->OnToolChanged();
  m_bInsertMode = 1;
  m_nTool = type;
}

void FbdEditController::OnPalette(int index) {
  FbdFrameHost* frame = Frame();
  if (frame == nullptr) return;
  // A reference into the frame's array, so the toggle below is stored directly, and a change made
  // by HidePalettes shows through it.
  int& flag = frame->m_abPaletteShown[static_cast<std::size_t>(index)];
  if (m_bAllPalettes != 0) {
    // With all palettes open, the flag is already 1 and is left so: the pressed palette stays and
    // the loop below closes the other two. Otherwise a press simply toggles its own palette.
    m_bAllPalettes = 0;
  } else {
    flag = flag != 0 ? 0 : 1;
  }
  if (flag != 0) {
    frame->ShowBar(index + 1, true);
    // The flag and the bar are set before this call, because the command's rule is fed both
    // through CommandInputs.
    SelectFirstTool(kFirstTools[index]);
  } else {
    frame->ShowBar(index + 1, false);
    OnToolArrow();
  }
  // Runs after the tool is chosen, and only for palettes still flagged; after OnToolArrow none is
  // left.
  for (int other = 0; other < 3; ++other) {
    if (other != index && frame->m_abPaletteShown[static_cast<std::size_t>(other)] != 0) ShowPalette(other, false);
  }
  frame->RecalcLayout();
}

void FbdEditController::OnAllPalettes() {
  FbdFrameHost* frame = Frame();
  m_bAllPalettes = m_bAllPalettes != 0 ? 0 : 1;
  // All three flags follow the mode, so a later press on a single palette finds its flag at 1.
  if (frame != nullptr) frame->m_abPaletteShown = {m_bAllPalettes, m_bAllPalettes, m_bAllPalettes};
  if (m_bAllPalettes != 0) {
    if (frame != nullptr) {
      for (const int bar : {FbdFrameHost::kLogicPalette, FbdFrameHost::kFunctionPalette, FbdFrameHost::kIoPalette})
        frame->ShowBar(bar, true);
    }
    SelectFirstTool(fbdcmd::kInputTool);
  } else {
    // OnToolArrow hides the three palettes and clears the mode again, so it covers the bars not
    // named here.
    if (frame != nullptr) frame->ShowBar(FbdFrameHost::kLogicPalette, false);
    OnToolArrow();
  }
  if (frame != nullptr) frame->RecalcLayout();
}

// --- zoom -----------------------------------------------------------------------

void FbdEditController::Rezoom(double factor) {
  // Applies the factor without a limit of its own; OnZoomOut and OnZoomIn test the range before
  // calling.
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  // The product in double precision, kept as float.
  program->m_fViewZoom = static_cast<float>(static_cast<double>(program->m_fViewZoom) * factor);
  m_host.Relayout();
  Redraw();
}

void FbdEditController::OnZoomOut() {
  const CFBDProgram* program = GetFbdProgram();
  // The zoom is tested before the step, not after, so a value just above the floor still takes a
  // whole step and can end below it. In panel mode the zoom stays as it is.
  if (program != nullptr && program->m_fViewZoom > FbdCommandPolicy::kZoomOutFloor && program->m_nPanelMode == 0)
    Rezoom(kZoomOutStep);
}

void FbdEditController::OnZoomIn() {
  const CFBDProgram* program = GetFbdProgram();
  if (program != nullptr && program->m_fViewZoom < FbdCommandPolicy::kZoomInCeiling && program->m_nPanelMode == 0)
    Rezoom(kZoomInStep);
}

void FbdEditController::OnZoomBack() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  // A fixed value, not a step: any zoom becomes 0.8.
  program->m_fViewZoom = kZoomBack;
  m_host.Relayout();
  Redraw();
}

// --- select all, hover, keys ----------------------------------------------------

void FbdEditController::OnEditSelectAll() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  // Needed first: SelectBlock and SelectLink skip items already marked, so a mark left over would
  // keep its item out of the new lists.
  ClearSelection();
  for (int i = 0; i < program->m_Blocks.GetCount(); ++i) SelectBlock(i);
  for (int i = 0; i < static_cast<int>(program->m_Notes.m_aNotes.size()); ++i) {
    program->m_Notes.m_aNotes[static_cast<std::size_t>(i)].m_bSelected = 1;
    m_dqSelNotes.push_back(i);
    ++m_nSelNotes;
  }
  for (int i = 0; i < static_cast<int>(program->m_Wires.m_aWires.size()); ++i) SelectLink(i);
  m_bHasSelection = (m_nSelBlocks > 0 || m_nSelNotes > 0 || m_nSelLinks > 0) ? 1 : 0;
  Redraw();
}

// The item's mark guards against duplicates: a second call for the same index changes nothing.
// Mark, list, counter and m_bHasSelection are updated together, and the other selection code
// counts on them agreeing.
void FbdEditController::SelectBlock(int index) {
  CFBDProgram* program = GetFbdProgram();
  CItemBase* block = program != nullptr ? program->m_Blocks.At(index) : nullptr;
  if (block == nullptr || block->m_bSelected != 0) return;
  block->m_bSelected = 1;
  m_dqSelBlocks.push_back(index);
  ++m_nSelBlocks;
  m_bHasSelection = 1;
}

// Works the other way round from SelectBlock: the marks are taken as true, and the lists are
// rebuilt from them in ascending index order. Call it when stored indexes may no longer fit the
// program's lists.
void FbdEditController::SelectionFromMarks() {
  const CFBDProgram* program = GetFbdProgram();
  m_dqSelBlocks.clear();
  m_dqSelNotes.clear();
  m_dqSelLinks.clear();
  m_nSelBlocks = m_nSelNotes = m_nSelLinks = 0;
  if (program != nullptr) {
    for (int i = 0; i < program->m_Blocks.GetCount(); ++i) {
      if (program->m_Blocks.At(i)->m_bSelected != 0) m_dqSelBlocks.push_back(i);
    }
    for (int i = 0; i < static_cast<int>(program->m_Notes.m_aNotes.size()); ++i) {
      if (program->m_Notes.m_aNotes[static_cast<std::size_t>(i)].m_bSelected != 0) m_dqSelNotes.push_back(i);
    }
    for (int i = 0; i < static_cast<int>(program->m_Wires.m_aWires.size()); ++i) {
      if (program->m_Wires.m_aWires[static_cast<std::size_t>(i)].m_bSelected != 0) m_dqSelLinks.push_back(i);
    }
  }
  // The counters are derived from the rebuilt lists, so they cannot drift apart; without a program
  // all of them end at 0.
  m_nSelBlocks = static_cast<int>(m_dqSelBlocks.size());
  m_nSelNotes = static_cast<int>(m_dqSelNotes.size());
  m_nSelLinks = static_cast<int>(m_dqSelLinks.size());
  m_bHasSelection = m_nSelBlocks + m_nSelNotes + m_nSelLinks > 0 ? 1 : 0;
}

void FbdEditController::SelectLink(int index) {
  CFBDProgram* program = GetFbdProgram();
  // An index outside the list is ignored, so callers need not check it.
  if (program == nullptr || index < 0 || index >= static_cast<int>(program->m_Wires.m_aWires.size())) return;
  CWire& wire = program->m_Wires.m_aWires[static_cast<std::size_t>(index)];
  if (wire.m_bSelected != 0) return;
  wire.m_bSelected = 1;
  m_dqSelLinks.push_back(index);
  ++m_nSelLinks;
  m_bHasSelection = 1;
}

void FbdEditController::SelectNote(int index) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || index < 0 || index >= static_cast<int>(program->m_Notes.m_aNotes.size())) return;
  CFBDNote& note = program->m_Notes.m_aNotes[static_cast<std::size_t>(index)];
  if (note.m_bSelected != 0) return;
  note.m_bSelected = 1;
  m_dqSelNotes.push_back(index);
  ++m_nSelNotes;
  m_bHasSelection = 1;
}

void FbdEditController::SelectPasted(const std::vector<int>& blocks, const std::vector<int>& notes,
                                     const std::vector<int>& links) {
  // Adds to whatever is selected; an earlier selection has to be cleared by the caller if it
  // should not remain.
  for (const int i : blocks) SelectBlock(i);
  for (const int i : notes) SelectNote(i);
  for (const int i : links) SelectLink(i);
}

int FbdEditController::StubPinAt(const CFBDProgram& program, Point page) noexcept {
  // A pin is drawn as a stub from its tip to the block's body: the whole stub
  // takes the click, the body (the block's click strip) stays the block's.
  constexpr int half = CPinRecord::kHitHalf;
  for (const auto& block : program.m_Blocks.m_aItems) {
    // Split points are passed over here, so their pins are found only by the square tests in
    // HitPinAt.
    if (IsSplitPointName(block->m_strName)) continue;
    const Rect body = block->ClickRect();
    const int left = block->m_ptPos.x;
    const int right = left + block->Footprint().width;
    // Leaves only the strips beside the body. With left 100, a body from 110 to 150 and a width of
    // 60, x = 105 and x = 155 go on, while 130 is skipped.
    if (page.x < left || page.x > right || (page.x >= body.left && page.x < body.right)) continue;
    for (const CPinRecord& pin : program.m_Pins.m_aPins) {
      if (pin.m_strOwner != block->m_strName) continue;
      // The height is half-open: for a half of 4 and a pin at y = 50, rows 46 to 53 count.
      if (page.y < pin.m_ptPos.y - half || page.y >= pin.m_ptPos.y + half) continue;
      // Outputs reach right from the body and inputs left. With the body from 110 to 150, an
      // output tip at 160 takes x from 150 to 160, and an input tip at 100 takes 100 to 109.
      const bool onStub = pin.m_bOutput != 0 ? page.x >= body.right && page.x <= pin.m_ptPos.x
                                             : page.x >= pin.m_ptPos.x && page.x < body.left;
      if (onStub) return pin.m_nId;
    }
  }
  return -1;
}

int FbdEditController::HitPinAt(const CFBDProgram& program, Point page) noexcept {
  // A pin's own square first, so that a zoomed-out view never takes a
  // neighbour's pin that the click lies right on.
  int pin = program.m_Pins.FindPinAt(page.x, page.y);
  if (pin < 0) pin = StubPinAt(program, page);
  const float zoom = program.m_fViewZoom;
  // The wider search is only for a view zoomed out; the test above 0 also keeps the division below
  // from dividing by zero.
  if (pin >= 0 || !(zoom > 0.0f && zoom < 1.0f)) return pin;
  // Dividing by the zoom keeps the square's size on the screen: a half of 4 at zoom 0.5 becomes 8
  // page units. Rounding up keeps it from shrinking.
  const int half = static_cast<int>(std::ceil(static_cast<float>(CPinRecord::kHitHalf) / zoom));
  return program.m_Pins.FindPinAt(page.x, page.y, half);
}

void FbdEditController::OnHover(Point page) {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || program->m_bMonitoring != 0) return;
  const int block = program->m_Blocks.HitTest(page.x, page.y);
  const int pin = HitPinAt(*program, page);
  // The search reports a miss as -1, while m_nHotPin uses 0 for no pin.
  const int hotPin = pin > 0 ? pin : 0;
  // Pointer moves within the same block and pin end here, so they cost no redraw.
  if (block == m_nHotBlock && hotPin == m_nHotPin) return;
  m_nHotBlock = block;
  m_nHotPin = hotPin;
  Redraw();
}

void FbdEditController::OnKeyDown(bool ctrl) {
  CFBDProgram* p = GetFbdProgram();
  if (p == nullptr || !ctrl || p->m_nPanelMode == 0 || p->m_nPanelLevel != 1 || p->m_nStatusPage != 0 ||
      p->m_nZSet != 1 || p->m_bMonitoring != 0)
    return;
  // One Z state already on is enough to keep the hold from starting.
  for (const int state : p->m_elemStates.anZ) {
    if (state != 0) return;
  }
  p->m_bPanelKeyDown = 1;  // the Ctrl-hold flag
}

void FbdEditController::OnKeyUp(bool ctrl) {
  CFBDProgram* p = GetFbdProgram();
  if (p == nullptr || !ctrl || p->m_nPanelMode == 0 || p->m_nPanelLevel != 1 || p->m_nStatusPage != 0 ||
      p->m_nZSet != 1 || p->m_bMonitoring != 0)
    return;
  // The states are touched only if OnKeyDown accepted the press; a Ctrl release on its own just
  // leaves the flag at 0.
  if (p->m_bPanelKeyDown != 0) {
    // Must come before the loop, which copies these zeros into the blocks.
    p->m_elemStates.anZ.fill(0);
    for (int i = 1; i <= 4; ++i) {
      // Gives Z01 to Z04; the name's number is one above its index in anZ.
      const std::string name = "Z0" + std::to_string(i);
      for (const auto& block : p->m_Blocks.m_aItems) {
        if (block->m_strName != name) continue;
        // A held block keeps its state. For the others the old state is saved first, then
        // overwritten with 0.
        if (block->m_bHeld == 0) {
          if (auto* z = dynamic_cast<CZ*>(block.get())) z->m_bForced = 1;
          block->m_nPrevState = block->m_nState;
          block->m_nState = p->m_elemStates.anZ[static_cast<std::size_t>(i - 1)];
        }
        // Only the first block of that name is handled.
        break;
      }
    }
  }
  p->m_bPanelKeyDown = 0;
}

FbdDiagramState FbdEditController::PaintState() const {
  FbdDiagramState s;
  s.hotBlock = m_nHotBlock;
  s.tool = m_nTool;
  s.hotPin = m_nHotPin;
  const CFBDProgram* program = GetFbdProgram();
  // The painter gets the start pin as a list index, looked up afresh from the stored id, while
  // hotPin above is passed as an id.
  s.wireStartPin = program != nullptr ? WireStartIndex(*program) : -1;
  s.drawingWire = m_bDrawingWire != 0;
  s.movingLinkEnd = m_bMovingLinkEnd != 0;
  s.wireStart = m_ptWireStart;
  s.cursor = m_ptCursor;
  s.rubber = m_rcRubber;
  return s;
}

// --- block factory and helpers --------------------------------------------------

void FbdEditController::NewBlockForTool(int type) {
  // Branch points come only from splitting a link.
  if (type == kBranchTool) return;
  // When the factory makes nothing, the earlier m_pNewBlock stays; otherwise the new block
  // replaces and destroys it.
  if (std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type)) m_pNewBlock = std::move(block);
}

bool FbdEditController::IsNearPoint(int x, int y, int px, int py) noexcept {
  // Half-open on both axes: around px = 10, x from 6 to 13 is near and 14 is not.
  return x >= px - 4 && x < px + 4 && y >= py - 4 && y < py + 4;
}

}  // namespace qm
