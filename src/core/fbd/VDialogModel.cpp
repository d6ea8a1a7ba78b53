/*
 * Shows and edits one analog channel's value, gain and offset together with the scaled value they
 * give. LoadExtras copies the program's channel tables into the model and adds the fields,
 * ChoiceChanged fills those fields for the chosen channel, and StoreExtras reads them back at OK.
 * The program's tables stay untouched until the function stored in change.tables is run on it.
 */
#include "VDialogModel.h"

#include <core/model/AnalogSetting.h>
#include <core/model/CAinput.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CV.h>
#include <core/ui/DigitText.h>
#include <core/ui/IntegerField.h>

#include <charconv>
#include <cstdlib>

namespace qm {

namespace {

constexpr int kAnalogLabel = 64737;
constexpr int kComputedLabel = 64732;
constexpr int kValueLabel = 64732;
constexpr int kGainLabel = 64738;
constexpr int kOffsetLabel = 64739;

int OffsetOf(const std::string& text) noexcept {
  int value = 0;
  // from_chars takes a leading '-' but no '+', so the plus is stepped over: "+12" gives 12, "-12"
  // gives -12, and an empty text leaves 0.
  const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

}  // namespace

bool VDialogModel::IsOffsetText(const std::string& text) noexcept { return IsAnalogOffsetText(text); }

void VDialogModel::LoadExtras(const CItemBase& /*block*/, const CFBDProgram& program) {
  for (int c = 0; c < kChannels; ++c) {
    const auto i = static_cast<std::size_t>(c);
    m_afValue[i] = program.m_afSimAnalog[i];
    m_anGain[i] = program.m_anAnalogGain[i];
    m_anOffset[i] = program.m_anAnalogOffset[i];
    m_anSign[i] = program.m_anAnalogSign[i];
  }
  m_nAnalogName = AddNote(kAnalogLabel, {});
  m_nComputed = AddNote(kComputedLabel, {});
  m_nValue = AddEdit(kValueLabel, 4, {});
  m_nGain = AddEdit(kGainLabel, 3, {});
  m_nOffset = AddEdit(kOffsetLabel, 3, {});
  SetRange(m_nValue, "0.00", "9.99");
  // The gain rule of the analog settings: an emptied gain is refused at OK with the range.
  SetRule(m_nGain, {3, false, AnalogSetting::kMinGain, AnalogSetting::kMaxGain});
  // An emptied offset stands for no offset (0, sign +).
}

bool VDialogModel::ChoiceChanged() {
  // The chosen channel's values show at once; the scaled value is not
  // recomputed while the user types.
  const std::string name = ChosenName();
  const int n = ChannelOf(name, kChannels);
  At(m_nAnalogName).value = name.size() >= 2 ? "Ai" + name.substr(name.size() - 2) : std::string();
  // ChannelOf counts from 1, and 0 means no channel: the remaining fields then keep what they
  // show.
  if (n == 0) return true;
  const auto i = static_cast<std::size_t>(n - 1);
  // The stored offset carries its own sign, so it is added as it is: gain 10, value 2.5 and offset
  // -5 give 20.00. The sign table serves the offset's text.
  At(m_nComputed).value = DigitText::Fixed2(static_cast<float>(m_anGain[i]) * m_afValue[i] + static_cast<float>(m_anOffset[i]));
  At(m_nValue).value = DigitText::Fixed2(m_afValue[i]);
  At(m_nGain).value = std::to_string(m_anGain[i]);
  At(m_nOffset).value = (m_anSign[i] != 0 ? "+" : "-") + std::to_string(std::abs(m_anOffset[i]));
  return true;
}

bool VDialogModel::Accept(int field, const std::string& text) const {
  if (field == m_nValue) return DigitText::IsDecimal(text, 1, 2);
  if (field == m_nGain) return IsAnalogGainText(text);
  if (field == m_nOffset) return IsOffsetText(text);
  return OperandDialogModel::Accept(field, text);
}

void VDialogModel::StoreExtras(BlockChange& change) const {
  const int n = ChannelOf(ChosenName(), kChannels);
  if (n == 0) return;
  const float value = DigitText::Value(At(m_nValue).value);
  const int gain = AnalogSetting::KeptGain(IntOf(m_nGain));
  const std::string& offsetText = At(m_nOffset).value;
  const int offset = IsOffsetText(offsetText) ? OffsetOf(offsetText) : 0;
  // The sign is kept beside the number because "-0" and "+0" both parse to 0; an empty text counts
  // as plus.
  const int sign = !offsetText.empty() && offsetText[0] == '-' ? 0 : 1;
  const float scaled = value * static_cast<float>(gain) + static_cast<float>(offset);
  if (auto* v = dynamic_cast<CV*>(change.block.get())) {
    if (v->m_fValue != scaled) change.changed = true;
    v->m_fValue = scaled;
  }
  const auto i = static_cast<std::size_t>(n - 1);
  if (m_afValue[i] != value || m_anGain[i] != gain || m_anOffset[i] != offset || m_anSign[i] != sign) {
    change.changed = true;
  }
  const std::string analog = "Ai" + ChosenName().substr(ChosenName().size() - 2);
  // Everything is captured by value, so the function needs neither the fields nor this model when
  // it runs. The tables, the scaled value and the Ai block change in one go and cannot disagree.
  change.tables = [i, value, gain, offset, sign, scaled, analog](CFBDProgram& program) {
    program.m_afSimAnalog[i] = value;
    program.m_anAnalogGain[i] = gain;
    program.m_anAnalogOffset[i] = offset;
    program.m_anAnalogSign[i] = sign;
    program.m_afVValue[i] = scaled;
    // The analog input of the same channel shows the same value.
    for (const auto& block : program.m_Blocks.m_aItems) {
      if (auto* input = dynamic_cast<CAinput*>(block.get()); input != nullptr && input->m_strName == analog) {
        input->m_fValue = value;
        break;
      }
    }
  };
}

}  // namespace qm
