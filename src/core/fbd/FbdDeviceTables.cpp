#include "FbdDeviceTables.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/DeviceReplies.h>
#include <core/model/CAQ.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CKOutput.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CMV.h>
#include <core/model/CNAQ.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/model/LcdGlyphs.h>
#include <core/model/NetAddresses.h>

#include <core/model/Digits.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>

namespace qm {
namespace {

constexpr int kData = 7;

// --- strict reply reading -----------------------------------------------------------

int HexAt(std::span<const std::uint8_t> r, std::size_t pos) noexcept {
  const std::uint8_t c = r[pos];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// A hex pair, taken only when both characters are hex digits; -1 otherwise.
int HexPair(std::span<const std::uint8_t> r, int pos) noexcept {
  const int hi = HexAt(r, static_cast<std::size_t>(pos));
  const int lo = HexAt(r, static_cast<std::size_t>(pos + 1));
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

/// count decimal digits at pos; -1 when any is not a digit.
int Decimal(std::span<const std::uint8_t> r, int pos, int count) noexcept {
  int v = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t c = r[static_cast<std::size_t>(pos + i)];
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string TextAt(std::span<const std::uint8_t> r, int pos, int count) {
  return std::string(reinterpret_cast<const char*>(r.data()) + pos, static_cast<std::size_t>(count));
}

bool Fits(std::span<const std::uint8_t> r, int index) noexcept {
  // The data run to n - 4 of the reply length.
  const int n = replyLength(index);
  return n > 0 && r.size() + 3 >= static_cast<std::size_t>(n) && r.size() >= static_cast<std::size_t>(kData);
}

// --- frame writing -----------------------------------------------------------------

/// One table frame: header and letters, data prefilled with '0', bounded writes.
class Frame {
public:
  Frame(int index, int station, std::string_view letters)
      : m_bytes(static_cast<std::size_t>(std::max(requestLength(index), kData + 3)), '0'), m_index(index) {
    const int s = ((station % 100) + 100) % 100;
    m_bytes[0] = kStx;
    m_bytes[1] = '?';
    m_bytes[2] = static_cast<std::uint8_t>('0' + s / 10);
    m_bytes[3] = static_cast<std::uint8_t>('0' + s % 10);
    m_bytes[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
    Text(5, letters);
  }
  void Put(int pos, char c) {
    if (pos >= 0 && static_cast<std::size_t>(pos) + 3 < m_bytes.size()) m_bytes[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(c);
  }
  void Text(int pos, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) Put(pos + static_cast<int>(i), text[i]);
  }
  /// A text padded with blanks (or cut) to width.
  void Padded(int pos, std::string text, int width) {
    text.resize(static_cast<std::size_t>(width), ' ');
    Text(pos, text);
  }
  void Hex2(int pos, int v) {
    Put(pos, CDeviceProtocol::HexDigitChar((v >> 4) & 0xF));
    Put(pos + 1, CDeviceProtocol::HexDigitChar(v & 0xF));
  }
  void Digit(int pos, int v) { Put(pos, CDeviceProtocol::HexDigitChar(v & 0xF)); }
  void Dec2(int pos, int v) {
    Put(pos, CDeviceProtocol::HexDigitChar(v / 10 % 10));
    Put(pos + 1, CDeviceProtocol::HexDigitChar(v % 10));
  }
  /// A decimal constant ending at last.
  void EndingAt(int last, long long v) {
    const std::string text = std::to_string(v);
    Text(last - static_cast<int>(text.size()) + 1, text);
  }
  std::span<std::uint8_t> Bytes() { return m_bytes; }
  std::vector<std::uint8_t> Seal() {
    CDeviceProtocol::SealFrame(m_bytes.data(), static_cast<int>(m_bytes.size()));
    return std::move(m_bytes);
  }
  int Index() const { return m_index; }

private:
  std::vector<std::uint8_t> m_bytes;
  int m_index;
};

/// Collects the frames and the first refusal.
class Out {
public:
  Out(FbdTableFrames& result, const TableContext& ctx) : m_result(result), m_ctx(ctx) {}
  const TableContext& Ctx() const { return m_ctx; }
  void Add(ImageGroup group, std::string name, Frame frame, ProgressMark progress = {}) {
    FbdFrame f;
    f.group = group;
    f.name = std::move(name);
    f.index = frame.Index();
    f.bytes = frame.Seal();
    f.progress = progress;
    m_result.frames.push_back(std::move(f));
  }
  FbdFrame& Last() { return m_result.frames.back(); }
  /// Refuses a value; false so a caller can stop.
  bool Refuse(std::string block, std::string field, long long value) {
    if (!m_result.refusal) m_result.refusal = RecordRefusal{std::move(block), std::move(field), value};
    return false;
  }
  bool Refused() const { return m_result.refusal.has_value(); }

private:
  FbdTableFrames& m_result;
  const TableContext& m_ctx;
};

template <class F>
void ForEachOfType(const CFBDProgram& program, int type, F f) {
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_nType == type) f(*item);
  }
}

/// A progress text and range for a group of n frames, the position per frame.
ProgressMark Step(int text, int count, int position) { return ProgressMark{text, count, position}; }

int CountOfType(const CFBDProgram& program, int type) {
  return static_cast<int>(std::count_if(program.m_Blocks.m_aItems.begin(), program.m_Blocks.m_aItems.end(),
                                        [type](const auto& b) { return b->m_nType == type; }));
}

// --- 1 and 3: data register values ------------------------------------------------

constexpr int kMaxRegisterMagnitude = 99999;

void Registers(const CFBDProgram& p, Out& out, int start, bool secondForm) {
  Frame f(278, out.Ctx().station, "HWDR");
  f.Hex2(9, start);
  f.Text(11, "04");
  for (int j = 0; j < 4; ++j) {
    const int v = p.m_anSysDrValues[static_cast<std::size_t>(start - FbdDeviceTables::kFirstRegister + j)];
    const long long magnitude = v < 0 ? -static_cast<long long>(v) : v;
    // Five digits after the sign: a larger magnitude would lose its leading digit.
    if (magnitude > kMaxRegisterMagnitude) {
      out.Refuse("DR" + std::to_string(start + j), "value", v);
      return;
    }
    const bool sent = v >= 0 || secondForm || p.m_nDrSigned != 0;
    f.Put(13 + 6 * j, v < 0 ? (secondForm ? '1' : '-') : '0');
    f.EndingAt(18 + 6 * j, sent ? magnitude : 0);
  }
  out.Add(ImageGroup::RegisterValues, "", std::move(f), Step(62192, -1, -1));
}

// --- 2: AQ and NQ constants -------------------------------------------------------

void OutputConstants(const CFBDProgram& p, Out& out, int type, int text) {
  const int count = CountOfType(p, type);
  int i = 0;
  ForEachOfType(p, type, [&](const CItemBase& b) {
    const int value = type == 38 ? static_cast<const CAQ&>(b).m_nPreset : static_cast<const CNAQ&>(b).m_nPreset;
    if (value < 0 || value > 99999) {
      out.Refuse(b.m_strName, "constant", value);
      return;
    }
    Frame f(262, out.Ctx().station, "PW");
    f.Padded(7, b.m_strName, 4);
    f.Text(11, "01");
    std::string digits = std::to_string(value);
    digits.insert(0, 5 - digits.size(), '0');
    f.Text(15, digits);
    p.FillInputFields(&b, b.m_strName, f.Bytes(), 262);
    out.Add(type == 38 ? ImageGroup::AnalogOutputs : ImageGroup::NetOutputs, b.m_strName, std::move(f),
            Step(text, count, i++));
  });
}

// --- 4 to 10: operand-block tables ------------------------------------------------

/// An "OW" entry with name and its input field(s), prefilled up to 108 (127).
Frame Entry(const CFBDProgram& p, const CItemBase& b, const TableContext& ctx, int index, int fillIndex,
            std::string_view name, int blanksTo) {
  Frame f(index, ctx.station, "OW");
  f.Text(7, name);
  for (int i = 10; i <= blanksTo; ++i) f.Put(i, ' ');
  p.FillInputFields(&b, b.m_strName, f.Bytes(), fillIndex);
  return f;
}

void CoilTables(const CFBDProgram& p, Out& out) {
  struct Table {
    int type;
    int text;
  };
  for (const Table& t : {Table{5, 62184}, Table{61, 62556}, Table{8, 62186}, Table{9, 62187}, Table{7, 62185}}) {
    const int count = CountOfType(p, t.type);
    int i = 0;
    ForEachOfType(p, t.type, [&](const CItemBase& b) {
      out.Add(ImageGroup::Outputs, b.m_strName,
              Entry(p, b, out.Ctx(), 222, 222, std::string_view(b.m_strName).substr(0, 3), 12),
              Step(t.text, count, i++));
    });
  }
}

constexpr char kLinkLetters[] = "IXQYMN";

void LinkTable(const CFBDProgram& p, Out& out) {
  const int count = CountOfType(p, 13);
  int i = 0;
  ForEachOfType(p, 13, [&](const CItemBase& b) {
    const auto& link = static_cast<const CLink&>(b);
    if (link.m_nPoints < 0 || link.m_nPoints > 15 || link.m_nStartCoil < 0 || link.m_nStartCoil > 255 ||
        link.m_nTableStart < 0 || link.m_nTableStart > 99) {
      out.Refuse(b.m_strName, "count or first operand", link.m_nPoints);
      return;
    }
    Frame f = Entry(p, b, out.Ctx(), 235, 222, std::string_view(b.m_strName).substr(0, 3), 12);
    f.Digit(14, link.m_nDirection + 1);
    f.Digit(15, link.m_nPoints);
    if (link.m_nCoilKind >= 0 && link.m_nCoilKind <= 5) f.Put(16, kLinkLetters[link.m_nCoilKind]);
    f.Hex2(17, link.m_nStartCoil);
    f.Dec2(20, link.m_nTableStart);
    out.Add(ImageGroup::IoLink, b.m_strName, std::move(f), Step(62189, count, i++));
  });
}

void HmiTable(const CFBDProgram& p, Out& out) {
  const int count = CountOfType(p, 10);
  int i = 0;
  ForEachOfType(p, 10, [&](const CItemBase& b) {
    const auto& hmi = static_cast<const CHMI&>(b);
    Frame f(236, out.Ctx().station, "OW");
    f.Text(7, std::string_view(b.m_strName).substr(0, 3));
    for (int k = 10; k <= 12; ++k) f.Put(k, ' ');
    f.Digit(14, hmi.m_nMode + 1);
    f.Text(15, std::string_view(hmi.m_szText.data(), hmi.m_szText.size()));
    p.FillInputFields(&b, b.m_strName, f.Bytes(), 236);
    out.Add(ImageGroup::Screens, b.m_strName, std::move(f), Step(62188, count, i++));
  });
}

/// The text of a PWM, LG or MV value reference by the column's kind code
/// (PWM: 2 V .. 6 B; LG and MV: 1 V .. 5 B); empty for a constant or an unknown kind.
std::string ValueRef(int kind, int value, bool pwm) {
  const int k = pwm ? kind - 1 : kind;
  char text[8];
  switch (k) {
  case 1: std::snprintf(text, sizeof text, "V%.2X", value & 0xFF); break;
  case 2: std::snprintf(text, sizeof text, "A%.2X", value & 0xFF); break;
  case 3: std::snprintf(text, sizeof text, "AT%.2X", value & 0xFF); break;
  case 4: std::snprintf(text, sizeof text, "AQ%.2X", value & 0xFF); break;
  case 5: std::snprintf(text, sizeof text, "B%.3d", ((value % 1000) + 1000) % 1000); break;
  default: return {};
  }
  return text;
}

/// A value field: flag, then a constant ending at last or a reference padded to width.
bool ValueField(Frame& f, Out& out, const CItemBase& b, std::string_view field, int flag, int width, int kind,
                int value, bool pwm) {
  const int last = flag + width;
  if (kind == 0) {
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width) return out.Refuse(b.m_strName, std::string(field), value);
    f.Put(flag, '0');
    f.Text(flag + 1, std::string(static_cast<std::size_t>(width), '0'));
    f.EndingAt(last, value);
    return true;
  }
  const std::string ref = ValueRef(kind, value, pwm);
  if (ref.empty() || static_cast<int>(ref.size()) > width) return out.Refuse(b.m_strName, std::string(field), kind);
  f.Put(flag, '1');
  f.Padded(flag + 1, ref, width);
  return true;
}

void PwmTable(const CFBDProgram& p, Out& out) {
  const int count = CountOfType(p, 11);
  int i = 0;
  ForEachOfType(p, 11, [&](const CItemBase& b) {
    const auto& pwm = static_cast<const CPWM&>(b);
    const bool longFrame = pwm.m_nMode == 1 || pwm.m_nMode == 3;
    const std::string name = b.m_strName.substr(0, 3);
    if (!longFrame) {
      // 10 to 13 blank before the input field: a short text or a High/Low
      // constant leaves its fourth place blank, not the '0' fill.
      Frame f = Entry(p, b, out.Ctx(), 238, 238, name, 13);
      f.Digit(14, pwm.m_nMode);
      f.Digit(15, pwm.m_nOutput);
      if (ValueField(f, out, b, "width", 16, 4, pwm.m_anWidthType[0], pwm.m_anWidth[0], true) &&
          ValueField(f, out, b, "period", 21, 5, pwm.m_anPeriodType[0], pwm.m_anPeriod[0], true)) {
        out.Add(ImageGroup::Pwm, b.m_strName, std::move(f), Step(62190, count, i++));
      }
      return;
    }
    Frame f = Entry(p, b, out.Ctx(), 237, 237, name, 28);
    f.Digit(14, pwm.m_nMode);
    f.Digit(15, pwm.m_nOutput);
    f.Digit(16, pwm.m_nEntry == -1 ? 1 : pwm.m_nEntry + 1);
    for (int k = 0; k < CPWM::kEntries; ++k) {
      const auto u = static_cast<std::size_t>(k);
      if (!ValueField(f, out, b, "width", 23 + 6 * (2 * k + 1), 5, pwm.m_anWidthType[u], pwm.m_anWidth[u], true) ||
          !ValueField(f, out, b, "period", 23 + 6 * (2 * k + 2), 5, pwm.m_anPeriodType[u], pwm.m_anPeriod[u], true)) {
        return;
      }
    }
    out.Add(ImageGroup::Pwm, b.m_strName, std::move(f), Step(62190, count, i++));
  });
}

void LgTable(const CFBDProgram& p, Out& out) {
  const int count = CountOfType(p, 64);
  int i = 0;
  ForEachOfType(p, 64, [&](const CItemBase& b) {
    const auto& lg = static_cast<const CLG&>(b);
    Frame f = Entry(p, b, out.Ctx(), 239, 239, "O" + b.m_strName.substr(2, 2), 17);
    f.Put(14, '1');
    if (ValueField(f, out, b, "value", 15, 6, lg.m_nPresetType, lg.m_nPreset, false)) {
      out.Add(ImageGroup::Lg, b.m_strName, std::move(f), Step(62559, count, i++));
    }
  });
}

void MvTable(const CFBDProgram& p, Out& out) {
  const int count = CountOfType(p, 65);
  int i = 0;
  ForEachOfType(p, 65, [&](const CItemBase& b) {
    const auto& mv = static_cast<const CMV&>(b);
    Frame f = Entry(p, b, out.Ctx(), 329, 329, "E" + b.m_strName.substr(2, 2), 17);
    f.Put(14, '1');
    if (ValueField(f, out, b, "first operand", 15, 6, mv.m_nKind1, mv.m_nValue1, false) &&
        ValueField(f, out, b, "second operand", 22, 6, mv.m_nKind2, mv.m_nValue2, false)) {
      out.Add(ImageGroup::Mv, b.m_strName, std::move(f), Step(62559, count, i++));
    }
  });
}

constexpr char kShiftLetters[] = "QYMN";

void ShiftTable(const CFBDProgram& p, Out& out) {
  const int count = CountOfType(p, 12);
  int i = 0;
  ForEachOfType(p, 12, [&](const CItemBase& b) {
    const auto& shift = static_cast<const CShift&>(b);
    if (shift.m_nBits < 0 || shift.m_nBits > 15 || shift.m_nFirstCoil < 0 || shift.m_nFirstCoil > 255) {
      out.Refuse(b.m_strName, "bits or first coil", shift.m_nBits);
      return;
    }
    Frame f = Entry(p, b, out.Ctx(), 239, 239, b.m_strName.substr(0, 3), 17);
    f.Digit(18, shift.m_nBits);
    f.Put(19, kShiftLetters[std::clamp(shift.m_nCoilKind, 0, 3)]);
    f.Hex2(20, shift.m_nFirstCoil);
    out.Add(ImageGroup::Shift, b.m_strName, std::move(f), Step(62191, count, i++));
  });
}

// --- 11 to 14: network, mail and panel settings -----------------------------------

std::span<const CNetIoEntry> NetTable(const CFBDProgram& p, int table) {
  switch (table) {
  case 0: return p.m_aNetIoNI;
  case 1: return p.m_aNetIoNQ;
  case 2: return p.m_aNetIoAI;
  default: return p.m_aNetIoAQ;
  }
}

CNetIoEntry* NetEntry(CFBDProgram& p, int table, int entry) {
  const std::span<const CNetIoEntry> entries = NetTable(p, table);
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size()) return nullptr;
  // The program is the caller's to change; the span only names the table.
  return const_cast<CNetIoEntry*>(&entries[static_cast<std::size_t>(entry)]);
}

void NetIo(const CFBDProgram& p, Out& out) {
  for (int t = 0; t < FbdDeviceTables::kNetTables; ++t) {
    const std::span<const CNetIoEntry> entries = NetTable(p, t);
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const CNetIoEntry& e = entries[k];
      if (e.IsAddressEmpty()) continue;
      const std::string entry = FbdDeviceTables::NetTableLetters(t) + std::to_string(k + 1);
      // Two hex digits carry the operand's number: a larger one would reach
      // the relay as another operand.
      if (e.m_nIndex < 0 || e.m_nIndex > 0xFF) {
        out.Refuse(entry, "network operand number", e.m_nIndex);
        continue;
      }
      Frame f(292, out.Ctx().station, "GW");
      f.Text(7, FbdDeviceTables::NetTableLetters(t));
      f.Hex2(9, static_cast<int>(k) + 1);
      for (int b = 0; b < 4; ++b) f.Hex2(11 + 2 * b, e.m_abIp[static_cast<std::size_t>(b)]);
      f.Text(19, CFBDProgram::OperandName(e.m_nKind, e.m_nIndex).substr(0, 4));
      out.Add(ImageGroup::NetIo, entry, std::move(f));
    }
  }
}

void Modbus(const CFBDProgram& p, Out& out) {
  Frame f(311, out.Ctx().station, "SWB");
  f.Put(8, p.m_nModbusTcpMode != 0 ? '1' : '0');
  for (std::size_t e = 0; e < p.m_modbusServers.size(); ++e) {
    const int at = 10 + 10 * static_cast<int>(e);
    f.Hex2(at, p.m_modbusServers[e].m_nValue);
    for (int b = 0; b < 4; ++b) f.Hex2(at + 2 + 2 * b, p.m_modbusServers[e].m_abIp[static_cast<std::size_t>(b)]);
  }
  out.Add(ImageGroup::Modbus, "", std::move(f));
}

void Mail(const CFBDProgram& p, Out& out) {
  const bool custom = p.m_bEmailEnabled != 0;
  const SmtpAccount& account = custom ? p.m_smtpUser : p.m_smtpBuiltIn;
  const std::array<std::uint8_t, 4>& server =
      custom && p.m_smtpServer.m_nMode == 1 ? p.m_smtpServer.m_abServerIp : account.m_abServerIp;
  Frame f(313, out.Ctx().station, "SWA");
  for (int b = 0; b < 4; ++b) f.Hex2(8 + 2 * b, server[static_cast<std::size_t>(b)]);
  f.Hex2(16, (account.m_nPort >> 8) & 0xFF);
  f.Hex2(18, account.m_nPort & 0xFF);
  f.Padded(20, account.m_strSender, 48);
  f.Padded(68, account.m_strAuthCode, 18);
  f.Padded(86, p.m_smtpUser.m_strReceiver, 48);
  out.Add(ImageGroup::Mail, "", std::move(f));
}

void LocalAddresses(const CFBDProgram& p, Out& out) {
  Frame f(308, out.Ctx().station, "SWI");
  const auto bytes = NetAddresses::RelayBlock(p);
  for (int b = 0; b < 16; ++b) f.Hex2(8 + 2 * b, bytes[static_cast<std::size_t>(b)]);
  out.Add(ImageGroup::LocalAddresses, "", std::move(f));
}

void HmiSetting(const CFBDProgram& p, Out& out) {
  Frame f(322, out.Ctx().station, "SWH");
  f.Hex2(8, p.m_nSwhValue);
  f.Text(10, "      ");
  out.Add(ImageGroup::HmiSetting, "", std::move(f));
}

// --- 15 to 18: end, glyphs, station, analog inputs ---------------------------------

void Glyphs(const CFBDProgram& p, Out& out) {
  for (int k = 0; k < FbdDeviceTables::kGlyphsWritten; ++k) {
    Frame f(240, out.Ctx().station, "UW");
    f.Hex2(7, k + 5);
    f.Text(9, BytesToHexGlyph(p.m_aUserGlyphs[static_cast<std::size_t>(k)]));
    out.Add(ImageGroup::Glyphs, "", std::move(f), Step(62183, FbdDeviceTables::kGlyphsWritten, k));
  }
}

void AnalogInputs(const CFBDProgram& p, Out& out) {
  for (int c = 1; c <= CFBDProgram::kAnalogChannels; ++c) {
    const auto u = static_cast<std::size_t>(c - 1);
    const int gain = p.m_anAnalogGain[u];
    const int offset = p.m_anAnalogOffset[u] < 0 ? -p.m_anAnalogOffset[u] : p.m_anAnalogOffset[u];
    const std::string channel = "A" + std::to_string(c);
    // A larger quotient's hex digit would be a letter where the relay reads decimal.
    if (gain < 0 || gain > 999) return void(out.Refuse(channel, "gain", gain));
    if (offset > 99) return void(out.Refuse(channel, "offset", p.m_anAnalogOffset[u]));
    Frame f(62, out.Ctx().station, "AW");
    f.Digit(7, c);
    f.Digit(8, gain / 100);
    f.Digit(9, gain % 100 / 10);
    f.Digit(10, gain % 10);
    f.Put(11, p.m_anAnalogSign[u] != 0 ? '+' : '-');
    f.Dec2(12, offset);
    out.Add(ImageGroup::AnalogInputs, channel, std::move(f));
    out.Last().groupOnly = true;
  }
}

long long Thousandths(float v) noexcept { return std::llround(static_cast<double>(v) * 1000.0); }

}  // namespace

