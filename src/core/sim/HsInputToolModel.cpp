/*
 * Holds a pair of high-speed input values and exchanges them with the active program. Apply parses
 * two texts and stores the pair in the tool and the program before it notifies; Value prefers the
 * program's pair to the tool's.
 */
#include "HsInputToolModel.h"

#include <core/model/CProgramBase.h>

#include <charconv>

namespace qm {

int HsInputToolModel::Value(int input) const noexcept {
  if (input != 0 && input != 1) return 0;
  const auto i = static_cast<std::size_t>(input);
  const CProgramBase* p = Program();
  return p != nullptr ? p->m_anSimHsInput[i] : m_values[i];
}

void HsInputToolModel::LoadFromProgram() {
  if (CProgramBase* p = Program()) m_values = p->m_anSimHsInput;
  NotifyChanged();
}

bool HsInputToolModel::Parse(std::string_view text, int& value) noexcept {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer must reach the end of the text, so 12a fails although 12 was read; an empty
  // text fails too.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0 && value <= kMaxValue;
}

int HsInputToolModel::Apply(std::string_view first, std::string_view second) {
  // Parsing into a local pair keeps m_values untouched when the second text fails.
  std::array<int, 2> values{};
  if (!Parse(first, values[0])) return 0;
  if (!Parse(second, values[1])) return 1;
  m_values = values;
  if (CProgramBase* p = Program()) p->m_anSimHsInput = m_values;
  // An FBD program's high-speed input blocks take the values from the frame.
  NotifyStatesChanged();
  NotifyChanged();
  return kApplied;
}

}  // namespace qm
