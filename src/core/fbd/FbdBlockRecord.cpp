/*
 * Turns blocks into request frames for the relay and replies back into blocks, both driven by one
 * layout table of kinds, variants and fields. Build finds the kind by block type and the variant
 * by selector character, then writes fields, inputs and seal into a prefilled buffer. Decode finds
 * the layout by the type code and selector in the reply, creates a block of that kind and reads
 * the fields into it. PutField and ReadField mirror each other, so a change to one needs its
 * counterpart in the other.
 */
#include "FbdBlockRecord.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/FbdBlockTypes.h>

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr int kHeaderEnd = 5;

/// A reply character as a hex digit: only '0'..'9' and 'A'..'F' count.
int StrictHex(std::uint8_t c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int StrictDecimal(std::uint8_t c) noexcept { return c >= '0' && c <= '9' ? c - '0' : -1; }

// The precision counts digits, not the sign: -42 in format Five becomes "-00042", and
// PutGroupConstant has to find room for all six characters.
std::string FormatGroup(long long value, GroupFormat format) {
  const int precision = format == GroupFormat::Five ? 5 : format == GroupFormat::Six ? 6 : 1;
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

/// The largest value each code carries.
long long CodeMaximum(RecordCode code) noexcept {
  switch (code) {
  case RecordCode::Digit: return 15;
  case RecordCode::Decimal2: return 99;
  case RecordCode::Decimal3: return 999;
  case RecordCode::Hex2: return 0xFF;
  case RecordCode::Hex4: return 0xFFFF;
  default: return 0;
  }
}

// Fills the places from the right, lowest digit first, so short values get leading zeros: 42 as
// Decimal3 in width 3 gives 0, 4, 2. Digits beyond the width are dropped, so the layout's width
// has to hold CodeMaximum.
void PutCoded(std::span<std::uint8_t> f, int pos, RecordCode code, long long v, int width) {
  const int base = code == RecordCode::Hex2 || code == RecordCode::Hex4 || code == RecordCode::Digit ? 16 : 10;
  for (int i = width - 1; i >= 0; --i) {
    f[static_cast<std::size_t>(pos + i)] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(static_cast<int>(v % base)));
    v /= base;
  }
}

/// Writes one field; false (with the refused value) when it does not fit.
bool PutField(std::span<std::uint8_t> f, const RecordField& field, const CItemBase& block,
              const RecordContext& ctx, long long& refused) {
  // Skipping counts as success; the field's places keep what the prefill or a blank range put
  // there.
  if (field.pidDirection && !ctx.pidDirection) return true;
  if (field.code == RecordCode::Text) {
    std::copy(field.text.begin(), field.text.end(), f.begin() + field.pos);
    return true;
  }
  const double raw = field.get(block);
  if (field.code == RecordCode::Group) {
    const int scale = field.scale != nullptr ? field.scale(block) : 1;
    const long long v = FbdBlockRecord::ScaledValue(raw, scale);
    refused = v;
    return FbdBlockRecord::PutGroupConstant(f, v, field.format, field.pos, field.width);
  }
  // The fraction is cut off before the offset is added. ReadField subtracts the same offset: 3
  // with offset -1 travels as 2 and comes back as 3.
  const long long v = static_cast<long long>(raw) + field.offset;
  refused = v;
  if (v < 0 || v > CodeMaximum(field.code)) return false;
  PutCoded(f, field.pos, field.code, v, field.width);
  return true;
}

/// Reads one field into the block; false when its characters are not of its code.
bool ReadField(std::span<const std::uint8_t> r, const RecordField& field, CItemBase& block,
               const RecordContext& ctx) {
  if (field.code == RecordCode::Text || (field.pidDirection && !ctx.pidDirection)) return true;
  if (field.code == RecordCode::Group) {
    if (r[static_cast<std::size_t>(field.pos)] != '0') return true;  // a reference: the wiring's
    long long v = 0;
    bool negative = false;
    bool leading = true;
    for (int i = 1; i <= field.width; ++i) {
      const std::uint8_t c = r[static_cast<std::size_t>(field.pos + i)];
      // A minus counts only while nothing but zeros has come before it, because right-aligned text
      // stands behind '0' prefill: "00-5" reads as -5. A second minus fails StrictDecimal, and the
      // reply is refused.
      if (c == '-' && leading) {
        negative = true;
        leading = false;
        continue;
      }
      const int d = StrictDecimal(c);
      if (d < 0) return false;
      if (d != 0) leading = false;
      v = v * 10 + d;
    }
    // The scale is asked of the half-filled block, so whatever it depends on has to be set by the
    // selector or an earlier field.
    const int scale = field.scale != nullptr ? field.scale(block) : 1;
    field.set(block, static_cast<double>(negative ? -v : v) / scale);
    return true;
  }
  const bool decimal = field.code == RecordCode::Decimal2 || field.code == RecordCode::Decimal3;
  long long v = 0;
  for (int i = 0; i < field.width; ++i) {
    const std::uint8_t c = r[static_cast<std::size_t>(field.pos + i)];
    const int d = decimal ? StrictDecimal(c) : StrictHex(c);
    if (d < 0) return false;
    v = v * (decimal ? 10 : 16) + d;
  }
  field.set(block, static_cast<double>(v - field.offset));
  return true;
}

/// The layout of a reply: its kind and variant, or the error.
struct ReplyLayout {
  const RecordKind* kind = nullptr;
  const RecordVariant* variant = nullptr;
  std::string error;
};

ReplyLayout LayoutOf(std::span<const std::uint8_t> r) {
  ReplyLayout out;
  if (r.size() <= static_cast<std::size_t>(FbdBlockRecord::kCodePos + 1)) {
    out.error = "short reply";
    return out;
  }
  out.kind = FbdRecordLayout::ForDeviceCode(static_cast<char>(r[11]), static_cast<char>(r[12]));
  if (out.kind == nullptr) {
    out.error = "unknown device type code";
    return out;
  }
  const char selector = out.kind->selectorPos >= 0 && static_cast<std::size_t>(out.kind->selectorPos) < r.size()
                            ? static_cast<char>(r[static_cast<std::size_t>(out.kind->selectorPos)])
                            : 0;
  out.variant = out.kind->VariantFor(selector);
  const int length = out.variant != nullptr ? requestLength(out.variant->index) : 0;
  // For a length of 100 the data end at index 96, so 97 bytes suffice and 96 are refused.
  // ReadField relies on this check, as it indexes the reply without looking at its size.
  if (out.variant == nullptr) out.error = "unknown mode";
  // The data run to n - 4; the sum and ETX are the transaction's.
  else if (r.size() + 3 < static_cast<std::size_t>(length)) out.error = "short reply";
  return out;
}

/// Reads selector and fields of the layout into the block.
std::string ReadInto(std::span<const std::uint8_t> r, const ReplyLayout& layout, CItemBase& block,
                     const RecordContext& ctx) {
  const RecordKind& kind = *layout.kind;
  if (kind.applySelector != nullptr &&
      !kind.applySelector(block, static_cast<char>(r[static_cast<std::size_t>(kind.selectorPos)]))) {
    return "unknown mode";
  }
  for (const RecordField& field : layout.variant->fields) {
    if (!ReadField(r, field, block, ctx)) return std::string(field.name);
  }
  return {};
}

}  // namespace

