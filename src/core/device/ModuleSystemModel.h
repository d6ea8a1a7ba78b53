#ifndef QM_CORE_DEVICE_MODULESYSTEMMODEL_H
#define QM_CORE_DEVICE_MODULESYSTEMMODEL_H

#include <core/device/SettingsExchange.h>

#include <string>

namespace qm {

class CLADProgram;
class CProgramBase;

/**
 * @brief The logic of the module system settings dialog: the relay's system
 *        settings held in a program, and the run of frames that writes them to
 *        a linked relay.
 *
 * Load copies the program's settings into the members; Validate checks the two
 * typed numbers; Store writes the members back (converting the ladder
 * program's data registers when their sign changes); WriteToRelay sends "ST"
 * (when asked to stop a running relay), "IW", "SW", "SWM", "SW"+'U' and "XW".
 * "ST" and "IW" go to the relay's station before the change, the others to the
 * new one. The report names the frame that failed.
 */
class ModuleSystemModel final {
public:
  enum KeepChoice { kKeepNone = 0, kKeepM = 1, kKeepN = 2 };
  enum ScanChoice { kScanNone = 0, kScanUser = 1 };
  static constexpr int kRunningQuestionText = 62633;
  static constexpr int kMinScanTime = 6;
  static constexpr int kMaxScanTime = 90;
  static constexpr int kMaxStationId = 99;

  ModuleSystemModel() = default;
  void SetProgram(CProgramBase* program) noexcept { m_pProgram = program; }
  CProgramBase* Program() const noexcept { return m_pProgram; }

  void Load();
  /// "SUM=<n>": the retained count of the retention choice and range.
  std::string RetainedCountText() const;
  /// The retention range list is enabled for M and N.
  bool IsKeepRangeEnabled() const noexcept { return m_nKeepChoice != kKeepNone; }
  bool IsScanTimeEditable() const noexcept { return m_nScanChoice == kScanUser; }
  /// Scan choice "No" resets the user scan time to 6.
  void SelectScanChoice(int choice) noexcept;

  /// Empty when the typed numbers are in range; else the message to show
  /// (nothing is stored then).
  std::string Validate() const;
  /// Stores the members into the program.
  void Store();
  bool IsLinked() const noexcept;
  /// The relay ran at the last status read: ask before writing.
  bool NeedsStopQuestion() const noexcept;
  /// Sends the settings; stopFirst sends "ST" first.
  WriteReport WriteToRelay(bool stopFirst);

  // Members (list and radio positions)
  int m_nCurrentId = 0;
  int m_nNewId = 0;
  int m_nIoCount = 0;
  int m_bIoAlarm = 0;
  int m_nRemoteIo = -1;
  int m_bMKeep = 0;
  int m_bCKeep = 0;
  int m_bBacklight = 0;
  int m_bZSet = 0;
  int m_nRs485Mode = -1;
  int m_nBaud = -1;
  int m_nInterfaceSpeed = -1;
  int m_nDrSign = -1;
  int m_nWatchdog = -1;
  int m_nUserScanTime = 0;
  int m_nScanChoice = -1;
  int m_nKeepChoice = -1;
  int m_nKeepRange = -1;

private:
  /// The ladder program's data registers follow a change of their sign.
  static void ConvertDataRegisters(CLADProgram& ladder, bool toSigned);
  /// The program's station number, link station and the link itself become `station`.
  void KeepStation(int station);

  CProgramBase* m_pProgram = nullptr;
  int m_nStationBefore = 1;  ///< the relay's station when Store ran
};

}  // namespace qm

#endif
