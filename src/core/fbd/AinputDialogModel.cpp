/*
 * Adds a simulated voltage and a register note to the operand dialog. LoadExtras fills the voltage
 * from the block's own channel, ChoiceChanged keeps the note in step with the chosen one, and
 * StoreExtras puts the voltage into the block and queues it for the chosen channel's table entry.
 */
#include "AinputDialogModel.h"

#include <core/model/CAinput.h>
#include <core/model/CFBDProgram.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>


namespace qm {

namespace {

constexpr int kValueLabel = 64732;
constexpr int kDataTarget = 62446;
constexpr int kCurrentTarget = 62445;
constexpr int kChannels = 8;
constexpr int kFirstCurrentChannel = 5;

}  // namespace

// Channel 5 gives the numbers 5 and 236, then a second line with 5 and 228; channels 1 to 4 get
// the first line only.
std::string AinputDialogModel::TargetText(int n) {
  std::string text = FormatMessageText(LoadString(kDataTarget), {static_cast<long long>(n), n + 231LL});
  if (n >= kFirstCurrentChannel) {
    text += "\n" + FormatMessageText(LoadString(kCurrentTarget), {static_cast<long long>(n), n + 223LL});
  }
  return text;
}

void AinputDialogModel::LoadExtras(const CItemBase& /*block*/, const CFBDProgram& program) {
  m_afSimAnalog = program.m_afSimAnalog;
  // Channels count from 1 and the table from 0; a result of 0 means no channel, and the edit then
  // starts at 0.00.
  const int own = ChannelOf(OwnName(), kChannels);
  m_nValue = AddEdit(kValueLabel, 4, DigitText::Fixed2(own != 0 ? m_afSimAnalog[static_cast<std::size_t>(own - 1)] : 0.0f));
  SetRange(m_nValue, "0.00", "9.99");
  m_nTarget = AddNote(0, {});
}

bool AinputDialogModel::Accept(int field, const std::string& text) const {
  if (field == m_nValue) return DigitText::IsDecimal(text, 1, 2);
  return OperandDialogModel::Accept(field, text);
}

// Returns true only when the note's text really changed.
bool AinputDialogModel::ChoiceChanged() {
  const int n = ChannelOf(ChosenName(), kChannels);
  std::string text = n != 0 ? TargetText(n) : std::string();
  if (text == At(m_nTarget).value) return false;
  At(m_nTarget).value = std::move(text);
  return true;
}

void AinputDialogModel::StoreExtras(BlockChange& change) const {
  const float value = DigitText::Value(At(m_nValue).value);
  if (auto* input = dynamic_cast<CAinput*>(change.block.get())) {
    if (input->m_fValue != value) change.changed = true;
    input->m_fValue = value;
  }
  const int n = ChannelOf(ChosenName(), kChannels);
  if (n == 0) return;
  if (m_afSimAnalog[static_cast<std::size_t>(n - 1)] != value) change.changed = true;
  // The program is const-free only inside this deferred step, which holds copies of n and value
  // and so does not depend on the dialog.
  change.tables = [n, value](CFBDProgram& program) { program.m_afSimAnalog[static_cast<std::size_t>(n - 1)] = value; };
}

}  // namespace qm
