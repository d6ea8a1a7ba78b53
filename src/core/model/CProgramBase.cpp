#include "CProgramBase.h"

#include "DeviceModelCodes.h"
#include "MenuGlyphs.h"

#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace qm {

namespace {

constexpr char kNewProgramHeader[] = " PQM3 Ver:3.75";
static_assert(sizeof kNewProgramHeader - 1 == 14);

/// Monitor reply buffers 8 and 17 (0-based 7 and 16) start empty, the others "0".
constexpr bool MonitorBufferStartsWithZero(std::size_t index) noexcept {
  return index != 7 && index != 16;
}

/// Parses a dotted IPv4 address; false for anything else.
bool ParseIpv4(const std::string& text, std::array<std::uint8_t, 4>& octets) noexcept {
  in_addr address{};
  if (text.empty() || inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
  std::memcpy(octets.data(), &address.s_addr, 4);
  return true;
}

/// The address as inet_addr gives it: network byte order in a 32-bit word.
std::uint32_t NetworkOrderAddress(const char* text) noexcept {
  in_addr address{};
  return inet_pton(AF_INET, text, &address) == 1 ? address.s_addr : 0;
}

/// True when the relay's code lacks what the program's old code offers: bits 0x04,
/// 0x10 and 0x20 mark features a model has (PWM outputs, I/O link ...), bits 0x01
/// and 0x08 mark what it lacks (0x08: high-speed and analog inputs).
bool LacksFeatureOf(int code, int oldCode) noexcept {
  auto has = [](int value, int bit) { return (value & bit) != 0; };
  return (has(code, 0x01) && !has(oldCode, 0x01)) || (!has(code, 0x04) && has(oldCode, 0x04)) ||
         (has(code, 0x08) && !has(oldCode, 0x08)) || (!has(code, 0x10) && has(oldCode, 0x10)) ||
         (!has(code, 0x20) && has(oldCode, 0x20));
}

/// A firmware version in exact thousandths (versions carry at most three decimals).
long VersionThousandths(float version) noexcept {
  return std::lround(static_cast<double>(version) * 1000.0);
}

template <std::size_t N>
void FillNetIoRows(std::array<CNetIoEntry, N>& rows, int kind, int firstIndex, int step) {
  for (std::size_t i = 0; i < N; ++i) {
    rows[i].m_nKind = kind;
    rows[i].m_nIndex = firstIndex + step * static_cast<int>(i);
  }
}

}  // namespace

CProgramBase::CProgramBase() : CProgramBase(g_strAppDir) {}

CProgramBase::CProgramBase(std::string catalogueFolder)
    : m_strCatalogueFolder(std::move(catalogueFolder)) {
  m_pIntPairTable = std::make_unique<CIntPairTable64>();
  InitMailAccounts();
  InitNetworkDefaults();

  const CatalogueFiles files = ReadCatalogueFiles(ModelCatalogue::kMuOnConstruction);
  if (files.bDescriptionsRead) m_nModelCount = static_cast<int>(m_arrModelDescriptions.size());

  // Whatever the catalogue held, the program starts with a blank model.
  m_pCurrentModelType = std::make_unique<CModelType>();
  m_pSymbolTable = std::make_unique<CSymbolTable>();

  for (std::size_t i = 0; i < m_monitorReplies.size(); ++i) {
    if (MonitorBufferStartsWithZero(i)) m_monitorReplies[i][0] = '0';
  }
  if (g_pFontFile != nullptr) FillMenuGlyphs(*g_pFontFile);

  std::memcpy(m_acHeader.data(), kNewProgramHeader, m_acHeader.size());
  m_acLoadedHeader.fill(' ');
}

CProgramBase::~CProgramBase() {
  // Its own link goes with it; another station's, on a port of its own, stays.
  if (m_bLinked != 0) m_port.Close();
}

// ---- Model catalogue -----------------------------------------------------------------

void CProgramBase::LoadModelCatalogue() {
  const CatalogueFiles files = ReadCatalogueFiles(ModelCatalogue::kMuOnLoad);
  if (!files.bDescriptionsRead) return;
  const int count = static_cast<int>(m_arrModelDescriptions.size());
  const bool outOfRange = m_nModelNumber < 0 || m_nModelNumber >= count;
  if (outOfRange) m_nModelNumber = 0;
  if (!files.bModelTypesRead) return;
  m_nModelCount = static_cast<int>(m_pModelTypes.size());

  const CModelType* record = ModelTypeAt(m_nModelNumber);
  if (record != nullptr) {
    m_pCurrentModelType = record->Clone();
    m_pCurrentModelType->m_nCatalogueIndex = m_nModelNumber;
  } else {
    m_pCurrentModelType = std::make_unique<CModelType>();
  }
  RebuildSymbolTable();
  if (outOfRange && m_catalogueStatus == CatalogueStatus::Ok) {
    SetCatalogueStatus(CatalogueStatus::ModelOutOfRange,
                       "model number outside the catalogue; model 0 selected");
  }
}

void CProgramBase::ReloadModelCatalogueForLink() {
  const CatalogueFiles files = ReadCatalogueFiles(ModelCatalogue::kMuOnConstruction);
  if (files.bDescriptionsRead) m_nModelCount = static_cast<int>(m_arrModelDescriptions.size());
}

std::unique_ptr<CModelType> CProgramBase::SetModelType(std::unique_ptr<CModelType> modelType) {
  auto previous = m_pCurrentModelType ? m_pCurrentModelType->Clone()
                                      : std::make_unique<CModelType>();
  m_pCurrentModelType = modelType ? std::move(modelType) : std::make_unique<CModelType>();
  return previous;
}

const CModelType* CProgramBase::ModelTypeAt(int index) const noexcept {
  if (index < 0 || index >= static_cast<int>(m_pModelTypes.size())) return nullptr;
  return &m_pModelTypes[static_cast<std::size_t>(index)];
}

CatalogueFiles CProgramBase::ReadCatalogueFiles(int muCount) {
  CatalogueFiles files = ModelCatalogue::Read(m_strCatalogueFolder, m_nGeneration, muCount);
  if (files.bDescriptionsRead) m_arrModelDescriptions = std::move(files.descriptions);
  if (files.bModelTypesRead) m_pModelTypes = std::move(files.modelTypes);
  SetCatalogueStatus(files.status, files.strError);
  return files;
}

void CProgramBase::RebuildSymbolTable() {
  m_pSymbolTable = std::make_unique<CSymbolTable>(CSymbolTable::CountsOf(*m_pCurrentModelType));
  OnSymbolTableRebuilt();
}

void CProgramBase::SetCatalogueStatus(CatalogueStatus status, std::string error) {
  m_catalogueStatus = status;
  m_strCatalogueError = std::move(error);
}

// ---- Model selection and device model codes ------------------------------------------

int CProgramBase::SetModelFromDeviceCode(int code, int lookupOnly) {
  const int oldCode = DeviceCodeOfModel(m_nModelNumber);
  const CodeLookup lookup = CatalogueIndexOfCode(g_strEdition, IsQM3Family(), code);
  if (lookup.kind == CodeLookup::Kind::Unknown) return kCodeUnknown;
  if (lookup.kind == CodeLookup::Kind::Index) m_nSelectedModel = lookup.nIndex;
  if (lookupOnly == 0) ApplySelectedModel();
  if (LacksFeatureOf(code, oldCode)) return kCodeIncompatible;
  if (lookupOnly == 0) ApplySelectedModel();
  return kCodeAccepted;
}

void CProgramBase::ApplySelectedModel() {
  const CModelType* record = ModelTypeAt(m_nSelectedModel);
  if (record == nullptr) {
    SetCatalogueStatus(CatalogueStatus::ModelOutOfRange,
                       "model " + std::to_string(m_nSelectedModel) + " is not in the catalogue");
    return;
  }
  m_nModelNumber = m_nSelectedModel;
  m_nModelCode = DeviceCodeOfModel(m_nModelNumber);
  auto previous = SetModelType(CopyOfRecord(*record, m_nSelectedModel));
  if (m_onModelApplied) m_onModelApplied(std::move(previous));
}

std::unique_ptr<CModelType> CProgramBase::CopyOfRecord(const CModelType& record, int index) {
  auto copy = record.Clone();
  copy->m_nCatalogueIndex = index;
  return copy;
}

int CProgramBase::DeviceCodeOfModel(int model) const {
  const int code = CodeOfCatalogueIndex(g_strEdition, IsQM3Family(), model);
  return m_nGeneration == 0 ? code + 128 : code;
}

void CProgramBase::SetModel(int model, int station) {
  m_nStationNo = station;
  if (const CModelType* record = ModelTypeAt(model)) {
    m_nModelNumber = model;
    m_nModelCode = DeviceCodeOfModel(model);
    // Every reader of the model's sizes (panel, dialogs, checks) reads the
    // record: it follows the model whoever sets it (Open, Read, link).
    if (!m_pCurrentModelType || m_pCurrentModelType->m_nCatalogueIndex != model) {
      m_pCurrentModelType = CopyOfRecord(*record, model);
    }
  } else {
    SetCatalogueStatus(CatalogueStatus::ModelOutOfRange,
                       "model " + std::to_string(model) + " is not in the catalogue");
  }
}

int CProgramBase::LegacyModelCode(int model) noexcept { return LegacyCodeOfIndex(model); }

int CProgramBase::LegacyQM2ModelCode(int model) noexcept { return LegacyQM2CodeOfIndex(model); }

bool CProgramBase::HasExtendedFeatures() const {
  const long version = VersionThousandths(m_fModuleVersion);
  const bool braven = g_strEdition == "BRAVEN";
  return (!braven && version > 1270) || (braven && version > 390) || g_strEdition == "YRE";
}

int CProgramBase::SettingsLevel() const noexcept {
  // The first firmware of the current generation with the newer blocks.
  constexpr long kNewerBlocksFirmware = 620;
  return IsQM3Family() && VersionThousandths(m_fModuleVersion) >= kNewerBlocksFirmware ? 2 : 1;
}

// ---- Network I/O and e-mail ----------------------------------------------------------

namespace {

/// The IPv4 address of a host name, looked up once per process: every program
/// asks when it is made, and a machine without a name service would wait each time.
std::optional<in_addr> LookUpMailHost(const std::string& host) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<in_addr>> known;
  const std::lock_guard lock(mutex);
  if (const auto it = known.find(host); it != known.end()) return it->second;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::optional<in_addr> address;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found != nullptr) {
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  }
  if (found != nullptr) freeaddrinfo(found);
  known.emplace(host, address);
  return address;
}

}  // namespace

