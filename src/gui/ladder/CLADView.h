#ifndef QM_GUI_LADDER_CLADVIEW_H
#define QM_GUI_LADDER_CLADVIEW_H

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditHost.h>
#include <core/ladder/LadderPaintInput.h>
#include <core/model/LadderProgramExtras.h>
#include <core/ladder/LadderProgramSource.h>
#include <core/ladder/LadderViewState.h>
#include <core/panel/PanelKeyHost.h>
#include <core/panel/PanelViewOrigin.h>
#include <core/print/LadderPrintJob.h>
#include <gui/print/PrintLoop.h>
#include <gui/print/ViewPrinting.h>

#include <QAbstractScrollArea>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QPushButton;

namespace qm {
class CLADProgram;
class Clock;
class LadderEditController;
class LadderElementEditor;
class LadderPanel;
class LadderPanelEdits;
class LadderPanelInput;
class LadderPanelKeypad;
class PanelDeviceActions;
class SystemClock;
class TimerHost;
struct LadderKeyEvent;
}

namespace qm::gui {

class CContactSymbolDlg;
class QtTimerHost;

/**
 * @brief The editor view of a ladder program window: a scroll area that paints
 *        the document's current ladder program in the 3- or 5-contact layout.
 *
 * The view keeps no program data: every paint and handler fetches the current
 * program through the program source (GetLadderProgram). It owns only view
 * state (cursor and mark flags, display switches, the widest client rectangle
 * seen), the eight push buttons of the I/O side table and the display data the
 * program object does not hold yet (function-box flags, hexadecimal display).
 *
 * Qt paints widgets double-buffered, so the view draws straight on its
 * viewport; the painters cover only the rows the paint event asks for.
 *
 * Editing lives in the core's LadderEditController: the view hands it every
 * mouse, wheel and key event (points in document coordinates) and every
 * command, and serves as its host for questions, messages, cursors, repaints
 * and scrolling. While the view has the focus it takes only the keys it edits
 * with, so the application's shortcuts (save, help and the rest) still work.
 */
class CLADView : public QAbstractScrollArea, private LadderEditHost, private PanelKeyHost {
  Q_OBJECT

public:
  // Constants: command ids of the side-table buttons
  static constexpr std::array<int, 7> kBrowseButtonIds = {32873, 32874, 32875, 32876, 32877, 32878, 32879};
  static constexpr int kMoreButtonId = 32883;
  /// Command of the clock and daylight-saving dialog, sent once after a load
  /// whose daylight-saving data failed its check.
  static constexpr int kClockDialogCommand = 32850;

  // Constructors / Destructor
  explicit CLADView(LadderProgramSource source = {}, QWidget* parent = nullptr);
  CLADView(const CLADView&) = delete;
  CLADView& operator=(const CLADView&) = delete;
  ~CLADView() override;

  // Program access
  void SetProgramSource(LadderProgramSource source);
  /// The document's current ladder program; none while an FBD program is current.
  CLADProgram* GetLadderProgram() const;
  /// Refreshes the cached program pointer (the main frame calls it when the
  /// active program changes).
  void ComputeVisibleRect();
  void RefreshProgramPointer() { ComputeVisibleRect(); }
  /// True when the cached program has its 5-contact flag clear.
  bool IsThreeContactMode() const noexcept;

  // Layout
  /// Creates the side-table buttons once, follows a wider client area and sets
  /// the scroll extent from the rows in use; again after every edit that may
  /// change the line count.
  void OnInitialUpdate();

  // Display switches (View menu); each repaints the view.
  bool IsShowingIO() const noexcept { return m_state.m_bShowIO != 0; }
  bool IsShowingFunction() const noexcept { return m_state.m_bShowFunction != 0; }
  bool IsShowingCapacity() const noexcept { return m_state.m_bShowCapacity != 0; }
  void SetShowIO(bool show);
  void SetShowFunction(bool show);
  void SetShowCapacity(bool show);

