#ifndef QM_CORE_FBD_FBDFRAMEHOST_H
#define QM_CORE_FBD_FBDFRAMEHOST_H

#include <array>
#include <optional>
#include <string>

namespace qm {

/**
 * @brief What the FBD view asks of the frame of its program window: the status
 *        panes, the four tool bars and the palettes' shown flags, the operation
 *        commands it forwards, the analog-value window and forcing an operand.
 *
 * The frame of a program without a simulator or a relay link yet answers the
 * operations it cannot run with false (CanRun), which disables them.
 * Everything has a harmless default. Called on the user interface thread only.
 */
class FbdFrameHost {
public:
  // Types
  /// The frame's tool bars: the editing tools (133) and the three block palettes.
  enum Bar { kEditBar = 0, kIoPalette = 1, kLogicPalette = 2, kFunctionPalette = 3, kBarCount = 4 };
  /// The status panes: 0 version, 1 run or stop, 2 online, 3 model, 4 page, 5 capacity.
  static constexpr int kPaneCount = 6;

  FbdFrameHost() = default;
  FbdFrameHost(const FbdFrameHost&) = delete;
  FbdFrameHost& operator=(const FbdFrameHost&) = delete;
  virtual ~FbdFrameHost() = default;

  /// Pane n shows its caption up to the colon followed by the text.
  virtual void SetStatusPane(int /*pane*/, const std::string& /*text*/) {}
  virtual void ShowBar(int /*bar*/, bool /*shown*/) {}
  virtual bool IsBarVisible(int /*bar*/) const { return false; }
  virtual void RecalcLayout() {}
  /// Whether the frame can run an operation command (monitor, simulator, run,
  /// stop, quit, pause, stop simulation).
  virtual bool CanRun(int /*commandId*/) const { return false; }
  /// Runs an operation command; false when the frame has none.
  virtual bool RunOperation(int /*commandId*/) { return false; }
  /// Opens the analog-value window for a block (type code, block index, value).
  virtual void ShowAnalogValueWindow(int /*type*/, int /*blockIndex*/, float /*value*/) {}
  /// Destroys the analog-value window, keeping its place; nothing without one.
  virtual void CloseAnalogValueWindow() {}
  /// Whether the frame's rule enables one of its own commands (alignment, undo,
  /// cut); none for a command it has no rule for.
  virtual std::optional<bool> FrameCommandEnabled(int /*commandId*/) const { return std::nullopt; }
  /// Sends the forced state of an operand to the monitored relay; false when it failed.
  virtual bool ForceOperand(const std::string& /*name*/, int /*state*/) { return false; }

  // Data: whether each palette is shown (I/O, logic, function), by Bar - 1
  std::array<int, 3> m_abPaletteShown{};
};

}  // namespace qm

#endif
