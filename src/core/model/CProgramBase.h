#ifndef QM_CORE_MODEL_CPROGRAMBASE_H
#define QM_CORE_MODEL_CPROGRAMBASE_H

#include <core/device/CDeviceProtocol.h>
#include <core/device/LostRelay.h>
#include <core/model/CIntPairTable64.h>
#include <core/model/CModelType.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/CSymbolTable.h>
#include <core/model/ElementStates.h>
#include <core/model/LcdGlyphs.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/ModelCatalogue.h>
#include <core/model/SharedList.h>
#include <core/model/SimRule.h>
#include <core/model/SmtpAccount.h>
#include <core/model/SmtpServerSettings.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CMyThread;

/**
 * @brief The common base of the ladder and the FBD program: one station of a project
 *        with everything but its own diagram.
 *
 * It holds the model catalogue of its generation and the current model, the relay's
 * identity and link state, every relay setting stored with the program, simulator
 * and panel-emulation state and the raw monitor replies. Being a protocol object, a
 * program can send device commands with its own station number and port.
 *
 * The model number and every catalogue index that reaches it from outside are
 * bounded: a missing or empty catalogue or an unknown model leaves every member
 * defined and is reported through GetCatalogueStatus().
 */
class CProgramBase : public CDeviceProtocol {
public:
  // Types
  /// Result of SetModelFromDeviceCode.
  static constexpr int kCodeAccepted = -1;
  static constexpr int kCodeIncompatible = 1;
  static constexpr int kCodeUnknown = -2;

  /// Called after SetModelFromDeviceCode applied a model, with the previous model's
  /// record (the views lay out their panels again, the FBD frame renumbers its
  /// blocks). Without a listener the record is simply dropped.
  using ModelAppliedListener = std::function<void(std::unique_ptr<CModelType> previous)>;

  // Constructors / Destructor
  /// Reads the catalogue of the current generation from the program folder.
  CProgramBase();
  /// Reads the catalogue from the given folder; the program keeps using it.
  explicit CProgramBase(std::string catalogueFolder);
  CProgramBase(const CProgramBase& other) = delete;
  CProgramBase& operator=(const CProgramBase& other) = delete;
  ~CProgramBase() override;

  // Hooks
  /// The station number or model may have changed through the link.
  virtual void OnStationChanged() {}

  /// The station a frame to the relay addresses: while linked the station the
  /// link reached (the program's own number may be edited and not yet
  /// written), before a link the program's own number.
  int FrameStation() const noexcept { return m_bLinked != 0 ? m_nLinkStation : m_nStationNo; }
  /// A Write ends by giving the relay the program's own number ("IW"); once
  /// it answered, the link reaches the relay there.
  void FollowWrittenStation() noexcept {
    if (m_bLinked == 0) return;
    m_nLinkStation = m_nStationNo;
    m_nStation = m_nStationNo;
  }
  /// The symbol table was built anew for the current model, every number free.
  virtual void OnSymbolTableRebuilt() {}

  // Model catalogue
  /// Rereads both files of the program's generation and rebuilds the current model
  /// (with a model number outside the catalogue, model 0) and the symbol table.
  void LoadModelCatalogue();
  /// Rereads the descriptions and the records only (before a link maps a model code).
  void ReloadModelCatalogueForLink();
  /// Takes the new current record and returns a copy of the previous one.
  std::unique_ptr<CModelType> SetModelType(std::unique_ptr<CModelType> modelType);
  /// The catalogue record of an index; none outside the catalogue.
  const CModelType* ModelTypeAt(int index) const noexcept;
  /// What the last catalogue reading or model selection found.
  CatalogueStatus GetCatalogueStatus() const noexcept { return m_catalogueStatus; }
  const std::string& GetCatalogueError() const noexcept { return m_strCatalogueError; }
  const std::string& GetCatalogueFolder() const noexcept { return m_strCatalogueFolder; }

  // Model selection and device model codes
  /// Looks a relay's model code up in the edition's table (into m_nSelectedModel)
  /// and, unless lookupOnly, makes that model the program's. Returns kCodeAccepted,
  /// kCodeIncompatible when the relay lacks a feature of the old model, or
  /// kCodeUnknown when the edition has no entry for the code.
  int SetModelFromDeviceCode(int code, int lookupOnly);
  /// The device model code of a catalogue index for the edition and generation.
  int DeviceCodeOfModel(int model) const;
  /// Sets model and station number, and the current record to the model's.
  void SetModel(int model, int station);
  /// Codes of FBD program files of format 3.6 or older.
  static int LegacyModelCode(int model) noexcept;
  static int LegacyQM2ModelCode(int model) noexcept;
  bool IsQM3Family() const noexcept { return m_nGeneration <= 0; }
  bool IsStandardCapacity() const noexcept { return m_nModelCode < 128; }
  /// Network and panel functions of newer firmware.
  bool HasExtendedFeatures() const;
  /// The relay's level of settings and blocks: 2 for a current-generation
  /// relay whose firmware (the version its last reply gave) has the CV and MV
  /// blocks and the comparator's mode 8, else 1 (a new program: 1).
  int SettingsLevel() const noexcept;