bool FbdBlockRecord::HasRecord(int type) { return FbdRecordLayout::ForType(type) != nullptr; }

long long FbdBlockRecord::ScaledValue(double value, int scale) noexcept {
  // The 0.1 makes up for products that fall just short: 0.29 x 100 comes out slightly below 29 and
  // still gives 29. Halves are not rounded up: 12.5 at scale 1 gives 12.
  const double magnitude = std::fabs(value * scale) + 0.1;
  // Far beyond any field (or not a number): kept finite so the refusal can name it.
  const double bounded = std::isfinite(magnitude) ? std::min(magnitude, 1e15) : 1e15;
  const auto v = static_cast<long long>(bounded);
  return value < 0 ? -v : v;
}

bool FbdBlockRecord::PutGroupConstant(std::span<std::uint8_t> frame, long long value, GroupFormat format,
                                      int flagPos, int width) {
  const std::string text = FormatGroup(value, format);
  if (static_cast<int>(text.size()) > width) return false;
  frame[static_cast<std::size_t>(flagPos)] = '0';
  const int last = flagPos + width;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With flagPos 20, width 6 and text "42" the characters land at 25 and 26. Places 21 to 24 are
    // not written, so the caller has to prefill them with '0'.
    frame[static_cast<std::size_t>(last) - text.size() + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
  return true;
}

RecordFrame FbdBlockRecord::Build(const CFBDProgram& program, const CItemBase& block, const RecordContext& ctx) {
  RecordFrame out;
  const RecordKind* kind = FbdRecordLayout::ForType(block.m_nType);
  auto refuse = [&](std::string_view field, long long value) {
    out.refusal = RecordRefusal{block.m_strName, std::string(field), value};
    return out;
  };
  if (kind == nullptr) return refuse("type", block.m_nType);
  const char selector = kind->selector != nullptr ? kind->selector(block) : 0;
  const RecordVariant* variant = kind->VariantFor(selector);
  // A selector of 0 from a kind with a selector function means no valid mode; a kind without one
  // looks its variant up with 0.
  if (variant == nullptr || (kind->selector != nullptr && selector == 0)) return refuse("mode", 0);

  std::array<std::uint8_t, kBufferSize> buffer{};
  // Supplies the leading zeros of group constants and the content of skipped fields, so it has to
  // precede all other writes.
  buffer.fill('0');
  std::span<std::uint8_t> f(buffer);
  // Brings the station into 0 to 99 for its two digits: 105 becomes 5 and -1 becomes 99.
  const int station = ((ctx.station % 100) + 100) % 100;
  f[0] = kStx;
  f[1] = '?';
  f[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station / 10));
  f[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station % 10));
  f[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
  f[kHeaderEnd] = 'D';
  f[kHeaderEnd + 1] = 'W';
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<std::size_t>(i);
    f[static_cast<std::size_t>(kNamePos + i)] = static_cast<std::uint8_t>(c < block.m_strName.size() ? block.m_strName[c] : '0');
  }
  f[kCodePos] = static_cast<std::uint8_t>(kind->deviceCode[0]);
  f[kCodePos + 1] = static_cast<std::uint8_t>(kind->deviceCode[1]);
  // The ranges include their last index, and they go in before the selector and fields, which may
  // write over them.
  for (const auto& [first, last] : variant->blanks) std::fill(f.begin() + first, f.begin() + last + 1, ' ');
  if (kind->selectorPos >= 0) f[static_cast<std::size_t>(kind->selectorPos)] = static_cast<std::uint8_t>(selector);
  for (const RecordField& field : variant->fields) {
    long long refused = 0;
    if (!PutField(f, field, block, ctx, refused)) return refuse(field.name, refused);
  }
  // The inputs come after the constants, so what they write wins, and before the seal, which has
  // to cover the finished data.
  program.FillInputFields(&block, block.m_strName, f, kind->fillIndex);
  const int n = requestLength(variant->index);
  CDeviceProtocol::SealFrame(buffer.data(), n);
  out.index = variant->index;
  out.bytes.assign(buffer.begin(), buffer.begin() + n);
  return out;
}

