#ifndef QM_CORE_FBD_FBDEDITCONTROLLER_H
#define QM_CORE_FBD_FBDEDITCONTROLLER_H

#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdViewGeometry.h>
#include <core/model/FbdJunctions.h>
#include <core/platform/DrawContext.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class BlockPropertiesDispatcher;
class FbdEditHost;

/// A mouse event as the view hands it on: the client point, the view's geometry
/// (client size, scroll, zoom, pages) and whether exactly the left button is down.
struct FbdPointer {
  Point client;
  FbdViewGeometry geometry;
  bool leftDown = false;
};

/// What a mouse event asks of the view: the cursor (0 the arrow) and the grab.
struct FbdMouseEffect {
  int cursor = 0;
  bool grab = false;
};
class FbdFrameHost;

/**
 * @brief The FBD view's edit state and operations: the current tool, the
 *        selection, the hover state, the tool and palette commands, zoom, the
 *        block factory, link splitting, joining and re-attaching, and deleting
 *        the selection with its branch-point partners, numbers and HMI references.
 *
 * The controller keeps no program pointer across calls: every entry reads the
 * current program afresh from its source, and with none it does nothing. It
 * reaches its window only through FbdEditHost.
 */
class FbdEditController final {
public:
  // Types and constants
  using ProgramSource = std::function<CFBDProgram*()>;

  // Constructors / Destructor
  FbdEditController(ProgramSource source, FbdEditHost& host);
  FbdEditController(const FbdEditController&) = delete;
  FbdEditController& operator=(const FbdEditController&) = delete;
  ~FbdEditController();

  // Program access
  /// The current FBD program, read afresh; none when no FBD program is current.
  CFBDProgram* GetFbdProgram() const;

  // Lifecycle
  /// The undo history starts from the diagram as it is now.
  void OnInitialUpdate();

  // Commands
  /// Runs a view command; false for a command the view does not own.
  bool OnCommand(int id);
  /// The enabling and tick of a view command; none for one it does not own.
  std::optional<FbdCommandUi> UpdateCommand(int id) const;
  /// The inputs of the command rules for the current program and this view.
  FbdCommandInputs CommandInputs() const;
  /// Whether an item of a context menu is enabled: the menu's own rule and the
  /// rule of its command (the view's, else the frame's), so that no item is
  /// offered that would do nothing.
  bool ContextItemEnabled(int menu, int command) const;

  // Undo history
  /// The frame's Undo and Redo: one step of the program's history, nothing selected.
  bool OnUndo();
  bool OnRedo();

  // Tools and palettes
  void OnToolArrow();
  void OnToolWire();
  void OnToolBranchPoint();
  void OnToolNote();
  void OnBlockTool(int type);
  /// A block tool that went off while current (its kind used up, the
  /// program full) gives way to the arrow: it would take clicks that place
  /// nothing. The palettes stay as they are.
  void DropGreyedTool();
  /// The palette commands: index 0 I/O, 1 logic, 2 function.
  void OnPalette(int index);
  void OnAllPalettes();
  /// The panel takes the view: the frame's four tool bars go, and neither one
  /// palette nor all of them count as shown any more.
  void PutToolBarsAway(FbdFrameHost& frame);

  // Zoom
  void OnZoomOut();
  void OnZoomIn();
  void OnZoomBack();

  // Selection and deletion
  void OnEditSelectAll();
  void ClearSelection();
  /// Another program is shown, or the program's lists were replaced (a Read):
  /// nothing is selected, no gesture is under way and nothing is under the
  /// pointer, so that no index of the lists shown before is used again.
  void ForgetViewState();
  /// What the mouse began ends where it is: a wire half drawn, a link end or
  /// segment held, a band or a move; nothing is under the pointer and a tool a
  /// pin lent gives way to its own. The selection and the tool stay.
  void EndGestures();
  void DeleteSelection();
  /// Every block, wire and note deleted as one undo step, whatever mode the
  /// view is in (the panel's clear-program item).
  void DeleteAll();
  void ExtendSelectionToBranchPoints();
  void SortSelectionDescending();
  /// Blanks the items of HMI page n (1..31) that refer to blocks that do not exist.
  void FixHmiReferences(int page);
  /// After an operand was renumbered: the HMI items that showed its old name
  /// show the new one; then every page drops the items of absent blocks.
  void RenameHmiReferences(const std::string& from, const std::string& to);
  /// Selects block `index` (once).
  void SelectBlock(int index);
  void SelectLink(int index);
  void SelectNote(int index);
  /// Selects what a paste added (indexes of the program's lists).
  void SelectPasted(const std::vector<int>& blocks, const std::vector<int>& notes, const std::vector<int>& links);
  /// The selection lists again from the items' own marks, after a change
  /// that replaced a block or shifted the lists (a block dialog's OK).
  void SelectionFromMarks();

