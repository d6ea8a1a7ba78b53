/*
 * Turns the unsaved state, the user's answer and the save's result into one go-ahead.
 */
#include "SaveFirstOffer.h"

#include <core/platform/StringTable.h>

namespace qm {

bool SaveFirstOffer::Run(bool modified, const std::function<bool(const std::string& question)>& askYesNo,
                         const std::function<bool()>& save) {
  if (!modified || !askYesNo(LoadString(kQuestionText))) return true;
  // An empty save function counts as a failed save.
  return save && save();
}

}  // namespace qm