  // Editing
  /// Asks Yes/No (text, caption); replaceable so that tests can answer.
  using QuestionHandler = std::function<bool(const QString&, const QString&)>;
  /// Shows a message (text, caption).
  using MessageHandler = std::function<void(const QString&, const QString&)>;
  LadderEditController& Controller() noexcept { return *m_pController; }
  /// The element dialogs (none: nothing opens) and the panel emulation (the
  /// view's own keypad unless replaced).
  void SetElementEditor(LadderElementEditor* editor);
  void SetPanelInput(LadderPanelInput* panel);
  void SetQuestionHandler(QuestionHandler handler) { m_askYesNo = std::move(handler); }
  void SetMessageHandler(MessageHandler handler) { m_showMessage = std::move(handler); }
  /// Runs a command of the tool bars and menus; the relay and simulator
  /// commands go to the frame (frameCommandRequested).
  void OnCommand(int commandId);
  LadderCommandState UpdateCommand(int commandId) const;
  /// The frame's undo and redo of the program's undo ring.
  bool OnUndo();
  bool OnRedo();
  /// The cursor id the view shows (LadderCursor).
  int CursorId() const noexcept { return m_nCursorId; }
  /// Document coordinates of a viewport point.
  QPoint ToDocument(const QPoint& viewportPoint) const;
  /// Viewport coordinates of a document point.
  QPoint ToViewport(const QPoint& documentPoint) const;
  /// Where the view shows its program or the relay's panel, in screen
  /// coordinates: the simulation tools keep clear of it.
  std::vector<QRect> ProgramAreas() const;
  /// The first contacts of the first rows, from the left rail (the whole
  /// panel in the panel mode), in screen coordinates: the simulation tools
  /// give them up last.
  std::vector<QRect> ProgramStart() const;
  /// What the simulation is watched on: the I/O side table, the coils and the
  /// function boxes shown (the whole panel in the panel mode), in screen
  /// coordinates: the simulation tools give them up after the rest of the
  /// program and the panes.
  std::vector<QRect> ServedAreas() const;
  /// The cursor's line from its cell to the end of the function boxes, in
  /// screen coordinates: what a find shows the user; none without a cursor.
  std::optional<QRect> CursorLineArea() const;

  // View state
  LadderViewState& ViewState() noexcept { return m_state; }
  const LadderViewState& ViewState() const noexcept { return m_state; }
  /// Display data of the current program, kept in the program: the hovered
  /// and pinned rows and the function elements whose box a click hid (every
  /// other function element shows its box).
  LadderProgramExtras& ProgramExtras();
  /// A side-table button by command id; none before OnInitialUpdate.
  QPushButton* SideButton(int id) const;
  /// The symbol table the side-table buttons open; none before the first press.
  CContactSymbolDlg* SymbolDialog() const noexcept { return m_pSymbolDlg.get(); }
  /// A side-table button's press: opens the symbol table on its operand kind,
  /// or hides it when it is shown.
  void OnShowSymbolTable(int buttonId);

  // Simulated panel
  /// The panel's LCD buffer, geometry and blink phase.
  LadderPanel& Panel() noexcept { return *m_pPanel; }
  /// Lays the panel out for the current program and this screen's size.
  void LayoutSimulatorPanel();
  /// After the simulator or the monitor is switched: the main menu on the
  /// panel's LCD, pointer on its first line, unless a PID or ramp block
  /// screen is open (it keeps its page and shows the new values).
  void ShowMainMenu();
  /// The main screen on the panel's LCD.
  void RenderLcdMainScreen();
  /// The LCD ladder's wires follow the power flow (while it is shown).
  void UpdateLcdLadder();
  /// The LCD ladder opens again on a program just read (while it is shown).
  void ReopenLcdLadder();
  /// The host of the panel's timers 8, 16, 17 and 18.
  TimerHost& PanelTimers() noexcept;
  /// The panel's eight keys.
  LadderPanelKeypad& Keypad() noexcept { return *m_pKeypad; }
  /// What the panel's device items ask of the frame.
  void SetPanelDeviceActions(PanelDeviceActions* actions);

