/*
 * Fills a ladder program with seeded pseudo-random content for relay transfer tests, and patches
 * an expected image to what a read-back returns. The random fills share one generator by
 * reference, so adding, removing or moving a draw shifts the values drawn after it. The grid comes
 * first, the used-operand flags are collected from it, and the block tables get records only for
 * numbers those flags report. FillChangingFields runs last and overwrites a few fields with fixed
 * values; ApplyReadBackChanges patches the matching records, so the two have to be edited
 * together.
 */
#include "TransferableLadProgram.h"

#include <core/model/CounterIntervalByte.h>
#include <core/ladder/LadderImage.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/LinkDigits.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {

namespace {

using Record = std::span<std::uint8_t>;

/// A small deterministic generator, so every seed gives its own program.
class Numbers final {
 public:
  // The multiplier is odd, so different seeds give different start states in 32-bit arithmetic;
  // the added 1 keeps seed 0 from starting at 0.
  explicit Numbers(int seed) : m_state(static_cast<unsigned>(seed) * 2654435761u + 1u) {}
  // Returns 0 to bound - 1, so bound has to be positive. The low eight bits are shifted out
  // because the low bits of such a generator repeat after short periods.
  int Next(int bound) {
    m_state = m_state * 1103515245u + 12345u;
    return static_cast<int>((m_state >> 8) % static_cast<unsigned>(bound));
  }
  // Both nibbles stay within 0 to 9, so the byte reads as two decimal digits: 4 and 7 give 0x47.
  std::uint8_t Bcd() { return static_cast<std::uint8_t>(Next(10) << 4 | Next(10)); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next(256)); }

 private:
  unsigned m_state;
};

// The two bytes that stand for "no input" in an operand slot; ApplyReadBackChanges expects the
// same pair.
constexpr std::uint8_t kLo0 = 'L';
constexpr std::uint8_t kLo1 = 'o';

/// A reference of a type 1 parameter that survives the relay: 0xA0 and a
/// family 1..12 with its number, or a short timer, counter, analog or V form.
void AddressReference(Numbers& n, std::uint8_t& b0, std::uint8_t& b1, std::uint8_t& b2) {
  if (n.Next(2) == 0) {
    b0 = 0xA0;
    b1 = static_cast<std::uint8_t>(1 + n.Next(12));
    b2 = static_cast<std::uint8_t>(1 + n.Next(31));
    return;
  }
  // The short forms say everything in the first byte, so the other two are cleared.
  static constexpr std::uint8_t kShort[] = {0xA1, 0xB3, 0xE2, 0xC7, 0xF1, 0xD4};
  b0 = kShort[n.Next(6)];
  b1 = 0;
  b2 = 0;
}

/// A block parameter: a reference or a BCD constant of the given bytes.
void BlockParam(Numbers& n, Record r, int b0, int b1, int third, std::initializer_list<int> constant) {
  // One parameter in three becomes a reference, which writes three bytes. A constant writes only
  // the listed positions: FillTimer names byte 6 as third but lists 2 and 3, so a constant leaves
  // byte 6 as it was.
  if (n.Next(3) == 0) {
    AddressReference(n, r[static_cast<std::size_t>(b0)], r[static_cast<std::size_t>(b1)],
                     r[static_cast<std::size_t>(third)]);
    return;
  }
  for (const int pos : constant) r[static_cast<std::size_t>(pos)] = n.Bcd();
}

/// A value of the AS, MD, PID, MX, AR, MV, CV, DR and output groups: a
/// constant (sign, digit, four BCD digits) or a register reference.
void SignedValue(Numbers& n, Record r, int pos, bool unsignedValue = false) {
  const std::size_t p = static_cast<std::size_t>(pos);
  if (n.Next(4) == 0) {
    // Types 2 to 15 land in the high nibble, where a constant has only 0 or 1, so the two forms
    // cannot be confused. Type 7 gives 0x70; type 15 also gets a low nibble of 0 to 2.
    const int type = 2 + n.Next(14);
    r[p] = type == 15 ? static_cast<std::uint8_t>(0xF0 + n.Next(3)) : static_cast<std::uint8_t>(type << 4);
    r[p + 1] = static_cast<std::uint8_t>(1 + n.Next(31));
    r[p + 2] = 0;
    return;
  }
  // The sign flag is 0x10 beside the leading digit: 0x13, 0x45, 0x67 is 34567 with the flag set.
  // An unsigned value skips the sign draw altogether, so it uses one number fewer.
  r[p] = static_cast<std::uint8_t>(n.Next(10) + (!unsignedValue && n.Next(2) == 1 ? 0x10 : 0));
  r[p + 1] = n.Bcd();
  r[p + 2] = n.Bcd();
}

