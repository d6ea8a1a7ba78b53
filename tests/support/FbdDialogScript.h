#ifndef QM_TESTS_SUPPORT_FBDDIALOGSCRIPT_H
#define QM_TESTS_SUPPORT_FBDDIALOGSCRIPT_H

#include <core/fbd/BlockDialogModel.h>
#include <core/fbd/FbdEditHost.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm::tests {

/// Answers each block dialog with what the test scripts (field edits, then
/// true for OK, false for Cancel); OK runs the model's refusal as the form does
/// and keeps its refusal.
class ScriptHost final : public FbdEditHost {
public:
  bool RunBlockDialog(BlockDialogModel& model, int form) override;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  /// Scripts the next dialog, whose model must be a Model.
  template <class Model>
  void Expect(std::function<bool(Model&)> edits) {
    script = [edits](BlockDialogModel& m) {
      auto* typed = dynamic_cast<Model*>(&m);
      EXPECT_NE(typed, nullptr);
      return typed != nullptr && edits(*typed);
    };
  }

  std::function<bool(BlockDialogModel&)> script;
  std::vector<int> forms;
  std::vector<std::string> messages;
  std::optional<BlockDialogRefusal> refusal;
};

/// Sets a field as the form does: a keystroke the model accepts, then Changed.
bool Type(BlockDialogModel& model, int field, const std::string& text);

/// Chooses an item of a choice field as the form does.
void Choose(BlockDialogModel& model, int field, const std::string& item);

}  // namespace qm::tests

#endif
