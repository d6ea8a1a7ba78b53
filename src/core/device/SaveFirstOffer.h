#ifndef QM_CORE_DEVICE_SAVEFIRSTOFFER_H
#define QM_CORE_DEVICE_SAVEFIRSTOFFER_H

#include <functional>
#include <string>

namespace qm {

/**
 * @brief The offer to save the project before the relay's program takes the
 *        place of the user's (Read, and the read before monitoring), alike for
 *        ladder and FBD stations.
 *
 * Only a project with unsaved changes is asked about. A save the user asked
 * for that did not happen (it failed, or no file was chosen) stops the
 * command: the user's program stays, never replaced unsaved.
 */
class SaveFirstOffer final {
public:
  static constexpr int kQuestionText = 61604;  ///< "Save the file?"

  SaveFirstOffer() = delete;

  /// Asks with the question's text and saves on Yes. True when the command
  /// may go on: nothing to save, No, or a save that worked.
  static bool Run(bool modified, const std::function<bool(const std::string& question)>& askYesNo,
                  const std::function<bool()>& save);
};

}  // namespace qm

#endif
