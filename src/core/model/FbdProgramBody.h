#ifndef QM_CORE_MODEL_FBDPROGRAMBODY_H
#define QM_CORE_MODEL_FBDPROGRAMBODY_H

#include <core/platform/Archive.h>

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CFBDProgram;

/// The outcome of reading one FBD body.
struct FbdBodyResult {
  bool bOk = true;
  /// What was wrong, with the byte offset inside the body; empty on success.
  std::string strError;
  /// What was read but could not be taken as stored (the user is told).
  std::vector<std::string> warnings;

  bool ok() const noexcept { return bOk; }
};

/**
 * @brief The stored form of one FBD program: header text, module settings,
 *        user glyphs, the four diagram sections (notes, blocks, wires, pins) and
 *        the tails that later format versions added.
 *
 * The writer always writes the newest form ("3.75", or "3.6" for the previous
 * generation). The reader takes every older version by its version number,
 * compared in exact hundredths. It fills a freshly constructed program; on
 * failure that program is half filled and must be dropped, so the caller swaps
 * a program in only when the read succeeded. Counts and lengths are bounded by
 * the bytes left; a body cut inside an item that is not optional is refused.
 */
class FbdProgramBody final {
public:
  /// The newest format version, in hundredths, and the previous generation's.
  static constexpr int kCurrentVersion = 375;
  static constexpr int kPreviousVersion = 360;
  /// Shown, with what was wrong, for a body that cannot be read whole.
  static constexpr int kDamagedTextId = 65315;
  /// Bytes of one stored title; a title keeps at most one byte less.
  static constexpr std::size_t kTitleBytes = 1000;

  FbdProgramBody() = delete;

  /// The version after the header's first colon in hundredths ("3.6" 360,
  /// "3.75" 375); 0 when there is none. Read in the C locale's form.
  static int VersionOf(std::string_view header) noexcept;
  /// The header word the current edition writes: "QM3", "YRE" or "ZPR".
  static std::string HeaderWord();

  /// Writes the body; the program's header text is brought up to date and
  /// wires with fewer than four points are routed first.
  static void Write(CFBDProgram& program, Archive::Writer& ar);
  /// Reads one body into a freshly constructed program. The reader stands after
  /// the body on success.
  static FbdBodyResult Read(CFBDProgram& program, Archive::Reader& ar);
};

}  // namespace qm

#endif
