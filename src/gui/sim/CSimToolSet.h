#ifndef QM_GUI_SIM_CSIMTOOLSET_H
#define QM_GUI_SIM_CSIMTOOLSET_H

#include <core/app/ProgramTransitions.h>
#include <core/sim/LadSimTools.h>
#include <core/sim/SimToolWindows.h>
#include <core/sim/ToolWindowPlacement.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QWidget;

namespace qm {
class SimToolTarget;
struct ScanInputs;
}  // namespace qm

namespace qm::gui {

class CAnalogInputSimDlg;
class CATInputToolDlg;
class CExtAnalogInputToolDlg;
class CHSInputToolDlg;
class CInputStatusToolDlg;
class CIOLinkToolDlg;

/**
 * @brief The simulation tool windows and rules of one program frame (ladder
 *        or FBD), and the windows' life by command id: made when first
 *        asked for (most frames never show one), shown first beside the
 *        frame's view, hidden and shown again in place.
 *
 * The frame attaches its SimToolTarget (active program, relay force,
 * repaint), forwards the simulator's RefreshTools and EvaluateRules and its
 * rule timers (ids from 1000, one a rule), and toggles the windows from its commands.
 * Detached, the windows stay usable and write nothing.
 */
class CSimToolWindow;

class CSimToolSet final : public SimToolWindows {
public:
  /// parent: the window that owns the tool windows (the main window).
  explicit CSimToolSet(QWidget* parent = nullptr);
  CSimToolSet(const CSimToolSet&) = delete;
  CSimToolSet& operator=(const CSimToolSet&) = delete;
  ~CSimToolSet() override;

  /// Where the view shows its program, in screen coordinates.
  using ProgramAreas = std::function<std::vector<QRect>()>;
  /// The view the windows open beside (none: where the system puts them),
  /// where it shows the program, where the program starts (its first
  /// contacts or blocks) and what the simulation is watched on, which the
  /// windows keep clear of.
  void SetAnchor(QWidget* view, ProgramAreas areas = {}, ProgramAreas start = {}, ProgramAreas served = {}) {
    m_anchor = view;
    m_programAreas = std::move(areas);
    m_programStart = std::move(start);
    m_served = std::move(served);
  }

  // SimToolWindows
  bool HasToolWindow(int toolId) const override { return m_opened.count(toolId) != 0; }
  bool IsToolWindowVisible(int toolId) const override;
  void ShowToolWindow(int toolId) override;
  void HideToolWindow(int toolId) override;
  void CloseToolWindow(int toolId) override;
  /// Hides a visible window, shows any other (the main frame's tool commands).
  void ToggleToolWindow(int toolId);

  void Attach(SimToolTarget* frame) noexcept { m_tools.Attach(frame); }
  LadSimTools& Tools() noexcept { return m_tools; }
  /// Arms (period in ms) or stops (0) the frame's rule timer.
  void SetRuleTimerArm(SimRuleEvaluator::TimerArm arm) { m_tools.Rules().SetTimerArm(std::move(arm)); }

  // From the simulator's host
  void RefreshTools() { m_tools.RefreshTools(); }
  void EvaluateRules(const ScanInputs& before) { m_tools.Rules().EvaluateSimRules(before); }
  /// A frame timer fired; false when it is no rule timer.
  bool OnRuleTimer(int id) { return m_tools.Rules().ApplySimRuleAction(id); }
  /// The tools' row in the frame's transitions. The tools act on the program
  /// shown whenever they run; a rule's action still waiting for its delay is
  /// its own program's and goes with it, not to the rule of that number in
  /// the program shown next.
  ProgramTransitions::Hooks TransitionHooks();

  // Windows, each made when first asked for
  CAnalogInputSimDlg& AnalogTool();
  CInputStatusToolDlg& InputTool();
  CATInputToolDlg& TemperatureTool();
  CExtAnalogInputToolDlg& ExtAnalogTool();
  CHSInputToolDlg& HsInputTool();
  CIOLinkToolDlg& IoLinkTool();
  /// The window a tool command (its command id) toggles; none for other ids.
  CSimToolWindow* Window(int commandId) { return Find(commandId, true); }

private:
  /// The tool's window, made now unless `make` is false (then none while it
  /// was never asked for: a window not made is not shown either).
  template <class Tool>
  Tool* Made(std::unique_ptr<Tool>& tool, bool make = true);
  CSimToolWindow* Find(int commandId, bool make);
  const CSimToolWindow* Existing(int commandId) const { return const_cast<CSimToolSet*>(this)->Find(commandId, false); }
  /// Where the tool windows open: one rule for all (ToolWindowPlacement).
  void PlaceBesideView(QWidget& tool);
  /// A tool taller or wider than the screen below the menus is made to fit
  /// there, its contents scrolled.
  void FitBelowMenus(QWidget& tool, const ToolWindowPlacement& placement);
  /// The place of a tool that finds none clear of the other tools and the
  /// bars: made smaller into the largest room left; false when none is left.
  bool SqueezeIntoRoom(QWidget& tool, const ToolWindowPlacement& placement, Point* at);
  /// The last way before covering other tools: the tools the rule placed and
  /// this one share the largest room clear of the menus, the bars and the
  /// tools placed by hand, side by side, each made smaller to its cell.
  /// False when the cells would be too small to serve (nothing moves).
  bool TileInRoom(QWidget& tool, ToolWindowPlacement placement);
  /// No free place within the reach is left for the tool: the tools the rule
  /// placed and that stand where it put them are placed again together with
  /// it, when then all find free places within the reach. False when they do
  /// not (nothing moves). `placement` is the tool's (PlacementFor).
  bool MakeRoom(const QWidget& tool, ToolWindowPlacement placement, Point* at, ToolWindowPlacement::Reach reach);
  /// The other tools shown that the rule placed and that stand where it put
  /// them; the others (placed by the user, or remembered) stay, and become
  /// the placement's tools.
  std::vector<QWidget*> MovableTools(const QWidget& tool, ToolWindowPlacement* placement);
  /// The other tool windows shown.
  std::vector<QWidget*> OtherTools(const QWidget* tool);
  /// The screen, the main window, the view, the program in it and the other
  /// tools shown, in screen coordinates, as they are now.
  ToolWindowPlacement PlacementFor(const QWidget* tool);

  QWidget* m_parent = nullptr;  ///< of the windows
  QWidget* m_anchor = nullptr;
  ProgramAreas m_programAreas;
  ProgramAreas m_programStart;
  ProgramAreas m_served;
  std::set<int> m_opened;  ///< tools opened since the simulation last closed them
  /// Where the rule put each tool last; a tool moved since stays where it is.
  std::map<const QWidget*, QPoint> m_ruledPlaces;
  LadSimTools m_tools;
  std::unique_ptr<CAnalogInputSimDlg> m_analog;
  std::unique_ptr<CInputStatusToolDlg> m_inputs;
  std::unique_ptr<CATInputToolDlg> m_temperature;
  std::unique_ptr<CExtAnalogInputToolDlg> m_extAnalog;
  std::unique_ptr<CHSInputToolDlg> m_hsInput;
  std::unique_ptr<CIOLinkToolDlg> m_ioLink;
};

}  // namespace qm::gui

#endif
