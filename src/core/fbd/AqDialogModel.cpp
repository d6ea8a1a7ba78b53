/*
 * Shows and stores the mode and preset of an analog output number. Loading copies the modes and
 * presets of all four outputs out of the program's system data registers; choosing another number
 * or mode, or typing a preset, then refreshes the preset's rule or the information line. Storing
 * puts the scaled preset into the cloned block and, if a register would differ, leaves a function
 * in the change that writes the registers later. Until that function runs, the program is only
 * read.
 */
#include "AqDialogModel.h"

#include <core/model/CAQ.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>
#include <core/ui/IntegerField.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

constexpr int kAqModeLabel = 64734;
constexpr int kPresetLabel = 64735;
constexpr int kOutputWord = 62429;
constexpr std::array<int, 4> kAqModeTexts{62409, 62410, 62411, 62412};
/// The modes and presets of AQ01..AQ04 are the data registers DRD0..DRD7.
constexpr int kModeEntry = CFBDProgram::kAqModeEntry;
constexpr int kPresetEntry = CFBDProgram::kAqPresetEntry;

// Modes count from 0 here while the list shows 1 to 4, so 1 and 3 are the items "2" and "4".
bool IsCurrentMode(int mode) noexcept { return mode == 1 || mode == 3; }

/// The preset's rule at OK in a mode: four digits up to the mode's top.
IntegerField PresetRule(int mode) noexcept { return {4, false, 0, AqDialogModel::TopOf(mode)}; }

}  // namespace

int AqDialogModel::TopOf(int mode) noexcept { return IsCurrentMode(mode) ? kCurrentTop : kVoltageTop; }

// Adding 0.5 before the cut rounds to the nearest hundredth: 2047 gives 500.38, cut to 500, and
// 4095 gives 1000.5, cut to 1000.
int AqDialogModel::OutputOf(int preset) noexcept { return static_cast<int>(preset * 1000.0 / 4095.0 + 0.5); }

// The padding to four digits puts two characters before the point: preset 2047 gives 500, then
// "0500", then "05.00".
std::string AqDialogModel::ValueText(int preset) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.4d", OutputOf(preset));
  std::string text = digits;
  return text.insert(2, ".");
}

void AqDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& program) {
  for (int k = 0; k < kOutputs; ++k) {
    m_anModes[static_cast<std::size_t>(k)] = program.m_anSysDrValues[static_cast<std::size_t>(kModeEntry + k)];
    m_anPresets[static_cast<std::size_t>(k)] = program.m_anSysDrValues[static_cast<std::size_t>(kPresetEntry + k)];
  }
  BlockDialogField mode;
  mode.kind = BlockDialogField::Kind::Choice;
  mode.label = kAqModeLabel;
  mode.items = {"1", "2", "3", "4"};
  mode.followsEditable = false;
  m_nMode = AddField(std::move(mode));
  // Channels count from 1, with 0 for no output number, hence the own - 1 below.
  const int own = ChannelOf(OwnName(), kOutputs);
  char text[16];
  std::snprintf(text, sizeof text, "%.4d", own != 0 ? m_anPresets[static_cast<std::size_t>(own - 1)] : 0);
  m_nPreset = AddEdit(kPresetLabel, 4, text);
  At(m_nPreset).enabled = !IsInputConnected(program, block.m_strName, 1);
  m_nInfo = AddNote(0, {});
}

// Selected gives -1 while the value matches no item, as when it is still empty after LoadExtras;
// that counts as mode 0.
int AqDialogModel::SelectedMode() const noexcept { return std::max(0, At(m_nMode).Selected()); }

void AqDialogModel::ShowInfo(int preset) {
  char target[16];
  // Number 1 gives 212, hex D4, so the line names DRD4, its preset register.
  std::snprintf(target, sizeof target, "   DR%.2X", ChannelOf(ChosenName(), kOutputs) + 211);
  At(m_nInfo).value = LoadString(kAqModeTexts[static_cast<std::size_t>(SelectedMode())]) + target +
                      LoadString(kOutputWord) + ValueText(preset);
}

bool AqDialogModel::ChoiceChanged() {
  // The mode shown is the one of the output the dialog opened on; the line
  // shows the chosen number's stored preset.
  const int own = ChannelOf(OwnName(), kOutputs);
  const int mode = own != 0 ? m_anModes[static_cast<std::size_t>(own - 1)] : 0;
  // A register value outside 0..3 has no item and is shown as mode 0.
  At(m_nMode).value = At(m_nMode).items[static_cast<std::size_t>(mode >= 0 && mode <= 3 ? mode : 0)];
  SetRule(m_nPreset, PresetRule(SelectedMode()));
  const int chosen = ChannelOf(ChosenName(), kOutputs);
  ShowInfo(chosen != 0 ? m_anPresets[static_cast<std::size_t>(chosen - 1)] : 0);
  return true;
}

bool AqDialogModel::Accept(int field, const std::string& text) const {
  if (field != m_nPreset) return OperandDialogModel::Accept(field, text);
  if (!DigitText::IsDigits(text, 4)) return false;
  return static_cast<int>(DigitText::Value(text)) <= TopOf(SelectedMode());
}

bool AqDialogModel::Changed(int field) {
  if (field == m_nMode) {
    // A current mode caps the preset.
    if (IntOf(m_nPreset) > TopOf(SelectedMode())) At(m_nPreset).value = std::to_string(TopOf(SelectedMode()));
    // The cap comes first so that the rule and the line see the final number: 4095 becomes 2047 in
    // a current mode, and the line shows 05.00.
    SetRule(m_nPreset, PresetRule(SelectedMode()));
    ShowInfo(IntOf(m_nPreset));
    return true;
  }
  if (field == m_nPreset) {
    ShowInfo(IntOf(m_nPreset));
    return true;
  }
  return OperandDialogModel::Changed(field);
}

void AqDialogModel::StoreExtras(BlockChange& change) const {
  const int preset = std::clamp(IntOf(m_nPreset), 0, TopOf(SelectedMode()));
  if (auto* aq = dynamic_cast<CAQ*>(change.block.get())) {
    // The block keeps hundredths, the register the raw preset: 2047 is stored as 500 here and as
    // 2047 below.
    if (aq->m_nOutput != OutputOf(preset)) change.changed = true;
    aq->m_nOutput = OutputOf(preset);
  }
  const int k = ChannelOf(ChosenName(), kOutputs);
  // Without a chosen number there is no register to write; the block's own value is still handed
  // over.
  if (k == 0) return;
  auto modes = m_anModes;
  auto presets = m_anPresets;
  modes[static_cast<std::size_t>(k - 1)] = SelectedMode();
  presets[static_cast<std::size_t>(k - 1)] = preset;
  if (modes == m_anModes && presets == m_anPresets) return;
  change.changed = true;
  // The arrays are captured by value, so the function does not depend on the dialog still
  // existing. It writes all four outputs, the ones not chosen as they were loaded.
  change.tables = [modes, presets](CFBDProgram& program) {
    std::copy(modes.begin(), modes.end(), program.m_anSysDrValues.begin() + kModeEntry);
    std::copy(presets.begin(), presets.end(), program.m_anSysDrValues.begin() + kPresetEntry);
  };
}

}  // namespace qm
