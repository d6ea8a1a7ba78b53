// Where Left and Right move the cursor on a function element's screen of
// FUN.BLOCK and of a function coil opened from the LCD ladder: the rows
// follow the renderer's field layouts, stepping over digits, the decimal
// point and the fixed labels, and between the fields and the element's letter
// (cell 45). Cells are counted from the screen's base. The PARAMETER item's
// screen (rows 0..3, the letters in cells 12 and 13) steps over the digits of
// each value, past decimal points and sign cells, never off the letter.

#include "LeftRightRules.h"

namespace qm::LeftRightRules {

namespace {

using namespace CursorRules;
using G = Glyph;

constexpr int L = kLeftCell;
constexpr int R = kRightCell;
// Digits end at 304, so "Below kLabel" holds for them but also for a blank (279) and a dot (293).
// Rows that must refuse a blank use NotBlankBelow or test for the blank separately.
constexpr int kLabel = 305;
// The glyph of digit d is 295 + d, so a mode or page shown on the screen as 3 is tested as 298.
constexpr int kD0 = 295;
constexpr int kD1 = 296;
constexpr int kD2 = 297;
constexpr int kD3 = 298;
constexpr int kD4 = 299;
constexpr int kD8 = 303;
constexpr int kLetterM = 324;
constexpr int kLetterD = 315;
constexpr int kLetterR = 329;
constexpr int kLetterS = 330;
// This is not a cell: the test reads a value handed in with the screen, so it is compared with a
// plain 1 and not with a digit glyph.
constexpr int kSigned = kValue0;

// Rows of the first table stay ahead of those of the second, which matters because the first row
// that applies wins.
template <std::size_t A, std::size_t B>
constexpr std::array<Rule, A + B> Join(const Rule (&a)[A], const Rule (&b)[B]) noexcept {
  std::array<Rule, A + B> rows{};
  for (std::size_t i = 0; i < A; ++i) rows[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) rows[A + i] = b[i];
  return rows;
}

// clang-format off

// A data register: its value in 37..42 (signed) or 38..42.
constexpr Rule kDrLeft[] = {
    Span(38, 42).If(42, G::NotBlank).If(kSigned, G::Is, 1).By(-1),
    Span(39, 42).If(42, G::NotBlank).By(-1),
    At({41}).If(42, G::Blank).By(-1),
};
// Cell 37 belongs to the value only when it is signed: an unsigned value starts at 38, and Left
// from there finds no row. When cell 42 is blank, the cursor only moves between 40 and 41.
constexpr Rule kDrRight[] = {
    Span(37, 41).If(42, G::NotBlank).If(kSigned, G::Is, 1).By(1),
    Span(38, 41).If(42, G::NotBlank).By(1),
    At({40}).If(42, G::Blank).By(1),
};

// The counter; mode 8 (cell 4) has a second value in 21..24.
constexpr Rule kCounterLeft[] = {
    At({45}).If(36, G::AtLeast, kLabel).To(36),
    At({45}).To(42).Then(kSnap),
    At({17, 18, 22, 25, 38, 40, 41, 42, 49, 50, 54, 56, 57, 58}).By(-1),
    At({39}).If(37, G::NotBlankBelow, kLabel).By(-1),
    At({55}).If(53, G::NotBlankBelow, kLabel).By(-1),
    At({24}).If(4, G::Is, kD8).If(21, G::NotBlankBelow, kLabel + 1).By(-2),
    At({24}).If(4, G::Is, kD8).By(-1),
    At({23}).If(4, G::Is, kD8).If(21, G::NotBlankBelow, kLabel + 1).By(-2),
    At({23}).If(4, G::Is, kD8).By(-4),
    At({21}).Browse().If(4, G::Is, kD8).By(-2),
};
// The jump from 40 has to come before the general row for 37..41: with 306 or above in cell 41
// that row would see a non-blank neighbour and step onto it. In mode 8, browsing goes from 18 to
// 21 when that cell holds a digit, and to 23 otherwise; a number there then goes from 22 straight
// to 24.
constexpr Rule kCounterRight[] = {
    At({40}).If(41, G::BlankOrAtLeast, kLabel + 1).To(45),
    At({42}).Item(2).To(45),
    Span(37, 41).If(37, G::Below, kLabel).If(R, G::NotBlank).By(1),
    At({16, 17, 21, 24, 48, 49}).If(R, G::NotBlank).By(1),
    Span(53, 57).If(53, G::Below, kLabel).If(R, G::NotBlank).By(1),
    At({53}).If(R, G::NotBlank).By(1),
    At({37}).If(R, G::NotBlank).By(1),
    At({39}).If(37, G::AtLeast, kLabel).By(1),
    At({55}).If(53, G::AtLeast, kLabel).By(1),
    At({18}).Browse().If(4, G::Is, kD8).If(21, G::NotDigit).By(5),
    At({18}).Browse().If(4, G::Is, kD8).By(3),
    At({22}).If(4, G::Is, kD8).If(21, G::NotBlankBelow, kLabel).By(2),
};

// AS and MD: three values in 21..25, 37..41, 53..57; a field's second cell
// tells a number (below 305) from a reference.
constexpr Rule kArithmeticLeft[] = {
    Span(21, 25).If(22, G::Below, kLabel).By(-1),
    Span(22, 25).If(L, G::Below, kLabel).By(-1),
    Span(37, 41).If(38, G::Below, kLabel).By(-1),
    Span(38, 41).If(L, G::Below, kLabel).By(-1),
    Span(53, 57).If(54, G::Below, kLabel).By(-1),
    Span(54, 57).If(L, G::Below, kLabel).By(-1),
    At({28}).By(-3).Then(kSnap),
    At({29, 30}).By(-1),
    At({45}).By(-4).Then(kMoreOnBlank, 1),
};
// A number fills its field to the last cell, while a reference ends one cell earlier, so each Stay
// row has to stand before the plain step it holds back. Browsing from 24, a number (cell 22 below
// 305) goes to 25 and from there to 28 when 26 is blank; a reference goes from 24 directly to 28.
// While editing, the reference stops at 24.
constexpr Rule kArithmeticRight[] = {
    At({40, 41, 56, 57}).Browse().Item(2).If(R, G::Blank).To(45),
    At({56}).If(54, G::AtLeast, kLabel).Stay(),
    Span(52, 56).If(54, G::AtLeast, kLabel).If(R, G::Blank).Stay(),
    Span(52, 56).By(1),
    At({40}).If(38, G::AtLeast, kLabel).Stay(),
    Span(36, 40).If(38, G::AtLeast, kLabel).If(R, G::Blank).Stay(),
    Span(36, 40).By(1),
    Span(20, 24).If(22, G::Below, kLabel).By(1),
    At({24}).Browse().By(4),
    At({24}).Stay(),
    Span(20, 23).If(R, G::Blank).Stay(),
    Span(20, 23).By(1),
    At({25}).Browse().If(R, G::Blank).To(28),
    At({28, 29}).By(1),
};

// The stops are 32..34 and 36..38. The gap at 35 is crossed only while browsing, so an edit cannot
// wander into the other field.
constexpr Rule kShiftLeft[] = {
    At({33, 34, 37, 38}).By(-1),
    At({36}).Browse().To(34),
    At({45}).Item(2).To(38),
};
// Only browsing in menu item 2 leads on from 38 to the letter; in the other cases the cursor stays
// on 38.
constexpr Rule kShiftRight[] = {
    At({32, 33, 36, 37}).By(1),
    At({34}).Browse().To(36),
    At({38}).Browse().Item(2).To(45),
};

// From the last cell Left always steps back once; after that it needs a digit to its left, so it
// halts at the first digit of a value that does not fill its field.
constexpr Rule kFLeft[] = {
    At({40, 56}).By(-1),
    At({39}).If(38, G::Digit).By(-1),
    At({38}).If(37, G::Digit).By(-1),
    At({55}).If(54, G::Digit).By(-1),
    At({54}).If(53, G::Digit).By(-1),
};
// Cells 40 and 56 have no row, which ends each field there.
constexpr Rule kFRight[] = {
    At({37, 38, 39, 53, 54, 55}).By(1),
};

// G: a field whose first cell is a digit skips its third cell.
constexpr Rule kCompareLeft[] = {
    At({24}).If(21, G::Digit).By(-2),
    At({22, 25}).If(21, G::Digit).By(-1),
    At({40}).If(37, G::Digit).By(-2),
    At({38, 41}).If(37, G::Digit).By(-1),
    At({56}).If(53, G::Digit).By(-2),
    At({54, 57}).If(53, G::Digit).By(-1),
    At({24, 40, 56}).By(-1),
    At({45}).Browse().If(4, G::Between, kD1, kD3).To(41).Then(kMoreOnBlank, 1),
};
// The jump to the letter is tested first, so in item 2 a blank or label in 41 sends the cursor
// from 40 to 45 before the step onto 41 is considered. A field that starts with a digit runs 21,
// 22, 24, 25 and leaves out 23; one that does not has only the step from 23 to 24. The fields at
// 37 and 53 repeat this 16 and 32 cells further on.
constexpr Rule kCompareRight[] = {
    At({40, 41}).Item(2).If(R, G::BlankOrAtLeast, kLabel).To(45),
    At({23, 39, 55}).By(1),
    At({22}).If(21, G::Digit).By(2),
    At({21, 24}).If(21, G::Digit).By(1),
    At({38}).If(37, G::Digit).By(2),
    At({37, 40}).If(37, G::Digit).By(1),
    At({54}).If(53, G::Digit).By(2),
    At({53, 56}).If(53, G::Digit).By(1),
};

// Cells 4 and 45 are the only stops these two tables link, and only while browsing in item 2.
constexpr Rule kHmiLeft[] = {At({45}).Browse().Item(2).To(4)};
constexpr Rule kHmiRight[] = {At({4}).Browse().Item(2).To(45)};

// PI: values in 21..25, 37..42, 53..58; the second cell tells a number from a reference.
constexpr Rule kPidLeft[] = {
    Span(53, 58).If(54, G::Below, kLabel).By(-1).Then(kPointSkip),
    Span(54, 58).If(L, G::NotBlank).By(-1).Then(kPointSkip),
    Span(37, 42).If(38, G::Below, kLabel).By(-1).Then(kPointSkip),
    Span(38, 42).If(L, G::NotBlank).By(-1).Then(kPointSkip),
    Span(21, 25).If(22, G::Below, kLabel).By(-1),
    Span(22, 25).If(L, G::NotBlank).By(-1),
    At({28}).Browse().By(-3).Then(kSnap),
    At({45}).By(-3).Then(kSnap),
    At({29, 30}).By(-1),
};
// The row that sends 36..40 to the letter must precede the number row below it, since a blank also
// counts as below 305 in other tests and the number row does not look at the cell to the right.
// The point skip acts after the step: with a "." in 40, Right from 39 lands on 41.
constexpr Rule kPidRight[] = {
    Span(52, 57).If(54, G::Below, kLabel).By(1).Then(kPointSkip),
    Span(52, 55).If(R, G::NotBlank).By(1).Then(kPointSkip),
    Span(36, 40).If(R, G::Blank).To(45),
    Span(36, 40).If(38, G::Below, kLabel).By(1).Then(kPointSkip),
    Span(36, 39).If(R, G::NotBlank).By(1).Then(kPointSkip),
    Span(20, 24).If(22, G::Below, kLabel).By(1),
    At({24}).Browse().By(4),
    At({24}).Stay(),
    Span(20, 23).If(R, G::Blank).Stay(),
    Span(20, 23).By(1),
    At({41}).Browse().If(R, G::Blank).To(45),
    At({42}).Browse().To(45),
    At({25}).Browse().If(R, G::Blank).To(28),
    At({28, 29}).By(1),
};

// Cell 18 is a stop of its own, two cells before the field 20..22. Only browsing crosses between
// them, so an edit that starts in the field stays there.
constexpr Rule kLogLeft[] = {At({20}).Browse().By(-2), At({21, 22}).By(-1)};
constexpr Rule kLogRight[] = {At({18}).Browse().By(2), At({20, 21}).By(1)};

// P: the layout of mode 1 (cell 4) differs from the others.
constexpr Rule kPwmLeft[] = {
    Span(38, 41).If(L, G::Below, kLabel).By(-1),
    Span(54, 57).If(L, G::Below, kLabel).By(-1),
    Span(38, 41).Browse().ToColumn(2),
    Span(54, 57).Browse().ToColumn(2),
    At({11}).To(4),
    At({17, 18, 33, 34, 49, 50}).If(4, G::Is, kD1).If(L, G::NotBlank).By(-1),
    At({21, 37, 53}).Browse().If(4, G::Is, kD1).By(-3),
    At({31}).Browse().If(4, G::Is, kD1).By(-13),
    At({45}).If(4, G::Is, kD1).By(-4).Then(kSnap),
    At({45}).By(-5),
};
// In mode 1 the item 2 row has to come first, because the next one has the same tests without the
// item and would send the cursor to 31 there too. From 34 the cursor normally enters the value at
// 37, but a blank in 41 means the value does not reach that far, and it enters at 39; 50 works the
// same way with 57, 53 and 55.
constexpr Rule kPwmRight[] = {
    Span(40, 42).If(4, G::Is, kD1).If(R, G::Blank).Item(2).To(45),
    Span(40, 42).If(4, G::Is, kD1).If(R, G::Blank).To(31),
    At({16, 17, 32, 33, 48, 49}).If(4, G::Is, kD1).If(R, G::NotBlank).By(1),
    At({34}).Browse().If(4, G::Is, kD1).If(41, G::Blank).By(5),
    At({50}).Browse().If(4, G::Is, kD1).If(57, G::Blank).By(5),
    At({34, 50}).Browse().If(4, G::Is, kD1).By(3),
    At({18}).Browse().If(4, G::Is, kD1).By(13),
    At({4}).If(4, G::Is, kD1).By(7),
    Span(37, 40).If(R, G::NotBlank).By(1),
    Span(53, 56).If(R, G::NotBlank).By(1),
};

// AR and MX share their Right rows; AR's Left reads its page (cell 63) and mode (cell 2).
constexpr Rule kMxRight[] = {
    Span(40, 42).Browse().Item(2).If(R, G::Blank).To(45),
    Span(52, 56).If(54, G::Below, kLabel).By(1).Then(kPointSkip),
    Span(52, 55).If(R, G::NotBlank).By(1).Then(kPointSkip),
    Span(36, 40).If(38, G::Below, kLabel).By(1).Then(kPointSkip),
    Span(36, 39).If(R, G::NotBlank).By(1).Then(kPointSkip),
    Span(4, 8).If(6, G::Below, kLabel).By(1).Then(kPointSkip),
    Span(4, 7).If(R, G::NotBlank).By(1).Then(kPointSkip),
    At({2, 18, 34}).By(3).Then(kScan),
    At({16, 17, 32, 33}).By(1),
    Span(20, 24).If(22, G::Below, kLabel).By(1),
    Span(20, 23).If(R, G::NotBlank).By(1),
    At({24}).Browse().By(4),
};
// The shared table has no rows for 25, 28 or 29, so appending these cannot change what it decides
// for its own cells.
constexpr Rule kRampOnlyRight[] = {
    At({25}).Browse().If(R, G::Blank).To(28),
    At({28, 29}).By(1),
};
constexpr auto kRampRight = Join(kMxRight, kRampOnlyRight);

// The page is read from the screen as a digit glyph, so whatever draws the screen must have put it
// in this cell before a key is handled.
constexpr int kPage = 63;
constexpr int kMode = 2;
// A row has room for three tests and If drops a fourth without notice; the rows that test page,
// mode and one cell are full. Browsing and editing are set apart by the state, which takes no test
// slot. In mode 1 of page 1 the browsing stops begin at 20 and 36, in mode 2 at 21 and 37, and
// from the first stop Left goes to 18 or 34. Browsing from 22 in mode 1 goes to 21 if that cell is
// below 305, and to 18 if it holds a label.
constexpr Rule kRampLeft[] = {
    // page 1
    Span(53, 58).If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).If(54, G::Below, kLabel).By(-1),
    Span(54, 58).If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).If(L, G::NotBlank).By(-1),
    Span(54, 58).If(kPage, G::Is, kD1).If(kMode, G::Is, kD2).If(L, G::NotBlank).By(-1),
    At({36}).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).To(34),
    Span(36, 42).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).If(L, G::AtLeast, kLabel).To(34),
    At({37}).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD2).To(34),
    Span(36, 42).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD2).If(L, G::AtLeast, kLabel).To(34),
    Span(36, 42).Browse().If(kPage, G::Is, kD1).By(-1),
    Span(36, 42).Edit().If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).If(38, G::Below, kLabel).By(-1),
    Span(38, 42).Edit().If(kPage, G::Is, kD1).If(L, G::NotBlank).By(-1),
    At({20}).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).To(18),
    Span(20, 25).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).If(L, G::AtLeast, kLabel).To(18),
    At({21}).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD2).To(18),
    Span(20, 25).Browse().If(kPage, G::Is, kD1).If(kMode, G::Is, kD2).If(L, G::AtLeast, kLabel).To(18),
    Span(20, 25).Browse().If(kPage, G::Is, kD1).By(-1),
    Span(20, 25).Edit().If(kPage, G::Is, kD1).If(kMode, G::Is, kD1).If(22, G::Below, kLabel).By(-1),
    Span(22, 25).Edit().If(kPage, G::Is, kD1).If(L, G::NotBlank).By(-1),
    // page 2
    Span(53, 58).If(kPage, G::Is, kD2).If(kMode, G::Is, kD1).If(54, G::Below, kLabel).By(-1),
    Span(54, 58).If(kPage, G::Is, kD2).If(L, G::NotBlank).By(-1).Then(kPointSkip),
    At({37}).Browse().If(kPage, G::Is, kD2).To(34).Then(kPointSkip),
    Span(37, 42).Browse().If(kPage, G::Is, kD2).If(L, G::AtLeast, kLabel).To(34).Then(kPointSkip),
    Span(37, 42).Browse().If(kPage, G::Is, kD2).By(-1).Then(kPointSkip),
    Span(37, 42).Edit().If(kPage, G::Is, kD2).If(kMode, G::Is, kD1).If(38, G::Below, kLabel).By(-1).Then(kPointSkip),
    Span(38, 42).Edit().If(kPage, G::Is, kD2).If(L, G::NotBlank).By(-1).Then(kPointSkip),
    Span(22, 25).Browse().If(kPage, G::Is, kD2).If(L, G::Below, kLabel).By(-1),
    Span(21, 25).Browse().If(kPage, G::Is, kD2).To(18),
    Span(21, 25).Edit().If(kPage, G::Is, kD2).If(kMode, G::Is, kD1).If(22, G::Below, kLabel).By(-1),
    Span(22, 25).Edit().If(kPage, G::Is, kD2).If(L, G::NotBlank).By(-1),
    Span(6, 9).Browse().If(kPage, G::Is, kD2).If(L, G::Below, kLabel).By(-1),
    Span(5, 9).Browse().If(kPage, G::Is, kD2).To(2),
    Span(5, 9).Edit().If(kPage, G::Is, kD2).If(6, G::Below, kLabel).By(-1),
    Span(6, 9).Edit().If(kPage, G::Is, kD2).If(L, G::NotBlank).By(-1),
    // either page
    At({17, 18, 33, 34, 29, 30}).By(-1),
    At({28}).Browse().By(-3).Then(kMoreOnBlank, 1),
    At({45}).To(41).Then(kScan),
};