  // Printing (command 34003)
  /// Prepares a job of the current program (texts, plan, program's print
  /// fields); returns its page count, 0 without a ladder program.
  int OnPreparePrinting();
  /// Paints one page of the prepared job; nothing without a ladder program.
  void OnPrint(DrawContext& dc, const PrintPageInfo& page) const;
  /// Prepares and prints the current program through the print loop; false
  /// when nothing was printed (cancelled, or the job could not start).
  bool OnFilePrint();
  /// The printer jobs go to (the main window's); the view's own otherwise.
  void SetPrinter(QPrinter* printer) { m_printing.SetPrinter(printer); }
  /// Replaces the print dialog (tests choose a PDF file and a range).
  void SetPrintDialogStep(PrintLoop::DialogStep step) { m_printing.SetDialogStep(std::move(step)); }
  /// The clock of the tables' clock row; the system clock when none.
  void SetPrintClock(const Clock* clock) { m_pPrintClock = clock; }
  const LadderPrintJob& PrintJob() const noexcept { return m_printJob; }

signals:
  /// The ladder tool bars of the frame should be shown (outside panel mode) or hidden.
  void ladderToolBarsWanted(bool shown);
  /// A side-table button was pressed (its command id).
  void sideButtonClicked(int id);
  /// A command for the main window (the clock dialog after a bad load).
  void mainCommandRequested(int id);
  /// A relay or simulator command of the ladder tool bar for the frame.
  void frameCommandRequested(int id);
  /// An edit changed the document.
  void documentModified();
  /// The panel's blink timer should run with this period (0: stop it).
  void panelBlinkWanted(int periodMs);
  /// A key, click or command may have changed the armed tool, the marks or the
  /// undo ring, which the tool bars and the Edit menu show.
  void editStateChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  /// Document rectangles on the screen, as the view shows them now.
  std::vector<QRect> OnScreen(const std::vector<Rect>& areas) const;
  // LadderEditHost
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void SetCursor(int cursorId) override;
  Point PointerPosition() const override;
  void InvalidateLadder() override;
  void InvalidateAnnotations() override;
  void Relayout() override;
  int ScrollY() const override;
  void SetScrollY(int y) override;
  int ClientHeight() const override;
  void MarkModified() override;
  LadderProgramExtras& Extras() override;

  // PanelKeyHost
  void Repaint() override;
  void MovePointerTo(Point documentPoint) override;
  void ShowMessage(int textId) override;
  void SetModified() override;
  void ClearEditorBuffers() override;
  void RecountUsedElements() override;
  PanelLadderEdits* LadderEdits() override;

  // Methods
  /// The document's current program into m_pProgram; another program stops
  /// the panel's timers.
  CLADProgram* FetchProgram();
  bool IsPanelShown();
  void SetUpPanelTimers();
  Point DocumentPoint(const QPointF& viewportPoint) const;
  void ShowContextMenu(const QPoint& globalPoint);
  /// Whether a key is one the view edits with (it then goes before shortcuts).
  bool IsEditingKey(const QKeyEvent& event) const;
  /// A key the panel maps: keypad 1..9 but 5, and Ctrl.
  static bool IsPanelKey(const QKeyEvent& event);
  static LadderKeyEvent ToLadderKey(const QKeyEvent& event);
  void CreateSideButtons();
  /// The view rectangle follows the client area (see LadderViewState::FitTo).
  bool FitViewToClient();
  void UpdateScrollBars();
  void ScrollTo(Point origin);
  /// Scrolls across so that the cursor's cell is in view after a key moved it.
  void ScrollCursorColumnIntoView();
  /// Paints the ladder of a program on the viewport.
  void DrawLadder(QPainter& painter, const QRect& clip);
  void DrawSimulatorView(QPainter& painter);
  void ApplySideButtons(const LadderPaintResult& result);
  ClockReading PcClock() const;
  void SetSwitch(int& flag, bool on);

  // Data
  LadderProgramSource m_programSource;
  CLADProgram* m_pProgram = nullptr;
  LadderViewState m_state;
  LadderProgramExtras m_extras;
  std::array<QPushButton*, 7> m_pBrowseButtons{};
  QPushButton* m_pMoreButton = nullptr;
  bool m_bInitialUpdateDone = false;
  std::unique_ptr<LadderEditController> m_pController;
  std::unique_ptr<SystemClock> m_pClock;
  std::unique_ptr<LadderPanel> m_pPanel;
  PanelViewOrigin m_origin;  ///< the scroll origin follows the program and the mode shown
  std::unique_ptr<LadderPanelKeypad> m_pKeypad;
  std::unique_ptr<LadderPanelEdits> m_pPanelEdits;  ///< the panel's line and link edits, on the editor's rows
  QtTimerHost* m_pPanelTimers = nullptr;  ///< a child: its timers stop with the view
  QuestionHandler m_askYesNo;
  MessageHandler m_showMessage;
  int m_nCursorId = 0;
  std::unique_ptr<CContactSymbolDlg> m_pSymbolDlg;
  LadderPrintJob m_printJob;
  ViewPrinting m_printing;
  const Clock* m_pPrintClock = nullptr;
};

}  // namespace qm::gui

#endif
