/*
 * Decodes packed parameter bytes into a value and a kind, where the returned kind tells the caller
 * whether the value is a constant or an operand number. The two encodings have separate decoders
 * that test the first byte in a fixed order, since their ranges overlap or leave exceptions.
 * Comparator inputs follow a third layout but share the newer kind table.
 */
#include "ParamDecode.h"

#include "ElementTypes.h"
#include "ViewDigits.h"

#include <array>

namespace qm {

namespace {

/// Element type codes of the newer encoding's source kinds 2..15 (0 and 1 are constants).
constexpr std::array<int, 16> kNewerKinds = {
    0,            -1,           ElemType::V,  ElemType::A,  ElemType::T,  ElemType::C,
    ElemType::AT, ElemType::AQ, ElemType::DR, ElemType::AS, ElemType::MD, ElemType::PI,
    ElemType::MX, ElemType::AR, ElemType::NI, ElemType::NQ};

/// Element type codes of the older encoding's 0xA0 families, by family byte 1..12.
constexpr std::array<int, 13> kOlderFamilies = {
    0,            ElemType::AT, ElemType::AQ, ElemType::DR, ElemType::AS, ElemType::MD, ElemType::PI,
    ElemType::MX, ElemType::AR, ElemType::NI, ElemType::NQ, ElemType::F,  ElemType::CV};

int Bcd(std::uint8_t b) noexcept { return BcdToDecimal(b); }

int DecodeNewer(ParamBytes v, int& value) noexcept {
  // Must come before the kind test: 12 34 FF is the four-digit constant 1234, though its high
  // nibble 1 would otherwise make it negative.
  if (v[0] < 0xF0 && v[2] == 0xFF) {
    value = Bcd(v[0]) * 100 + Bcd(v[1]);
    return 0;
  }
  // 0xF0 is no constant: it names NQ as 0xFF does, the way the pages write it.
  const int kind = v[0] > 0xF0 ? v[0] & 0x0F : v[0] >> 4;
  const int magnitude = (v[0] & 0x0F) * 10000 + Bcd(v[1]) * 100 + Bcd(v[2]);
  if (kind == 0) {
    value = magnitude;
    return 0;
  }
  // 12 34 56 gives -23456, the low nibble of the first byte being the leading digit. 0xF1 also
  // yields kind 1 but is a reference, so it passes on.
  if (kind == 1 && v[0] != 0xF1) {
    value = -magnitude;
    return -1;
  }
  value = v[1];
  if (v[0] == 0xF1) return ElemType::F;
  if (v[0] == 0xF2) return ElemType::CV;
  // Kinds 0 and 1 have returned by now, so the table's two constant entries are not read here.
  return kNewerKinds[static_cast<std::size_t>(kind)];
}

int DecodeOlder(ParamBytes v, int& value) noexcept {
  const std::uint8_t b0 = v[0];
  const int low = b0 & 0x0F;
  if (b0 < 0xA0) {
    value = Bcd(v[0]) * 10000 + Bcd(v[1]) * 100 + Bcd(v[2]);
    return 0;
  }
  if (b0 == 0xA0) {
    if (v[1] < 1 || v[1] >= kOlderFamilies.size()) return 0;
    value = v[2];
    return kOlderFamilies[v[1]];
  }
  if (b0 <= 0xDF) {
    value = low;
    if (b0 <= 0xB0) return ElemType::A;
    if (b0 <= 0xC0) return ElemType::T;
    return b0 <= 0xD0 ? ElemType::C : ElemType::V;
  }
  // The upper ranges continue the numbers from 16: 0xE3 is T with number 19, shown in hex as 13.
  value = low + 16;
  return b0 <= 0xEF ? ElemType::T : ElemType::C;
}

}  // namespace

int DecodeParamWithKind(ParamBytes bytes, int& value, int encoding) noexcept {
  return encoding == kParamOlder ? DecodeOlder(bytes, value) : DecodeNewer(bytes, value);
}

int DecodeCompareInput(std::uint8_t source, std::uint8_t low, int& value) noexcept {
  if (source < 0xA0) {
    value = Bcd(source) * 100 + Bcd(low);
    return 0;
  }
  value = low;
  const std::size_t nibble = source & 0x0F;
  // Kinds 0 and 1 mean constants in kNewerKinds, so CV and F are chosen before the lookup.
  if (nibble == 0) return ElemType::CV;
  return nibble == 1 ? ElemType::F : kNewerKinds[nibble];
}

}  // namespace qm