const char* FbdDeviceTables::NetTableLetters(int table) noexcept {
  static constexpr const char* kLetters[] = {"NI", "NQ", "AI", "AQ"};
  return kLetters[std::clamp(table, 0, kNetTables - 1)];
}

bool FbdDeviceTables::SendsModbusAndMail(const TableContext& ctx) noexcept {
  const long long v = Thousandths(ctx.version);
  return ctx.qm3 && ((ctx.edition == "HALM" && v > 1160) || (ctx.edition == "BRAVEN" && v > 190) ||
                     (ctx.edition == "YRE" && v > 10));
}

bool FbdDeviceTables::SendsLocalAddresses(const TableContext& ctx) noexcept {
  const long long v = Thousandths(ctx.version);
  return ctx.qm3 && ((ctx.edition == "HALM" && v < 1169) || (ctx.edition == "BRAVEN" && v < 200));
}

FbdTableFrames FbdDeviceTables::Build(const CFBDProgram& program, const TableContext& ctx) {
  FbdTableFrames result;
  Out out(result, ctx);
  for (int s = kFirstRegister; s < kFirstRegister + kRegisterCount; s += 4) Registers(program, out, s, false);
  OutputConstants(program, out, 38, 61680);
  OutputConstants(program, out, 63, 62558);
  if (ctx.qm3 || Thousandths(ctx.version) > 3090) Registers(program, out, 212, true);
  CoilTables(program, out);
  LinkTable(program, out);
  HmiTable(program, out);
  PwmTable(program, out);
  LgTable(program, out);
  MvTable(program, out);
  ShiftTable(program, out);
  if (ctx.qm3) {
    NetIo(program, out);
    if (SendsModbusAndMail(ctx)) {
      Modbus(program, out);
      Mail(program, out);
    }
    if (SendsLocalAddresses(ctx)) LocalAddresses(program, out);
    if (ctx.deviceVariant == 2) HmiSetting(program, out);
  }
  out.Add(ImageGroup::EndOfWrite, "", Frame(152, ctx.station, "EW"));
  Glyphs(program, out);
  Frame station(149, ctx.station, "IW");
  station.Dec2(7, program.m_nStationNo);
  out.Add(ImageGroup::Station, "", std::move(station));
  out.Last().optional = true;
  AnalogInputs(program, out);
  if (result.refusal) result.frames.clear();
  return result;
}

