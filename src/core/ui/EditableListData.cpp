/*
 * Holds the edit rules and the storing of three editable lists: network inputs and outputs, IP
 * addresses and data registers, told apart by mode. While a cell is being edited, editChar builds
 * the text a key would produce and has acceptsText judge it. commitEdit, commitIpEdit and
 * chooseInCombo then write the result into the tables. Some of them also return cells whose
 * displayed text has to change along with the stored value.
 */
#include "EditableListData.h"

#include <core/model/Digits.h>
#include <core/ui/OperandNumberRule.h>

#include <algorithm>

namespace qm {

namespace {

bool allDigits(std::string_view s) noexcept {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int decimalValue(std::string_view digits) noexcept {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

/// Up to maxDigits decimal digits, at most largest.
bool unsignedOk(std::string_view s, std::size_t maxDigits, int largest) noexcept {
  // The order matters: decimalValue neither checks characters nor guards against overflow, so the
  // digit and length tests must come first. An empty text passes as 0.
  return allDigits(s) && s.size() <= maxDigits && decimalValue(s) <= largest;
}

/// An optional "-" and up to five digits, within -32768..32767.
bool signedOk(std::string_view s) noexcept {
  // A lone "-" passes, because it is how a negative number starts while being typed. The negative
  // side reaches one further, to 32768.
  const bool negative = !s.empty() && s.front() == '-';
  const std::string_view digits = negative ? s.substr(1) : s;
  return unsignedOk(digits, 5, negative ? 32768 : 32767);
}

std::string leftPadded(std::string_view s, std::size_t width) {
  std::string padded(s);
  // Only ever lengthens: "7" at width 3 becomes "007", and a longer text comes back uncut.
  if (padded.size() < width) padded.insert(0, width - padded.size(), '0');
  return padded;
}

/// The number at the start of a text (digits up to the first other character).
int leadingDecimal(std::string_view s) noexcept {
  long v = 0;
  for (std::size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // The cap keeps a long run of digits from overflowing while staying far above any id that is
    // accepted.
    v = std::min(v * 10 + (s[i] - '0'), 1000000L);
  }
  return static_cast<int>(v);
}

// Puts one digit in each half of the byte: '2' and '7' give 0x27.
std::uint8_t packDigits(char high, char low) noexcept {
  return static_cast<std::uint8_t>(HexDigitValue(high) * 16 + HexDigitValue(low));
}

}  // namespace

std::array<std::uint8_t, 3> EditableListData::registerBytes(int row) const noexcept {
  if (row < 0 || row >= registerRows()) return {};
  // A register's record is ten bytes long and its source starts at the third, so row 3 uses bytes
  // 32 to 34. A row outside the table reads as zeros.
  const auto at = static_cast<std::size_t>(10 * row + 2);
  return {registers[at], registers[at + 1], registers[at + 2]};
}

void EditableListData::setRegisterBytes(int row, std::array<std::uint8_t, 3> bytes) noexcept {
  if (row < 0 || row >= registerRows()) return;
  std::copy(bytes.begin(), bytes.end(), registers.begin() + 10 * row + 2);
}

bool EditableListData::isValidText(int row, std::string_view text) const {
  const int type = registerType(row);
  // Types 0 and 1 are the positive and negative number. The list's sign setting picks the range,
  // not the current type, so a value may change sign during editing.
  if (type <= 1) return isSigned() ? signedOk(text) : unsignedOk(text, 5, 65535);
  // The list's source number is two characters that type over themselves; a
  // kind no list item names (read from a relay) takes no value at all.
  return text.size() <= 2 && OperandNumberRule::Accepts(type, text);
}

ListCharAction EditableListData::editChar(int row, std::string_view text, int selStart,
                                          int selEnd, char ch) const {
  switch (ch) {
    case '\b':
      return ListCharAction::Insert;
    case '\t':
      return ListCharAction::Drop;
    case '\r':
    case '\n':
      return ListCharAction::Commit;
    case 27:
      return ListCharAction::Cancel;
    default:
      break;
  }
  // Other control characters carry no text to check and go on to the edit.
  if (static_cast<unsigned char>(ch) < 0x20) return ListCharAction::Insert;
  // The text the edit would hold: the character replaces the selection.
  const auto n = text.size();
  const auto start = std::min<std::size_t>(static_cast<std::size_t>(std::max(selStart, 0)), n);
  // The end is held between start and the text length, so a reversed or outdated selection cannot
  // make substr throw.
  const auto end =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(selEnd, 0)), start, n);
  std::string prospective(text.substr(0, start));
  prospective += ch;
  prospective += text.substr(end);
  // With "12" and the 2 selected, typing 5 is judged as "15", not as "125".
  return acceptsText(row, prospective) ? ListCharAction::Insert : ListCharAction::Refuse;
}

bool EditableListData::acceptsText(int row, std::string_view text) const {
  switch (mode) {
    case ListMode::IpList:
      return unsignedOk(text, 3, kMaxIpId);
    case ListMode::DataRegister:
      return isValidText(row, text);
    case ListMode::NetIo:
    default:
      return true;
  }
}

bool EditableListData::storeRegisterText(int row, std::string_view text,
                                         ListEditCommit& commit) {
  const int type = registerType(row);
  // An emptied cell counts as 0.
  const std::string t = text.empty() ? std::string("0") : std::string(text);
  if (!isValidText(row, t) || row < 0 || row >= registerRows()) return false;
  auto bytes = registerBytes(row);
  if (type <= 1) {
    const bool negative = isSigned() && t.front() == '-';
    const std::string d = leftPadded(negative ? t.substr(1) : t, 5);
    // The high nibble marks the sign and the low one holds the first of five digits: "-32768" is
    // stored as 0x13 0x27 0x68, "12" as 0x00 0x00 0x12.
    bytes[0] = static_cast<std::uint8_t>((negative ? 0x10 : 0) + HexDigitValue(d[0]));
    bytes[1] = packDigits(d[1], d[2]);
    bytes[2] = packDigits(d[3], d[4]);
  } else if (OperandNumberRule::ForKind(type) != nullptr) {
    const std::string d = leftPadded(t, 2);
    // A number 0 is stored as 1, and the cell shows so.
    if (HexDigitValue(d[0]) == 0 && HexDigitValue(d[1]) == 0) commit.cells.push_back({3, "01"});
    // The first byte is left alone, since its high nibble holds the kind.
    bytes[1] = static_cast<std::uint8_t>(OperandNumberRule::Number(t));
  } else {
    return true;
  }
  setRegisterBytes(row, bytes);
  return true;
}

ListEditCommit EditableListData::commitEdit(int row, std::string_view text) {
  ListEditCommit commit;
  if (mode == ListMode::DataRegister) {
    commit.stored = storeRegisterText(row, text, commit);
    return commit;
  }
  // An empty text is padded to "000" and gives id 0. A number above the limit stores nothing and
  // keeps the editor open.
  const int n = leadingDecimal(leftPadded(text, 3));
  if (n > kMaxIpId) {
    commit.keepOpen = true;
    return commit;
  }
  if (row >= 0 && row < kIpCells) ipCells[static_cast<std::size_t>(row)].id = n;
  commit.stored = true;
  return commit;
}

// Lenient reading: missing fields stay 0, values stop at 255, characters other than digits and
// points are skipped, and a fourth point ends the reading. "10.300.7" gives 10, 255, 7, 0.
std::array<std::uint8_t, 4> EditableListData::ipBytes(std::string_view text) noexcept {
  std::array<std::uint8_t, 4> bytes{};
  std::size_t field = 0;
  int value = 0;
  for (char c : text) {
    if (c == '.') {
      if (++field == bytes.size()) break;
      value = 0;
    } else if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 255);
      bytes[field] = static_cast<std::uint8_t>(value);
    }
  }
  return bytes;
}

