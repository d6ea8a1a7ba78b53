#ifndef QM_CORE_LADDER_LADDEREDITCONTROLLER_H
#define QM_CORE_LADDER_LADDEREDITCONTROLLER_H

#include <core/platform/DrawContext.h>

#include <optional>
#include <string>

#include "LadderCommands.h"
#include "LadderCopyBuffer.h"
#include "LadderElementEditor.h"
#include "LadderGeometry.h"
#include "LadderKeys.h"
#include <core/panel/ladder/LadderPanelInput.h>
#include "LadderProgramSource.h"

namespace qm {

class CLADProgram;
class LadderEditHost;
class LadderRowEdits;
struct LadderViewState;

/// The items of the ladder view's context menu as a right click finds them.
struct LadderContextMenu {
  bool marksEnabled = false;
  bool cutCopyEnabled = false;
  bool pasteEnabled = false;
  bool hexChecked = false;
};

/**
 * @brief Editing of the document's current ladder program from the ladder
 *        view: the armed tool, the press cell and the marked range, the copy
 *        buffer; mouse, wheel, keyboard and commands turned into edits; the
 *        undo ring, the usage recount and the enabling of every command.
 *
 * The view routes its events here (points in document coordinates, keys as
 * LadderKeyEvent) and implements LadderEditHost for questions, messages,
 * cursors, repaints and scrolling. Element dialogs go through a
 * LadderElementEditor, the simulated front panel through a LadderPanelInput;
 * without them nothing opens.
 *
 * Every edit ends the same way: an undo snapshot of the state after the edit,
 * the usage recount, the purge of HMI/Text fields of blocks no longer used and
 * a relayout that keeps the scroll position. A question answered No, a
 * cancelled dialog or a refused edit changes nothing and pushes nothing. No
 * edit runs while the program is monitored or simulated, and no navigation
 * key or Ctrl combination places an element.
 */
class LadderEditController final {
public:
  // Constructors / Destructor
  LadderEditController(LadderProgramSource source, LadderViewState& view, LadderEditHost& host);
  LadderEditController(const LadderEditController&) = delete;
  LadderEditController& operator=(const LadderEditController&) = delete;
  ~LadderEditController();

  // Collaborators
  /// The element dialogs; none: the default that opens nothing.
  void SetElementEditor(LadderElementEditor* editor) noexcept;
  /// The front panel of panel mode; none: the default that does nothing.
  void SetPanelInput(LadderPanelInput* panel) noexcept;

  // Getters
  int Tool() const noexcept { return m_nTool; }
  bool IsSelecting() const noexcept { return m_bSelect != 0; }
  int ClickLine() const noexcept { return m_nClickLine; }
  std::optional<GridCell> PressCell() const noexcept;
  bool IsShiftDown() const noexcept { return m_bShiftDown != 0; }
  const LadderCopyBuffer& CopyBuffer() const noexcept { return m_copyBuffer; }
  /// Empties the copy buffer (the program was cleared from the panel).
  void ClearCopyBuffer() { m_copyBuffer = LadderCopyBuffer{}; }
  /// The marked rows, lowest first; none without a mark.
  std::optional<std::pair<int, int>> MarkedRange() const;

  // Commands
  /// Runs a command of the view when its update rule enables it; false for an
  /// id the controller does not take (the relay and simulator commands, which
  /// the view hands to its frame).
  bool OnCommand(int commandId);
  LadderCommandState UpdateCommand(int commandId) const;
  /// Back to the cursor: no tool armed (Escape, the cursor button).
  void Disarm();
  /// The program's run mode changed: once it runs (simulated or monitored) no
  /// edit the user began goes on, neither an armed tool nor a press that would
  /// mark rows when the pointer moves, so that the first click after the run
  /// does not apply what was armed before it.
  void FollowRunMode();
  /// The program shown gives way (another station, a Read, an import): its
  /// marked rows and a press begun on it are not the next program's.
  void ForgetMarks();
  /// The state of the context menu (the items a right click would show).
  LadderContextMenu ContextMenu() const;
  /// Arms a tool (a tool command): selection mode ends.
  void ArmTool(int tool) noexcept;

  // Mouse (document coordinates)
  /// panelFlags: the PanelInputFlag bits the panel reads in panel mode.
  void OnMouseMove(Point point, bool leftHeld, int panelFlags = 0);
  /// panelFlags: the buttons and modifiers as PanelInputFlag bits (SEL with
  /// the left button alone opens the HMI/Text display).
  void OnLButtonDown(Point point, int panelFlags = PanelInputFlag::kLeftButton);
  void OnLButtonUp(Point point);
  /// Opens the editor under the pointer. The press that began the double
  /// click toggled a coil's function box; the box goes back as it was.
  void OnLButtonDblClk(Point point);
  /// One row per message; false (nothing done) with Shift or Ctrl held.
  bool OnMouseWheel(int delta, bool modifierHeld, Point point);
  /// True when the context menu is to be shown.
  bool OnRButtonDown(Point point);
  void OnRButtonUp(Point point);
  /// The view scrolled, was shown or resized, or shows another program: the
  /// visible program lines go into the program, the rows the monitor reads.
  void OnViewportChanged();

