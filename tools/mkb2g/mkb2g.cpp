// mkb2g: makes the Big5 to GB2312 code table "b2g.dat".
//
//   mkb2g <b2g.dat>
//
// 65,536 entries of two bytes: the entry of Big5 code c at offset 2c holds its
// GB2312 code, first byte first, or zero. A Big5 character that GB2312 also has
// maps to that same character (through Unicode); a traditional character that
// GB2312 lacks maps to the simplified one of glibc's direct Big5 to GB2312
// table, where that table has one. Everything else stays zero.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "../common/ToolSupport.h"

namespace {

constexpr std::string_view kTool = "mkb2g";
constexpr std::size_t kTableBytes = 65536 * 2;

bool isBig5Trail(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

/// A two-byte GB2312 code (both bytes 0xA1 or more), nothing else.
bool isGb2312Pair(const std::optional<std::string>& code) {
  return code && code->size() == 2 && static_cast<unsigned char>((*code)[0]) >= 0xA1 &&
         static_cast<unsigned char>((*code)[1]) >= 0xA1;
}

/// The converters of both routes, opened once.
struct Converters {
  qm::tools::IconvConverter big5ToUtf32{"UTF-32LE", "BIG5"};
  qm::tools::IconvConverter utf32ToGb{"GB2312", "UTF-32LE"};
  qm::tools::IconvConverter big5ToGb{"GB2312", "BIG5"};

  /// Why a converter is unavailable, or nothing when all are open.
  std::optional<std::string> error() const {
    for (const auto* cd : {&big5ToUtf32, &utf32ToGb, &big5ToGb}) {
      if (!cd->isOpen()) return cd->error();
    }
    return std::nullopt;
  }

  /// The GB2312 code of one Big5 code: the same character first, else the
  /// simplified equivalent.
  std::optional<std::string> toGb2312(std::string_view big5) {
    if (const auto utf32 = big5ToUtf32.convert(big5)) {
      auto same = utf32ToGb.convert(*utf32);
      if (isGb2312Pair(same)) return same;
    }
    auto simplified = big5ToGb.convert(big5);
    if (isGb2312Pair(simplified)) return simplified;
    return std::nullopt;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace qm::tools;
  if (argc != 2) return fail(kTool, "usage: mkb2g <b2g.dat>");

  Converters converters;
  if (const auto error = converters.error()) return fail(kTool, *error);

  std::string table(kTableBytes, '\0');
  std::size_t mapped = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (!isBig5Trail(trail)) continue;
      const char big5[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const auto gb = converters.toGb2312(std::string_view(big5, 2));
      if (!gb) continue;
      const std::size_t offset = 2 * (static_cast<std::size_t>(lead) << 8 | trail);
      table[offset] = (*gb)[0];
      table[offset + 1] = (*gb)[1];
      ++mapped;
    }
  }
  if (mapped == 0) return fail(kTool, "iconv mapped no Big5 code to GB2312");

  if (const auto error = writeFileAtomically(argv[1], table)) return fail(kTool, *error);
  return 0;
}