// Strict counterpart of ipBytes: exactly four fields of one to three digits, each at most 255.
bool EditableListData::isIpText(std::string_view text) noexcept {
  int fields = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view field = text.substr(0, dot);
    // The length test comes before the conversion and so keeps value small. A trailing point
    // leaves an empty field, which is refused here.
    if (field.empty() || field.size() > 3 || field.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
    int value = 0;
    for (const char c : field) value = value * 10 + (c - '0');
    if (value > 255 || ++fields > 4) return false;
    if (dot == std::string_view::npos) return fields == 4;
    text.remove_prefix(dot + 1);
  }
}

std::string EditableListData::ipText(const std::array<std::uint8_t, 4>& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(bytes[i]);
  }
  return text;
}

// The letters must match exactly. 0 means unknown, and chooseInCombo then keeps the entry's old
// kind.
int EditableListData::netIoKind(std::string_view letters) noexcept {
  struct Kind {
    std::string_view letters;
    int kind;
  };
  static constexpr Kind kKinds[] = {{"I", 1},   {"X", 2},   {"Q", 4},   {"Y", 5},  {"M", 6},
                                    {"T", 7},   {"C", 8},   {"N", 26},  {"V", 27}, {"A", 28},
                                    {"AT", 29}, {"AQ", 30}, {"DR", 31}};
  for (const auto& k : kKinds) {
    if (k.letters == letters) return k.kind;
  }
  return 0;
}

