#ifndef QM_CORE_PLATFORM_STRINGTSVROW_H
#define QM_CORE_PLATFORM_STRINGTSVROW_H

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief One line of a string table file: number, English text, Chinese text.
 *
 * The format is shared by the compiled-in table (the files in data/strings,
 * read by the mkstrings build tool) and by an edition file loaded at run time,
 * so the parser lives here, header-only, where both can use it.
 *
 * A line is `number<TAB>English<TAB>Chinese`; the Chinese column may be empty or
 * left out. Texts are UTF-8 and know three escapes: `\t`, `\n` and `\\`. Lines
 * starting with '#' and blank lines carry nothing. A trailing CR is ignored.
 */
struct StringTsvRow final {
  // Limits
  static constexpr int kMaxId = 65535;  ///< string numbers are 16-bit

  // Data
  int id = 0;
  std::string english;
  std::string chinese;

  // Static methods
  /// True for a comment or blank line.
  static bool isSkippable(std::string_view line) noexcept {
    line = stripCr(line);
    return line.empty() || line.front() == '#';
  }

  /// Parses one line into `row`. Returns an empty text on success, otherwise
  /// what is wrong with the line (and `row` is unspecified).
  static std::string parse(std::string_view line, StringTsvRow& row) {
    line = stripCr(line);
    const std::size_t tab1 = line.find('\t');
    if (tab1 == std::string_view::npos) return "no tab after the number";
    std::string error = parseId(line.substr(0, tab1), row.id);
    if (!error.empty()) return error;
    std::string_view rest = line.substr(tab1 + 1);
    const std::size_t tab2 = rest.find('\t');
    const std::string_view english = rest.substr(0, tab2);
    const std::string_view chinese =
        tab2 == std::string_view::npos ? std::string_view{} : rest.substr(tab2 + 1);
    if (chinese.find('\t') != std::string_view::npos) return "more than three columns";
    if (english.empty()) return "empty English text";
    error = unescape(english, row.english);
    if (error.empty()) error = unescape(chinese, row.chinese);
    return error;
  }

 private:
  static std::string_view stripCr(std::string_view line) noexcept {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  static std::string parseId(std::string_view text, int& id) {
    if (text.empty() || text.size() > 5) return "bad number '" + std::string(text) + "'";
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc{} || end != text.data() + text.size() || id < 1 || id > kMaxId)
      return "bad number '" + std::string(text) + "'";
    return {};
  }

  static std::string unescape(std::string_view text, std::string& out) {
    if (!isValidUtf8(text)) return "text is not UTF-8";
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\') {
        out += text[i];
        continue;
      }
      if (++i == text.size()) return "backslash at the end of a text";
      switch (text[i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        default: return std::string("unknown escape \\") + text[i];
      }
    }
    return {};
  }

  // Well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF);
  // control characters other than those the escapes make are refused too.
  static bool isValidUtf8(std::string_view text) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
      const unsigned c = *p++;
      if (c < 0x80) {
        if (c < 0x20 || c == 0x7F) return false;
        continue;
      }
      int more = 0;
      unsigned cp = 0;
      if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
        cp = c & 0x1F;
      } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        cp = c & 0x0F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        cp = c & 0x07;
      } else {
        return false;
      }
      if (end - p < more) return false;
      for (int k = 0; k < more; ++k) {
        if ((p[k] & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (p[k] & 0x3F);
      }
      p += more;
      if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
          (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    }
    return true;
  }
};

}  // namespace qm

#endif