  // Network I/O and e-mail
  /// Looks the e-mail server's host name up (IPv4) and, when found, makes it the
  /// built-in account's address. False, address kept, when it cannot be resolved.
  bool ResolveBuiltInMailServer(const std::string& host);

  // Listeners
  void SetModelAppliedListener(ModelAppliedListener listener) {
    m_onModelApplied = std::move(listener);
  }

  // Data: stored glyphs
  std::array<UserGlyph, 60> m_aUserGlyphs{};

  // Data: relay status, link state and panel working values
  CMyThread* m_pMonitorThread = nullptr;
  int m_nTimedPanelFlag = 0;
  int m_bModuleRunning = 0;
  std::array<int, 6> m_anPanelEditValues{};
  std::array<int, 4> m_anNetIoScreenValues{1, 1, 1, 1};
  int m_nModbusServerSelector = 1;
  int m_nSdCommand = 0;
  int m_nNetRole = 1;
  int m_nSwhValue = 0;
  std::uint8_t m_bImporting = 0;
  float m_fModuleVersion = 0.1f;
  int m_nModelNumber = 0;
  std::string m_strModuleVariant;
  int m_nStationNo = 1;
  std::atomic<int> m_bMonitoring{0};
  std::atomic<int> m_bWriteBusy{0};
  std::atomic<int> m_bReadBusy{0};
  std::atomic<int> m_bMonitorAbort{0};
  /// Set by a Write: the next monitor start does not offer to read the program.
  int m_bSkipReadQuestion = 0;
  int m_nModelCount = 0;
  std::unique_ptr<CSymbolTable> m_pSymbolTable;
  std::string m_strModuleVersion;
  int m_nPanelMode = 0;
  int m_nPanelLevel = 1;
  int m_nPanelKeyWord = 0;
  int m_nPanelSubState = -1;
  int m_nPanelNavWord = 0;
  int m_nPasswordEntry = 0;
  int m_nHmiPage = 0;
  std::array<int, 3> m_anPanelPageWords{};
  int m_nCursorCell = 0;
  int m_nStatusPage = 0;
  /// The I/O display setting: bit n hides the panel's status page n (page 0
  /// never). Each program has its own; not stored in the file.
  int m_nStatusPageHideMask = 0;
  int m_nMenuItem = 0;
  int m_nFbdOkKeyWord = 0;
  std::uint8_t m_bPanelKeyDown = 0;
  int m_nTimedPanelTicks = 0;
  int m_nLadOkKeyWord = 0;
  int m_nBlockPageWord = 1;
  int m_nPassword = 0;
  int m_nPasswordState = 0;
  int m_nPanelOption = 0;
  int m_nSdCopyWord = 0;
  /// HMI/Text pages whose HMI coil is on.
  int m_nHmiCount = 0;
  /// The password screen is the main menu's unlock prompt.
  int m_bPanelEditing = 0;
  /// The HMI/Text page on the main screen: edit mode, a field selected, its value edited.
  int m_bHmiEditMode = 0;
  int m_bHmiFieldSelected = 0;
  int m_bHmiFieldEdit = 0;
  /// A PI or AR block screen, whose values fill two pages.
  int m_bTwoPageBlock = 0;
  /// Expansion modules the relay reported with its program.
  int m_nDeviceExpansions = 0;
  /// System settings the panel shows: A05..A08 measure current; temperatures in Fahrenheit.
  int m_bAnalogCurrentMode = 0;
  int m_bFahrenheit = 0;

  // Data: system settings of the relay
  /// The LCD languages a relay has, numbered from 1.
  static constexpr int kLcdLanguages = 10;
  /// Takes the LCD language a relay reported; a code no LCD has (a blank or
  /// garbled reply) leaves the program's own, which the panel can still draw.
  void TakeRelayLanguage(int code) noexcept {
    if (code >= 1 && code <= kLcdLanguages) m_nLcdLanguage = code;
  }
  int m_nLcdLanguage = 1;
  int m_nMKeepOff = 0;
  int m_nRemoteIoMode = 1;
  int m_nBacklight = 0;
  int m_nCKeep = 0;
  int m_nKeepCode = 0;
  int m_bFiveContact = 0;
  std::array<char, 14> m_acHeader{};
  std::array<char, 14> m_acLoadedHeader{};
  std::array<int, 2> m_anLcdScroll{};
  std::array<int, 128> m_anPanelDigits{};
  /// The panel's password prompt closes with its typed digits, however it
  /// closes: the password item's edit starts from the digits left, so none
  /// may stay behind.
  void ClosePasswordPrompt() noexcept {
    m_nPasswordEntry = 0;
    ClearTypedPassword();
  }
  /// The typed password digits (edit digits 4..7) back to zero.
  void ClearTypedPassword() noexcept { std::fill_n(m_anPanelDigits.begin() + 4, 4, 0); }