// Writes two bytes: in one case of three the "no input" pair, otherwise the given letter with a
// number from 1 to 15.
void OperandSlot(Numbers& n, Record r, int pos, char letter) {
  const std::size_t p = static_cast<std::size_t>(pos);
  if (n.Next(3) == 0) {
    r[p] = kLo0;
    r[p + 1] = kLo1;
  } else {
    r[p] = static_cast<std::uint8_t>(letter);
    r[p + 1] = static_cast<std::uint8_t>(1 + n.Next(15));
  }
}

void ErrorCoil(Numbers& n, Record r, int pos) {
  const int kind = n.Next(3);
  r[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(kind);
  // Kind 0 names no coil, so its number is held at 0; kinds 1 and 2 take any byte.
  r[static_cast<std::size_t>(pos) + 1] = kind == 0 ? 0 : n.Byte();
}

// --- tables --------------------------------------------------------------------------

void FillTimer(Numbers& n, Record r, int number) {
  // The mode follows from the number, so consecutive timers cover all nine. Timer 13 gets mode 4
  // and low nibble 1, which makes 0x41.
  const int mode = number % 9;
  r[1] = static_cast<std::uint8_t>(mode << 4 | number % 4);
  BlockParam(n, r, 2, 3, 6, {2, 3});
  OperandSlot(n, r, 4, 'I');
  // Only mode 8 (timers 8, 17 and 26) has a second operand, placed behind the parameter's third
  // byte.
  if (mode == 8) OperandSlot(n, r, 7, 'X');
}

void FillCounter(Numbers& n, Record r, std::uint8_t& third, int number) {
  const int mode = number % 10;
  const bool input = mode == 7 || mode == 8 || mode == 9;
  // Modes 7 to 9 keep a high-speed input number, 1 or 2, in the low nibble; the other modes leave
  // it 0.
  r[1] = static_cast<std::uint8_t>(mode << 4 | (input ? 1 + n.Next(2) : 0));
  if (mode == 8) {
    // The second value's third byte lives in the table's extension array.
    if (n.Next(3) == 0) {
      AddressReference(n, r[8], r[9], third);
    } else {
      r[8] = n.Bcd();
      r[9] = n.Bcd();
    }
    // Byte 6 is among the constant's positions here, so unlike a timer's the constant has six
    // digits.
    BlockParam(n, r, 2, 3, 6, {2, 3, 6});
    BlockParam(n, r, 4, 5, 7, {4, 5, 7});
    return;
  }
  BlockParam(n, r, 2, 3, 8, {2, 3, 8});
  if (input) {
    r[4] = 'I';
    // Repeats the number from byte 1, so the operand and the mode byte name the same input.
    r[5] = static_cast<std::uint8_t>(r[1] & 0x0F);
  } else {
    OperandSlot(n, r, 4, 'X');
  }
  OperandSlot(n, r, 6, 'M');
}

void FillComparator(Numbers& n, Record r, int number) {
  r[1] = static_cast<std::uint8_t>((number % 8) << 4 | number % 10);
  // Each pair is the position of a type byte and of its index byte. Types from 0xF0 up take an
  // index of 1 to 15, types below 0xA0 take any byte, and 0xA0 to 0xEF do not occur.
  for (const auto& [type, index] : {std::pair{6, 4}, std::pair{7, 5}}) {
    if (n.Next(2) == 0) {
      r[static_cast<std::size_t>(type)] = static_cast<std::uint8_t>(0xF0 + n.Next(16));
      r[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(1 + n.Next(15));
    } else {
      r[static_cast<std::size_t>(type)] = static_cast<std::uint8_t>(n.Next(0xA0));
      r[static_cast<std::size_t>(index)] = n.Byte();
    }
  }
  BlockParam(n, r, 2, 3, 8, {2, 3});
}

void FillFilter(Numbers& n, Record r, int number) {
  r[1] = static_cast<std::uint8_t>((number % 4) << 4 | number % 10);
  // Each constant fills two bytes; the third bytes, 4 and 7, are written only when a reference is
  // drawn.
  BlockParam(n, r, 2, 3, 4, {2, 3});
  BlockParam(n, r, 5, 6, 7, {5, 6});
}

void FillClock(Numbers& n, Record r, int number) {
  // Mode 4 is left out because a relay does not return all of its bytes; FillChangingFields gives
  // it to clock 1 alone.
  static constexpr int kModes[] = {0, 1, 2, 3, 5};
  const int mode = kModes[number % 5];
  r[1] = static_cast<std::uint8_t>(mode << 4);
  // All six bytes get BCD values first; the mode-specific ranges below then replace some of them,
  // so this loop has to come first.
  for (int i = 2; i <= 7; ++i) r[static_cast<std::size_t>(i)] = n.Bcd();
  if (mode <= 2) {
    r[2] = static_cast<std::uint8_t>(1 + n.Next(7));
    r[3] = static_cast<std::uint8_t>(1 + n.Next(7));
  }
  if (mode == 5) {
    r[4] = static_cast<std::uint8_t>(n.Next(10));
    r[5] = static_cast<std::uint8_t>(n.Next(10));
  }
}

void FillScreen(Numbers& n, Record r, HmiScreen& page, int number) {
  // The high nibble cycles through 3 to 6. The page bytes lie in 0x21 to 0x7A, which keeps out the
  // 0 that a read-back turns into a blank.
  r[1] = static_cast<std::uint8_t>((3 + number % 4) << 4);
  for (int i = 0; i < kHmiCellBytes; ++i)
    page[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x21 + n.Next(90));
  // A two-byte glyph code whose second byte is 0.
  page[10] = 0xFF;
  page[11] = 0;
}

void FillPwm(Numbers& n, Record r, int number) {
  if (number == 2) {
    // The short layout of the modes without steps.
    r[1] = 0x20;
    r[2] = 0;
    r[3] = n.Bcd();
    r[4] = n.Bcd();
    r[5] = static_cast<std::uint8_t>(n.Next(10));
    r[6] = n.Bcd();
    r[7] = n.Bcd();
    return;
  }
  r[1] = static_cast<std::uint8_t>(0x30 | n.Next(10));
  // Sixteen three-byte values fill bytes 2 to 49, directly before the operand slots that start at
  // 50.
  for (int v = 0; v < 16; ++v) {
    const std::size_t p = static_cast<std::size_t>(2 + 3 * v);
    if (n.Next(4) == 0) {
      r[p] = 0xA0;
      r[p + 1] = static_cast<std::uint8_t>(1 + n.Next(12));
      r[p + 2] = static_cast<std::uint8_t>(1 + n.Next(31));
    } else {
      r[p] = static_cast<std::uint8_t>(n.Next(10));
      r[p + 1] = n.Bcd();
      r[p + 2] = n.Bcd();
    }
  }
  OperandSlot(n, r, 50, 'I');
  OperandSlot(n, r, 52, 'X');
  OperandSlot(n, r, 54, 'M');
}

void FillMu(Numbers& n, Record r) {
  r[1] = n.Byte();
  if (n.Next(3) == 0) {
    r[2] = 0x80;
    r[3] = n.Byte();
    r[4] = 0;
  } else {
    // Splits 0 to 65535 into five decimal digits, the first alone in its byte: 40321 becomes 0x04,
    // 0x03, 0x21.
    const int v = n.Next(65536);
    r[2] = static_cast<std::uint8_t>(v / 10000);
    r[3] = static_cast<std::uint8_t>((v / 1000 % 10) << 4 | v / 100 % 10);
    r[4] = static_cast<std::uint8_t>((v / 10 % 10) << 4 | v % 10);
  }
  r[6] = n.Byte();
  r[8] = static_cast<std::uint8_t>(n.Next(16));
  r[9] = n.Byte();
}

// --- grid --------------------------------------------------------------------------

/// The coil cells of every block kind and number the fill uses.
std::vector<LadderCell> Coils(TransferFill fill) {
  std::vector<LadderCell> coils;
  // The sample takes every sixth number, which still includes 1 and 7, the timer, clock and
  // counter records that FillChangingFields alters. A count of 31 gives 1, 7, 13, 19, 25 and 31.
  const int each = fill == TransferFill::kFull ? 1 : 6;
  const auto add = [&](auto make, int count) {
    for (int i = 1; i <= count; i += each) coils.push_back(make(i));
  };
  for (const char letter : {'T', 'C', 'G', 'F', 'R'}) {
    add([letter](int i) { return CoilCell(CoilPrefix::Normal, letter, i); }, 31);
  }
  add([](int i) { return CoilCell(CoilPrefix::Normal, 'P', i); }, 2);
  add([](int i) { return CoilCell(CoilPrefix::Set, 'L', i); }, 8);
  add([](int i) { return TwoLetterCoilCell("MU", i); }, 15);
  coils.push_back(CoilCell(CoilPrefix::Normal, 'S', 1));
  for (const char* pair : {"AS", "MD", "MV"}) add([pair](int i) { return TwoLetterCoilCell(pair, i); }, 31);
  for (const char* pair : {"PI", "MX", "AR", "LG", "CV"})
    add([pair](int i) { return TwoLetterCoilCell(pair, i); }, 15);
  // Multiples of 3 leave gaps between the registers. Register 1 never gets a coil, and
  // FillChangingFields depends on that.
  add([](int i) { return TwoLetterCoilCell("DR", i * 3); }, fill == TransferFill::kFull ? 80 : 30);
  // Numbers wrap within 1 to 8: i = 7 gives 8 and i = 8 gives 1.
  add([](int i) { return CoilCell(CoilPrefix::Reset, 'Q', i % 8 + 1); }, 12);
  return coils;
}

void FillGrid(Numbers& n, CLADProgram& p, TransferFill fill) {
  const std::vector<LadderCell> coils = Coils(fill);
  static constexpr char kLetters[] = "IXMNQTCGRYixmnq";
  // Every coil takes a line of its own, so a longer coil list needs a larger grid. A line holds
  // three four-byte contact cells and then the coil at byte 12.
  for (std::size_t line = 0; line < coils.size(); ++line) {
    std::uint8_t* row = p.m_grid.data() + line * kBytesPerLine3;
    for (int col = 0; col < 3; ++col) {
      if (n.Next(4) == 0) continue;  // some blank cells
      // A lower-case letter picks the same operand as its capital, but passes true for the cell's
      // third argument.
      const char letter = kLetters[n.Next(15)];
      const LadderCell cell = ContactCell(static_cast<char>(std::toupper(letter)), 1 + n.Next(30),
                                          letter != std::toupper(letter), kConnectorNext);
      std::copy(cell.begin(), cell.end(), row + 4 * col);
    }
    std::copy(coils[line].begin(), coils[line].end(), row + 12);
  }
  // Vertical links, block by block as a relay reports them.
  const int blocks = static_cast<int>(coils.size()) / 4;
  // Four lines make a block. The sample's 77 coils give 19 blocks, and the line left over gets no
  // links.
  for (int b = 0; b < blocks; ++b) {
    for (int col = 0; col < 3; ++col) {
      if (n.Next(3) != 0) continue;
      // The offset passed on points at byte 2 of a contact cell in the block's first line; column
      // 2 of block 0 gives 10.
      const char digit = "0123456789ABCDEF"[n.Next(16)];
      (void)ApplyLinkDigit(digit, b * 4 * kBytesPerLine3 + 4 * col + 2, p.m_grid, p.m_linkArea,
                           kBytesPerLine3);
    }
  }
}

// --- settings ------------------------------------------------------------------------

CNetIoEntry& SetEntry(CNetIoEntry& e, std::array<std::uint8_t, 4> ip, int kind, int index) {
  // The address is stored both as bytes and as text, and both are set from the same value so they
  // agree.
  e.m_abIp = ip;
  char text[20];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
  e.m_strIp = text;
  e.m_nKind = kind;
  e.m_nIndex = index;
  return e;
}

void FillNetwork(Numbers& n, CLADProgram& p) {
  static constexpr int kKinds[] = {ElemType::I, ElemType::X, ElemType::Q, ElemType::Y,  ElemType::M,
                                   ElemType::T, ElemType::C, ElemType::N, ElemType::V,  ElemType::A,
                                   ElemType::AT, ElemType::AQ, ElemType::DR};
  const auto fillSome = [&](auto& table, int count) {
    for (int i = 0; i < count; ++i) {
      // Slots are drawn at random, so one may be drawn twice and count is only an upper limit on
      // the entries filled.
      CNetIoEntry& e = table[static_cast<std::size_t>(n.Next(static_cast<int>(table.size())))];
      SetEntry(e,
               {192, 168, static_cast<std::uint8_t>(n.Next(3)), static_cast<std::uint8_t>(1 + n.Next(250))},
               kKinds[n.Next(static_cast<int>(std::size(kKinds)))], 1 + n.Next(200));
    }
  };
  fillSome(p.m_aNetIoNI, 6);
  fillSome(p.m_aNetIoNQ, 6);
  fillSome(p.m_aNetIoAI, 3);
  fillSome(p.m_aNetIoAQ, 3);
  p.m_nModbusTcpMode = 1;
  for (ModbusServerEntry& s : p.m_modbusServers) {
    s.m_nValue = n.Next(256);
    s.m_abIp = {10, 1, static_cast<std::uint8_t>(n.Next(256)), static_cast<std::uint8_t>(n.Next(256))};
    char text[20];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", s.m_abIp[0], s.m_abIp[1], s.m_abIp[2], s.m_abIp[3]);
    s.m_strIp = text;
  }
  p.m_bEmailEnabled = 1;
  p.m_smtpServer.m_nMode = 0;
  p.m_smtpUser.m_abServerIp = {172, 16, 0, 9};
  // Only a first value: FillChangingFields replaces this text and also switches the server mode to
  // 1.
  p.m_smtpUser.m_strServerIp = "0.0.0.0";
  p.m_smtpUser.m_nPort = 465;
  p.m_smtpUser.m_strSender = "relay@example.org";
  p.m_smtpUser.m_strAuthCode = "A1B2C3";
  p.m_smtpUser.m_strReceiver = "plant@example.org";
}

/// Fields whose values the read-back changes (ApplyReadBackChanges).
void FillChangingFields(CLADProgram& p) {
  const Record timer = p.m_timerParams.Record(1);
  timer[4] = ' ';
  timer[5] = ' ';
  const Record clock = p.m_rtcParams.Record(1);
  // Mode 4 with a nonzero byte 2 and byte 6, so that the loss of both in a read-back shows.
  clock[1] = 0x40;
  clock[2] = 3;
  clock[3] = 2;
  clock[6] = 0x12;
  const Record counter = p.m_counterParams.Record(7);
  counter[4] = 'X';
  counter[5] = 5;
  p.m_hmiScreens[1][0] = 0;
  p.m_nLcdLanguage = 2;
  p.m_nLanguageVariant = 1;
  p.m_smtpServer.m_nMode = 1;
  p.m_smtpServer.m_abServerIp = {172, 16, 0, 25};
  p.m_smtpUser.m_strServerIp = "172.16.0.9";
  p.m_dwIpAddress = 0x0A01A8C0;
  const Record dr = p.m_drParams.Record(1);
  // No coil uses register 1, so its record is otherwise left unfilled; this byte shows that a
  // write skips it.
  dr[3] = 0x42;
}

void FillSettings(CLADProgram& p) {
  p.m_nMKeepOff = 1;
  p.m_nRemoteIoMode = 2;
  p.m_nBacklight = 1;
  p.m_nCKeep = 1;
  p.m_nRs485Mode = 1;
  p.m_nBaudIndex = 2;
  p.m_nWatchdog = 1;
  p.m_nScanTime = 25;
  p.m_nDrSigned = 1;
  // Rule 2 is the one to set: for rules 0 and 1 the expected image takes the target's values.
  p.m_anDstRules[2] = {4, 2, 3, 10, 1};
  p.m_nUtcSign = 0;
  p.m_nUtcHours = 8;
  p.m_nUtcEnable = 1;
  p.m_nIoCountIndex = 2;
  p.m_nIoAlarmOff = 0;
  p.m_nZSet = 1;
}

}  // namespace

void FillTransferableProgram(CLADProgram& p, TransferFill fill, int seed) {
  Numbers n(seed);
  p.m_nModelCode = 0x34;
  p.m_fModuleVersion = 3.1f;
  p.m_strModuleVersion = "3.10";
  FillGrid(n, p, fill);
  // Has to run between FillGrid and the table fills below, which ask these flags which records to
  // write.
  p.CollectUsedOperands();
  const LadUsedFlags& used = p.m_usedFlags;
  const auto each = [&used](UsedKind kind, auto fillRecord) {
    for (int i = 1; i <= LadUsedFlags::MaxNumber(kind); ++i) {
      if (used.IsUsed(kind, i)) fillRecord(i);
    }
  };
  each(UsedKind::T, [&](int i) { FillTimer(n, p.m_timerParams.Record(i), i); });
  each(UsedKind::C, [&](int i) {
    // The extra argument is a byte outside the record, found through CounterIntervalThirdAt; mode
    // 8 needs it for its second value.
    FillCounter(n, p.m_counterParams.Record(i),
                p.m_counterParams.bytes[CounterIntervalThirdAt(i)],
                i);
  });
  each(UsedKind::G, [&](int i) { FillComparator(n, p.m_compareParams.Record(i), i); });
  each(UsedKind::F, [&](int i) { FillFilter(n, p.m_filterParams.Record(i), i); });
  each(UsedKind::R, [&](int i) { FillClock(n, p.m_rtcParams.Record(i), i); });
  each(UsedKind::AS, [&](int i) {
    for (int v = 0; v < 3; ++v) SignedValue(n, p.m_asParams.Record(i), 1 + 3 * v);
    ErrorCoil(n, p.m_asParams.Record(i), 10);
  });
  each(UsedKind::MD, [&](int i) {
    for (int v = 0; v < 3; ++v) SignedValue(n, p.m_mdParams.Record(i), 1 + 3 * v);
    ErrorCoil(n, p.m_mdParams.Record(i), 10);
  });
  each(UsedKind::MV, [&](int i) {
    for (int v = 0; v < 2; ++v) SignedValue(n, p.m_mvParams.Record(i), 2 + 3 * v);
  });
  each(UsedKind::MU, [&](int i) { FillMu(n, p.m_muParams.Record(i)); });
  each(UsedKind::PI, [&](int i) {
    const Record pid = p.m_pidParams.Record(i);
    SignedValue(n, pid, 2);
    SignedValue(n, pid, 5);
    // Four unsigned values at bytes 8, 11, 14 and 17 end right before the error coil at 20.
    for (int v = 0; v < 4; ++v) SignedValue(n, pid, 8 + 3 * v, true);
    ErrorCoil(n, pid, 20);
  });
  each(UsedKind::MX, [&](int i) {
    const Record mx = p.m_mxParams.Record(i);
    mx[1] = static_cast<std::uint8_t>(0x10 | n.Next(10));
    OperandSlot(n, mx, 14, 'M');
    OperandSlot(n, mx, 16, 'N');
    for (int v = 0; v < 4; ++v) SignedValue(n, mx, 2 + 3 * v);
  });
  each(UsedKind::AR, [&](int i) {
    const Record ar = p.m_arParams.Record(i);
    ar[1] = static_cast<std::uint8_t>((1 + n.Next(2)) << 4);
    OperandSlot(n, ar, 23, 'M');
    OperandSlot(n, ar, 25, 'I');
    // Values occupy bytes 2 to 22 in steps of three, signed except for the middle three; the slots
    // and the error coil follow from 23.
    for (int v = 0; v < 3; ++v) SignedValue(n, ar, 2 + 3 * v);
    for (int v = 0; v < 3; ++v) SignedValue(n, ar, 11 + 3 * v, true);
    SignedValue(n, ar, 20);
    ErrorCoil(n, ar, 27);
  });
  each(UsedKind::LG, [&](int i) {
    const Record lg = p.m_lgParams.Record(i);
    lg[2] = static_cast<std::uint8_t>(n.Next(10));
    lg[3] = n.Bcd();
    lg[4] = n.Bcd();
  });
  each(UsedKind::CV, [&](int i) {
    for (int v = 0; v < 5; ++v) SignedValue(n, p.m_cvParams.Record(i), 2 + 3 * v);
  });
  each(UsedKind::DR, [&](int i) { SignedValue(n, p.m_drParams.Record(i), 1); });
  each(UsedKind::L, [&](int i) {
    const Record link = p.m_linkParams.Record(i);
    link[1] = n.Byte();
    link[2] = static_cast<std::uint8_t>("IXQYM"[n.Next(5)]);
    link[3] = static_cast<std::uint8_t>(1 + n.Next(0x3F));
    link[4] = n.Bcd();
  });
  each(UsedKind::P, [&](int i) { FillPwm(n, p.m_pwmParams.Record(i), i); });
  if (used.IsShiftUsed()) {
    const Record shift = p.m_shiftParams.Record(1);
    shift[1] = static_cast<std::uint8_t>(1 + n.Next(8));
    shift[2] = 'M';
    shift[3] = n.Byte();
    OperandSlot(n, shift, 4, 'I');
  }
  // From here on the records do not depend on the grid, so they are filled without asking the used
  // flags.
  for (int i = 1; i <= 15; ++i) SignedValue(n, p.m_nqParams.Record(i), 1);
  for (int i = 1; i <= 4; ++i) SignedValue(n, p.m_aqParams.Record(i), 1);
  for (int i = 1; i <= 8; ++i) {
    const Record analog = p.m_analogParams.Record(i);
    analog[1] = static_cast<std::uint8_t>(n.Next(10));
    analog[2] = n.Bcd();
    analog[3] = n.Next(2) == 0 ? 0x10 : 0;
    analog[4] = n.Bcd();
  }
  const int screens = fill == TransferFill::kFull ? 31 : 4;
  for (int i = 1; i <= screens; ++i)
    FillScreen(n, p.m_hmiParams.Record(i), p.m_hmiScreens[static_cast<std::size_t>(i)], i);
  // Registers count from 1 and the array from 0. The values span -99999 to 99999.
  for (int r = 208; r <= 227; ++r)
    p.m_dataRegisterValues[static_cast<std::size_t>(r - 1)][0] = n.Next(199999) - 99999;
  for (UserGlyph& glyph : p.m_aUserGlyphs) {
    for (std::uint8_t& b : glyph) b = n.Byte();
  }
  FillNetwork(n, p);
  FillSettings(p);
  // Has to stay last: the earlier fills write the same timer, clock, counter, page and mail fields
  // and would undo it.
  FillChangingFields(p);
}

void ApplyReadBackChanges(LadderImage& expected, const LadderImage& target) {
  // A reset input of two blanks comes back as no input.
  expected.timers.Record(1)[4] = 'L';
  expected.timers.Record(1)[5] = 'o';
  // A mode-4 clock carries neither its first day nor its sixth byte.
  expected.clocks.Record(1)[2] = 7;
  expected.clocks.Record(1)[6] = 0;
  // A mode-7 counter reports its high-speed input as its direction input.
  const auto counter = expected.counters.Record(7);
  counter[4] = 'I';
  // The low nibble is the input FillCounter chose, so a mode byte of 0x72 is expected back as I2.
  counter[5] = static_cast<std::uint8_t>(counter[1] & 0x0F);
  // A 0 at the start of a page becomes a blank.
  expected.pages[1][0] = ' ';
  // The read-all takes neither language settings nor the preset summer-time rules.
  ModuleSettings& s = expected.settings;
  s.lcdLanguage = target.settings.lcdLanguage;
  s.languageVariant = target.settings.languageVariant;
  s.keepCode = target.settings.keepCode;
  s.panelOption = target.settings.panelOption;
  s.dstMode = target.settings.dstMode;
  s.dstRules[0] = target.settings.dstRules[0];
  s.dstRules[1] = target.settings.dstRules[1];
  // The server's resolved address goes out as the account's, and the
  // account's address text follows those bytes.
  NetworkSettings& net = expected.network;
  // The account has to take the server's address before the next line replaces the server entry
  // with the target's.
  net.mailUser.m_abServerIp = net.mailServer.m_abServerIp;
  net.mailServer = target.network.mailServer;
  net.mailServer.m_nMode = 0;
  const auto& ip = net.mailUser.m_abServerIp;
  net.mailUser.m_strServerIp = std::to_string(ip[0]) + '.' + std::to_string(ip[1]) + '.' + std::to_string(ip[2]) + '.' +
                               std::to_string(ip[3]);
  // Version 3.10 of the "HALM" edition gets no local addresses; the read
  // takes the relay's.
  net.localAddresses.fill(0);
  // Data registers the grid does not use are not written; the read takes the
  // relay's cleared ones.
  const auto unused = expected.dr.Record(1);
  // Clears bytes 1 to 3, the register's value, and leaves byte 0 alone.
  std::fill(unused.begin() + 1, unused.begin() + 4, std::uint8_t{0});
}

}  // namespace qm::tests
