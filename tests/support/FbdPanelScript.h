#ifndef QM_TESTS_SUPPORT_FBDPANELSCRIPT_H
#define QM_TESTS_SUPPORT_FBDPANELSCRIPT_H

#include "ManualClock.h"
#include "ManualTimerHost.h"

#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/panel/fbd/FbdPanelKeypad.h>
#include <core/panel/fbd/FbdPanelKeys.h>
#include <core/panel/PanelKeyHost.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
class CFBDProgram;
class CItemBase;
}

namespace qm::tests {

/**
 * @brief Drives an FBD program's simulated panel key by key as PanelScript
 *        does the ladder's: keys by name, the LCD as text, the view's and the
 *        frame's timers by hand, and what the keys asked of the window.
 */
class FbdPanelScript final : private PanelKeyHost {
public:
  /// A program of the shipped catalogue in panel mode on its main screen.
  FbdPanelScript();
  FbdPanelScript(const FbdPanelScript&) = delete;
  FbdPanelScript& operator=(const FbdPanelScript&) = delete;

  /// Presses keys by name ("SEL Down*3 OK"); the repaints they asked for count.
  void Press(std::string_view keys);
  /// A block of the type with its pins, named.
  CItemBase& Add(int type, const std::string& name);
  template <class T>
  T& Add(const std::string& name) {
    return static_cast<T&>(Add(T::kType, name));
  }
  /// Text into LCD cells from a cell.
  void Type(int cell, std::string_view text);
  std::string Line(int line) const;
  /// The panel state: level, item, screen and cursor.
  void State(int level, int item, int screen, int cursor);
  /// Item 2 showing the block, its screen drawn, the cursor on a cell.
  void ShowBlock(CItemBase& block, int cursor, int screen = 0);
  CFBDProgram& p() { return *program; }
  LcdBuffer& lcd() { return panel.m_lcdCells; }
  /// The centre of a key's region on the picture.
  Point KeyPoint(int key) const;

  int repaints = 0;
  int cursorId = 0;
  std::vector<int> messages;

  std::unique_ptr<CFBDProgram> program;
  ManualClock clock;
  ManualTimerHost viewTimers;
  ManualTimerHost frameTimers;
  FbdPanel panel{clock};
  FbdPanelCallbacks host;
  FbdPanelKeys keys{panel, host};
  FbdPanelKeypad keypad{panel, keys, *this};

private:
  void Repaint() override { ++repaints; }
  void SetCursor(int id) override { cursorId = id; }
  void ShowMessage(int textId) override { messages.push_back(textId); }
  void SetModified() override {}
};

}  // namespace qm::tests

#endif
