// Where Left and Right move the cursor on the PARAMETER item's screen (rows
// 0..3, the element's letters in cells 12 and 13): over the digits of each
// value, past decimal points and sign cells, never off the element's letter.

#include "LeftRightRules.h"

namespace qm::LeftRightRules {

namespace {

using namespace CursorRules;
using G = Glyph;

constexpr int L = kLeftCell;
constexpr int R = kRightCell;
// The screen's last cell: its glyph, compared with kPage1 or kPage2, tells a rule which page of a
// two-page element is shown.
constexpr int kPage = 63;
constexpr int kPage1 = 296;
constexpr int kPage2 = 297;
constexpr int kDot = 293;
constexpr int kDigit9 = 304;
constexpr int kLetterR = 329;
constexpr int kClockMode = kValue0;
// Cells count through rows of 16, so 37 is row 2, column 5. This span covers the whole screen, so
// rules for single cells stand before it where they must win, as kLetter does.
constexpr Rule kAll = Span(0, 63);
constexpr Rule kLetter = At({13});

// clang-format off
constexpr Rule kCountLeft[] = {
    kLetter.Stay(),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip),
};
constexpr Rule kCountRight[] = {
    kLetter.Stay(),
    kAll.If(R, G::DigitOrDot).By(1).Then(kPointSkip),
};
// Browsing and editing take the same step under the same test; only the handling of a decimal
// point after the step differs.
constexpr Rule kCompareLeft[] = {
    kLetter.Stay(),
    kAll.Browse().If(L, G::DigitOrDot).By(-1).Then(kPointSkip),
    kAll.Edit().If(L, G::DigitOrDot).By(-1).Then(kSkipDotBeyond),
};
constexpr Rule kCompareRight[] = {
    kLetter.Stay(),
    kAll.Browse().If(R, G::DigitOrDot).By(1).Then(kPointSkip),
    kAll.Edit().If(R, G::DigitOrDot).By(1).Then(kSkipDotBeyond),
};
// Column 5 of rows 1 to 3 steps into column 4 whatever glyph stands there; the general rule below
// would demand a digit or a point.
constexpr Rule kArithmeticLeft[] = {
    kLetter.Stay(),
    At({21, 37, 53}).By(-1),
    kAll.If(L, G::DigitOrDot).By(-1),
};
constexpr Rule kArithmeticRight[] = {
    kLetter.Stay(),
    kAll.If(R, G::DigitOrDot).By(1),
};
// The jump from 31 to 25 stands after the general rule, so a digit or point right beside the
// cursor is preferred to it.
constexpr Rule kPidLeft[] = {
    kLetter.Stay(),
    At({21, 37}).If(kPage, G::Is, kPage1).By(-1).Then(kPointSkip | kSnap),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip | kSnap),
    At({31}).Browse().If(kPage, G::Is, kPage1).To(25).Then(kPointSkip | kSnap),
};
constexpr Rule kTwoPageRight[] = {
    At({13, 31}).Stay(),
    kAll.If(R, G::DigitOrDot).By(1).Then(kPointSkip),
};
// Cell 13 is no fixed stop here: on page 2, while browsing, Left goes on from it to cell 9. The
// same cells behave differently by page, so the page tests cannot be merged.
constexpr Rule kRampLeft[] = {
    At({21, 37, 53}).If(kPage, G::Is, kPage1).By(-1).Then(kPointSkip | kSnap),
    At({13}).Browse().If(kPage, G::Is, kPage2).To(9).Then(kPointSkip | kSnap),
    At({53}).If(kPage, G::Is, kPage2).By(-1).Then(kPointSkip | kSnap),
    At({15}).Browse().To(13).Then(kPointSkip | kSnap),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip | kSnap),
    At({31}).Browse().To(25).Then(kPointSkip | kSnap),
};
// The last rule leads back to cell 13 on page 2, from 8 or 9, once a blank shows that the number
// has ended.
constexpr Rule kRampRight[] = {
    At({13, 31}).Stay(),
    kAll.If(R, G::DigitOrDot).By(1).Then(kPointSkip),
    At({8, 9}).Browse().If(R, G::Blank).If(kPage, G::Is, kPage2).To(13).Then(kPointSkip),
};
constexpr Rule kMxLeft[] = {
    kLetter.Stay(),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip),
    At({31}).Browse().If(kPage, G::Is, kPage1).To(25).Then(kPointSkip),
    At({21, 37}).Browse().By(-1).Then(kPointSkip),
    At({17, 33}).Edit().By(-1).Then(kPointSkip),
};
// The clock element by its mode (the record's, not the screen's).
constexpr Rule kClockLeft[] = {
    At({40, 43, 56, 59}).If(kClockMode, G::Between, 1, 3).By(-3),
    At({37, 53}).If(kClockMode, G::Is, 3).By(-1),
    At({54, 57, 60}).If(kClockMode, G::Is, 4).By(-3),
};
// In mode 2 the cursor runs 37, 40, 43 or 53, 56, 59; mode 4 runs 51, 54, 57, 60. Only mode 3 has
// the single steps 36 to 37 and 52 to 53. The left list holds the same steps reversed, so both
// change together.
constexpr Rule kClockRight[] = {
    At({37, 40, 53, 56}).If(kClockMode, G::Between, 1, 3).By(3),
    At({36, 52}).If(kClockMode, G::Is, 3).By(1),
    At({51, 54, 57}).If(kClockMode, G::Is, 4).By(3),
};
constexpr Rule kTimerLeft[] = {
    (Span(37, 40) | Span(52, 56)).Browse().If(L, G::Between, kDot, kDigit9).By(-1).Then(kPointSkip),
    (Span(37, 40) | Span(52, 56)).Edit().If(L, G::Between, kDot, kDigit9).By(-1).Then(kPointSkip | kSnap),
};
// Cell 40 lies outside the spans below and steps only onto a digit, only while browsing. The spans
// are those of the left list moved one cell back, as they name where a step starts.
constexpr Rule kTimerRight[] = {
    At({40}).Browse().If(R, G::Digit).By(1).Then(kMoreOnBlank | kPointSkip, 1),
    (Span(36, 39) | Span(51, 55)).Browse().If(R, G::DigitOrDot).By(1).Then(kPointSkip),
    (Span(36, 39) | Span(51, 55)).Edit().If(R, G::Between, kDot, kDigit9).By(1).Then(kPointSkip),
};
// Cell 38 steps left only if the glyph before the field is not kLetterR; the cell tested is 37
// while browsing and 36 while editing.
constexpr Rule kUpDownLeft[] = {
    At({21, 39, 40, 55}).Browse().By(-1),
    At({38}).Browse().If(37, G::IsNot, kLetterR).By(-1),
    At({21, 37, 39, 55}).Edit().By(-1),
    At({38}).Edit().If(36, G::IsNot, kLetterR).By(-1),
};
constexpr Rule kUpDownRight[] = {
    At({20, 36, 37, 38, 54}).Browse().By(1),
    At({20}).Edit().By(1),
};
// clang-format on

