/*
 * Turns numbers, strings and blocks into archive bytes and back. The writer only appends; the
 * reader moves one position through bytes it does not own. Its reads rely on need() or on checks
 * of their own before touching data, and the first failure is kept as a text that also serves as
 * the error flag. Fields carry no tags, so they must be read in the order and widths they were
 * written.
 */
#include "Archive.h"

#include <algorithm>
#include <bit>

namespace qm {

// --- Writer -----------------------------------------------------------------

void Archive::Writer::writeLittleEndian(std::uint64_t value, int byteCount) {
  // Shifting gives the low byte first whatever the host's byte order: 0x1234 in two bytes is 34
  // 12.
  for (int i = 0; i < byteCount; ++i) mBytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Archive::Writer::writeFloat(float value) { writeUInt32(std::bit_cast<std::uint32_t>(value)); }

void Archive::Writer::writeDouble(double value) {
  writeLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void Archive::Writer::writeString(std::string_view bytes) {
  const std::size_t length = bytes.size();
  // 254 is the last length that fits one byte; 255 is written as FF FF 00.
  if (length < kLongLengthByte) {
    writeUInt8(static_cast<std::uint8_t>(length));
  } else if (length < kUnicodeMarker) {
    writeUInt8(kLongLengthByte);
    writeUInt16(static_cast<std::uint16_t>(length));
  } else {
    // A length of 65534 gives FF, FF FF, then FE FF 00 00.
    writeUInt8(kLongLengthByte);
    writeUInt16(kHugeLengthWord);
    writeUInt32(static_cast<std::uint32_t>(length));
  }
  mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
}

void Archive::Writer::writeFixedText(std::string_view text, std::size_t size) {
  const std::size_t used = std::min(text.size(), size);
  mBytes.insert(mBytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
  mBytes.insert(mBytes.end(), size - used, 0);
}

void Archive::Writer::writeBytes(std::span<const std::uint8_t> bytes) {
  mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
}

// --- Reader -----------------------------------------------------------------

void Archive::Reader::fail(std::string_view message) {
  // The offset prefix keeps the text non-empty even for an empty message, so ok() turns false in
  // any case.
  if (mError.empty()) mError = "at byte " + std::to_string(mPos) + ": " + std::string(message);
}

bool Archive::Reader::need(std::size_t count, std::string_view what) {
  if (!ok()) return false;
  // Comparing with the bytes left, rather than adding count to the position, cannot overflow for a
  // huge count.
  if (count <= remaining()) return true;
  fail("truncated input: " + std::string(what) + " needs " + std::to_string(count) +
       " bytes, " + std::to_string(remaining()) + " left");
  return false;
}

std::uint64_t Archive::Reader::readLittleEndian(int byteCount, std::string_view what) {
  if (!need(static_cast<std::size_t>(byteCount), what)) return 0;
  std::uint64_t value = 0;
  // Each byte is widened before the shift; as a plain int, a shift by 32 or more would be
  // undefined.
  for (int i = 0; i < byteCount; ++i) value |= std::uint64_t{mData[mPos + i]} << (8 * i);
  mPos += static_cast<std::size_t>(byteCount);
  return value;
}

float Archive::Reader::readFloat() {
  return std::bit_cast<float>(static_cast<std::uint32_t>(readLittleEndian(4, "float")));
}

double Archive::Reader::readDouble() { return std::bit_cast<double>(readLittleEndian(8, "double")); }

std::int32_t Archive::Reader::readCount(std::int32_t max, std::string_view what) {
  // The four bytes are consumed before the range checks, so the offset in a range error lies just
  // after the count.
  const std::int32_t count = readInt32();
  if (!ok()) return 0;
  if (count < 0) {
    fail("negative " + std::string(what) + " count " + std::to_string(count));
    return 0;
  }
  if (count > max) {
    fail(std::string(what) + " count " + std::to_string(count) + " above the limit " +
         std::to_string(max));
    return 0;
  }
  return count;
}

std::string Archive::Reader::readString(std::size_t maxLength) {
  // A failed read gives 0, which matches none of the prefix values, so the single ok() check below
  // covers all three length reads.
  std::uint64_t length = readUInt8();
  if (length == kLongLengthByte) {
    length = readUInt16();
    if (length == kUnicodeMarker) {
      fail("UTF-16 string marker where a single-byte string is expected");
      return {};
    }
    if (length == kHugeLengthWord) length = readUInt32();
  }
  if (!ok()) return {};
  if (length > maxLength) {
    fail("string length " + std::to_string(length) + " above the limit " +
         std::to_string(maxLength));
    return {};
  }
  // Checked before the string is built, so a corrupt length cannot cause a huge allocation.
  if (length > remaining()) {
    fail("string length " + std::to_string(length) + " beyond the " +
         std::to_string(remaining()) + " bytes left");
    return {};
  }
  const auto* first = reinterpret_cast<const char*>(mData.data() + mPos);
  mPos += static_cast<std::size_t>(length);
  return std::string(first, static_cast<std::size_t>(length));
}

std::string Archive::Reader::readFixedText(std::size_t size) {
  if (!need(size, "fixed text")) return {};
  const auto* first = reinterpret_cast<const char*>(mData.data() + mPos);
  mPos += size;
  // The whole field is consumed even if the text ends early; without a zero byte all `size` bytes
  // are text.
  return std::string(first, std::find(first, first + size, '\0'));
}

std::vector<std::uint8_t> Archive::Reader::readBytes(std::size_t count) {
  if (!need(count, "byte block")) return {};
  const auto first = mData.begin() + static_cast<std::ptrdiff_t>(mPos);
  mPos += count;
  return std::vector<std::uint8_t>(first, first + static_cast<std::ptrdiff_t>(count));
}

void Archive::Reader::readBytes(std::span<std::uint8_t> out) {
  const std::span<const std::uint8_t> in = readView(out.size());
  // A size mismatch can only mean that readView failed, as it returns all the bytes or none.
  if (in.size() != out.size()) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return;
  }
  std::copy_n(in.begin(), in.size(), out.begin());
}

std::span<const std::uint8_t> Archive::Reader::readView(std::size_t count) {
  if (!need(count, "byte block")) return {};
  // The view points into the caller's data and is valid only as long as that data is.
  const std::span<const std::uint8_t> in = mData.subspan(mPos, count);
  mPos += count;
  return in;
}

void Archive::Reader::skip(std::size_t count) {
  if (need(count, "skipped block")) mPos += count;
}

}  // namespace qm
