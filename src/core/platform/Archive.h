#ifndef QM_CORE_PLATFORM_ARCHIVE_H
#define QM_CORE_PLATFORM_ARCHIVE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The byte forms of MFC archives, as program bodies and project files
 *        hold them.
 *
 * Numbers are little-endian; floats are their IEEE-754 bits. A string is MFC's
 * length prefix and the raw bytes (single-byte text, GB2312 for Chinese):
 * one byte below 255; else 0xFF and a 16-bit length below 0xFFFE; else 0xFF,
 * 0xFFFF and a 32-bit length. (0xFF 0xFFFE would announce a UTF-16 string to
 * MFC, so a length of 0xFFFE takes the 32-bit form.)
 *
 * Writer appends to its byte vector. Reader walks a span of bytes; it is
 * bounded: a read past the end, a negative count or a length beyond the bytes
 * left puts it into a sticky error state. After an error every read returns a
 * zero value and consumes nothing, so a caller checks ok() once after a run of
 * reads. Nothing throws.
 */
class Archive final {
 public:
  class Writer;
  class Reader;

  /// Byte after which a 16-bit length follows.
  static constexpr std::uint8_t kLongLengthByte = 0xFF;
  /// 16-bit value after which a 32-bit length follows.
  static constexpr std::uint16_t kHugeLengthWord = 0xFFFF;
  /// 16-bit value by which MFC marks a UTF-16 string; never written here.
  static constexpr std::uint16_t kUnicodeMarker = 0xFFFE;

  Archive() = delete;
};

/// Appends MFC archive byte forms to a byte vector.
class Archive::Writer final {
 public:
  // Constructors
  Writer() = default;

  // Getters
  const std::vector<std::uint8_t>& bytes() const noexcept { return mBytes; }
  std::size_t size() const noexcept { return mBytes.size(); }
  /// Hands the bytes over and leaves the writer empty.
  std::vector<std::uint8_t> release() noexcept { return std::move(mBytes); }

  // Numbers
  void writeInt8(std::int8_t value) { writeUInt8(static_cast<std::uint8_t>(value)); }
  void writeUInt8(std::uint8_t value) { mBytes.push_back(value); }
  void writeInt16(std::int16_t value) { writeUInt16(static_cast<std::uint16_t>(value)); }
  void writeUInt16(std::uint16_t value) { writeLittleEndian(value, 2); }
  void writeInt32(std::int32_t value) { writeUInt32(static_cast<std::uint32_t>(value)); }
  void writeUInt32(std::uint32_t value) { writeLittleEndian(value, 4); }
  void writeFloat(float value);
  void writeDouble(double value);

  // Texts and blocks
  /// MFC string: the shortest length prefix, then the bytes.
  void writeString(std::string_view bytes);
  /// Exactly `size` bytes: the text's bytes (cut at `size`), then zeros.
  void writeFixedText(std::string_view text, std::size_t size);
  void writeBytes(std::span<const std::uint8_t> bytes);

 private:
  void writeLittleEndian(std::uint64_t value, int byteCount);

  std::vector<std::uint8_t> mBytes;
};

/// Reads MFC archive byte forms from a span of bytes, bounded.
class Archive::Reader final {
 public:
  // Constructors
  explicit Reader(std::span<const std::uint8_t> data) noexcept : mData(data) {}

  // Getters
  bool ok() const noexcept { return mError.empty(); }
  /// What went wrong first, with the byte offset; empty while ok().
  const std::string& error() const noexcept { return mError; }
  std::size_t position() const noexcept { return mPos; }
  std::size_t remaining() const noexcept { return mData.size() - mPos; }
  bool atEnd() const noexcept { return mPos == mData.size(); }

  // Numbers
  std::int8_t readInt8() { return static_cast<std::int8_t>(readUInt8()); }
  std::uint8_t readUInt8() { return static_cast<std::uint8_t>(readLittleEndian(1, "int8")); }
  std::int16_t readInt16() { return static_cast<std::int16_t>(readUInt16()); }
  std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readLittleEndian(2, "int16")); }
  std::int32_t readInt32() { return static_cast<std::int32_t>(readUInt32()); }
  std::uint32_t readUInt32() { return static_cast<std::uint32_t>(readLittleEndian(4, "int32")); }
  float readFloat();
  double readDouble();
  /// An int32 count that must lie in [0, max]; 0 with an error otherwise.
  /// `what` names the count in the message ("block", "string").
  std::int32_t readCount(std::int32_t max, std::string_view what);

  // Texts and blocks
  /// MFC string; its length must not exceed the bytes left nor `maxLength`.
  std::string readString(std::size_t maxLength = std::numeric_limits<std::size_t>::max());
  /// `size` bytes; the text is what precedes the first zero byte.
  std::string readFixedText(std::size_t size);
  std::vector<std::uint8_t> readBytes(std::size_t count);
  /// Fills `out` completely, or leaves it zeroed with an error.
  void readBytes(std::span<std::uint8_t> out);
  /// The next `count` bytes where they lie, moving on past them; none, with
  /// the error readBytes gives, when fewer are left.
  std::span<const std::uint8_t> readView(std::size_t count);
  /// Up to `count` of the next bytes where they lie, without moving on; none
  /// after an error.
  std::span<const std::uint8_t> peek(std::size_t count) const noexcept {
    return ok() ? mData.subspan(mPos, std::min(count, remaining())) : std::span<const std::uint8_t>{};
  }
  /// Moves on by `count` bytes.
  void skip(std::size_t count);

  // Errors
  /// Puts the reader into the error state (the first message is kept), so
  /// checks of the caller share the same state as the bounds checks.
  void fail(std::string_view message);

 private:
  std::uint64_t readLittleEndian(int byteCount, std::string_view what);
  /// True when `count` bytes are left; otherwise sets the error.
  bool need(std::size_t count, std::string_view what);

  std::span<const std::uint8_t> mData;
  std::size_t mPos = 0;
  std::string mError;
};

}  // namespace qm

#endif
