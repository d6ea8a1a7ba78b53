// Fuzz target of the FBD decoders of relay and name texts: any bytes, handed over
// as a text of exactly their length (so that reading past it is caught), are
// decoded as an operand reference and used as the name of every value block that
// draws a value by its channel. Nothing may read outside the text or the tables,
// and the answers stay in their ranges.

#include <core/fbd/FbdBlockPainter.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CLG.h>
#include <core/model/CMV.h>
#include <core/model/CNAQ.h>
#include <core/model/CV.h>
#include <core/platform/RecordingDrawContext.h>

#include <array>
#include <cstddef>
#include <cstdint>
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