// While editing, Left is refused at the front of a field; while browsing, the same place leads to
// 18 or 34. The To rows must therefore stand before the plain browsing steps. From 45 the scan
// starts at 41 and goes on leftwards: with 41 and 40 blank and a digit in 39, it ends on 39.
constexpr Rule kMxLeft[] = {
    Span(53, 58).If(54, G::Below, kLabel).By(-1),
    Span(54, 58).If(L, G::NotBlank).By(-1),
    Span(37, 42).Edit().If(38, G::Below, kLabel).By(-1),
    Span(38, 42).Edit().If(L, G::NotBlank).By(-1),
    Span(37, 42).Browse().If(L, G::BlankOrAtLeast, kLabel).To(34),
    Span(37, 42).Browse().By(-1),
    Span(21, 25).Edit().If(22, G::Below, kLabel).By(-1),
    Span(22, 25).Edit().If(L, G::NotBlank).By(-1),
    Span(21, 25).Browse().If(L, G::BlankOrAtLeast, kLabel).To(18),
    Span(21, 25).Browse().By(-1),
    Span(5, 9).Edit().If(6, G::Below, kLabel).By(-1),
    Span(6, 9).Edit().If(L, G::NotBlank).By(-1),
    Span(5, 9).Browse().If(L, G::NotBlankBelow, kLabel).By(-1),
    At({17, 18, 33, 34}).By(-1),
    At({45}).To(41).Then(kScan),
};

