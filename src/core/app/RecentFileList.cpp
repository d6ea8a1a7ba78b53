/*
 * Keeps recent paths in one vector, newest first, and derives settings keys and menu texts from
 * positions in it. Paths are compared as exact strings, so two spellings of one file are two
 * entries.
 */
#include "RecentFileList.h"

#include <algorithm>

namespace qm {

std::string RecentFileList::EntryKey(std::size_t index) {
  return "File" + std::to_string(index + 1);
}

void RecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  // Erasing first turns a repeated path into a move, so it pushes no other entry out.
  std::erase(m_entries, path);
  m_entries.insert(m_entries.begin(), path);
  if (m_entries.size() > kMaxEntries) m_entries.resize(kMaxEntries);
}

bool RecentFileList::Remove(std::size_t index) {
  if (index >= m_entries.size()) return false;
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool RecentFileList::Remove(const std::string& path) { return std::erase(m_entries, path) != 0; }

// Appends in stored order; calling Add for each path would reverse the list.
void RecentFileList::Assign(const std::vector<std::string>& stored) {
  m_entries.clear();
  for (const std::string& path : stored) {
    if (path.empty() || std::ranges::find(m_entries, path) != m_entries.end()) continue;
    if (m_entries.size() == kMaxEntries) break;
    m_entries.push_back(path);
  }
}

// With maxLength 30, "/home/user/projects/plant/line.kxp" (34) becomes "/home/.../line.kxp".
std::string RecentFileList::Abbreviate(const std::string& path, std::size_t maxLength) {
  if (path.size() <= maxLength) return path;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string ellipsis = ".../";
  // The bare name comes back uncut, even when it alone exceeds maxLength.
  if (name.size() + ellipsis.size() >= maxLength) return name;
  // Keep the head of the path up to its first folder, then as much as fits.
  const std::size_t firstSlash = path.find('/', 1);
  std::string head = firstSlash == std::string::npos ? std::string{} : path.substr(0, firstSlash + 1);
  if (head.size() + ellipsis.size() + name.size() > maxLength) head.clear();
  return head + ellipsis + name;
}

std::string RecentFileList::DisplayName(std::size_t index) const {
  if (index >= m_entries.size()) return {};
  // The "&" makes the digit the menu item's access key.
  return "&" + std::to_string(index + 1) + " " + Abbreviate(m_entries[index], kDisplayLength);
}

}  // namespace qm