  // Block factory and helpers
  /// A new block for a block tool in m_pNewBlock; nothing for a code the factory does not make.
  void NewBlockForTool(int type);
  static bool IsNearPoint(int x, int y, int px, int py) noexcept;
  /// The pages' extent in page units.
  static Size PagesOf(const FbdViewGeometry& g) noexcept;
  static bool PointOnSegment(Point p, Point a, Point b) noexcept {
    return FbdJunctions::PointOnSegment(p, a, b);
  }

  // Link editing (pin-list and link-list indexes)
  void JoinPins(int outputPin, int inputPin);
  void SplitWire(int link, int x, int y);
  void RelinkWireEnd(int link, bool targetEnd, int pin, bool force);

  // Mouse editing
  FbdMouseEffect OnLButtonDown(const FbdPointer& pointer);
  FbdMouseEffect OnMouseMove(const FbdPointer& pointer);
  FbdMouseEffect OnLButtonUp(const FbdPointer& pointer);
  void OnLButtonDblClk(const FbdPointer& pointer);
  /// The grab was lost: an edit gesture ends as a release where it was; a
  /// simulator or monitor click is dropped, toggling nothing.
  void OnGrabLost(const FbdPointer& pointer);
  /// Opens the dialog of block `index`; the note dialog of note `index`. After
  /// a change `edited`, when given, takes the block's index as it is now.
  bool EditBlockProperties(int index, int* edited = nullptr);
  bool EditNoteText(int index);
  /// Moves the pins of block `index` by (dx, dy) and reshapes its links; the
  /// caller sets the block's position. Keeping selected links leaves a selected
  /// link between two selected blocks to the selection drag.
  void MoveBlockWithLinks(int dx, int dy, int index, bool keepSelectedLinks);

  // Copy buffer and context menu (FbdEditControllerMenu.cpp)
  /// The view's Copy and Cut: the selection into the process's copy buffer
  /// (Cut then deletes it, one undo step).
  void OnEditCopy();
  void OnEditCut();
  /// The view's Paste: the buffer at the last right click; the pasted items
  /// are selected. "Block over range!" when the model cannot take the blocks.
  void OnEditPaste();
  /// A right button press on the diagram: no menu (0) while monitoring or
  /// simulating, with other keys or buttons held, outside the pages or with a
  /// placing tool (which goes back to the arrow); else the selection is made
  /// under the pointer, the point kept for Paste, and the menu to open
  /// returned (FbdCommandPolicy::kSelectionMenu or kDiagramMenu).
  int OnDiagramContextMenu(const FbdPointer& pointer, bool onlyRightButton);

  // Pointer and keys
  /// The pointer moved to a page point: the block and pin under it.
  void OnHover(Point page);
  /// The pin under a diagram point: its hit square keeps its size on the
  /// screen when the view is zoomed out, so that pins stay within reach.
  static int HitPinAt(const CFBDProgram& program, Point page) noexcept;
  /// The pin whose drawn stub (tip to block body) lies under a page point; -1 when none.
  static int StubPinAt(const CFBDProgram& program, Point page) noexcept;
  void OnKeyDown(bool ctrl);
  void OnKeyUp(bool ctrl);

  /// The state the diagram painter reads.
  FbdDiagramState PaintState() const;