  // Keyboard
  /// True when the key was the view's; false lets it go on to the window.
  bool OnKeyDown(const LadderKeyEvent& key);
  void OnKeyUp(const LadderKeyEvent& key);

  // Editing
  void ApplyToolAtPoint(Point point);
  void EditCoilAtCell(int cell);
  void EditContactAtCell(int cell);
  void OnMarkStart();
  void OnMarkEnd();
  void OnCopy();
  void OnCut();
  void OnPaste();
  void OnDeleteMarkedRows();
  void OnHexToggle();
  void OnNqOutputSet();
  void OnAnalogOutputSet();
  void OnDataRegisterSet();
  void OnPrintTitle();
  /// One step of the undo ring back or forward; false when there is none.
  bool OnUndo();
  bool OnRedo();

  // Services
  void PushLadderUndo();
  void RecountUsedElements();
  void RelayoutKeepScroll();
  /// After the rows changed under the view (undo, a layout or model change):
  /// the cursor on a row of the program, and that row in view.
  void KeepCursorShown();
  void ScrollLineIntoView(int row);
  void GetVisibleProgramLines(int& first, int& last) const;
  /// Grid offset of the cell under a point; -1 outside the grid or on a link
  /// column (except for the delete, insert and comment tools).
  int CellIndexFromPoint(Point point) const;
  /// Grid offset of the connector a vertical link at the point belongs to; -1
  /// off a link column or on a comment row.
  int LinkIndexFromPoint(Point point) const;
  /// The cursor the armed tool shows at a point (LadderCursor ids); none when
  /// the tool has none.
  std::optional<int> CursorAt(Point point) const;

private:
  // Types
  struct Spot;

  // Methods
  CLADProgram* Program() const;
  LadderGeometry Geometry(const CLADProgram& program) const noexcept;
  Spot SpotAt(const CLADProgram& program, Point point) const;
  LadderElementEditor& Editor() noexcept;
  LadderPanelInput& Panel() noexcept;
  std::optional<GridCell> Cursor(const CLADProgram& program) const;
  void MoveCursor(const GridCell& from, const GridCell& to);
  Point ClickPoint(const CLADProgram& program, const GridCell& cell) const;
  void Tail();
  void FeedbackCursor(Point point);
  bool ApplyTool(CLADProgram& program, const Spot& spot, int cell, int connector);
  bool ApplyDelete(CLADProgram& program, LadderRowEdits& edits, const Spot& spot, int cell, int connector);
  bool ApplyComment(LadderRowEdits& edits, int row);
  bool Confirm(int row);
  void DeleteMarkedRange(bool toBuffer);
  void ClearMarks();
  void ApplyScrollRule(int row);
  void ShowOutOfRange(CLADProgram& program);
  /// The hover flag follows the pointer onto a coil (a suppressed line only
  /// loses its suppression).
  void Hover(const CLADProgram& program, Point point, bool suppressible);
  void TogglePin(const CLADProgram& program, int row);
  /// The function-box state of a row as it was before a press toggled it.
  struct PinBefore {
    int row = -1;
    bool hidden = false;
    int pinned = 0;
    int suppressed = 0;
    int hover = 0;
  };
  PinBefore PinStateOf(const CLADProgram& program, int row) const;
  void RestorePin(const CLADProgram& program, const PinBefore& before);
  /// Edits the element or comment at a point (a double click, or Space on the cursor cell).
  void EditAtPoint(Point point);
  void SetMark(int& mark, int& flag, int row);
  bool OnPanelKeyDown(const LadderKeyEvent& key);
  bool OnCtrlKey(CLADProgram& program, const LadderKeyEvent& key);
  /// Marks the rows from the start of the range (or fromRow) to toRow.
  void ExtendMarkedRange(int fromRow, int toRow);
  bool Navigate(CLADProgram& program, const LadderKeyEvent& key, const GridCell& cursor);
  int ToolOfKey(const CLADProgram& program, const LadderKeyEvent& key, const GridCell& cursor) const;
  bool IsOverGrid(const CLADProgram& program, Point point) const;
  bool Step(bool undo);

  // Data
  LadderProgramSource m_programSource;
  LadderViewState& m_view;
  LadderEditHost& m_host;
  LadderElementEditor m_defaultEditor;
  LadderPanelInput m_defaultPanel;
  LadderElementEditor* m_pEditor = nullptr;
  LadderPanelInput* m_pPanel = nullptr;
  LadderCopyBuffer m_copyBuffer;
  int m_nTool = LadderTool::None;
  int m_bSelect = 1;
  int m_nPressColumn = -1;
  int m_nPressRow = -1;
  int m_nClickLine = -1;
  int m_bShiftDown = 0;
  PinBefore m_pinBeforePress;
};

}  // namespace qm

#endif
