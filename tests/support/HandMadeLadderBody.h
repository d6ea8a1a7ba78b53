#ifndef QM_TESTS_SUPPORT_HANDMADELADDERBODY_H
#define QM_TESTS_SUPPORT_HANDMADELADDERBODY_H

// A current-generation ladder program body put together by hand, item by item
// in the stored order, as a program file (.vrl) holds it. Each table's records
// carry their own pattern, so a record read into the wrong table, or one byte
// early or late, shows; the body is in the form a writer gives it, so a body
// written again must come out byte for byte the same.

#include "HandMadeBytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace qm::tests {

inline constexpr std::size_t kHandMadeGrid = 9600;
inline constexpr std::size_t kHandMadeRows = 1500;

/// Byte k of record n of the table called `table`: below 160, so that no
/// repair of the reader (0xA3 comparator inputs, 0xF2 timer lines) touches it.
inline std::uint8_t HandMadePattern(int table, int n, std::size_t k) {
  return static_cast<std::uint8_t>((table * 37 + n * 11 + static_cast<int>(k) * 3) % 160);
}

inline void HandMadePatternRecords(HandMadeBytes& b, int table, int records, std::size_t bytes) {
  for (int n = 1; n <= records; ++n) {
    for (std::size_t k = 0; k < bytes; ++k) b.Byte(HandMadePattern(table, n, k));
  }
}

/// Whether records 1..records of the table hold the pattern (the first `bytes` of each).
template <class Table>
bool HoldsHandMadePattern(const Table& t, int table, int records, std::size_t bytes = Table::kRecordBytes) {
  for (int n = 1; n <= records; ++n) {
    const std::span<const std::uint8_t> r = t.Record(n);
    for (std::size_t k = 0; k < bytes; ++k) {
      if (r[k] != HandMadePattern(table, n, k)) return false;
    }
  }
  return true;
}

enum HandMadeTables {
  kTimerTable = 1, kCounterTable, kCounterThird, kCompareTable, kRtcTable, kHmiTable, kLinkTable, kAnalogTable,
  kAsTable, kMdTable, kMxTable, kArTable, kPidTable, kPwmTable, kDrTable, kAqTable, kShiftTable, kScreens,
  kGlyphs, kMuTable, kFilterTable, kNqTable, kLgTable, kMvTable, kCvTable
};

/// Item 10: per block number the records of eight families and the counter's third byte.
inline void HandMadeBlockRecordItems(HandMadeBytes& b) {
  for (int n = 1; n <= 31; ++n) {
    for (const int table : {kTimerTable, kCounterTable, kCounterThird, kCompareTable, kRtcTable, kHmiTable,
                            kLinkTable, kAnalogTable}) {
      const std::size_t bytes = table == kCounterThird ? 1 : 10;
      for (std::size_t k = 0; k < bytes; ++k) b.Byte(HandMadePattern(table, n, k));
    }
  }
}

inline constexpr std::size_t kHandMadePreviousGrid = 4800;
inline constexpr std::size_t kHandMadePreviousRows = 800;