// p is the position in the type list, which for everything but numbers is the record's kind minus
// one. The limits are hexadecimal, as the cells show them. An empty result means there is no range
// to show.
std::string EditableListData::rangeText(int p, bool signedValues) {
  switch (p) {
    case 0:
      return signedValues ? "-32768~32767" : "0~65535";
    case 1:
    case 2:
      return "01~08";
    case 3:
    case 4:
    case 8:
    case 9:
      return "01~1F";
    case 5:
    case 6:
      return "01~04";
    case 7:
      return "01~F0";
    case 10:
    case 11:
    case 12:
      return "01~0F";
    default:
      return {};
  }
}

std::vector<CellText> EditableListData::chooseInCombo(int row, int column, int p,
                                                      std::string_view text) {
  std::vector<CellText> cells;
  if (mode == ListMode::NetIo) {
    if (row < 0 || row >= kNetIoRows) return cells;
    CNetIoEntry& entry = netIo[static_cast<std::size_t>(row)];
    if (column == 3) {
      if (const int kind = netIoKind(text); kind != 0) entry.m_nKind = kind;
      // The old number may not exist for the new kind, so it starts again at 1, and the returned
      // cell shows that.
      entry.m_nIndex = 1;
      cells.push_back({4, "01"});
    } else if (column == 2) {
      entry.m_nRemoteNo = p;
      // Position 0 stands for no remote station and clears the address; position 1 is the first
      // row of the IP table, hence p - 1.
      if (p > 0 && p <= kIpCells) {
        const IpCell& cell = ipCells[static_cast<std::size_t>(p - 1)];
        entry.m_abIp = cell.bytes;
        entry.m_strIp = cell.text;
      } else {
        entry.m_abIp = {};
        entry.m_strIp = "0.0.0.0";
      }
    } else {
      // List positions count from 0 and the stored index from 1.
      entry.m_nIndex = p + 1;
    }
  } else if (mode == ListMode::DataRegister) {
    if (row < 0 || row >= registerRows()) return cells;
    if (p == 0) {
      setRegisterBytes(row, {0, 0, 0});
      cells.push_back({3, "00000"});
    } else {
      // Kind 1 is the negative number and has no list position of its own, so p is shifted by one:
      // p = 3 stores 0x40, kind 4, with number 1.
      setRegisterBytes(row, {static_cast<std::uint8_t>((p + 1) * 16), 1, 0});
      cells.push_back({3, "01"});
    }
    if (std::string range = rangeText(p, isSigned()); !range.empty()) {
      cells.push_back({4, std::move(range)});
    }
  }
  return cells;
}

// Bytes and text are stored as given, so the caller must pass a matching pair. Data register mode
// and rows out of range change nothing.
void EditableListData::commitIpEdit(int row, const std::array<std::uint8_t, 4>& bytes,
                                    std::string_view text) {
  if (mode == ListMode::NetIo && row >= 0 && row < kNetIoRows) {
    netIo[static_cast<std::size_t>(row)].m_abIp = bytes;
    netIo[static_cast<std::size_t>(row)].m_strIp = text;
  } else if (mode == ListMode::IpList && row >= 0 && row < kIpCells) {
    ipCells[static_cast<std::size_t>(row)].bytes = bytes;
    ipCells[static_cast<std::size_t>(row)].text = text;
  }
}

}  // namespace qm
