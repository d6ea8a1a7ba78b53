#ifndef QM_BENCH_PANELBENCHHOST_H
#define QM_BENCH_PANELBENCHHOST_H

// The ladder panel's window for the keypad benchmarks: it repaints nothing
// and counts the edits the keys report.

#include <core/panel/PanelKeyHost.h>

namespace qm::bench {

inline const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

class CountingHost final : public PanelKeyHost {
public:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override { ++modified; }
  long modified = 0;
};

}  // namespace qm::bench

#endif
