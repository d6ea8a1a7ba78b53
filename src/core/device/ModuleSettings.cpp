/*
 * Fills the settings through the shared field visitor; errorState is not visited and stays 0.
 */
#include "ModuleSettings.h"

#include <core/model/CProgramBase.h>

namespace qm {

ModuleSettings CaptureModuleSettings(const CProgramBase& program) {
  ModuleSettings settings;
  VisitModuleSettings(program, settings, [](const auto& from, auto& to) { to = from; });
  return settings;
}

}  // namespace qm
