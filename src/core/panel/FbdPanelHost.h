#ifndef QM_CORE_PANEL_FBDPANELHOST_H
#define QM_CORE_PANEL_FBDPANELHOST_H

#include <functional>
#include <string>

namespace qm {

/**
 * @brief What the FBD panel's ESC and OK keys ask of the frame and the view
 *        that show the panel: the frame's commands and link timer, the shared
 *        message box, the diagram's select-all and delete, the document's
 *        modified flag and the force command while monitoring.
 */
class FbdPanelHost {
public:
  virtual ~FbdPanelHost() = default;

  /// The shared message box with a string-table text (62631 when not linked).
  virtual void ShowMessage(int textId) = 0;
  virtual void SetModified() = 0;
  /// The frame's Run, Stop and Read commands with their own checks and messages.
  virtual void Run() {}
  virtual void Stop() {}
  virtual void Read() {}
  /// The frame's keep-alive timer 6: stopped around the panel's own work, started again at 400 ms.
  virtual void StopKeepAlive() {}
  virtual void RestartKeepAlive() {}
  /// Every block, note and link of the diagram selected, then deleted (one undo step).
  virtual void SelectAllAndDelete() {}
  /// "CW" with the operand's name and state to the monitored relay; false when it failed.
  virtual bool ForceOperand(const std::string& /*name*/, int /*state*/) { return false; }
  /// The relay clock image (g_ModuleClock) to the linked relay; false when it failed.
  virtual bool WriteRelayClock() { return false; }
  /// A screen or start action that a later part of the panel brings.
  virtual void NotAvailable() {}
};

/// A host made of functions, as a window fills it in; an empty one does the default.
class FbdPanelCallbacks final : public FbdPanelHost {
public:
  std::function<void(int)> showMessage;
  std::function<void()> setModified, run, stop, read, stopKeepAlive, restartKeepAlive, selectAllAndDelete,
      notAvailable;
  std::function<bool(const std::string&, int)> forceOperand;
  std::function<bool()> writeRelayClock;

  void ShowMessage(int textId) override { Call(showMessage, textId); }
  void SetModified() override { Call(setModified); }
  void Run() override { Call(run); }
  void Stop() override { Call(stop); }
  void Read() override { Call(read); }
  void StopKeepAlive() override { Call(stopKeepAlive); }
  void RestartKeepAlive() override { Call(restartKeepAlive); }
  void SelectAllAndDelete() override { Call(selectAllAndDelete); }
  void NotAvailable() override { Call(notAvailable); }
  bool ForceOperand(const std::string& name, int state) override { return forceOperand && forceOperand(name, state); }
  bool WriteRelayClock() override { return writeRelayClock && writeRelayClock(); }

private:
  template <class F, class... A>
  static void Call(const F& f, A... args) {
    if (f) f(args...);
  }
};

}  // namespace qm

#endif
