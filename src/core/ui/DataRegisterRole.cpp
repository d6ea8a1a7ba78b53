#include "DataRegisterRole.h"

#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

/// A run of special registers, its text and the register counted as 1 in it
/// (0: the text takes no number).
struct Role {
  int first;
  int last;
  int textId;
  int countFrom;
};

// clang-format off
constexpr std::array<Role, 13> kRoles = {{
    {0xC9, 0xC9, 62639, 0},    {0xCA, 0xCD, 62640, 0xCA}, {0xCE, 0xCE, 62641, 0},
    {0xCF, 0xCF, 62647, 0},    {0xD0, 0xD3, 62635, 0xD0}, {0xD4, 0xD7, 62636, 0xD4},
    {0xD8, 0xD8, 62637, 0},    {0xD9, 0xDF, 62642, 0},    {0xE0, 0xE0, 62643, 0},
    {0xE1, 0xE3, 62638, 0},    {0xE4, 0xE7, 62644, 0xE4}, {0xE8, 0xEF, 62645, 0xE8},
    {0xF0, 0xF0, 62646, 0},
}};
// clang-format on

}  // namespace

std::string DataRegisterRole(int number) {
  const auto it = std::find_if(kRoles.begin(), kRoles.end(),
                               [number](const Role& r) { return number >= r.first && number <= r.last; });
  if (it == kRoles.end()) return {};
  const std::string text = LoadString(it->textId);
  return it->countFrom == 0 ? text : FormatMessageText(text, {static_cast<long long>(number - it->countFrom + 1)});
}

}  // namespace qm