// --- read requests ---------------------------------------------------------------

std::vector<std::uint8_t> FbdDeviceTables::RegisterRead(int station, int start) {
  Frame f(272, station, "HRDR");
  f.Hex2(9, start);
  f.Text(11, "04");
  return f.Seal();
}

namespace {

/// A request the protocol itself builds, in a buffer of the index's request length.
template <typename Build>
std::vector<std::uint8_t> ProtocolTableRequest(int station, int index, Build build) {
  CDeviceProtocol protocol;
  protocol.m_nStation = station;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(requestLength(index)));
  build(protocol, frame.data());
  return frame;
}

}  // namespace

std::vector<std::uint8_t> FbdDeviceTables::OutputRead(int station, bool netOutput, int number) {
  return ProtocolTableRequest(station, kIndexOutputRead, [&](const CDeviceProtocol& p, std::uint8_t* f) {
    p.BuildPRFrame(f, netOutput ? CNAQ::kType : CAQ::kType, number - 1);
  });
}

int FbdDeviceTables::EntryReadIndex(char table) noexcept {
  switch (table) {
  case 'Y': return 258;
  case 'M': return 259;
  case 'N': return 260;
  case 'L': return 264;
  case 'H': return 261;
  case 'P': return 266;
  case 'O': case 'S': return 265;
  case 'E': return 330;
  default: return 223;
  }
}

