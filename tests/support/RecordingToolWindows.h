#ifndef QM_TESTS_SUPPORT_RECORDINGTOOLWINDOWS_H
#define QM_TESTS_SUPPORT_RECORDINGTOOLWINDOWS_H

#include <set>

namespace qm::tests {

/// A frame's tool windows by command id as a test sees them: made when first
/// shown, shown and hidden, gone when closed. Base is the frame's host
/// interface (one that is a SimToolWindows).
template <class Base>
class RecordingToolWindows : public Base {
public:
  bool HasToolWindow(int id) const override { return made.count(id) != 0; }
  bool IsToolWindowVisible(int id) const override { return shown.count(id) != 0; }
  void ShowToolWindow(int id) override {
    made.insert(id);
    shown.insert(id);
  }
  void HideToolWindow(int id) override { shown.erase(id); }
  void CloseToolWindow(int id) override {
    made.erase(id);
    shown.erase(id);
  }

  std::set<int> made;
  std::set<int> shown;
};

}  // namespace qm::tests

#endif
