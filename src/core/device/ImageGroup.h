#ifndef QM_CORE_DEVICE_IMAGEGROUP_H
#define QM_CORE_DEVICE_IMAGEGROUP_H

#include <string>

namespace qm {

/**
 * @brief The groups of a ladder or FBD program image in a relay, in the order the
 *        write-all sends them (the settings groups of the Write command and of
 *        the read-all's end come last).
 *
 * A transfer reports the group it stopped in; the names below are the words
 * its messages use.
 */
enum class ImageGroup {
  Version,         ///< "SRV" before the write-all
  Grid,            ///< "LW"/"lW", "LR"/"lR"
  Timers,          ///< T
  Counters,        ///< C
  Comparators,     ///< G
  Filters,         ///< F
  Clocks,          ///< R
  Screens,         ///< H, HMI/Text
  AnalogInputs,    ///< "AW"/"AR"
  Pwm,             ///< P
  IoLink,          ///< L
  Mu,              ///< MU
  Shift,           ///< S
  As,              ///< AS
  Md,              ///< MD
  Pid,             ///< PI
  Mx,              ///< MX
  Ar,              ///< AR
  Lg,              ///< LG
  DataRegisters,   ///< DR records
  RegisterValues,  ///< "HWDR"/"HRDR", registers 208 to 227
  AnalogOutputs,   ///< "PWAQ"/"PRAQ"
  NetOutputs,      ///< "PWNQ"/"PRNQ"
  NetIo,           ///< the four network I/O tables
  Modbus,          ///< "SWB"/"SRB"
  Mail,            ///< "SWA"/"SRA"
  LocalAddresses,  ///< "SWI"/"SRI"
  HmiSetting,      ///< "SWH"/"SRH"
  Mv,              ///< MV
  Cv,              ///< CV
  EndOfWrite,      ///< "EW"
  Glyphs,          ///< user glyphs "UW"/"UR"
  Password,        ///< "PA"
  Station,         ///< "IW"
  Settings,        ///< the module settings frames ("SW", "SWM", ... / "SR", "SRM", ...)
  FbdBlocks,       ///< FBD function block records ("DW"/"DRB")
  Outputs,         ///< FBD Q, K, M, N and Y tables
};

/// The group's name in messages ("timers", "data registers"), in the
/// language of the string table.
std::string ImageGroupName(ImageGroup group);

}  // namespace qm

#endif
