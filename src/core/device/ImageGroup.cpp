#include "ImageGroup.h"

#include <core/platform/StringTable.h>

namespace qm {

namespace {
/// The names stand in the string table in the order of the groups.
constexpr int kFirstGroupName = 65150;
constexpr int kGroupCount = static_cast<int>(ImageGroup::Outputs) + 1;
}  // namespace

std::string ImageGroupName(ImageGroup group) {
  const int index = static_cast<int>(group);
  return LoadString(kFirstGroupName + (index >= 0 && index < kGroupCount ? index : kGroupCount));
}

}  // namespace qm