bool CProgramBase::ResolveBuiltInMailServer(const std::string& host) {
  if (host.empty()) return false;
  const std::optional<in_addr> address = LookUpMailHost(host);
  if (!address) return false;
  std::memcpy(m_smtpBuiltIn.m_abServerIp.data(), &address->s_addr, 4);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &*address, text, sizeof text);
  m_smtpBuiltIn.m_strServerIp = text;
  return true;
}

void CProgramBase::InitNetworkDefaults() {
  FillNetIoRows(m_aNetIoNI, 6, 1, 1);
  FillNetIoRows(m_aNetIoNQ, 6, 64, 1);
  FillNetIoRows(m_aNetIoAI, 7, 1, 0);
  FillNetIoRows(m_aNetIoAQ, 7, 1, 0);
  m_dwIpAddress = NetworkOrderAddress("0.0.0.0");
  m_dwSubnetMask = NetworkOrderAddress("255.255.255.0");
  m_dwGateway = NetworkOrderAddress("0.0.0.0");
  m_dwMasterIp = NetworkOrderAddress("0.0.0.0");
}

void CProgramBase::InitMailAccounts() {
  // The built-in account comes from the configuration start-up read: its
  // fixed address, replaced by the server's looked-up one when there is one.
  m_smtpBuiltIn.m_nPort = 25;
  m_smtpBuiltIn.m_strSender = g_mailService.strSender;
  m_smtpBuiltIn.m_strAuthCode = g_mailService.strAuthCode;
  if (ParseIpv4(g_mailService.strServerAddress, m_smtpBuiltIn.m_abServerIp)) {
    m_smtpBuiltIn.m_strServerIp = g_mailService.strServerAddress;
  }
  ResolveBuiltInMailServer(g_mailService.strServerHost);
}

}  // namespace qm