std::vector<std::uint8_t> FbdDeviceTables::EntryRead(int station, char table, int number) {
  // The protocol takes the family by index: K, O and E by their block kinds.
  const int family = table == 'K'   ? CKOutput::kType
                     : table == 'O' ? CLG::kType
                     : table == 'E' ? CMV::kType
                                    : EntryReadIndex(table);
  return ProtocolTableRequest(station, EntryReadIndex(table), [&](const CDeviceProtocol& p, std::uint8_t* f) {
    p.BuildORFrame(f, family, number);
  });
}

std::vector<std::uint8_t> FbdDeviceTables::NetIoRead(int station, int table, int entry) {
  Frame f(293, station, "GR");
  f.Text(7, NetTableLetters(table));
  f.Hex2(9, entry + 1);
  return f.Seal();
}

int FbdDeviceTables::SettingReadIndex(char letter) noexcept {
  return letter == 'B' ? 312 : letter == 'A' ? 314 : letter == 'I' ? 309 : 321;
}

std::vector<std::uint8_t> FbdDeviceTables::SettingRead(int station, char letter) {
  Frame f(SettingReadIndex(letter), station, std::string("SR") + letter);
  return f.Seal();
}

std::vector<std::uint8_t> FbdDeviceTables::GlyphRead(int station, int glyph) {
  Frame f(212, station, "UR");
  f.Hex2(7, glyph + 5);
  return f.Seal();
}

