/*
 * Holds settings as an ordered list of sections with their lines, and reads, looks up, changes and
 * writes them as text. Loading bounds the file and hands it to the parser, which feeds trimmed
 * lines one by one with the current section carried along. Lookups and changes find their place by
 * name, ignoring ASCII case. Changes stay in memory until the profile is saved. Comments are kept
 * as lines with an empty key, and those ahead of the first header live in a section with an empty
 * name.
 */
#include "ProfileFile.h"

#include "FileBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

namespace qm {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Folds only ASCII letters, so bytes above 127 compare exactly and the locale has no say.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Takes off one matching pair only, so a value wrapped in double and then single quotes keeps the
// inner pair. A lone quote character stays as it is.
std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A name that reads back as itself from a profile line.
bool isStorableName(std::string_view name) {
  return !name.empty() && trim(name) == name && !hasLineBreak(name) &&
         name.size() <= ProfileFile::kMaxLineLength / 2;
}

bool isComment(std::string_view line) { return line.front() == ';' || line.front() == '#'; }

}  // namespace

// --- Reading ----------------------------------------------------------------

ProfileFile ProfileFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // One byte more than allowed shows an oversized file; its cut last line
  // is dropped rather than read as a shorter value.
  std::string text = ReadStreamPrefix(in, kMaxFileSize + 1);
  if (text.size() > kMaxFileSize) {
    // The search starts at the last allowed byte, so the text kept ends with a line break inside
    // the limit; without one, nothing is kept.
    const std::size_t lastLineEnd = text.rfind('\n', kMaxFileSize - 1);
    text.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
  }
  return parse(text);
}

ProfileFile ProfileFile::parse(std::string_view text) {
  ProfileFile profile;
  std::size_t current = kNone;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.size() <= kMaxLineLength) profile.parseLine(trim(line), current);
  }
  return profile;
}

void ProfileFile::parseLine(std::string_view line, std::size_t& current) {
  if (line.empty()) return;
  if (isComment(line)) {
    if (mSections.empty()) mSections.push_back(Section{});
    // Until a header is accepted, current is kNone and the only section there can be is the
    // nameless one, so leading comments collect at index 0.
    mSections[current == kNone ? 0 : current].lines.push_back(Line{{}, std::string(line)});
    return;
  }
  if (line.front() == '[') {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return;
    const std::string_view name = trim(line.substr(1, close - 1));
    if (name.empty()) return;
    // A repeated section continues the first one, whose keys win.
    current = sectionIndex(name);
    if (current == kNone) {
      current = mSections.size();
      mSections.push_back(Section{std::string(name), {}});
    }
    return;
  }
  // Only the first = splits the line, so a=b=c gives key a and value b=c.
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || current == kNone) return;
  const std::string_view key = trim(line.substr(0, eq));
  Section& section = mSections[current];
  if (key.empty() || keyIndex(section, key) != kNone) return;
  // Trimmed before unquoting: blanks outside the quotes go, those inside stay.
  section.lines.push_back(Line{std::string(key), std::string(unquote(trim(line.substr(eq + 1))))});
}

// --- Lookup -----------------------------------------------------------------

std::size_t ProfileFile::sectionIndex(std::string_view name) const {
  // The nameless section must not be found by name, or a key could end up in it, outside any
  // header.
  if (name.empty()) return kNone;
  for (std::size_t i = 0; i < mSections.size(); ++i)
    if (equalsNoCase(mSections[i].name, name)) return i;
  return kNone;
}

std::size_t ProfileFile::keyIndex(const Section& section, std::string_view key) {
  for (std::size_t i = 0; i < section.lines.size(); ++i) {
    const Line& l = section.lines[i];
    if (!l.key.empty() && equalsNoCase(l.key, key)) return i;
  }
  return kNone;
}

// The pointer leads into the stored lines, so use it before the profile is next changed.
const std::string* ProfileFile::findValue(std::string_view section, std::string_view key) const {
  const std::size_t s = sectionIndex(section);
  if (s == kNone) return nullptr;
  const std::size_t k = keyIndex(mSections[s], key);
  return k == kNone ? nullptr : &mSections[s].lines[k].value;
}

