#ifndef QM_BENCH_PANELBENCHHOST_H
#define QM_BENCH_PANELBENCHHOST_H

// The ladder panel of a new program for the keypad benchmarks: a window that
// repaints nothing and counts the edits the keys report, the display and the
// keypad, at level 2 on a menu item.

#include <string>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <memory>
#include <support/TestPaths.h>

namespace qm::bench {

inline const std::string kCatalogue = qm::tests::ShippedCatalogueDir();

class CountingHost final : public PanelKeyHost {
public:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override { ++modified; }
  long modified = 0;
};

struct KeypadBench {
  explicit KeypadBench(int item) {
    program->m_nPanelMode = 1;
    program->m_nLcdLanguage = 1;
    program->m_nPanelLevel = 2;
    program->m_nMenuItem = item;
  }
  static std::unique_ptr<CLADProgram> NewProgram() {
    g_pFontFile = nullptr;
    return std::make_unique<CLADProgram>(kCatalogue);
  }

  std::unique_ptr<CLADProgram> program = NewProgram();
  SystemClock clock;
  LadderPanel panel{clock};
  CountingHost host;
  LadderPanelKeypad keypad{[this] { return program.get(); }, panel, host};
};

}  // namespace qm::bench

#endif