std::vector<std::uint8_t> FbdDeviceTables::AnalogRead(int station, int channel) {
  Frame f(209, station, "AR");
  f.Digit(7, channel);
  return f.Seal();
}

// --- appliers ---------------------------------------------------------------------

std::string FbdDeviceTables::ApplyRegisters(CFBDProgram& program, int start, std::span<const std::uint8_t> r) {
  if (start < kFirstRegister || start + 4 > kFirstRegister + kRegisterCount) return "register";
  if (!Fits(r, 272)) return "short reply";
  std::array<int, 4> values{};
  for (int j = 0; j < 4; ++j) {
    const int at = 13 + 6 * j;
    const int magnitude = Decimal(r, at + 1, 5);
    const std::uint8_t sign = r[static_cast<std::size_t>(at)];
    // '-' in the first form, '1' in the second: one rule for both.
    if (magnitude < 0 || (sign != '0' && sign != '-' && sign != '1')) return "register value";
    values[static_cast<std::size_t>(j)] = sign == '0' ? magnitude : -magnitude;
  }
  std::copy(values.begin(), values.end(), program.m_anSysDrValues.begin() + (start - kFirstRegister));
  return {};
}

namespace {

using SourceRefDecoder = int (*)(std::string_view, int*) noexcept;

std::string ApplyValueField(std::span<const std::uint8_t> r, int flag, int width, SourceRefDecoder decode, int& kind,
                            int& value) {
  if (r[static_cast<std::size_t>(flag)] == '0') {
    int v = 0;
    bool negative = false;
    for (int i = 1; i <= width; ++i) {
      const std::uint8_t c = r[static_cast<std::size_t>(flag + i)];
      if (c == '-' && !negative && v == 0) negative = true;
      else if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
      else return "constant";
    }
    kind = 0;
    value = negative ? -v : v;
    return {};
  }
  if (r[static_cast<std::size_t>(flag)] != '1') return "reference";
  // The block's own decoder reads the relay's text from the flag on ("1V05", "1AT0A", "1B012").
  int number = 0;
  kind = decode(TextAt(r, flag, width + 1), &number);
  value = number;
  return {};
}

}  // namespace

