#ifndef QM_CORE_PLATFORM_PROFILEFILE_H
#define QM_CORE_PLATFORM_PROFILEFILE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief A profile (INI) file: sections of key=value lines, as Windows keeps them.
 *
 * Section and key names compare without regard to ASCII case; the spelling
 * first seen is kept. Sections, keys and comment lines (';' or '#') keep their
 * order through a read and a write. Names and values are trimmed of blanks and
 * a value in matching quotes loses them, as Windows reads them. The first of
 * two equal keys counts. Reading is bounded: a missing or unreadable file is an
 * empty profile, a line longer than kMaxLineLength or one that is neither a
 * section, a key, a comment nor blank is skipped, and only the first
 * kMaxFileSize bytes are read. Numbers use the C locale.
 */
class ProfileFile final {
 public:
  // Constants
  static constexpr std::size_t kMaxFileSize = 1u << 20;
  static constexpr std::size_t kMaxLineLength = 4096;

  // Constructors
  ProfileFile() = default;

  // Static methods
  /// The profile in the file at `path`; empty when it cannot be read.
  static ProfileFile load(const std::string& path);
  /// The profile in `text` (LF or CR LF line ends).
  static ProfileFile parse(std::string_view text);

  // Getters
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;
  bool hasSection(std::string_view section) const { return sectionIndex(section) != kNone; }
  bool hasKey(std::string_view section, std::string_view key) const;
  std::string getString(std::string_view section, std::string_view key,
                        std::string_view defaultValue = {}) const;
  /// The value as a decimal int (sign allowed, text after the digits ignored);
  /// `defaultValue` when the key is missing, has no number or overflows.
  int getInt(std::string_view section, std::string_view key, int defaultValue) const;

  // Setters
  /// Sets a value, adding the section and the key at the end when new. False,
  /// and nothing changed, when a name or the value cannot be stored in a
  /// profile line (empty names, line breaks, '=' in a key, ']' in a section).
  bool setString(std::string_view section, std::string_view key, std::string_view value);
  bool setInt(std::string_view section, std::string_view key, int value);
  bool removeKey(std::string_view section, std::string_view key);
  bool removeSection(std::string_view section);

  // General methods
  /// The file text, LF line ends, a blank line between sections.
  std::string serialize() const;
  /// Writes serialize() to `path` through a temporary file, so a failed write
  /// leaves the old file whole. False when it could not be written.
  bool save(const std::string& path) const;

 private:  // Types
  struct Line {
    std::string key;    ///< empty for a comment line
    std::string value;  ///< the value, or the whole comment line
  };
  struct Section {
    std::string name;  ///< empty only for comments before the first section
    std::vector<Line> lines;
  };

 private:  // Methods
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t sectionIndex(std::string_view name) const;
  static std::size_t keyIndex(const Section& section, std::string_view key);
  /// The value of a key, or nullptr.
  const std::string* findValue(std::string_view section, std::string_view key) const;
  /// Takes one trimmed line; `current` is the index of the section it is in.
  void parseLine(std::string_view line, std::size_t& current);

 private:  // Data
  std::vector<Section> mSections;
};

}  // namespace qm

#endif