// The clock element: its mode digit in cell 18.
constexpr int kClockMode = 18;
// Mode 3 has the stops 5, 6, 8 and 9, so its rows come before the three-cell step that other modes
// take from 8 to 5. In mode 0 the letter has no row and the cursor stays on it.
constexpr Rule kClockLeft[] = {
    At({57}).If(kClockMode, G::IsNot, kD4).By(-3),
    At({41}).By(-3),
    At({8}).If(kClockMode, G::Is, kD3).By(-2),
    At({8}).By(-3),
    At({6, 9}).If(kClockMode, G::Is, kD3).By(-1),
    At({45}).Item(2).If(kClockMode, G::IsNot, kD0).To(41),
    At({45}).If(kClockMode, G::IsNot, kD0).By(-2),
};
// From 5 the cursor goes to 6 in mode 3 and to 8 in the others; as on the left, the mode row must
// be the first of each pair.
constexpr Rule kClockRight[] = {
    At({5}).If(kClockMode, G::Is, kD3).By(1),
    At({5}).By(3),
    At({6}).If(kClockMode, G::Is, kD3).By(2),
    At({6}).By(3),
    At({8}).If(kClockMode, G::Is, kD3).By(1),
    At({38, 54}).By(3),
    At({41}).Browse().Item(2).To(45),
};