std::string FbdDeviceTables::ApplyEntry(CItemBase& block, std::span<const std::uint8_t> r, bool mvRead) {
  const int index = block.m_nType == 11 ? 266 : block.m_nType == 65 ? 330 : block.m_nType == 13 ? 264
                    : block.m_nType == 10 ? 261 : block.m_nType == 64 || block.m_nType == 12 ? 265 : 223;
  if (!Fits(r, index)) return "short reply";
  switch (block.m_nType) {
  case 13: {
    auto& link = static_cast<CLink&>(block);
    const int direction = HexAt(r, 14), count = HexAt(r, 15), first = HexPair(r, 17), bit = Decimal(r, 20, 2);
    if (direction < 1 || count < 0 || first < 0 || bit < 0) return "link entry";
    link.m_nDirection = direction - 1;
    link.m_nPoints = count;  // one hex digit both ways
    const char* letter = std::strchr(kLinkLetters, r[16]);
    if (r[16] != 0 && letter != nullptr) link.m_nCoilKind = static_cast<int>(letter - kLinkLetters);
    link.m_nStartCoil = first;
    link.m_nTableStart = bit;
    return {};
  }
  case 10: {
    auto& hmi = static_cast<CHMI&>(block);
    const int mode = HexAt(r, 14);
    if (mode < 1) return "display mode";
    hmi.m_nMode = mode - 1;
    std::copy_n(r.begin() + 15, hmi.m_szText.size(), hmi.m_szText.begin());
    return {};
  }
  case 11: {
    auto& pwm = static_cast<CPWM&>(block);
    const int mode = HexAt(r, 14), output = HexAt(r, 15);
    if (mode < 0 || output < 0) return "PWM mode";
    // Decoded into a copy of the values, so a bad reply changes nothing.
    struct {
      int m_nMode, m_nOutput, m_nEntry;
      std::array<int, CPWM::kEntries> m_anWidth, m_anPeriod, m_anWidthType, m_anPeriodType;
    } copy{pwm.m_nMode, pwm.m_nOutput, pwm.m_nEntry, pwm.m_anWidth, pwm.m_anPeriod, pwm.m_anWidthType, pwm.m_anPeriodType};
    copy.m_nMode = mode;
    copy.m_nOutput = output;
    if (mode == 1 || mode == 3) {
      const int select = HexAt(r, 16);
      if (select < 1) return "PWM entry";
      copy.m_nEntry = select - 1;
      for (std::size_t k = 0; k < CPWM::kEntries; ++k) {
        const int g = 2 * static_cast<int>(k);
        std::string e = ApplyValueField(r, 23 + 6 * (g + 1), 5, &CPWM::DecodeSourceRef, copy.m_anWidthType[k], copy.m_anWidth[k]);
        if (e.empty()) e = ApplyValueField(r, 23 + 6 * (g + 2), 5, &CPWM::DecodeSourceRef, copy.m_anPeriodType[k], copy.m_anPeriod[k]);
        if (!e.empty()) return e;
      }
    } else {
      std::string e = ApplyValueField(r, 16, 4, &CPWM::DecodeSourceRef, copy.m_anWidthType[0], copy.m_anWidth[0]);
      if (e.empty()) e = ApplyValueField(r, 21, 5, &CPWM::DecodeSourceRef, copy.m_anPeriodType[0], copy.m_anPeriod[0]);
      if (!e.empty()) return e;
    }
    pwm.m_nMode = copy.m_nMode;
    pwm.m_nOutput = copy.m_nOutput;
    pwm.m_nEntry = copy.m_nEntry;
    pwm.m_anWidth = copy.m_anWidth;
    pwm.m_anPeriod = copy.m_anPeriod;
    pwm.m_anWidthType = copy.m_anWidthType;
    pwm.m_anPeriodType = copy.m_anPeriodType;
    return {};
  }
  case 64: {
    auto& lg = static_cast<CLG&>(block);
    int kind = 0, value = 0;
    // The constant is read over the six characters the download wrote.
    std::string e = ApplyValueField(r, 15, 6, &CLG::DecodeSourceRef, kind, value);
    if (!e.empty()) return e;
    lg.m_nPresetType = kind;
    lg.m_nPreset = value;
    return {};
  }
  case 65: {
    if (!mvRead) return {};
    auto& mv = static_cast<CMV&>(block);
    int k1 = 0, v1 = 0, k2 = 0, v2 = 0;
    std::string e = ApplyValueField(r, 15, 6, &CMV::DecodeSourceRef, k1, v1);
    if (e.empty()) e = ApplyValueField(r, 22, 6, &CMV::DecodeSourceRef, k2, v2);
    if (!e.empty()) return e;
    mv.m_nKind1 = k1, mv.m_nValue1 = v1, mv.m_nKind2 = k2, mv.m_nValue2 = v2;
    return {};
  }
  case 12: {
    auto& shift = static_cast<CShift&>(block);
    const int bits = HexAt(r, 18), first = HexPair(r, 20);
    if (bits < 0 || first < 0) return "shift entry";
    const char* letter = std::strchr(kShiftLetters, r[19]);
    shift.m_nCoilKind = r[19] != 0 && letter != nullptr ? static_cast<int>(letter - kShiftLetters) : 3;
    shift.m_nBits = bits;
    shift.m_nFirstCoil = first;
    return {};
  }
  default:
    return {};  // Q, K, M, N, Y: only name and input, which the rebuild reads
  }
}