struct Element {
  char first;  ///< '*' any first letter (after the pairs above it)
  char second;
  Rules left;
  Rules right;
};

// The first matching row wins, so exact pairs stand above the '*' row with the same second letter:
// below {'*', 'R'}, AR and DR would get the clock's rules. DR is listed with empty rules for that
// reason.
constexpr Element kElements[] = {
    {'*', 'C', kCountLeft, kCountRight},
    {'*', 'G', kCompareLeft, kCompareRight},
    {'A', 'S', kArithmeticLeft, kArithmeticRight},
    {'M', 'D', kArithmeticLeft, kArithmeticRight},
    {'*', 'I', kPidLeft, kTwoPageRight},
    {'A', 'R', kRampLeft, kRampRight},
    {'D', 'R', {}, {}},
    {'*', 'R', kClockLeft, kClockRight},
    {'*', 'T', kTimerLeft, kTimerRight},
    {'*', 'U', kUpDownLeft, kUpDownRight},
    {'*', 'X', kMxLeft, kTwoPageRight},
};

}  // namespace

// A negative direction picks the left rules, zero or more the right ones. 'A', 'R', -1 gives
// kRampLeft, 'X', 'R', -1 gives kClockLeft, and a second letter without a row gives no rules.
Rules ParameterItem(char first, char second, int direction) noexcept {
  for (const Element& e : kElements) {
    if (e.second != second || (e.first != '*' && e.first != first)) continue;
    return direction < 0 ? e.left : e.right;
  }
  return {};
}

}  // namespace qm::LeftRightRules