std::vector<std::string> ProfileFile::sections() const {
  std::vector<std::string> names;
  for (const Section& s : mSections)
    if (!s.name.empty()) names.push_back(s.name);
  return names;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
  std::vector<std::string> names;
  if (const std::size_t s = sectionIndex(section); s != kNone)
    for (const Line& l : mSections[s].lines)
      if (!l.key.empty()) names.push_back(l.key);
  return names;
}

bool ProfileFile::hasKey(std::string_view section, std::string_view key) const {
  return findValue(section, key) != nullptr;
}

std::string ProfileFile::getString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
  const std::string* value = findValue(section, key);
  return std::string(value == nullptr ? defaultValue : std::string_view(*value));
}

int ProfileFile::getInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::string* text = findValue(section, key);
  if (text == nullptr) return defaultValue;
  const char* first = text->data();
  const char* last = text->data() + text->size();
  // from_chars accepts a minus sign but no plus sign, so a plus is skipped here.
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Leading digits are enough: "12 ms" reads as 12, while an empty text or a number too large for
  // int gives the default.
  return ec == std::errc{} ? value : defaultValue;
}

// --- Changes ----------------------------------------------------------------

bool ProfileFile::setString(std::string_view section, std::string_view key,
                            std::string_view value) {
  // Refuses text that would read back differently: a ] would end the header early, an = would
  // split the key, and a leading ;, # or [ would make the entry a comment or header. The 3 in the
  // length check covers the = and the two quotes serialize may add. All checks come before the
  // first change, so a refusal leaves the profile as it was.
  if (!isStorableName(section) || section.find(']') != std::string_view::npos ||
      !isStorableName(key) || key.find('=') != std::string_view::npos || isComment(key) ||
      key.front() == '[' || hasLineBreak(value) ||
      key.size() + value.size() + 3 > kMaxLineLength)
    return false;
  std::size_t s = sectionIndex(section);
  if (s == kNone) {
    s = mSections.size();
    mSections.push_back(Section{std::string(section), {}});
  }
  // Taken after the push_back above, which may move the sections and would leave an earlier
  // reference dangling.
  std::vector<Line>& lines = mSections[s].lines;
  if (const std::size_t k = keyIndex(mSections[s], key); k != kNone)
    lines[k].value = std::string(value);
  else
    lines.push_back(Line{std::string(key), std::string(value)});
  return true;
}

bool ProfileFile::setInt(std::string_view section, std::string_view key, int value) {
  char buffer[16];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return setString(section, key, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool ProfileFile::removeKey(std::string_view section, std::string_view key) {
  const std::size_t s = sectionIndex(section);
  if (s == kNone) return false;
  std::vector<Line>& lines = mSections[s].lines;
  const std::size_t k = keyIndex(mSections[s], key);
  if (k == kNone) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
  return true;
}

// Takes the section's comments along with its keys, as both are lines of it; later sections move
// down one index.
bool ProfileFile::removeSection(std::string_view section) {
  const std::size_t s = sectionIndex(section);
  if (s == kNone) return false;
  mSections.erase(mSections.begin() + static_cast<std::ptrdiff_t>(s));
  return true;
}

// --- Writing ----------------------------------------------------------------

std::string ProfileFile::serialize() const {
  std::string text;
  for (const Section& s : mSections) {
    // The blank line between sections is dropped by the next read, so repeated saves do not pile
    // up more of them.
    if (!text.empty()) text += '\n';
    if (!s.name.empty()) text += '[' + s.name + "]\n";
    for (const Line& l : s.lines) {
      if (l.key.empty()) {
        text += l.value;
      } else {
        // Quotes keep blanks at the ends, and quotes of the value itself,
        // through the next read.
        const bool quote = trim(l.value) != l.value || unquote(l.value) != l.value;
        // A value "x" that has its own quotes is written as ""x"" and loses only the outer pair
        // when read.
        text += l.key + '=' + (quote ? '"' + l.value + '"' : l.value);
      }
      text += '\n';
    }
  }
  return text;
}

bool ProfileFile::save(const std::string& path) const {
  // Settings are the user's own: a new file is readable by its owner only.
  const std::string text = serialize();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // An empty error text means success; the reason for a failure is not passed on to the caller.
  return ReplaceFileBytes(path, {bytes, text.size()}, 0600).empty();
}

}  // namespace qm