// The timer: its preset in 36..41 (a "." between the digits).
constexpr Rule kTimerLeft[] = {
    At({36}).If(35, G::AtLeast, kLabel).Stay(),
    Span(36, 40).By(-1).Then(kPointSkip | kBackOnBlankOrLabel),
    At({42}).To(39).Then(kMoreOnBlank, 2),
    At({45}).To(40).Then(kMoreOnBlank, 1),
    At({49, 50}).If(L, G::NotBlank).By(-1),
};
// The point skip is applied before the blank is tested. From 37 with a "." in 38 the cursor lands
// on 39; from 39 with a blank in 40 it goes to 45 while browsing in item 2 and otherwise returns
// to 39.
constexpr Rule kTimerRight[] = {
    Span(36, 39).By(1).Then(kPointSkip | kLetterOnBlank),
    At({41, 42}).Browse().Item(2).If(R, G::Blank).To(45),
    At({40}).If(R, G::Is, kLetterS).To(45),
    At({40}).If(R, G::Is, kLetterM).To(45),
    At({48, 49}).By(1),
};

// This cell decides how long the value is: with a D in it the stops are just 39 and 40, otherwise
// they run from 37 to 40.
constexpr int kUnitLetter = 37;
constexpr Rule kUpDownLeft[] = {
    At({24, 40, 56}).By(-1),
    At({38, 39}).If(kUnitLetter, G::IsNot, kLetterD).By(-1),
    At({45}).To(40),
};
constexpr Rule kUpDownRight[] = {
    At({23, 39, 55}).By(1),
    At({37, 38}).If(kUnitLetter, G::IsNot, kLetterD).By(1),
    At({40}).Browse().Item(2).If(R, G::Blank).To(45),
};

