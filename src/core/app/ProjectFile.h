#ifndef QM_CORE_APP_PROJECTFILE_H
#define QM_CORE_APP_PROJECTFILE_H

#include "ProgramEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The project file (".kxp"): a header, then per station a 264-byte
 *        record (index, 256-byte name, kind) followed at once by the station's
 *        program body.
 *
 * The header and the records pass through a one-byte scrambler (every byte
 * XOR kScrambleKey); the bodies are stored as their writers produce them. An
 * older layout without header (the station count 0..32 first) is read too.
 *
 * Reading works on the whole file in memory and builds new stations; nothing
 * is handed out unless every station was read. A body carries no length, so
 * each ends where its reader stops. The bodies written now hold every item and
 * so end exactly; an older FBD body reads its optional tail items while bytes
 * remain, so after one the next station's record must read as a record, else
 * the file is refused, naming the FBD station.
 */
class ProjectFile final {
public:
  // Constants
  static constexpr std::uint8_t kScrambleKey = 0xA5;
  static constexpr std::int32_t kMagic = 0xFEFC;
  static constexpr std::int32_t kVersion = 0x101;
  static constexpr std::size_t kNameBytes = 256;
  static constexpr std::size_t kRecordBytes = 264;
  static constexpr std::size_t kHeaderBytes = 16;
  /// Largest station count of the older layout.
  static constexpr int kMaxOldLayoutCount = 32;
  /// Largest station count a project file may announce.
  static constexpr int kMaxStations = 128;
  /// Largest project file read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
  /// Shown when a station name does not fit its field.
  static constexpr std::string_view kLongNameText = "ERROR5";
  /// Shown when a station name holds characters the file's code page lacks.
  static constexpr int kNameOutsideCodePageTextId = 65110;

  /// The stations read, or why the file was refused.
  struct ReadResult {
    bool bOk = false;
    std::vector<ProgramEntry> programs;
    std::string strError;               ///< names the station and what was wrong
    std::vector<std::string> warnings;  ///< texts to show although the file loaded
  };

  /// The bytes of a project.
  struct WriteResult {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> warnings;  ///< texts to show although the project was written
  };

  ProjectFile() = delete;

  /// Edition code of the header: 17 for "YRE", 33 for "BRAVEN", else 1.
  static std::int32_t EditionCode(std::string_view edition) noexcept;

  /// The file's bytes for the stations in list order. Bodies are written by
  /// their programs (which bring their header and flags up to date); an FBD
  /// station without a program is written as an empty FBD program.
  static WriteResult Write(std::vector<ProgramEntry>& programs, std::string_view edition);

  /// Reads every station; programs are built with the catalogue of the
  /// given folder. Messages name the station by number (from 1) and name.
  static ReadResult Read(std::span<const std::uint8_t> bytes, const std::string& catalogueFolder);
};

}  // namespace qm

#endif