  // Data: view state under the view's names
  int m_nHotBlock = -1;
  int m_nTool = 0;
  int m_nSavedTool = -1;
  int m_nHotPin = 0;
  int m_bMovingLinkEnd = 0;
  int m_bDrawingWire = 0;
  int m_bRouteTipShown = 0;
  int m_nWireStartPin = 0;
  /// The id of that pin: a Delete or an Undo while the wire is drawn moves the
  /// pin's place in the list, never its id.
  int m_nWireStartPinId = 0;
  Point m_ptWireStart;
  Point m_ptCursor;
  Rect m_rcRubber;
  int m_nSelBlocks = 0;
  int m_nSelNotes = 0;
  int m_nSelLinks = 0;
  std::deque<int> m_dqSelNotes;
  std::deque<int> m_dqSelBlocks;
  std::deque<int> m_dqSelLinks;
  int m_bHasSelection = 0;
  int m_bInsertMode = 0;
  int m_bAllPalettes = 0;
  std::unique_ptr<CItemBase> m_pNewBlock;
  int m_bAutoWireTool = 1;
  int m_bWireToolAuto = 0;
  Point m_ptPressPage;
  Point m_ptButtonDown;
  std::deque<Point> m_dqDragBlockOffsets;
  std::deque<Point> m_dqDragNoteOffsets;
  Rect m_rcDragBounds;  ///< the selection's reach from the press, page units
  int m_bMovingSelection = 0;
  int m_nDragLink = -1;
  /// The pins that link joins: a Delete or an Undo during the drag moves the
  /// link's place in the list, never its pins.
  int m_nDragLinkSourcePin = 0;
  int m_nDragLinkTargetPin = 0;
  int m_nDragLinkEnd = 0;
  int m_bLinkSegmentDrag = 0;
  int m_nDragSegment = 0;  ///< 1..3
  std::array<Point, 4> m_ptSegmentOffsets{};  ///< route points minus the press, page units
  int m_bPlaceCursor = 0;
  int m_bNoteCursor = 0;
  Point m_ptContext;  ///< page point of the last right click: where Paste puts the buffer

private:
  // Methods
  FbdFrameHost* Frame() const;
  /// The arrow's tool state, the palettes left as they are.
  void DisarmTool();
  /// Whether the current block tool is off by its command's rule.
  bool ToolGreyed() const;
  /// A palette's first tool, as its command gives it; the arrow when it is off.
  void SelectFirstTool(int command);
  void ShowPalette(int index, bool shown);
  void HidePalettes();
  void Redraw();
  void Rezoom(double factor);
  void AfterDelete(CFBDProgram& program);
  bool AfterUndoStep(CFBDProgram* program, bool stepped);
  void SelectBlocksNamed(CFBDProgram& program, const std::string& name);
  void RemoveLink(CFBDProgram& program, int index);
  void RemoveSelectedBlocks(CFBDProgram& program);
  static void GiveBackNumbers(CFBDProgram& program, const CItemBase& block);
  // Mouse editing (FbdEditControllerMouse.cpp)
  bool ArrowPress(CFBDProgram& program, Point page, Point client);
  void PrepareMove(const CFBDProgram& program, Point page);
  bool SelectOneAt(CFBDProgram& program, Point page);
  void PlaceBlock(CFBDProgram& program, Point page);
  void NotePress(CFBDProgram& program, Point page);
  void WirePress(CFBDProgram& program, Point logical);
  /// The list index of the pin the wire being drawn began at; -1 when it is gone.
  int WireStartIndex(const CFBDProgram& program) const;
  /// The wire being drawn ends; a tool a pin lent gives way to its own.
  void EndWire();
  void BranchPress(CFBDProgram& program, Point page);
  bool RemoveBranchPair(CFBDProgram& program, int block, int linkIn, int linkOut);
  // Dragging (FbdEditControllerDrag.cpp)
  struct DragIndex;
  void DragSelection(CFBDProgram& program, const FbdPointer& pointer);
  void MoveBlockWithLinks(CFBDProgram& program, const DragIndex& index, Point delta, int block, bool keepSelectedLinks);
  /// Holds `link` as the one a drag moves.
  void HoldDragLink(const CFBDProgram& program, int link);
  /// The list index of the link a drag holds; -1 when it is gone.
  int DragLinkIndex(const CFBDProgram& program) const;
  /// Grabs the segment of `link` under the page point: the first hit, or the last.
  bool GrabSegment(CFBDProgram& program, int link, Point page, bool firstHitOnly);
  /// A press on a selection of links only: a segment, else an end at its pin.
  bool GrabSelectedLinks(CFBDProgram& program, Point page);
  /// Moves the grabbed segment; the cursor of its case.
  int DragSegment(CFBDProgram& program, const FbdPointer& pointer);
  /// The cursor of a selected link's segment under the pointer (links only selected).
  int SegmentCursorAt(const CFBDProgram& program, const FbdViewGeometry& g, Point page) const;
  /// Ends a segment drag; whether the route changed.
  bool EndSegmentDrag(const CFBDProgram& program);
  void EndBand(CFBDProgram& program, Point page);
  /// A simulator or monitor click toggling an operand block.
  FbdMouseEffect ClickOperand(CFBDProgram& program, Point page);
  void Changed(CFBDProgram& program);

  // Data
  ProgramSource m_source;
  FbdEditHost& m_host;
  std::unique_ptr<BlockPropertiesDispatcher> m_pDispatcher;
  std::vector<Point> m_aGrabbedRoute;  ///< the grabbed link's route at the press
};

}  // namespace qm

#endif
