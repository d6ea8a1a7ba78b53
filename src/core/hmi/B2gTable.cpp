#include "B2gTable.h"


#include <fstream>

namespace qm {

bool B2gTable::Load(const std::string& path) {
  m_table.clear();
  std::ifstream file(path, std::ios::binary);  // read only: the table is never written
  if (!file) return false;
  std::string bytes(kFileSize, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(kFileSize));
  if (file.gcount() != static_cast<std::streamsize>(kFileSize)) return false;
  return LoadBytes(bytes);
}

bool B2gTable::LoadBytes(std::string_view bytes) {
  m_table.clear();
  if (bytes.size() < kFileSize) return false;
  m_table.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kFileSize));
  return true;
}

std::optional<std::string> B2gTable::ToGb2312(std::string_view big5) const {
  if (!IsLoaded()) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < big5.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(big5[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= big5.size()) {
      // A single byte (or a lead byte cut off at the end) is no double-byte code.
      if (lead < 0x80) out.push_back(static_cast<char>(lead));
      continue;
    }
    const auto trail = static_cast<std::uint8_t>(big5[++i]);
    const std::size_t at = 2 * (static_cast<std::size_t>(lead) * 256 + trail);
    if (m_table[at] == 0) continue;  // no GB2312 code
    out.push_back(static_cast<char>(m_table[at]));
    out.push_back(static_cast<char>(m_table[at + 1]));
  }
  return out;
}

}  // namespace qm
