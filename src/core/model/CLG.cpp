/*
 * Turns a block's textual source reference into a kind and a number, and copies the block's
 * parameters to another block.
 */
#include "CLG.h"

#include "Digits.h"

#include <algorithm>

namespace qm {

CLG::CLG() { m_nType = kType; }

CLG::~CLG() = default;

// Text not starting with '1' returns 0 and leaves *number untouched; an unknown letter also
// returns 0 but still writes it. "1AQ02" gives kind 4 and takes "02" as hex digits.
int CLG::DecodeSourceRef(std::string_view text, int* number) noexcept {
  if (text.empty() || text[0] != '1') return 0;
  const char letter = text.size() > 1 ? text[1] : '\0';
  const char second = text.size() > 2 ? text[2] : '\0';
  int kind = 0;
  std::size_t from = 2;
  int base = 16;
  std::size_t digits = 2;
  if (letter == 'A' && (second == 'Q' || second == 'T')) {
    kind = second == 'Q' ? 4 : 3;
    from = 3;
  } else if (letter == 'A') {
    kind = 2;
  } else if (letter == 'B') {
    kind = 5;
    base = 10;
    digits = 3;
  } else if (letter == 'V') {
    kind = 1;
  }
  // Clamped because substr throws when it starts past the end, fatal under noexcept: "1" starts at
  // 1, not 2.
  if (number != nullptr)
    *number = LeadingNumber(text.substr(std::min(from, text.size()), digits), base);
  return kind;
}

// Assigns just these five fields; everything else in the target keeps its value.
void CLG::CopyParamsTo(CLG& to) const {
  to.m_nPreset = m_nPreset;
  to.m_nPresetType = m_nPresetType;
  to.m_nExtra1 = m_nExtra1;
  to.m_nExtra2 = m_nExtra2;
  to.m_nReserved = m_nReserved;  // stored with the block: undo and paste keep it
}

}  // namespace qm