  // Data: panel values, link and station scan
  std::array<int, 4> m_anLadOkValues{};
  int m_nLinkMode = 0;
  int m_nLinkStation = 1;
  int m_nScanFrom = 0;
  int m_nScanTo = 0;
  int m_bRelinkPending = 0;
  /// The relay this program's last link went to: its automatic re-link looks
  /// for that relay, whichever station the window linked last.
  LostRelay m_linkedRelay;
  int m_nSelectedModel = 0;
  std::atomic<std::uint8_t> m_bLinked{0};
  std::uint8_t m_bLinkedOverTcp = 0;
  int m_nModelCode = 52;

  // Data: catalogue, owned objects, generation and clock zone
  SharedList<CModelType> m_pModelTypes;
  std::unique_ptr<CModelType> m_pCurrentModelType;
  std::unique_ptr<CIntPairTable64> m_pIntPairTable;
  SharedList<std::string> m_arrModelDescriptions;
  int m_nGeneration = 0;
  int m_nProgramKind = -1;
  int m_nUtcEnable = 0;
  int m_nUtcSign = 1;
  int m_nUtcHours = 0;
  std::string m_strFileHeader;
  CharGlyphMap m_anCharGlyph{};

  // Data: further relay settings
  int m_nLanguageVariant = 0;
  int m_nWatchdog = 0;
  int m_nInterfaceSpeed = 0;
  int m_nScanTime = 0;
  int m_nRs485Mode = 0;
  int m_nBaudIndex = 3;
  int m_nDrSigned = 0;
  int m_nDstMode = 0;
  /// EUROPE, USA, OTHER: summer month, week, hour, winter month, week.
  std::array<std::array<int, 5>, 3> m_anDstRules{
      {{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {1, 1, 1, 1, 1}}};
  int m_nIoCountIndex = 0;
  int m_nFbdPanelWord = 0;
  int m_nZSet = 0;
  int m_nIoAlarmOff = 1;
  int m_bSimulating = 0;

  // Data: run-time states, monitor replies, analog values
  ElementStates m_elemStates{};
  std::array<std::array<char, 200>, 21> m_monitorReplies{};
  std::array<float, 8> m_afSimAnalog{};
  std::array<float, 4> m_afAtValues{};

  // Data: simulation tools
  int m_nExtAnalogToolValue = 0;
  std::array<int, 2> m_anSimHsInput{1, 1};
  int m_bAtToolOpen = 1;
  int m_bExtAnalogToolOpen = 1;
  int m_bInputToolOpen = 1;
  int m_bAnalogToolOpen = 1;
  int m_bHsToolOpen = 1;
  int m_nSimTimerWord = 0;

  // Data: network I/O tables and network settings (addresses in network byte order)
  std::array<CNetIoEntry, 63> m_aNetIoNI;
  std::array<CNetIoEntry, 63> m_aNetIoNQ;
  std::array<CNetIoEntry, 31> m_aNetIoAI;
  std::array<CNetIoEntry, 15> m_aNetIoAQ;
  std::uint32_t m_dwIpAddress = 0;
  std::uint32_t m_dwSubnetMask = 0;
  std::uint32_t m_dwGateway = 0;
  std::uint32_t m_dwMasterIp = 0;

  // Data: simulation and panel state
  int m_nPanelWord = 0;
  std::array<int, 2> m_anHmiPageTimer{};
  int m_nSimWord = 1;
  int m_bSimPaused = 0;
  std::vector<SimRule> m_simRules;

  // Data: Modbus TCP and e-mail
  std::array<ModbusServerEntry, 8> m_modbusServers;
  std::array<ModbusServerEntry, 8> m_modbusServers2;  ///< the network dialog's working copy
  int m_nModbusTcpMode = 0;
  SmtpAccount m_smtpUser;
  SmtpServerSettings m_smtpServer;
  int m_bEmailEnabled = 0;
  SmtpAccount m_smtpBuiltIn;

private:
  // Methods
  void InitNetworkDefaults();
  void InitMailAccounts();
  /// Reads the generation's files; descriptions and records are replaced only as
  /// far as they were read, and the status is set.
  CatalogueFiles ReadCatalogueFiles(int muCount);
  void RebuildSymbolTable();
  /// Makes record m_nSelectedModel the program's model (model number, code, record).
  void ApplySelectedModel();
  /// A copy of a catalogue record that knows its index.
  static std::unique_ptr<CModelType> CopyOfRecord(const CModelType& record, int index);
  void SetCatalogueStatus(CatalogueStatus status, std::string error);

  // Data
  std::string m_strCatalogueFolder;
  CatalogueStatus m_catalogueStatus = CatalogueStatus::Ok;
  std::string m_strCatalogueError;
  ModelAppliedListener m_onModelApplied;
};

}  // namespace qm

#endif
