// Where Left and Right move the cursor on the fixed screens: the data
// register list, the settings items' digit fields, the network addresses,
// the element choice, and the clock fields' cycles.

#include "LeftRightRules.h"

namespace qm::LeftRightRules {

namespace {

using namespace CursorRules;
using G = Glyph;

// The same caller-supplied value serves two screens: the register list reads it as its signed
// flag, the system settings as their page number.
constexpr int kSigned = kValue0;
constexpr int kPage = kValue0;

// clang-format off

// A data register line: "DR", the number in columns 2..3, the value in 5..10.
constexpr Rule kRegisterLeft[] = {
    At({9}).Browse().If(10, G::Blank).To(8),
    At({8}).Browse().If(10, G::Blank).To(3),
    Span(7, 10).Browse().If(10, G::NotBlank).By(-1),
    At({6}).Browse().If(10, G::NotBlank).If(kSigned, G::Is, 1).To(5),
    At({6, 5}).Browse().If(10, G::NotBlank).To(3),
    At({3}).Edit().To(2),
    Span(6, 10).Edit().If(6, G::Digit).By(-1),
    At({9}).Edit().To(8),
};
// Column 10 tells the two kinds of line apart while browsing: blank gives the path 3, 8, 9,
// otherwise it is 3, 6, 7 and on to 10. With the signed value 1 the path also visits column 5, so
// that rule must stand before the plain step from 3 to 6. Editing looks for a digit in column 6
// instead.
constexpr Rule kRegisterRight[] = {
    At({3}).Browse().If(10, G::Blank).To(8),
    At({8}).Browse().If(10, G::Blank).To(9),
    Span(5, 9).Browse().If(10, G::NotBlank).By(1),
    At({3}).Browse().If(10, G::NotBlank).If(kSigned, G::Is, 1).To(5),
    At({3}).Browse().If(10, G::NotBlank).To(6),
    At({2}).Edit().To(3),
    Span(5, 9).Edit().If(6, G::Digit).By(1),
    At({8}).Edit().To(9),
};

// Left enters the neighbouring cell only if its glyph passes the test, so a field without a second
// digit keeps the cursor; cell 61 also needs page 2.
constexpr Rule kSystemLeft[] = {
    At({14}).If(13, G::NotBlankOrColon).To(13),
    At({46}).If(45, G::NotBlankOrColon).To(45),
    At({62}).If(kPage, G::Is, 2).If(61, G::NotBlank).To(61),
};
constexpr Rule kSystemRight[] = {
    At({13}).To(14),
    At({45}).To(46),
    At({61}).To(62),
};

// The four digits fill cells 36 to 39. Cell 36 has no left rule and 39 no right one, so the cursor
// stops at the ends.
constexpr Rule kPasswordLeft[] = {Span(37, 39).By(-1)};
constexpr Rule kPasswordRight[] = {Span(36, 38).By(1)};

// Three cells per row, columns 11 to 13; a group's first cell is missing here and its last in the
// right list, so the cursor never changes rows.
constexpr Rule kAnalogLeft[] = {At({12, 13, 28, 29, 44, 45, 60, 61}).By(-1)};
constexpr Rule kAnalogRight[] = {At({11, 12, 27, 28, 43, 44, 59, 60}).By(1)};

constexpr Rule kBlockChoiceLeft[] = {At({47}).To(45)};
constexpr Rule kBlockChoiceRight[] = {At({45}).To(47)};
constexpr Rule kParameterChoiceLeft[] = {At({15}).To(13)};
constexpr Rule kParameterChoiceRight[] = {At({13}).To(15)};

// IP address, mask, gateway, master: digits in 16..30, dots in 19, 23, 27.
constexpr Rule kAddressLeft[] = {At({20, 24, 28}).By(-2), Span(17, 30).By(-1)};
// Cell 18 goes to 20, over the dot in 19. The span holds 18, 22 and 26 too, so the two-cell steps
// must come first.
constexpr Rule kAddressRight[] = {At({18, 22, 26}).By(2), Span(16, 29).By(1)};
// Two digits in columns 14 and 15 of each line.
constexpr Rule kTwoDigitLeft[] = {At({15, 31, 47, 63}).By(-1)};
constexpr Rule kTwoDigitRight[] = {At({14, 30, 46, 62}).By(1)};
// An address in 32..46 and a field in 54..56 (NET IO) or 53..54 (Modbus).
constexpr Rule kNetIoLeft[] = {At({33, 34, 37, 38, 41, 42, 45, 46, 55, 56}).By(-1), At({36, 40, 44}).By(-2)};
// The address groups start at 32, 36, 40 and 44, so 34 goes to 36 over cell 35. No rule leads from
// 46 to 54: Left and Right stay within the address or the field.
constexpr Rule kNetIoRight[] = {At({32, 33, 36, 37, 40, 41, 44, 45, 54, 55}).By(1), At({34, 38, 42}).By(2)};
constexpr Rule kModbusLeft[] = {At({33, 34, 37, 38, 41, 42, 45, 46, 54}).By(-1), At({36, 40, 44}).By(-2)};
// Differs from NET IO only in the field, whose two digits end at 54.
constexpr Rule kModbusRight[] = {At({32, 33, 36, 37, 40, 41, 44, 45, 53}).By(1), At({34, 38, 42}).By(2)};

// clang-format on

constexpr int kClock[] = {20, 21, 24, 27, 40, 43};
constexpr int kDaylightSaving[] = {16, 31, 42, 47, 58, 63};

constexpr Rules Pick(int direction, Rules left, Rules right) noexcept { return direction < 0 ? left : right; }

bool Between(int v, int first, int last) noexcept { return v >= first && v <= last; }

}  // namespace

Rules RegisterLine(int direction) noexcept { return Pick(direction, kRegisterLeft, kRegisterRight); }
Rules SystemSettings(int direction) noexcept { return Pick(direction, kSystemLeft, kSystemRight); }
Rules PasswordDigits(int direction) noexcept { return Pick(direction, kPasswordLeft, kPasswordRight); }
Rules AnalogSettings(int direction) noexcept { return Pick(direction, kAnalogLeft, kAnalogRight); }

// Item 3 has its choice on row 0, cells 13 and 15; any other item number uses row 2, cells 45 and
// 47.
Rules ElementChoice(int item, int direction) noexcept {
  if (item == 3) return Pick(direction, kParameterChoiceLeft, kParameterChoiceRight);
  return Pick(direction, kBlockChoiceLeft, kBlockChoiceRight);
}

// A state without digits to walk gets an empty list. In NetIo, states 3 and 13 use the two-digit
// lines and 4 to 7 and 14 to 17 the address lines, while state 8 has no rules.
Rules Network(NetworkItem item, int state, int direction) noexcept {
  if (item == NetworkItem::NetConfig && Between(state, 13, 16)) return Pick(direction, kAddressLeft, kAddressRight);
  if (item == NetworkItem::NetIo && (state == 3 || state == 13)) return Pick(direction, kTwoDigitLeft, kTwoDigitRight);
  if (item == NetworkItem::NetIo && (Between(state, 4, 7) || Between(state, 14, 17))) return Pick(direction, kNetIoLeft, kNetIoRight);
  if (item == NetworkItem::Modbus && (state == 4 || state == 14)) return Pick(direction, kModbusLeft, kModbusRight);
  return {};
}

// The span views an array of static lifetime, so it stays valid after the call.
std::span<const int> ClockCycle() noexcept { return kClock; }
std::span<const int> DaylightSavingCycle() noexcept { return kDaylightSaving; }

}  // namespace qm::LeftRightRules
