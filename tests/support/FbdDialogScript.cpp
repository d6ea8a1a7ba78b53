/*
 * Plays the form's part for a block dialog: edits reach the model as a form would make them, and
 * OK succeeds only without a refusal.
 */
#include "FbdDialogScript.h"

namespace qm::tests {

bool ScriptHost::RunBlockDialog(BlockDialogModel& model, int form) {
  forms.push_back(form);
  // Cleared first, so a cancelled dialog shows no earlier refusal.
  refusal.reset();
  if (!script || !script(model)) return false;
  refusal = model.Refusal();
  return !refusal.has_value();
}

bool Type(BlockDialogModel& model, int field, const std::string& text) {
  if (!model.Accept(field, text)) return false;
  model.Fields()[static_cast<std::size_t>(field)].value = text;
  model.Changed(field);
  return true;
}

void Choose(BlockDialogModel& model, int field, const std::string& item) {
  model.Fields()[static_cast<std::size_t>(field)].value = item;
  model.Changed(field);
}

}  // namespace qm::tests
