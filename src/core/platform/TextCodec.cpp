#include "TextCodec.h"

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <iconv.h>

namespace qm {

namespace {

/// One iconv descriptor, closed on scope exit.
class Converter final {
 public:
  Converter(const char* to, const char* from) noexcept : mCd(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (isOpen()) iconv_close(mCd);
  }

  bool isOpen() const noexcept { return mCd != reinterpret_cast<iconv_t>(-1); }

  /// Converts as much of `in` as can be; stops at the first unconvertible or
  /// incomplete sequence, leaving `in` there. Returns the errno of the stop, 0
  /// when all was converted.
  int convert(std::string_view& in, std::string& out) {
    char buffer[1024];
    while (!in.empty()) {
      char* src = const_cast<char*>(in.data());
      std::size_t srcLeft = in.size();
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t rc = iconv(mCd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      in.remove_prefix(in.size() - srcLeft);
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return errno;
    }
    return 0;
  }

  /// Back to the initial shift state after a stop.
  void reset() noexcept {
    if (isOpen()) iconv(mCd, nullptr, nullptr, nullptr, nullptr);
  }

 private:
  iconv_t mCd;
};

/// The converter between two code pages, in its initial state. Each thread
/// keeps the ones it opened: opening one loads the code page's module, and a
/// project's names and comments convert thousands of times.
Converter& OpenConverter(std::string_view to, std::string_view from) {
  struct Held {
    std::string to;
    std::string from;
    std::unique_ptr<Converter> converter;
  };
  thread_local std::vector<Held> held;
  for (Held& h : held) {
    if (h.to == to && h.from == from) {
      h.converter->reset();
      return *h.converter;
    }
  }
  Held& made = held.emplace_back(Held{std::string(to), std::string(from), nullptr});
  made.converter = std::make_unique<Converter>(made.to.c_str(), made.from.c_str());
  return *made.converter;
}

// Length of the UTF-8 sequence led by `lead` (1 for a stray byte), so an
// unconvertible character is replaced once, not once per byte.
std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Continuation bytes that really follow `lead` in `in` (at most its length).
std::size_t utf8BadLength(std::string_view in) {
  const std::size_t want = utf8SequenceLength(static_cast<unsigned char>(in.front()));
  std::size_t n = 1;
  while (n < want && n < in.size() && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// A GBK character is one byte below 0x80, else a lead byte and a trail byte;
// a bad pair is replaced as one character when its trail byte is not ASCII.
std::size_t gbkBadLength(std::string_view in) {
  const auto lead = static_cast<unsigned char>(in.front());
  if (lead < 0x81 || lead > 0xFE || in.size() < 2) return 1;
  return static_cast<unsigned char>(in[1]) >= 0x80 ? 2 : 1;
}

std::string convertReplacing(const char* to, const char* from, std::string_view in,
                             std::size_t (*badLength)(std::string_view)) {
  std::string out;
  out.reserve(in.size() * 3 / 2);
  Converter& converter = OpenConverter(to, from);
  if (!converter.isOpen()) return std::string(in.size(), kReplacementChar);
  while (converter.convert(in, out) != 0 && !in.empty()) {
    out += kReplacementChar;
    in.remove_prefix(badLength(in));
    converter.reset();
  }
  return out;
}

// Whether the whole of `in` converts without a stop.
bool convertsWhole(const char* to, const char* from, std::string_view in) {
  std::string out;
  Converter& converter = OpenConverter(to, from);
  return converter.isOpen() && converter.convert(in, out) == 0 && in.empty();
}

}  // namespace

bool Utf8FitsGbk(std::string_view utf8) { return convertsWhole("GBK", "UTF-8", utf8); }

bool IsWellFormedGbk(std::string_view gbk) { return convertsWhole("UTF-8", "GBK", gbk); }

bool IsWellFormedUtf8(std::string_view bytes) { return convertsWhole("UTF-16LE", "UTF-8", bytes); }

std::string GbkToUtf8(std::string_view gbk) {
  return convertReplacing("UTF-8", "GBK", gbk, gbkBadLength);
}

std::string Utf8ToGbk(std::string_view utf8) {
  return convertReplacing("GBK", "UTF-8", utf8, utf8BadLength);
}

std::string Utf8ToBig5(std::string_view utf8) {
  return convertReplacing("BIG5", "UTF-8", utf8, utf8BadLength);
}

}  // namespace qm
