#ifndef QM_CORE_FBD_FBDFRAMECONTROLLERHOST_H
#define QM_CORE_FBD_FBDFRAMECONTROLLERHOST_H

#include <core/device/DeviceCommandHost.h>
#include <core/device/PortChoice.h>

#include <optional>
#include <string>

namespace qm {

/**
 * @brief What the FBD frame's logic asks of its window: the status panes,
 *        the link dialogs, the cursor and repainting, besides the device
 *        commands' messages, questions and password dialogs.
 *
 * Everything has a harmless default (dialogs are cancelled, questions
 * answer No). Called on the user interface thread only.
 */
class FbdFrameControllerHost : public DeviceCommandHost {
public:
  /// Pane 0 version, 1 run state, 2 link state, 3 model, 5 capacity; the
  /// window adds the pane's label.
  virtual void SetStatusPane(int /*pane*/, const std::string& /*text*/) {}
  /// The communication-port dialog; none when it was closed without OK.
  virtual std::optional<PortChoice> RunPortDialog() { return std::nullopt; }
  /// Probes the stations of a range; the station of the relay that answered,
  /// none when the scan was cancelled or failed (and told its failure itself).
  virtual std::optional<int> FindStation(int /*lowest*/, int /*highest*/) { return std::nullopt; }
  virtual void SetBusyCursor(bool /*busy*/) {}
  /// The frame's bars and panes are laid out again.
  virtual void RecalcLayout() {}
  virtual void Repaint() {}
};

}  // namespace qm

#endif
