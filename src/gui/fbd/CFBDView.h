#ifndef QM_GUI_FBD_CFBDVIEW_H
#define QM_GUI_FBD_CFBDVIEW_H

#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/panel/PanelViewOrigin.h>
#include <core/print/FbdPrintJob.h>
#include <gui/print/PrintLoop.h>
#include <gui/print/ViewPrinting.h>

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPrinter;

namespace qm {
class CFBDProgram;
class Clock;
class FbdFrameHost;
class FbdPanelSide;
}  // namespace qm

namespace qm::gui {

class CPageFormatDlg;

/**
 * @brief The editor view of an FBD program window: a scroll area that paints
 *        the current FBD program's diagram at its zoom, with hover captions,
 *        pin labels and junction dots, and runs the view's commands.
 *
 * The view keeps no program data: every paint and handler reads the current
 * program afresh (GetFbdProgram) and returns when there is none. Each event
 * is routed on the program's panel-mode flag: panel mode goes to the panel
 * side, diagram mode to the core's FbdEditController, for which the view is
 * the host. Qt paints widgets double-buffered: only the exposed rectangle is
 * painted, the rest is culled.
 */
class CFBDView : public QAbstractScrollArea, private FbdEditHost {
  Q_OBJECT

public:
  using ProgramSource = FbdEditController::ProgramSource;
  using MessageHandler = std::function<void(const QString&)>;

  explicit CFBDView(ProgramSource source, QWidget* parent = nullptr);
  CFBDView(const CFBDView&) = delete;
  CFBDView& operator=(const CFBDView&) = delete;
  ~CFBDView() override;

  // Program access
  CFBDProgram* GetFbdProgram() const;
  void RefreshProgramPointer() { m_pProgram = GetFbdProgram(); }

  // Lifecycle
  /// Scroll sizes, the first undo entry (the diagram as opened).
  void OnInitialUpdate();

  // Commands
  bool OnCommand(int id);
  /// The diagram's enabling of a command under the run mode's rule.
  std::optional<FbdCommandUi> UpdateCommand(int id) const;
  /// Whether the program's run mode lets a command of the view run.
  bool RunModeAllows(int id) const;
  FbdEditController& Controller() noexcept { return *m_pController; }

  // Hooks
  void SetFrameHost(FbdFrameHost* frame) noexcept { m_pFrame = frame; }
  void SetPanelSide(FbdPanelSide* panel) noexcept { m_pPanel = panel; }
  /// The panel's mouse cursor by id; 0 for the arrow.
  void ShowPanelCursor(int id) { SetCursor(id); }
  void SetMessageHandler(MessageHandler handler) { m_showMessage = std::move(handler); }
  /// Tracks a context menu at a screen point; the chosen action or none.
  using MenuTracker = std::function<QAction*(QMenu& menu, const QPoint& screen)>;
  void SetMenuTracker(MenuTracker tracker) { m_trackMenu = std::move(tracker); }
  /// The context menu of FbdCommandPolicy's id, its items enabled by their rules.
  std::unique_ptr<QMenu> MakeContextMenu(int menu);
  /// Runs a command chosen in a context menu: the view's own first, the rest
  /// goes to the frame (frameCommand).
  void RunContextCommand(int id);

  // Painting results
  /// The junction dots of the latest paint, per page row (the ninth: the rest).
  const FbdDiagramPainter::JunctionLists& JunctionDots() const noexcept { return m_junctions; }
  QPoint ScrollPosition() const;
  /// Scrolls to a position (held within the scroll ranges) and repaints.
  void ScrollTo(const QPoint& position);
  /// The bars over what is shown: the diagram's pages at the zoom, or the
  /// panel's extent; the origin follows a change of program or of mode.
  void UpdateScrollBars();
  /// The panel was laid out: the bars over its extent, and a panel just shown
  /// scrolled to its relay.
  void PanelLaidOut();
  /// The page-unit point of a viewport point.
  Point ToPage(const QPoint& viewportPoint) const;
  /// The viewport point of a page-unit point.
  QPoint ToViewport(Point page) const;
  /// The viewport point of a point of the panel (its picture, keys and LCD).
  QPoint PanelToViewport(Point panel) const;
  /// Where the view shows its diagram (its blocks with their labels) or the
  /// relay's panel, in screen coordinates: the simulation tools keep clear of it.
  std::vector<QRect> ProgramAreas() const;
  /// The diagram's top left, where its first inputs and the blocks they feed
  /// stand (the whole panel in the panel mode), in screen coordinates: the
  /// simulation tools give it up last.
  std::vector<QRect> ProgramStart() const;
  CPageFormatDlg* PageFormatDialog() const noexcept { return m_pPageFormat.get(); }
  /// The program gives way: an open page format dialog goes with it.
  void ClosePageFormat();