std::string FbdDeviceTables::ApplyNetIo(CFBDProgram& program, int table, int entry, std::span<const std::uint8_t> r) {
  CNetIoEntry* e = NetEntry(program, table, entry);
  if (e == nullptr) return "entry";
  if (!Fits(r, 293)) return "short reply";
  std::array<std::uint8_t, 4> ip{};
  for (int b = 0; b < 4; ++b) {
    const int v = HexPair(r, 11 + 2 * b);
    if (v < 0) return "address";
    ip[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v);
  }
  const int number = HexPair(r, 21);
  if (number < 0) return "operand number";
  e->m_abIp = ip;
  e->m_nKind = CFBDProgram::OperandKindFromLetters(static_cast<char>(r[19]), static_cast<char>(r[20]));
  e->m_nIndex = number;
  e->m_strIp = std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." +
               std::to_string(ip[3]);
  return {};
}

namespace {

bool ReadIp(std::span<const std::uint8_t> r, int pos, std::array<std::uint8_t, 4>& ip, std::string& text) {
  for (int b = 0; b < 4; ++b) {
    const int v = HexPair(r, pos + 2 * b);
    if (v < 0) return false;
    ip[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v);
  }
  text = std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." + std::to_string(ip[3]);
  return true;
}

/// A fixed-width text without the blanks and NULs after its end.
std::string Trimmed(std::span<const std::uint8_t> r, int pos, int count) {
  std::string text = TextAt(r, pos, count);
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string FbdDeviceTables::ApplyModbus(CFBDProgram& program, std::span<const std::uint8_t> r) {
  if (!Fits(r, 312)) return "short reply";
  auto servers = program.m_modbusServers;
  for (std::size_t e = 0; e < servers.size(); ++e) {
    const int at = 10 + 10 * static_cast<int>(e);
    const int id = HexPair(r, at);
    if (id < 0 || !ReadIp(r, at + 2, servers[e].m_abIp, servers[e].m_strIp)) return "server entry";
    servers[e].m_nValue = id;
  }
  program.m_nModbusTcpMode = r[8] == '0' ? 0 : 1;
  program.m_modbusServers = servers;
  return {};
}

std::string FbdDeviceTables::ApplyMail(CFBDProgram& program, std::span<const std::uint8_t> r) {
  if (!Fits(r, 314)) return "short reply";
  const std::string code = Trimmed(r, 68, 18);
  SmtpAccount user = program.m_smtpUser;
  const bool builtIn = code == program.m_smtpBuiltIn.m_strAuthCode;
  if (!builtIn) {
    const int hi = HexPair(r, 16), lo = HexPair(r, 18);
    if (hi < 0 || lo < 0 || !ReadIp(r, 8, user.m_abServerIp, user.m_strServerIp)) return "server";
    user.m_nPort = hi * 256 + lo;
    user.m_strAuthCode = code;
    user.m_strSender = Trimmed(r, 20, 48);
    program.m_smtpServer.m_nMode = 0;
  }
  user.m_strReceiver = Trimmed(r, 86, 48);
  program.m_bEmailEnabled = builtIn ? 0 : 1;
  program.m_smtpUser = user;
  return {};
}

std::string FbdDeviceTables::ApplyLocalAddresses(CFBDProgram& program, std::span<const std::uint8_t> r) {
  if (!Fits(r, 309)) return "short reply";
  std::array<std::uint8_t, 16> bytes{};
  for (int b = 0; b < 16; ++b) {
    const auto v = DeviceReplies::AddressByte(r, b);
    if (!v) return "address";
    bytes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(*v);
  }
  NetAddresses::TakeRelayBlock(program, bytes);
  return {};
}

std::string FbdDeviceTables::ApplyHmiSetting(CFBDProgram& program, std::span<const std::uint8_t> r) {
  if (!Fits(r, 321)) return "short reply";
  const int v = HexPair(r, 8);
  if (v < 0) return "setting";
  program.m_nSwhValue = v;
  return {};
}

std::string FbdDeviceTables::ApplyGlyph(CFBDProgram& program, int glyph, std::span<const std::uint8_t> r) {
  if (glyph < 0 || glyph >= kGlyphsWritten) return "glyph";
  if (!Fits(r, 212)) return "short reply";
  for (int i = 9; i < 9 + 64; ++i) {
    if (HexAt(r, static_cast<std::size_t>(i)) < 0) return "glyph bytes";
  }
  UserGlyph bytes{};
  if (!HexGlyphToBytes(TextAt(r, 9, 64), bytes)) return "glyph bytes";
  program.m_aUserGlyphs[static_cast<std::size_t>(glyph)] = bytes;
  return {};
}

std::string FbdDeviceTables::ApplyAnalog(CFBDProgram& program, int channel, std::span<const std::uint8_t> r) {
  if (channel < 1 || channel > CFBDProgram::kAnalogChannels) return "channel";
  if (!Fits(r, 209)) return "short reply";
  const int gain = Decimal(r, 7, 3), offset = Decimal(r, 11, 2);
  if (gain < 0 || offset < 0) return "analog setting";
  const auto u = static_cast<std::size_t>(channel - 1);
  program.m_anAnalogGain[u] = gain;
  program.m_anAnalogSign[u] = r[10] == '+' ? 1 : 0;
  program.m_anAnalogOffset[u] = r[10] == '+' ? offset : -offset;
  return {};
}

}  // namespace qm
