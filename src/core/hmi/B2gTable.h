#ifndef QM_CORE_HMI_B2GTABLE_H
#define QM_CORE_HMI_B2GTABLE_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief "b2g.dat", the Big5 to GB2312 code table: 65536 entries of two bytes,
 *        the GB2312 code of Big5 code c at offset 2c, first byte first.
 *
 * Read only, and only whole: a missing or short file loads nothing, so no
 * entry is ever taken from bytes the file did not hold.
 */
class B2gTable final {
public:
  static constexpr std::size_t kFileSize = 131072;
  static constexpr const char* kFileName = "b2g.dat";

  /// Reads the table from a file; false, nothing loaded, when it is missing or short.
  bool Load(const std::string& path);
  /// Takes the table from bytes; false, nothing loaded, when they are too few.
  bool LoadBytes(std::string_view bytes);
  bool IsLoaded() const noexcept { return !m_table.empty(); }

  /// Big5 text as GB2312: each double-byte code (lead byte 0x81..0xFE) becomes
  /// its table entry (a code without one is dropped); single bytes stay. None
  /// when the table is not loaded.
  std::optional<std::string> ToGb2312(std::string_view big5) const;

private:
  std::vector<std::uint8_t> m_table;
};

}  // namespace qm

#endif
