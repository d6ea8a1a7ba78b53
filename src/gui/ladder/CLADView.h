#ifndef QM_GUI_LADDER_CLADVIEW_H
#define QM_GUI_LADDER_CLADVIEW_H

#include <core/ladder/LadderPaintInput.h>
#include <core/ladder/LadderProgramExtras.h>
#include <core/ladder/LadderProgramSource.h>
#include <core/ladder/LadderViewState.h>

#include <QAbstractScrollArea>

#include <array>

class QPainter;
class QPushButton;

namespace qm {
class CLADProgram;
}

namespace qm::gui {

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
 */
class CLADView : public QAbstractScrollArea {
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

  // View state
  LadderViewState& ViewState() noexcept { return m_state; }
  const LadderViewState& ViewState() const noexcept { return m_state; }
  /// Display data kept for the current program (cleared when the program changes).
  LadderProgramExtras& ProgramExtras();
  /// A side-table button by command id; none before OnInitialUpdate.
  QPushButton* SideButton(int id) const;

signals:
  /// The ladder tool bars of the frame should be shown (outside panel mode) or hidden.
  void ladderToolBarsWanted(bool shown);
  /// A side-table button was pressed (its command id).
  void sideButtonClicked(int id);
  /// A command for the main window (the clock dialog after a bad load).
  void mainCommandRequested(int id);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  // Methods
  void CreateSideButtons();
  void UpdateScrollBars();
  /// Paints the ladder of a program on the viewport.
  void DrawLadder(QPainter& painter, const QRect& clip);
  void ApplySideButtons(const LadderPaintResult& result);
  ClockReading PcClock() const;
  void SetSwitch(int& flag, bool on);

  // Data
  LadderProgramSource m_programSource;
  CLADProgram* m_pProgram = nullptr;
  LadderViewState m_state;
  LadderProgramExtras m_extras;
  const CLADProgram* m_pExtrasProgram = nullptr;
  std::array<QPushButton*, 7> m_pBrowseButtons{};
  QPushButton* m_pMoreButton = nullptr;
  bool m_bInitialUpdateDone = false;
};

}  // namespace qm::gui

#endif
