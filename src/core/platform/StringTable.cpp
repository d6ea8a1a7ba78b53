/*
 * Looks up texts by number in two layers: an edition map filled at run time and, behind it, the
 * built-in table. A load parses the whole text into a local map and only then puts it in place
 * under the exclusive lock, so a reader meets either the old edition or the new one, not a
 * mixture. Lookups hold the shared lock just for the map and fall through to the built-in table
 * without it.
 */
#include "StringTable.h"
#include "FileBytes.h"

#include "StringTsvRow.h"

#include <algorithm>
#include <fstream>
#include <mutex>

namespace qm {

namespace {

// The binary search needs the table in ascending id order. For a number in a gap it stops at the
// next larger entry, hence the equality test.
const StringTableEntry* findBuiltin(int id) noexcept {
  const std::span<const StringTableEntry> table = detail::builtinStrings();
  const auto it = std::lower_bound(table.begin(), table.end(), id,
                                   [](const StringTableEntry& e, int key) { return e.id < key; });
  return it != table.end() && it->id == id ? &*it : nullptr;
}

// An empty Chinese text falls back to the English one, so a row without a Chinese column still
// shows something.
std::string_view pick(std::string_view english, std::string_view chinese, Language language) {
  return language == Language::Chinese && !chinese.empty() ? chinese : english;
}

// The list grows to at most kMaxReportedProblems + 1 entries: the closing note takes the size past
// the limit, after which neither branch applies.
void addProblem(StringTable::EditionLoadResult& result, std::string problem) {
  if (result.problems.size() < StringTable::kMaxReportedProblems)
    result.problems.push_back(std::move(problem));
  else if (result.problems.size() == StringTable::kMaxReportedProblems)
    result.problems.push_back("further problems not listed");
}

}  // namespace

StringTable::StringTable() noexcept = default;

StringTable& StringTable::instance() noexcept {
  static StringTable table;
  return table;
}

std::string StringTable::text(int id, Language language) const {
  {
    std::shared_lock lock(mMutex);
    // The text is copied out while the lock is held, since a load or clear may destroy the map's
    // strings once it is released.
    if (const auto it = mEdition.find(id); it != mEdition.end())
      return std::string(pick(it->second.english, it->second.chinese, language));
  }
  if (const StringTableEntry* e = findBuiltin(id))
    return std::string(pick(e->english, e->chinese, language));
  return {};
}

bool StringTable::contains(int id) const {
  {
    std::shared_lock lock(mMutex);
    if (mEdition.count(id) != 0) return true;
  }
  return findBuiltin(id) != nullptr;
}

StringTable::EditionLoadResult StringTable::LoadEditionFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A file that cannot be opened still drops the edition loaded before, and reports no problem.
    clearEdition();
    return {};
  }
  // Read one byte more than allowed, so an oversized file shows as such.
  const std::string content = ReadStreamPrefix(in, kMaxEditionFileSize + 1);
  if (in.bad()) {
    clearEdition();
    EditionLoadResult result;
    addProblem(result, path + ": read error");
    return result;
  }
  if (content.size() > kMaxEditionFileSize) {
    clearEdition();
    EditionLoadResult result;
    result.opened = true;
    addProblem(result, path + ": larger than " + std::to_string(kMaxEditionFileSize) +
                           " bytes, not used");
    return result;
  }
  return loadEditionText(content);
}

StringTable::EditionLoadResult StringTable::loadEditionText(std::string_view content) {
  EditionLoadResult result;
  result.opened = true;
  std::unordered_map<int, Texts> edition;
  int lineNo = 0;
  while (!content.empty()) {
    ++lineNo;
    const std::size_t eol = content.find('\n');
    const std::string_view line = content.substr(0, eol);
    // Without a final LF the rest of the text is the line; npos + 1 would wrap to 0 and the loop
    // would not end.
    content.remove_prefix(eol == std::string_view::npos ? content.size() : eol + 1);
    if (line.size() > kMaxLineLength) {
      addProblem(result, "line " + std::to_string(lineNo) + ": too long");
      continue;
    }
    if (StringTsvRow::isSkippable(line)) continue;
    StringTsvRow row;
    const std::string error = StringTsvRow::parse(line, row);
    if (!error.empty()) {
      addProblem(result, "line " + std::to_string(lineNo) + ": " + error);
      continue;
    }
    // The last of several rows with one number wins, and the loaded count below takes that number
    // once.
    edition[row.id] = Texts{std::move(row.english), std::move(row.chinese)};
  }
  result.loaded = static_cast<int>(edition.size());
  std::unique_lock lock(mMutex);
  mEdition = std::move(edition);
  return result;
}

void StringTable::clearEdition() {
  std::unique_lock lock(mMutex);
  mEdition.clear();
}

std::string LoadString(int id) { return StringTable::instance().text(id); }

}  // namespace qm
