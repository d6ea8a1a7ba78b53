// Fuzz target of the FBD decoders of relay and name texts: any bytes, handed over
// as a text of exactly their length (so that reading past it is caught), are
// decoded as an operand reference (the Log, move and PWM decoders) and used as the
// name of every value block that draws a value by its channel; read as words, they
// fill the fields of the parameterised blocks, whose texts are then built for
// screen and paper. Nothing may read outside the text or the tables, and the
// answers stay in their ranges.

#include <core/fbd/FbdBlockPainter.h>
#include <core/fbd/FbdParamText.h>
#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMU.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CLG.h>
#include <core/model/CMV.h>
#include <core/model/CNAQ.h>
#include <core/model/CV.h>
#include <support/RecordingDrawContext.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

void CheckDecoders(std::string_view text) {
  int number = -7;
  const int kind = qm::CLG::DecodeSourceRef(text, &number);
  int moveNumber = -7;
  if (qm::CMV::DecodeSourceRef(text, &moveNumber) != kind || moveNumber != number) __builtin_trap();
  if (kind < 0 || kind > 5) __builtin_trap();
  // Unchanged, two hexadecimal digits or three decimal ones.
  if (number != -7 && (number < 0 || number > 999)) __builtin_trap();
  if (kind != 5 && number > 255) __builtin_trap();
  // The PWM block reads the same texts with its own family codes (the Log one's + 1).
  int pwmNumber = -7;
  const int pwmKind = qm::CPWM::DecodeSourceRef(text, &pwmNumber);
  if (pwmKind != (kind == 0 ? 0 : kind + 1) || pwmNumber != number) __builtin_trap();
}

/// The bytes as a run of words, 0 past their end.
class Words {
public:
  explicit Words(std::string_view bytes) : m_bytes(bytes) {}
  int Next() {
    std::int32_t word = 0;
    const std::size_t n = std::min<std::size_t>(4, m_bytes.size() - std::min(m_at, m_bytes.size()));
    if (n > 0) std::memcpy(&word, m_bytes.data() + m_at, n);
    m_at += 4;
    return word;
  }
  float NextFloat() {
    const std::int32_t bits = Next();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

private:
  std::string_view m_bytes;
  std::size_t m_at = 0;
};

void Compose(qm::CItemBase& block, Words& words) {
  block.m_bSimulate = words.Next() & 1;
  block.m_bMonitor = words.Next() & 1;
  for (const auto target : {qm::FbdPaintTarget::Screen, qm::FbdPaintTarget::Print})
    (void)qm::FbdParamText::Compose(block, target, true);
}

void ComposeParameterTexts(std::string_view bytes) {
  Words w(bytes);
  qm::CTimer timer;
  timer.m_nMode = w.Next(); timer.m_nTimeBase = w.Next(); timer.m_nTimeBase2 = w.Next();
  timer.m_fCurValue = w.NextFloat(); timer.m_fPreset2 = w.NextFloat(); timer.m_nTimerNo = w.Next();
  Compose(timer, w);
  qm::CCounter counter;
  counter.m_nMode = w.Next(); counter.m_fFixedTime = w.NextFloat();
  counter.m_fCurFixedTime = w.NextFloat(); counter.m_nCurValue = w.Next();
  Compose(counter, w);
  qm::CRTC rtc;
  rtc.m_nMode = w.Next(); rtc.m_nOnWeekday = w.Next(); rtc.m_nOffWeekday = w.Next();
  rtc.m_nOffDay = w.Next(); rtc.m_nOffHour = w.Next(); rtc.m_nOffMinute = w.Next();
  rtc.m_nOffMonth = w.Next(); rtc.m_nOnHour = w.Next(); rtc.m_strOnYear.assign(bytes.substr(0, 8));
  Compose(rtc, w);
  qm::CAnalogCompare compare;
  compare.m_nMode = w.Next(); compare.m_fCurAx = w.NextFloat(); compare.m_fRefValue = w.NextFloat();
  Compose(compare, w);
  qm::CPWM pwm;
  pwm.m_nMode = w.Next(); pwm.m_nEntry = w.Next(); pwm.m_nRunPeriod = w.Next();
  Compose(pwm, w);
  qm::CFilterBlock filter;
  filter.m_nMode = w.Next(); filter.m_nTimeBase = w.Next(); filter.m_nSampleTime = w.Next();
  Compose(filter, w);
  qm::CAR ar;
  ar.m_nMode = w.Next(); ar.m_fGain = w.NextFloat(); ar.m_nRate = w.Next();
  Compose(ar, w);
  qm::CMU mu;
  mu.m_nModeLen = w.Next(); mu.m_nAddrDr = w.Next(); mu.m_nAddress = w.Next();
  Compose(mu, w);
}

template <class T>
void PaintNamed(std::string_view name, const qm::FbdPaintInput& input) {
  T block;
  block.m_strName.assign(name);
  if (block.ChannelNumber() < 0 || block.ChannelNumber() > 255) __builtin_trap();
  qm::RecordingDrawContext dc;
  qm::FbdBlockPainter(dc, input).Paint(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's length: no terminator to stop an overread.
  const auto bytes = std::make_unique<char[]>(size == 0 ? 1 : size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(data[i]);
  const std::string_view text(bytes.get(), size);
  CheckDecoders(text);
  ComposeParameterTexts(text);

  static const std::array<float, 8> analogIn{1.5f, 2.0f, 0, 0, 0, 0, 0, 9.99f};
  static const std::array<int, 8> gain{10, 10, 10, 10, 10, 10, 10, 10};
  static const std::array<int, 8> table8{};
  static const std::array<int, 15> table15{};
  qm::FbdPaintInput input;
  input.analogIn = analogIn;
  input.analogGain = gain;
  input.analogOffset = table8;
  input.atValue = table8;
  input.aqValue = table8;
  input.nqValue = table15;
  PaintNamed<qm::CAinput>(text, input);
  PaintNamed<qm::CAT>(text, input);
  PaintNamed<qm::CV>(text, input);
  PaintNamed<qm::CAQ>(text, input);
  PaintNamed<qm::CNAQ>(text, input);
  return 0;
}