  // Printing
  /// The print command: on no menu, sent by the main frame's Print.
  static constexpr int kPrintCommand = 34004;
  /// Prepares a job of the current program; its page count, 0 without one.
  int OnPreparePrinting();
  /// Paints one page of the prepared job; nothing without a program.
  void OnPrint(DrawContext& dc, const PrintPageInfo& page);
  /// Prepares and prints the program through the print loop on A4 landscape;
  /// false when nothing was printed. The cancel hook hears whether the print
  /// dialog was cancelled; a job that cannot start shows why.
  bool OnFilePrint();
  /// The printer jobs go to (the main window's); the view's own otherwise.
  void SetPrinter(QPrinter* printer) { m_printing.SetPrinter(printer); }
  /// Replaces the print dialog (tests choose a PDF file and a range).
  void SetPrintDialogStep(PrintLoop::DialogStep step) { m_printing.SetDialogStep(std::move(step)); }
  using PrintCancelHook = std::function<void(bool cancelled)>;
  void SetPrintCancelHook(PrintCancelHook hook) { m_onPrintCancel = std::move(hook); }
  /// The clock of the printed HMI/Text screens' dates; the system clock when none.
  void SetPrintClock(const Clock* clock) { m_pPrintClock = clock; }
  const FbdPrintJob& PrintJob() const noexcept { return m_printJob; }

  // Editing aids (FbdEditHost), modal
  void OpenFind() override;
  void OpenBlockList(bool selectedOnly) override;

signals:
  /// An edit changed the document.
  void documentModified();
  /// The tool, palettes or selection may have changed.
  void editStateChanged();
  /// A context menu chose a command the frame runs (undo, redo, alignment).
  void frameCommand(int id);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  // FbdEditHost
  void Invalidate() override;
  void Relayout() override;
  void MarkModified() override;
  void ShowMessage(const std::string& text) override;
  void OpenPageFormat() override;
  FbdFrameHost* Frame() override { return m_pFrame; }
  bool RunBlockDialog(BlockDialogModel& model, int form) override;
  bool EditNoteText(std::string& text) override;
  void SetCursor(int id) override;
  void GrabPointer(bool grab) override;

  // Methods
  bool InPanelMode() const;
  /// The panel's point under a mouse event.
  Point PanelPoint(const QMouseEvent& event) const;
  void scrollContentsBy(int dx, int dy) override;
  /// The accelerators of the main frame's table that reach the view, as actions.
  void CreateAccelerators();
  /// The accelerator of a key; none for other keys.
  QAction* AcceleratorOf(const QKeyEvent& event) const;
  void ApplyRouteTip(const FbdRouteTip& tip);
  /// The controller's view of a mouse event.
  FbdPointer PointerOf(const QMouseEvent& event) const;
  void Apply(const FbdMouseEffect& effect);
  /// A gesture whose release never reached the view ends as a release at `at`.
  void EndLostGesture(const QPoint& at);
  /// A right button press on the diagram.
  void OnDiagramContextMenu(const QMouseEvent& event);

  // Data
  CFBDProgram* m_pProgram = nullptr;
  std::unique_ptr<FbdEditController> m_pController;
  FbdFrameHost* m_pFrame = nullptr;
  FbdPanelSide* m_pPanel = nullptr;
  PanelViewOrigin m_origin;  ///< the scroll origin follows the program and the mode shown
  FbdDiagramPainter::JunctionLists m_junctions;
  MessageHandler m_showMessage;
  std::unique_ptr<CPageFormatDlg> m_pPageFormat;
  QString m_strRouteTip;
  std::vector<QAction*> m_accelerators;
  MenuTracker m_trackMenu;
  bool m_bLeftDown = false;  ///< a left-button gesture on the diagram is under way
  FbdPrintJob m_printJob;
  ViewPrinting m_printing;
  PrintCancelHook m_onPrintCancel;
  const Clock* m_pPrintClock = nullptr;
};

}  // namespace qm::gui

#endif