/// Items 1-30, then 31-44, of a current-generation body with header
/// " PQM3 Ver:3.75"; or items 1-30 of a previous-generation (QM2) body with
/// header " VD05 Ver:4.30", whose model byte has 128 added.
inline HandMadeBytes HandMadeLadderBody(int modelCode, bool previousGeneration = false) {
  const std::size_t gridBytes = previousGeneration ? kHandMadePreviousGrid : kHandMadeGrid;
  const std::size_t rows = previousGeneration ? kHandMadePreviousRows : kHandMadeRows;
  HandMadeBytes b;
  b.Chars(previousGeneration ? " VD05 Ver:4.30" : " PQM3 Ver:3.75");
  b.Byte(static_cast<std::uint8_t>(previousGeneration ? modelCode + 128 : modelCode));
  b.Byte(1).Chars("\xB1\xB2\xB3\xB4");  // password 1234, bit 7 set
  b.Byte(0).Chars("012");              // reserved, 12 comment lines
  // remote I/O, M keep, expansion count, I/O alarm, C keep, backlight, Z: each
  // its own value, so two settings read in each other's place show
  for (const std::uint8_t setting : {2, 1, 3, 5, 4, 6, 7}) b.Byte(setting);
  for (std::size_t i = 0; i < gridBytes; ++i) {
    // grid byte (an empty cell is blanks), link byte
    b.Byte(i == 5 ? 0x21 : ' ').Byte(i == 5 ? 0x22 : (i == gridBytes - 1 ? 0x23 : 0));
  }
  for (std::size_t row = 0; row < rows; ++row) b.Byte(row == 3 || row == rows - 1 ? 1 : 0);
  HandMadeBlockRecordItems(b);
  HandMadePatternRecords(b, kAsTable, 31, 20);
  HandMadePatternRecords(b, kMdTable, 31, 20);
  HandMadePatternRecords(b, kMxTable, 15, 20);
  HandMadePatternRecords(b, kArTable, 15, 30);
  HandMadePatternRecords(b, kPidTable, 15, 30);
  HandMadePatternRecords(b, kPwmTable, 2, 56);
  HandMadePatternRecords(b, kDrTable, 240, 10);
  HandMadePatternRecords(b, kAqTable, 4, 10);
  HandMadePatternRecords(b, kShiftTable, 1, 10);
  HandMadePatternRecords(b, kScreens, 31, 64);
  // Comment table: one map of inputs (kind 1) with the entry of I03 (key 2).
  b.Int(1).Int(1).Int(1).Int(2).Int(5).Chars("start");
  for (std::size_t row = 0; row < rows; ++row) {
    for (int line = 0; line < 4; ++line) b.Text(row == 3 && line == 1 ? "pump side" : "");
  }
  for (const char* text : {"Pumps", "Acme", "A. Smith", "2.1", "2026-12-15", "first", "second", "third"}) {
    b.Text(text);
  }
  HandMadePatternRecords(b, kGlyphs, 60, 32);
  b.Int(1).Ints({1, 2, 3, 4, 5, 6, 7, 800}).Text("I02").Text("Q03").Text("Q04");  // one simulation rule
  for (int i = 0; i < 40; ++i) b.Int(5000 + i);                                    // retained values
  HandMadePatternRecords(b, kMuTable, 15, 10);
  // language, variant, station, DR signed, RS485, baud, generation (0 QM3, 1 QM2), 5 contacts
  b.Ints({2, 3, 4, 5, 6, 7, previousGeneration ? 1 : 0, 1});
  b.Ints({2, 11, 12, 13, 14, 15});  // daylight saving: USA and its rule
  b.Int(6);                         // keep code
  if (previousGeneration) return b;
  // Current generation.
  for (std::size_t k = 0; k < 400; ++k) b.Byte(HandMadePattern(kFilterTable, 0, k));
  HandMadePatternRecords(b, kNqTable, 15, 10);
  b.Ints({1, 2, 8});  // UTC sign, enable, hours
  b.Four(192, 168, 1, 10).Four(192, 168, 1, 1).Four(255, 255, 255, 0).Four(192, 168, 1, 2);
  b.Int(999);
  for (const int entries : {63, 63, 31, 15}) {
    for (int e = 0; e < entries; ++e) {
      b.Four(10, 0, 0, static_cast<std::uint8_t>(e)).Int(entries).Int(e).Text("").Text("");
    }
  }
  b.Int(2);  // Modbus TCP mode
  for (int s = 0; s < 8; ++s) b.Int(500 + s).Four(10, 0, 0, static_cast<std::uint8_t>(s)).Text("");
  b.Four(10, 0, 0, 5).Text("127.0.0.5").Int(25).Text("relay@example.org").Text("code").Text("me@example.org");
  b.Int(1);  // e-mail enabled
  HandMadePatternRecords(b, kLgTable, 15, 10);
  b.Int(2);  // network role
  b.Int(1).Text("mail.example.org").Four(10, 0, 0, 6).Int(4).Int(2).Text("first").Text("second");
  b.Int(77);  // SWH value
  HandMadePatternRecords(b, kMvTable, 31, 20);
  HandMadePatternRecords(b, kCvTable, 15, 20);
  return b;
}

}  // namespace qm::tests

#endif
