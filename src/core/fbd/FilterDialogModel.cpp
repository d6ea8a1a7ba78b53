// The filter dialog: modes, presets, time base or sampling, and input 3 of
// the average mode.
#include "FilterDialogModel.h"

#include "FbdUploadDecoder.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>
#include <core/ui/IntegerField.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

using Op = PinStep::Op;

constexpr int kModeLabel = 64734;
constexpr int kCurrentLabel = 64880;
constexpr int kPresetLabel = 64735;
constexpr int kTimeBaseLabel = 61569;
constexpr int kSamplingLabel = 64977;
constexpr std::array<int, 4> kModeTexts{62459, 62460, 62461, 62462};
constexpr int kDataSourceHeading = 64843;
/// "1 time", "5 times", "25 times": the sample counts with their count word.
constexpr std::array<int, 3> kSampleTexts{64840, 64841, 64842};

// Input 3 comes and goes with the average mode; the links that stay are
// routed to their pins' new places.
constexpr PinStep kIntoAverage[] = {{Op::Add, 3, 0}, {Op::Relay, 2, 0}, {Op::Relay, 1, 0}};
constexpr PinStep kOutOfAverage[] = {{Op::Unlink, 3, 0}, {Op::Drop, 3, 0}, {Op::Relay, 2, 0}, {Op::Relay, 1, 0}};

int Index(int value, int count) noexcept { return std::clamp(value, 1, count) - 1; }

}  // namespace

std::span<const PinStep> FilterDialogModel::PinChanges(int from, int to) noexcept {
  if ((from == kAverageMode) == (to == kAverageMode)) return {};
  return to == kAverageMode ? std::span<const PinStep>(kIntoAverage) : kOutOfAverage;
}

int FilterDialogModel::Mode() const noexcept { return std::max(0, At(m_nMode).Selected()) + 1; }

void FilterDialogModel::LoadLeading(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& filter = static_cast<const CFilterBlock&>(block);
  m_nMode = AddChoice(kModeLabel, {"1", "2", "3", "4"}, std::to_string(Index(filter.m_nMode, 4) + 1));
  // While the program runs only the number is locked: the mode, presets and
  // sampling change and are stored as at any time (the live values stay).
  At(m_nMode).followsEditable = false;
  m_nModeText = AddNote(0, {});
}

void FilterDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& filter = static_cast<const CFilterBlock&>(block);
  // The first column's heading: the values under it are the data source's.
  AddNote(0, LoadString(kDataSourceHeading));
  AddNote(kCurrentLabel, std::to_string(filter.m_nCurSource));
  const int currentSn = AddNote(0, std::to_string(filter.m_nCurSn));
  At(currentSn).labelText = "Sn:";
  // A linked input's preset shows 0: the input supplies it. Input 3 exists
  // in the average mode only.
  const bool linked1 = IsLinked(2);
  const bool linked2 = filter.m_nMode == kAverageMode && IsLinked(3);
  constexpr IntegerField kPreset{4, false, 0, 9999};
  m_nPreset1 = AddRuled(kPresetLabel, std::to_string(linked1 ? 0 : filter.m_nPreset), kPreset, false);
  m_nPreset2 = AddRuled(0, std::to_string(linked2 ? 0 : filter.m_nSampleTime), kPreset, false);
  At(m_nPreset2).labelText = "Sn:";
  static const std::vector<std::string> kBases{"0.01SEC", "0.1SEC", "1SEC", "1MIN"};
  std::vector<std::string> samples;
  for (const int text : kSampleTexts) samples.push_back(LoadString(text));
  m_nTimeBase = AddChoice(kTimeBaseLabel, kBases, kBases[static_cast<std::size_t>(Index(filter.m_nTimeBase, 4))]);
  std::string sampling = samples[static_cast<std::size_t>(Index(filter.m_nSamples, 3))];
  m_nSampling = AddChoice(kSamplingLabel, std::move(samples), std::move(sampling));
  At(m_nTimeBase).followsEditable = false;
  At(m_nSampling).followsEditable = false;
  FollowMode();
}

bool FilterDialogModel::ExtraChanged(int field) {
  if (field != m_nMode) return false;
  FollowMode();
  return true;
}

void FilterDialogModel::FollowMode() {
  const int mode = Mode();
  At(m_nModeText).value = LoadString(kModeTexts[static_cast<std::size_t>(mode - 1)]);
  At(m_nTimeBase).visible = mode == kAverageMode;
  At(m_nSampling).visible = mode == 1;
  At(m_nPreset2).enabled = mode == kAverageMode;
}

void FilterDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  const auto& old = static_cast<const CFilterBlock&>(before);
  auto& filter = static_cast<CFilterBlock&>(*change.block);
  const auto differs = [&change](int& word, int value) {
    if (word == value) return;
    word = value;
    change.changed = true;
  };
  // The presets are stored as shown: a linked input's 0 the user leaves is kept.
  differs(filter.m_nPreset, static_cast<int>(IntegerField::Value(At(m_nPreset1).value)));
  differs(filter.m_nSampleTime, static_cast<int>(IntegerField::Value(At(m_nPreset2).value)));
  differs(filter.m_nTimeBase, std::max(0, At(m_nTimeBase).Selected()) + 1);
  differs(filter.m_nSamples, std::max(0, At(m_nSampling).Selected()) + 1);
  const int from = old.m_nMode;
  const int to = Mode();
  differs(filter.m_nMode, to);
  differs(filter.m_nPinCount, FbdUploadDecoder::PinCountOf(filter));
  const std::span<const PinStep> steps = PinChanges(from, to);
  if (steps.empty()) return;
  change.tables = [name = before.m_strName, steps](CFBDProgram& program) { PinScript::Run(program, name, steps); };
}

}  // namespace qm
