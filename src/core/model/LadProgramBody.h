#ifndef QM_CORE_MODEL_LADPROGRAMBODY_H
#define QM_CORE_MODEL_LADPROGRAMBODY_H

#include <core/platform/Archive.h>

#include <array>
#include <string>
#include <string_view>

namespace qm {

class CLADProgram;

/// What reading a ladder program body found.
enum class LadBodyStatus {
  Ok,
  UnknownHeader,    ///< neither the QM3 family word nor a minor number above 22
  Qm3IntoStandard,  ///< a QM3-format body imported into a standard-capacity station
  Damaged,          ///< cut short, or a count, length or row total beyond its bounds
};

/// The situation a body is read in (the main frame's flags around a load).
struct LadBodyLoadOptions {
  bool bOpeningProject = false;   ///< a project file is being opened
  bool bImportingLadder = false;  ///< a ladder program file is being imported
};

/// The outcome of reading one body.
struct LadBodyResult {
  LadBodyStatus status = LadBodyStatus::Ok;
  /// What was wrong, with the byte offset inside the body; empty on success.
  std::string strError;
  /// The daylight-saving data held an impossible mode and were repaired; the
  /// user is told (kDstWarningTextId) and the clock dialog opens.
  bool bDstRepaired = false;

  bool ok() const noexcept { return status == LadBodyStatus::Ok; }
};

/**
 * @brief The stored form of one ladder program: program header, grid, every
 *        parameter table, comments, title block, simulation rules and the
 *        relay's settings, for the current generation (QM3) and QM2.
 *
 * The same body stands inside a project file after each ladder station's
 * record and makes up a ladder program file (.vrl). Writer and reader agree
 * item by item for every header: the writer writes exactly the items the
 * reader reads for the header it writes, so a body inside a project file ends
 * where its reader stops.
 *
 * The reader fills a freshly constructed program; on failure that program is
 * half filled and must be dropped, so the caller swaps a program in only when
 * the read succeeded. Every count and length is bounded by the bytes left, and
 * a body cut inside an item is refused; only the optional items at the end may
 * be missing (older bodies), and are then left at their defaults.
 */
class LadProgramBody final {
public:
  using Header = std::array<char, 14>;

  /// What a header says, the same for the writer and the reader.
  struct HeaderInfo {
    bool bAccepted = false;   ///< "QM3" at bytes 2-4, or a minor number above 22
    bool bQm3Family = false;  ///< "QM3" at bytes 2-4
    bool bCurrent = false;    ///< read as the current generation (QM3)
    int nMinor = 0;           ///< the two digits of bytes 12-13
    int nFormat = 0;          ///< major digit x 100 + minor
  };

  static constexpr std::string_view kCurrentHeader = " PQM3 Ver:3.75";
  static constexpr std::string_view kPreviousHeader = " VD05 Ver:4.30";
  /// Shown for a header the reader does not accept.
  static constexpr int kUnknownHeaderTextId = 65311;
  /// String-table text shown for a QM3-format body imported into a standard station.
  static constexpr int kQm3IntoStandardTextId = 62660;
  /// Shown when the daylight-saving data were repaired.
  static constexpr int kDstWarningTextId = 65312;
  /// Shown, with what was wrong, for a body that cannot be read whole.
  static constexpr int kDamagedTextId = 65314;

  LadProgramBody() = delete;

  static HeaderInfo JudgeHeader(const Header& header) noexcept;

  /// Writes the body of a program. Brings the password flag and the model-code
  /// byte up to date, and the header in step with the generation: a header
  /// that a reader would not read as the program's generation is replaced by
  /// that generation's header.
  static void Write(CLADProgram& program, Archive::Writer& ar);

  /// Reads one body into a freshly constructed program and brings its
  /// dimensions, model, usage maps and undo ring up to date. The reader stands
  /// after the body on success.
  static LadBodyResult Read(CLADProgram& program, Archive::Reader& ar, const LadBodyLoadOptions& options);
};

}  // namespace qm

#endif