DecodedRecord FbdBlockRecord::Decode(std::span<const std::uint8_t> reply, const RecordContext& ctx) {
  DecodedRecord out;
  // Neither a block nor an error comes back here, so callers can tell an empty place from a bad
  // reply.
  if (reply.size() > static_cast<std::size_t>(kCodePos + 1) && reply[kCodePos + 1] == '0') {
    return out;  // an empty place
  }
  const ReplyLayout layout = LayoutOf(reply);
  if (!layout.error.empty()) {
    out.error = layout.error;
    return out;
  }
  std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(layout.kind->type);
  if (!block) {
    out.error = "unknown block kind";
    return out;
  }
  block->m_strName.assign(reinterpret_cast<const char*>(reply.data()) + kNamePos, 4);
  out.error = ReadInto(reply, layout, *block, ctx);
  // A block with a failed field is dropped, as the fields before it have already changed it.
  if (out.error.empty()) out.block = std::move(block);
  return out;
}

// Place 999 lies beyond the 260 real places and asks for the map instead of a record.
std::vector<std::uint8_t> FbdBlockRecord::BlockMapRequest(int station) { return ReadRequest(station, 999); }

std::vector<std::uint8_t> FbdBlockRecord::ReadRequest(int station, int place) {
  CDeviceProtocol protocol;
  protocol.m_nStation = station;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(requestLength(FbdRecordLayout::kIndexReadRecord)));
  protocol.BuildDRBFrame(frame.data(), place);
  return frame;
}

std::optional<std::bitset<FbdRecordLayout::kPlaces + 1>> FbdBlockRecord::DecodeBlockMap(
    std::span<const std::uint8_t> reply) {
  constexpr int kFirst = 7;
  constexpr int kDigits = 65;
  if (reply.size() < static_cast<std::size_t>(kFirst + kDigits)) return std::nullopt;
  std::bitset<FbdRecordLayout::kPlaces + 1> used;
  // Each digit covers four places, lowest bit first: 'A' (binary 1010) at k = 2 sets places 10 and
  // 12. Bit 0 stays clear because places count from 1.
  for (int k = 0; k < kDigits; ++k) {
    const int d = StrictHex(reply[static_cast<std::size_t>(kFirst + k)]);
    if (d < 0) return std::nullopt;
    for (int j = 0; j < 4; ++j) {
      if ((d >> j) & 1) used.set(static_cast<std::size_t>(4 * k + j + 1));
    }
  }
  return used;
}

}  // namespace qm
