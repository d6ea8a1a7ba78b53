/*
 * Turns raw reply bytes into numbers, text and settings, and stores some of them in a program.
 * Reads go through At, which yields a null character past the end, so a short reply shows up as
 * missing digits. DecimalAt and HexAt build on it and mark a rejected character with -1. Callers
 * turn that into an empty optional, a field of -1 or a program value left as it was, while Status
 * counts a bad model code digit as 0. No state is kept between calls.
 */
#include <core/device/DeviceReplies.h>

#include <core/model/CProgramBase.h>
#include <core/model/Digits.h>
#include <core/model/LcdGlyphs.h>

#include <array>
#include <charconv>

namespace qm {

namespace {

constexpr std::size_t kMrEdition = 4;
constexpr std::size_t kMrRun = 7;
constexpr std::size_t kMrVersion = 8;
constexpr std::size_t kMrCode = 10;
constexpr std::size_t kMrPassword = 12;
constexpr std::size_t kSrvDigits = 8;
constexpr std::size_t kIrStation = 7;
constexpr std::size_t kSdaStatus = 8;
constexpr std::size_t kSriPairs = 8;
constexpr std::size_t kSruLanguage = 8;
constexpr std::size_t kSruVariant = 10;
constexpr std::size_t kSruKeepCode = 14;
constexpr std::size_t kSrmLayout = 11;
constexpr std::size_t kSrSettings = 7;
// The same bound as in ModuleStatus::IsQm3; the two must change together.
constexpr int kQm3CodeFloor = 0x80;
constexpr int kMsgQm3WithQm2 = 62627;
constexpr int kMsgQm2WithQm3 = 62628;

char At(std::span<const std::uint8_t> reply, std::size_t k) noexcept {
  return k < reply.size() ? static_cast<char>(reply[k]) : '\0';
}

int DecimalAt(std::span<const std::uint8_t> reply, std::size_t k) noexcept {
  const char c = At(reply, k);
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

/// Upper-case hex digits only, as the relay writes them.
int HexAt(std::span<const std::uint8_t> reply, std::size_t k) noexcept {
  // Turned away before HexDigitValue is asked, so 'b' gives -1 while 'B' goes on to it.
  const char c = At(reply, k);
  if (c >= 'a' && c <= 'f') return -1;
  return HexDigitValue(c);
}

/// Two upper-case hex digits at k; -1 when either is none.
int HexPairAt(std::span<const std::uint8_t> reply, std::size_t k) noexcept {
  const int high = HexAt(reply, k);
  const int low = HexAt(reply, k + 1);
  return high >= 0 && low >= 0 ? high * 16 + low : -1;
}

std::string DigitText(int value) {
  char buffer[12] = {};
  // Twelve characters hold the longest 32-bit int, "-2147483648" with 11, so the conversion cannot
  // run out of room and ec needs no check.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, end};
}

}  // namespace

void ModuleStatus::ApplyTo(CProgramBase& program) const {
  program.m_bModuleRunning = running ? 1 : 0;
  program.m_strModuleVariant = osv ? "OSV" : "";
  // Run state and variant are taken even when the version digits are unreadable; only the version
  // fields need both digits.
  if (!HasVersion()) return;
  // The status reply carries the first two digits only: the finer text the
  // version query gave for the same version stays, so one relay shows one
  // version whichever exchange spoke last.
  const std::string twoDigits = DigitText(major) + "." + DigitText(minor);
  // A held "3.15" starts with "3.1", so text and number both stay; a held "3.05" does not, and
  // they become "3.1" and 3.1.
  if (program.m_strModuleVersion.starts_with(twoDigits)) return;
  program.m_strModuleVersion = twoDigits;
  program.m_fModuleVersion = static_cast<float>(major) + static_cast<float>(minor) / 10.0f;
}

void LcdSettings::ApplyTo(CProgramBase& program) const {
  // Passed on untested, -1 included, unlike the two values below.
  program.TakeRelayLanguage(language);
  if (variant >= 0) program.m_nLanguageVariant = variant;
  if (keepCode >= 0) program.m_nKeepCode = keepCode;
  // Comes last because it reads the variant set just above; built earlier, the map would follow
  // the old variant.
  BuildLcdGlyphMap(program.m_anCharGlyph, program.m_nLanguageVariant);
}

namespace DeviceReplies {

int GenerationMismatchText(bool qm3Program, int code) noexcept {
  if (qm3Program && code < kQm3CodeFloor) return kMsgQm3WithQm2;
  if (!qm3Program && code >= kQm3CodeFloor) return kMsgQm2WithQm3;
  return 0;
}

ModuleStatus Status(std::span<const std::uint8_t> reply) noexcept {
  ModuleStatus status;
  status.running = At(reply, kMrRun) == '1';
  status.osv = At(reply, kMrEdition) == '2';
  status.password = At(reply, kMrPassword) == '1';
  status.major = DecimalAt(reply, kMrVersion);
  status.minor = DecimalAt(reply, kMrVersion + 1);
  // '8' and '3' give 8 * 16 + 3 = 131, that is 0x83, which counts as QM3. Since a bad character
  // adds 0, the code alone cannot show that a reply was cut short.
  status.code = HexDigitOrZero(static_cast<unsigned char>(At(reply, kMrCode))) * 16 +
                HexDigitOrZero(static_cast<unsigned char>(At(reply, kMrCode + 1)));
  return status;
}

LcdSettings Lcd(std::span<const std::uint8_t> reply) noexcept {
  // Filled by position, so the order here must follow the fields of LcdSettings. A bad pair leaves
  // only its own field at -1.
  return LcdSettings{HexPairAt(reply, kSruLanguage), HexPairAt(reply, kSruVariant), HexPairAt(reply, kSruKeepCode)};
}

std::optional<std::string> VersionText(std::span<const std::uint8_t> reply) {
  const int major = DecimalAt(reply, kSrvDigits);
  const int minor = DecimalAt(reply, kSrvDigits + 1);
  const char third = At(reply, kSrvDigits + 2);
  // HexAt only tests the third character; the character itself goes into the text, so 'B' stays a
  // letter instead of becoming 11.
  if (major < 0 || minor < 0 || HexAt(reply, kSrvDigits + 2) < 0) return std::nullopt;
  return DigitText(major) + "." + DigitText(minor) + third;
}

std::optional<float> Version(std::span<const std::uint8_t> reply) noexcept {
  // The same three tests as in VersionText, so text and number exist for the same replies.
  if (DecimalAt(reply, kSrvDigits) < 0 || DecimalAt(reply, kSrvDigits + 1) < 0 ||
      HexAt(reply, kSrvDigits + 2) < 0) {
    return std::nullopt;
  }
  return VersionFromDigits(At(reply, kSrvDigits), At(reply, kSrvDigits + 1), At(reply, kSrvDigits + 2));
}

std::optional<int> Station(std::span<const std::uint8_t> reply) noexcept {
  const int tens = DecimalAt(reply, kIrStation);
  const int units = DecimalAt(reply, kIrStation + 1);
  if (tens < 0 || units < 0) return std::nullopt;
  return tens * 10 + units;
}

std::optional<int> SdStatus(std::span<const std::uint8_t> reply) noexcept {
  int status = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const int digit = HexAt(reply, kSdaStatus + k);
    if (digit < 0) return std::nullopt;
    // Steps by ten although a digit may be a letter: "100" gives 100, and "0A5" runs through 0 and
    // 10 to 105.
    status = status * 10 + digit;
  }
  return status;
}

std::optional<std::array<int, 6>> SwSettings(std::span<const std::uint8_t> reply) noexcept {
  std::array<int, 6> settings{};
  for (std::size_t i = 0; i < settings.size(); ++i) {
    settings[i] = HexAt(reply, kSrSettings + i);
    // One bad character drops all six, so the caller never gets a mix of read values and zeros.
    if (settings[i] < 0) return std::nullopt;
  }
  return settings;
}

std::optional<int> AddressByte(std::span<const std::uint8_t> reply, int i) noexcept {
  // Tested before the cast below, which would turn a negative i into a huge offset. Byte 0 sits at
  // 8 and 9, byte 15 at 38 and 39.
  if (i < 0 || i >= 16) return std::nullopt;
  const std::size_t k = kSriPairs + 2 * static_cast<std::size_t>(i);
  const int high = HexAt(reply, k);
  const int low = HexAt(reply, k + 1);
  if (high < 0 || low < 0) return std::nullopt;
  return high * 16 + low;
}

namespace {

/// Takes a digit where it is one.
void TakeDigit(std::span<const std::uint8_t> reply, std::size_t k, int& setting) noexcept {
  if (const int d = DecimalAt(reply, k); d >= 0) setting = d;
}

/// Takes two digits where both are digits.
void TakeNumber(std::span<const std::uint8_t> reply, std::size_t k, int& setting) noexcept {
  const int high = DecimalAt(reply, k);
  const int low = DecimalAt(reply, k + 1);
  // Both digits or nothing: "07" sets 7, while "7" followed by a space keeps the old setting.
  if (high >= 0 && low >= 0) setting = high * 10 + low;
}

}  // namespace

// Each setting stands alone: a reply that ends after byte 10 updates the first two and leaves the
// other two as they were.
void ApplySystemSettings(std::span<const std::uint8_t> reply, CProgramBase& p) noexcept {
  TakeDigit(reply, 9, p.m_nMKeepOff);
  TakeDigit(reply, 10, p.m_nRemoteIoMode);
  TakeDigit(reply, 11, p.m_nBacklight);
  TakeDigit(reply, 12, p.m_nCKeep);
}

void ApplyModuleSettings(std::span<const std::uint8_t> reply, CProgramBase& p) noexcept {
  TakeDigit(reply, 8, p.m_nRs485Mode);
  TakeDigit(reply, 9, p.m_nBaudIndex);
  TakeDigit(reply, 10, p.m_nWatchdog);
  TakeNumber(reply, 12, p.m_nScanTime);
  TakeDigit(reply, 14, p.m_nDrSigned);
}

std::optional<bool> ContactLayout(std::span<const std::uint8_t> reply) noexcept {
  switch (At(reply, kSrmLayout)) {
    case '0': return false;
    case '1': return true;
    default: return std::nullopt;
  }
}

void ApplyModuleSettingsAndLayout(std::span<const std::uint8_t> reply, CProgramBase& p) noexcept {
  ApplyModuleSettings(reply, p);
  // The condition tests whether a layout was read, not its value, so a valid false is still stored
  // as 0.
  if (const std::optional<bool> five = ContactLayout(reply)) p.m_bFiveContact = *five ? 1 : 0;
}

void ApplyUserDstRule(std::span<const std::uint8_t> reply, CProgramBase& p) noexcept {
  // The reply's order is not the rule's: entry 2 comes from the last bytes, 31 and 32, after
  // entries 3 and 4.
  std::array<int, 5>& rule = p.m_anDstRules[2];
  TakeNumber(reply, 25, rule[0]);
  TakeDigit(reply, 27, rule[1]);
  TakeNumber(reply, 31, rule[2]);
  TakeNumber(reply, 28, rule[3]);
  TakeDigit(reply, 30, rule[4]);
}

void ApplyClockZone(std::span<const std::uint8_t> reply, CProgramBase& p) noexcept {
  TakeDigit(reply, 8, p.m_nUtcSign);
  TakeNumber(reply, 9, p.m_nUtcHours);
  TakeDigit(reply, 11, p.m_nUtcEnable);
}

void ApplyExpansionSettings(std::span<const std::uint8_t> reply, CProgramBase& p) noexcept {
  TakeDigit(reply, 7, p.m_nIoCountIndex);
  if (const int v = DecimalAt(reply, 8); v >= 0) {
    // One digit packs two settings: 3 gives alarm 1 and Z 1, 2 gives alarm 0 and Z 1.
    p.m_nIoAlarmOff = v % 2;
    p.m_nZSet = v / 2;
  }
}

}  // namespace DeviceReplies

}  // namespace qm
