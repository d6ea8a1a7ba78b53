#ifndef QM_GUI_DEVICE_DEVICELINKFLOW_H
#define QM_GUI_DEVICE_DEVICELINKFLOW_H

#include <functional>

class QDialog;
class QWidget;

namespace qm {
class CProgramBase;
}

namespace qm::gui {

/**
 * @brief The Link command of a program: the communication-port dialog, the
 *        station scan when a range was chosen, and the status query ("MR")
 *        that marks the program linked.
 *
 * The program frames run it for their program; the main frame runs it itself
 * while no frame of the program's kind offers a Link of its own.
 */
class DeviceLinkFlow final {
public:
  /// How a dialog runs (modal by default; tests answer it).
  using DialogRunner = std::function<bool(QDialog&)>;

  DeviceLinkFlow() = delete;

  /// True when the program is linked afterwards.
  static bool Run(QWidget* parent, qm::CProgramBase& program, const DialogRunner& runner = {});
  /// After a successful Connect: the program takes theCommPort, finds its
  /// station (scan) and asks the relay for its status. True when it answered.
  static bool LinkProgram(QWidget* parent, qm::CProgramBase& program, int mode, int first, int last,
                          const DialogRunner& runner = {});
};

}  // namespace qm::gui

#endif
