#ifndef QM_CORE_PLATFORM_TEXTCODEC_H
#define QM_CORE_PLATFORM_TEXTCODEC_H

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Conversions between the relay's and the files' Chinese text (GB2312, read as
// its superset GBK) and UTF-8, the form windows and the string table use. The
// program keeps the relay's bytes and converts at a window's edge. A byte
// sequence that is not valid in the source, or a character the target cannot
// hold, becomes kReplacementChar; the conversion always finishes.

/// What a character that cannot be converted becomes.
inline constexpr char kReplacementChar = '?';

/// GBK (and so GB2312) bytes to UTF-8.
std::string GbkToUtf8(std::string_view gbk);

/// UTF-8 to GBK bytes.
std::string Utf8ToGbk(std::string_view utf8);

/// Whether every character of the UTF-8 text has a GBK code, so that
/// Utf8ToGbk keeps it whole.
bool Utf8FitsGbk(std::string_view utf8);

/// Whether the bytes are well-formed GBK (ASCII included).
bool IsWellFormedGbk(std::string_view gbk);

/// Whether the bytes are well-formed UTF-8 (ASCII included).
bool IsWellFormedUtf8(std::string_view bytes);

/// UTF-8 to Big5 bytes (the text a Taiwan system types).
std::string Utf8ToBig5(std::string_view utf8);

}  // namespace qm

#endif
