#ifndef QM_CORE_APP_RECENTFILELIST_H
#define QM_CORE_APP_RECENTFILELIST_H

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief The recent-file list of the File menu: at most kMaxEntries paths, the
 *        most recent first, no path twice.
 *
 * Entries are stored as "File1" .. "File4" under the section "Recent File List"
 * of the user's settings; the window layer reads and writes them.
 */
class RecentFileList final {
public:
  static constexpr std::size_t kMaxEntries = 4;
  static constexpr int kFirstCommandId = 57616;
  static constexpr std::size_t kDisplayLength = 30;
  static constexpr const char* kSection = "Recent File List";
  static constexpr const char* kEntryFormat = "File%d";

  // Getters
  const std::vector<std::string>& Entries() const noexcept { return m_entries; }
  std::size_t Size() const noexcept { return m_entries.size(); }
  /// The entry's settings key: "File1" for index 0.
  static std::string EntryKey(std::size_t index);

  // General methods
  /// Puts the path at the top; an existing entry moves there. An empty path is ignored.
  void Add(const std::string& path);
  /// Removes entry `index`; false when there is no such entry.
  bool Remove(std::size_t index);
  /// Removes the entry of the path; false when the list does not hold it.
  bool Remove(const std::string& path);
  /// Replaces the list by stored entries (empties and duplicates dropped, at most 4 kept).
  void Assign(const std::vector<std::string>& stored);
  /// The menu text of an entry: "&1 " + the path shortened to kDisplayLength
  /// characters (leading folders replaced by "..."), the file name kept whole.
  std::string DisplayName(std::size_t index) const;
  /// The path shortened as the menu shows it.
  static std::string Abbreviate(const std::string& path, std::size_t maxLength);

private:
  std::vector<std::string> m_entries;
};

}  // namespace qm

#endif
