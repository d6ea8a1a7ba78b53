#ifndef QM_CORE_FBD_FBDDEVICETABLES_H
#define QM_CORE_FBD_FBDDEVICETABLES_H

#include "FbdBlockRecord.h"

#include <core/device/ImageGroup.h>
#include <core/device/ProgressMark.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;

/// What the tables depend on beyond the program.
struct TableContext {
  int station = 1;
  bool qm3 = true;          ///< the program's model is of the current generation
  float version = 0.0f;     ///< the linked relay's firmware version at the start
  std::string edition = "HALM";
  int deviceVariant = 0;    ///< 2 enables the "SWH" group
};

/// One request frame of the download after the block records.
struct FbdFrame {
  ImageGroup group = ImageGroup::EndOfWrite;
  std::string name;  ///< the block or entry it carries, when it has one
  int index = 0;
  std::vector<std::uint8_t> bytes;
  ProgressMark progress;
  bool optional = false;    ///< the sequence goes on whatever the reply ("IW")
  bool groupOnly = false;   ///< a failure ends this group only ("AW")
};

/// The frames of the tables, or the value that keeps them back.
struct FbdTableFrames {
  std::vector<FbdFrame> frames;
  std::optional<RecordRefusal> refusal;
};

/**
 * @brief The device tables an FBD program sends after its block records, each
 *        group as a pair: its request frames from the program, and a reply
 *        applied back to the program (or to the block an entry belongs to).
 *
 * Every applier checks the reply's length and characters first and changes
 * nothing when they are wrong; it returns what was wrong, empty on success.
 */
class FbdDeviceTables final {
public:
  FbdDeviceTables() = delete;

  /// Every table frame in download order, "PA" excluded.
  static FbdTableFrames Build(const CFBDProgram& program, const TableContext& ctx);

  // Conditions of the network and mail groups
  static bool SendsModbusAndMail(const TableContext& ctx) noexcept;
  static bool SendsLocalAddresses(const TableContext& ctx) noexcept;

  // Read requests ("HRDR", "PR..", "OR..", "GR", "SR.", "UR", "AR")
  static std::vector<std::uint8_t> RegisterRead(int station, int start);
  static std::vector<std::uint8_t> OutputRead(int station, bool netOutput, int number);
  /// An operand-block table entry: the table's letter (Q K M N Y L H P O E S) and number.
  static std::vector<std::uint8_t> EntryRead(int station, char table, int number);
  /// The command index of an entry read by its table letter.
  static int EntryReadIndex(char table) noexcept;
  /// The command indexes of the other reads.
  static constexpr int kIndexRegisterRead = 272;
  static constexpr int kIndexOutputRead = 263;
  static constexpr int kIndexNetIoRead = 293;
  static constexpr int kIndexGlyphRead = 212;
  static constexpr int kIndexAnalogRead = 209;
  /// The index of a settings read by its letter ('B', 'A', 'I', 'H').
  static int SettingReadIndex(char letter) noexcept;
  static std::vector<std::uint8_t> NetIoRead(int station, int table, int entry);
  static std::vector<std::uint8_t> SettingRead(int station, char letter);  ///< 'B', 'A', 'I', 'H'
  static std::vector<std::uint8_t> GlyphRead(int station, int glyph);
  static std::vector<std::uint8_t> AnalogRead(int station, int channel);

  // Appliers
  static std::string ApplyRegisters(CFBDProgram& program, int start, std::span<const std::uint8_t> reply);
  /// An operand-block entry into a block of its table's class; the source text
  /// of its first input (for the rebuild) into source.
  static std::string ApplyEntry(CItemBase& block, std::span<const std::uint8_t> reply, bool mvRead = true);
  static std::string ApplyNetIo(CFBDProgram& program, int table, int entry, std::span<const std::uint8_t> reply);
  static std::string ApplyModbus(CFBDProgram& program, std::span<const std::uint8_t> reply);
  static std::string ApplyMail(CFBDProgram& program, std::span<const std::uint8_t> reply);
  static std::string ApplyLocalAddresses(CFBDProgram& program, std::span<const std::uint8_t> reply);
  static std::string ApplyHmiSetting(CFBDProgram& program, std::span<const std::uint8_t> reply);
  static std::string ApplyGlyph(CFBDProgram& program, int glyph, std::span<const std::uint8_t> reply);
  static std::string ApplyAnalog(CFBDProgram& program, int channel, std::span<const std::uint8_t> reply);

  /// The four network tables' letters and sizes, in sending order.
  static constexpr int kNetTables = 4;
  static const char* NetTableLetters(int table) noexcept;
  /// Data registers of the "HWDR" frames.
  static constexpr int kFirstRegister = 208;
  static constexpr int kRegisterCount = 20;
  static constexpr int kGlyphsWritten = 60;
  static constexpr int kGlyphsRead = 40;
};

}  // namespace qm

#endif