// clang-format on

constexpr ElementRows kBlockElements[] = {
    {' ', ' ', kDrLeft, kDrRight},
    {'*', 'C', kCounterLeft, kCounterRight},
    {'A', 'S', kArithmeticLeft, kArithmeticRight},
    {'M', 'D', kArithmeticLeft, kArithmeticRight},
    {'*', 'S', kShiftLeft, kShiftRight},
    {'*', 'F', kFLeft, kFRight},
    {'*', 'G', kCompareLeft, kCompareRight},
    {'*', 'H', kHmiLeft, kHmiRight},
    {'P', 'I', kPidLeft, kPidRight},
    {'*', 'L', kLogLeft, kLogRight},
    {'*', 'P', kPwmLeft, kPwmRight},
    {'A', 'R', kRampLeft, kRampRight},
    {'M', 'X', kMxLeft, kMxRight},
    {'D', 'R', {}, {}},
    {'*', 'R', kClockLeft, kClockRight},
    {'*', 'T', kTimerLeft, kTimerRight},
    {'*', 'U', kUpDownLeft, kUpDownRight},
};


// --- the PARAMETER item (rows 0..3, the element's letters in cells 12 and 13) ---------------------

namespace parameter {

constexpr int kPage1 = kD1;
constexpr int kPage2 = kD2;
// Between kDot and kDigit9 is slightly wider than DigitOrDot, as it also accepts glyph 294.
constexpr int kDot = 293;
constexpr int kDigit9 = 304;
// Hides the outer kClockMode, which names screen cell 18. Here the mode is a plain number, so rows
// compare it with 3 and not with the glyph 298.
constexpr int kClockMode = kValue0;  // the element's mode from its record
// Covers the whole screen, so rows placed after one of these are reached only when its neighbour
// test fails.
constexpr Rule kAll = Span(0, 63);
// Tables put this cell first with Stay, so no later row can move the cursor off the letter.
constexpr Rule kLetter = At({13});

// clang-format off
constexpr Rule kCountLeft[] = {
    kLetter.Stay(),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip),
};
// The dot has to pass the test although the cursor never rests on it: in "1.5" Right from the 1
// steps onto the "." and the point skip carries it on to the 5. With a test for digits alone the
// cursor would be stuck before the point.
constexpr Rule kCountRight[] = {
    kLetter.Stay(),
    kAll.If(R, G::DigitOrDot).By(1).Then(kPointSkip),
};
// The two states look at different cells: browsing tests the cell it lands on for a ".", editing
// tests the cell after that one.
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
// Cells 20, 36 and 52 lie before the digits and may hold neither a digit nor a dot, so the general
// row would refuse them; this row steps onto them without a test.
constexpr Rule kArithmeticLeft[] = {
    kLetter.Stay(),
    At({21, 37, 53}).By(-1),
    kAll.If(L, G::DigitOrDot).By(-1),
};
constexpr Rule kArithmeticRight[] = {
    kLetter.Stay(),
    kAll.If(R, G::DigitOrDot).By(1),
};
// Coming back from 31 the target 25 may be blank, and the snap then moves the cursor to the
// nearest editable cell of that line.
constexpr Rule kPidLeft[] = {
    kLetter.Stay(),
    At({21, 37}).If(kPage, G::Is, kPage1).By(-1).Then(kPointSkip | kSnap),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip | kSnap),
    At({31}).Browse().If(kPage, G::Is, kPage1).To(25).Then(kPointSkip | kSnap),
};
// Serves two element kinds, so a change here affects both of their entries in the table below.
constexpr Rule kTwoPageRight[] = {
    At({13, 31}).Stay(),
    kAll.If(R, G::DigitOrDot).By(1).Then(kPointSkip),
};
// There is no Stay row for the letter here, since Left from 13 leads to 9 while browsing page 2.
constexpr Rule kRampLeft[] = {
    At({21, 37, 53}).If(kPage, G::Is, kPage1).By(-1).Then(kPointSkip | kSnap),
    At({13}).Browse().If(kPage, G::Is, kPage2).To(9).Then(kPointSkip | kSnap),
    At({53}).If(kPage, G::Is, kPage2).By(-1).Then(kPointSkip | kSnap),
    At({15}).Browse().To(13).Then(kPointSkip | kSnap),
    kAll.If(L, G::DigitOrDot).By(-1).Then(kPointSkip | kSnap),
    At({31}).Browse().To(25).Then(kPointSkip | kSnap),
};
// On page 2 the value before the letter may end in 8 or 9; a blank to the right marks its end, and
// the cursor then goes to 13.
constexpr Rule kRampRight[] = {
    At({13, 31}).Stay(),
    kAll.If(R, G::DigitOrDot).By(1).Then(kPointSkip),
    At({8, 9}).Browse().If(R, G::Blank).If(kPage, G::Is, kPage2).To(13).Then(kPointSkip),
};
// The rows after the general one apply when the left neighbour is neither digit nor dot. Browsing
// may then step off 21 and 37, editing off 17 and 33.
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
// Modes 1 to 3 share the stops 37, 40, 43 and 53, 56, 59, and mode 3 adds 36 and 52. Mode 4 uses
// 51, 54, 57 and 60 instead. For another mode no row applies and the cursor stays.
constexpr Rule kClockRight[] = {
    At({37, 40, 53, 56}).If(kClockMode, G::Between, 1, 3).By(3),
    At({36, 52}).If(kClockMode, G::Is, 3).By(1),
    At({51, 54, 57}).If(kClockMode, G::Is, 4).By(3),
};
constexpr Rule kTimerLeft[] = {
    (Span(37, 40) | Span(52, 56)).Browse().If(L, G::Between, kDot, kDigit9).By(-1).Then(kPointSkip),
    (Span(37, 40) | Span(52, 56)).Edit().If(L, G::Between, kDot, kDigit9).By(-1).Then(kPointSkip | kSnap),
};
// Cell 40 needs its own row because the shared span ends at 39. It applies only while browsing, so
// an edit does not go beyond 40.
constexpr Rule kTimerRight[] = {
    At({40}).Browse().If(R, G::Digit).By(1).Then(kMoreOnBlank | kPointSkip, 1),
    (Span(36, 39) | Span(51, 55)).Browse().If(R, G::DigitOrDot).By(1).Then(kPointSkip),
    (Span(36, 39) | Span(51, 55)).Edit().If(R, G::Between, kDot, kDigit9).By(1).Then(kPointSkip),
};
// The R that blocks the step from 38 is looked for in 37 while browsing and in 36 while editing,
// so the two rows cannot be merged.
constexpr Rule kUpDownLeft[] = {
    At({21, 39, 40, 55}).Browse().By(-1),
    At({38}).Browse().If(37, G::IsNot, kLetterR).By(-1),
    At({21, 37, 39, 55}).Edit().By(-1),
    At({38}).Edit().If(36, G::IsNot, kLetterR).By(-1),
};
// While editing, Right works only from 20; the other cells move to the right only while browsing.
constexpr Rule kUpDownRight[] = {
    At({20, 36, 37, 38, 54}).Browse().By(1),
    At({20}).Edit().By(1),
};
// clang-format on

constexpr ElementRows kParameterElements[] = {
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

}  // namespace parameter

}  // namespace

Rules RowsOf(std::span<const ElementRows> elements, char first, char second, int direction) noexcept {
  // The first entry that fits is taken, so exact pairs must stand before a '*' entry with the same
  // second letter. D and R find their own empty rows this way; placed after '*' and R, they would
  // get the clock's.
  for (const ElementRows& e : elements) {
    if (e.second != second || (e.first != '*' && e.first != first)) continue;
    return direction < 0 ? e.left : e.right;
  }
  // An unknown pair gives no rows, which leaves the cursor where it is.
  return {};
}

Rules BlockScreen(char first, char second, int direction) noexcept {
  return RowsOf(kBlockElements, first, second, direction);
}

// This table is shorter than the block screen's: F, H, L and P, for example, have no entry here,
// so Left and Right do nothing for them.
Rules ParameterItem(char first, char second, int direction) noexcept {
  return RowsOf(parameter::kParameterElements, first, second, direction);
}

}  // namespace qm::LeftRightRules
