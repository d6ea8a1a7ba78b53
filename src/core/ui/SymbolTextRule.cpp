/*
 * Measures symbol text by its size in GBK and cuts it between characters. Clip stops at the first
 * character that does not fit, even if a later, narrower one would.
 */
#include "SymbolTextRule.h"

#include <core/platform/TextCodec.h>

#include <algorithm>

namespace qm {

namespace {

/// Bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) noexcept {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::size_t SymbolTextRule::StoredBytes(std::string_view utf8) { return Utf8ToGbk(utf8).size(); }

std::string SymbolTextRule::Clip(std::string_view utf8) {
  std::string kept;
  std::size_t stored = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    // A character cut off at the text's end claims more bytes than remain.
    const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
    const std::string_view character = utf8.substr(at, length);
    const std::size_t bytes = Utf8ToGbk(character).size();
    // After five Chinese characters and "a", 11 bytes are used, so another Chinese character would
    // make 13 and ends the loop.
    if (stored + bytes > kMaxBytes) break;
    stored += bytes;
    kept.append(character);
    at += length;
  }
  return kept;
}

}  // namespace qm
