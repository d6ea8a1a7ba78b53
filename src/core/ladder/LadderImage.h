#ifndef QM_CORE_LADDER_LADDERIMAGE_H
#define QM_CORE_LADDER_LADDERIMAGE_H

#include <core/device/ModuleSettings.h>
#include <core/model/CLADProgram.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/LadderLayout.h>
#include <core/model/LcdGlyphs.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/SmtpAccount.h>
#include <core/model/SmtpServerSettings.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qm {

/// The network settings of a current-generation relay.
struct NetworkSettings {
  std::array<CNetIoEntry, 63> netInputs;
  std::array<CNetIoEntry, 63> netOutputs;
  std::array<CNetIoEntry, 31> netAnalogInputs;
  std::array<CNetIoEntry, 15> netAnalogOutputs;
  /// The four local addresses in the relay's order (own, subnet mask, gateway,
  /// master), first octet first.
  std::array<std::uint8_t, 16> localAddresses{};
  int modbusMode = 0;
  std::array<ModbusServerEntry, 8> modbusServers;
  SmtpAccount mailUser;
  SmtpServerSettings mailServer;
  int ownMailAccount = 0;   ///< the user's own sender account is used
  SmtpAccount mailBuiltIn;  ///< sent in place of the user's account; never read
  int hmiSetting = 0;
};

/**
 * @brief Everything of a ladder program that travels to and from a relay: the
 *        grid and its link marks, every parameter table, the HMI/Text pages,
 *        register values, user glyphs and the module and network settings.
 *
 * Transfers work on an image, never on the program: the write-all sends a
 * snapshot taken on the user interface thread, and the read-all decodes into a
 * copy that replaces the program's data only once every group has arrived.
 */
struct LadderImage {
  // Layout and diagram
  int fiveContact = 0;
  std::array<std::uint8_t, kGridBytes> grid{};
  std::array<std::uint8_t, kGridBytes> link{};

  // Parameter tables
  CLADProgram::TimerTable timers;
  CLADProgram::CounterTable counters;
  CLADProgram::CompareTable comparators;
  CLADProgram::FilterTable filters;
  CLADProgram::RtcTable clocks;
  CLADProgram::HmiTable screens;
  HmiScreens pages{};
  CLADProgram::AnalogTable analog;
  CLADProgram::PwmTable pwm;
  CLADProgram::LinkTable ioLink;
  CLADProgram::MuTable mu;
  CLADProgram::ShiftTable shift;
  CLADProgram::AsTable as;
  CLADProgram::MdTable md;
  CLADProgram::PidTable pid;
  CLADProgram::MxTable mx;
  CLADProgram::ArTable ar;
  CLADProgram::LgTable lg;
  CLADProgram::DrTable dr;
  CLADProgram::AqTable aq;
  CLADProgram::NqTable nq;
  CLADProgram::MvTable mv;
  CLADProgram::CvTable cv;

  // Values
  std::array<int, CLADProgram::kDrValueRecords> drValues{};  ///< DR01..DRF0
  std::array<UserGlyph, 60> glyphs{};

  // Settings
  ModuleSettings settings;
  NetworkSettings network;

  // Sent, never read back
  int password = 0;
  int stationNo = 1;

  /// Program lines of the layout and generation (300/600 or 200/400).
  int Lines(bool qm3) const noexcept;
  int BytesPerLine() const noexcept { return fiveContact != 0 ? kBytesPerLine5 : kBytesPerLine3; }
  /// Grid blocks of four lines.
  int Blocks(bool qm3) const noexcept { return Lines(qm3) / 4; }
};

/// What the transfers take from the program and the relay besides the image:
/// the generation, the relay's model code and version and the edition.
struct ImageContext {
  bool qm3 = true;               ///< current generation
  int modelCode = 0;             ///< device model code (0x04 PWM, 0x20 I/O link)
  float version = 0.0f;          ///< module version number
  std::string versionText;       ///< module version text
  std::string edition = "HALM";  ///< edition word
  std::string relayEdition;      ///< the relay's edition text ("OSV" ...)
  int seriesCode = 1;            ///< module series code
  int station = 1;               ///< station digits of every frame header

  /// The version in thousandths, so gates compare exactly (1.16 -> 1160).
  int VersionThousandths() const noexcept;
  bool HasPwm() const noexcept { return (modelCode & 0x04) != 0; }
  bool HasIoLink() const noexcept { return (modelCode & 0x20) != 0; }
  /// Analog input channels: 4 when the version text reads 1.6 or below, else 8.
  int AnalogChannels() const noexcept;
  /// Gate of the MODBUS TCP/IP and e-mail frames.
  bool SendsModbusAndMail() const noexcept;
  /// Gate of the local network addresses frame.
  bool SendsLocalAddresses() const noexcept;
};

/// A snapshot of the program's image (on the thread that owns the program).
std::unique_ptr<LadderImage> CaptureLadderImage(const CLADProgram& program);

/// The context of a program and the protocol object whose station heads the frames.
ImageContext CaptureImageContext(const CProgramBase& program, int headerStation);

/// Replaces the program's transferable data by an image read from a relay:
/// layout and dimensions, grid, link marks, tables, values, glyphs and
/// settings (not the password and station, which are never read), then the
/// used-element flags and the usage maps. A switch of the contact layout
/// empties the undo ring and the display rows follow the new line count.
void ApplyLadderImage(const LadderImage& image, CLADProgram& program);

}  // namespace qm

#endif
