#ifndef QM_CORE_MODEL_PROGRAMBODYIO_H
#define QM_CORE_MODEL_PROGRAMBODYIO_H

#include <core/model/CProgramBase.h>
#include <core/platform/Archive.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The item forms that the ladder and the FBD program bodies share. One
// description of a body serves both directions: every item is passed to an Io,
// which writes it or reads it; items that only one direction treats specially
// ask Io::kReading.

namespace qm::body {

/// Smallest stored simulation rule: eight int32 and three empty texts.
inline constexpr std::size_t kMinRuleBytes = 8 * 4 + 3;
/// Smallest stored text: its one-byte length prefix.
inline constexpr std::size_t kMinTextBytes = 1;

inline std::span<std::uint8_t> AsBytes(std::span<char> text) noexcept {
  return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

template <class T>
std::span<std::uint8_t> MemoryBytes(T& value) noexcept {
  return {reinterpret_cast<std::uint8_t*>(&value), sizeof value};
}

/// Writes each item it is given.
class WriteIo {
public:
  static constexpr bool kReading = false;
  explicit WriteIo(Archive::Writer& ar) noexcept : mAr(ar) {}

  Archive::Writer& archive() noexcept { return mAr; }
  /// The writer writes every optional item its header admits.
  bool more() const noexcept { return true; }
  void raw(std::span<const std::uint8_t> bytes) { mAr.writeBytes(bytes); }
  void i32(int& value) { mAr.writeInt32(value); }
  void f32(float& value) { mAr.writeFloat(value); }
  void text(std::string& text) { mAr.writeString(text); }
  /// One length byte L (the text up to its first zero), then min(L, capacity) bytes.
  void shortText(std::span<char> field, std::size_t capacity) {
    const std::size_t limit = std::min(field.size(), capacity);
    const auto length = static_cast<std::size_t>(
        std::find(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(limit), '\0') - field.begin());
    mAr.writeUInt8(static_cast<std::uint8_t>(length));
    raw(AsBytes(field.first(length)));
  }
  /// A stored list: its int32 count, then each element.
  template <class T, class Fields>
  void list(std::vector<T>& items, std::size_t, Fields fields, std::size_t = 0) {
    mAr.writeInt32(static_cast<std::int32_t>(items.size()));
    for (T& item : items) fields(item);
  }

private:
  Archive::Writer& mAr;
};

/// Reads each item it is given; bounded by the reader's bytes.
class ReadIo {
public:
  static constexpr bool kReading = true;
  explicit ReadIo(Archive::Reader& ar) noexcept : mAr(ar) {}

  Archive::Reader& archive() noexcept { return mAr; }
  /// Whether an optional item follows: the body has bytes left.
  bool more() const noexcept { return mAr.ok() && !mAr.atEnd(); }
  void raw(std::span<std::uint8_t> bytes) { mAr.readBytes(bytes); }
  void i32(int& value) { value = mAr.readInt32(); }
  void f32(float& value) { value = mAr.readFloat(); }
  void text(std::string& text) { text = mAr.readString(); }
  void shortText(std::span<char> field, std::size_t capacity) {
    const std::size_t length = std::min<std::size_t>(mAr.readUInt8(), std::min(field.size(), capacity));
    std::fill(field.begin(), field.end(), '\0');
    raw(AsBytes(field.first(length)));
  }
  /// A stored list: a count (nothing for a count of 0 or below), each element
  /// appended. A count above maxCount (when one is given) or one that cannot
  /// fit in the bytes left is an error.
  template <class T, class Fields>
  void list(std::vector<T>& items, std::size_t minElementBytes, Fields fields, std::size_t maxCount = 0) {
    const std::int32_t count = mAr.readInt32();
    if (!mAr.ok() || count <= 0) return;
    if (maxCount != 0 && static_cast<std::size_t>(count) > maxCount) {
      mAr.fail("list count " + std::to_string(count) + " above " + std::to_string(maxCount));
      return;
    }
    if (static_cast<std::size_t>(count) > mAr.remaining() / minElementBytes) {
      mAr.fail("list count " + std::to_string(count) + " beyond the bytes left");
      return;
    }
    for (std::int32_t i = 0; i < count && mAr.ok(); ++i) {
      T item{};
      fields(item);
      items.push_back(std::move(item));
    }
  }

private:
  Archive::Reader& mAr;
};


template <class Io>
void SimRules(Io& io, CProgramBase& p) {
  io.list(p.m_simRules, kMinRuleBytes, [&io](SimRule& r) {
    for (int* field : {&r.andFlag, &r.input, &r.status, &r.output1, &r.output2,
                       &r.status1, &r.status2, &r.delayMs}) {
      io.i32(*field);
    }
    io.text(r.text3);
    io.text(r.text1);
    io.text(r.text2);
  });
}


template <class Io>
void NetIoTable(Io& io, std::span<CNetIoEntry> rows) {
  for (CNetIoEntry& e : rows) {
    io.raw(e.m_abIp);
    io.i32(e.m_nKind);
    io.i32(e.m_nIndex);
    io.text(e.m_strText);
    io.text(e.m_strIp);
  }
}

/// Modbus TCP mode and servers, the user's e-mail account.
template <class Io>
void ModbusAndMailUser(Io& io, CProgramBase& p) {
  io.i32(p.m_nModbusTcpMode);
  for (ModbusServerEntry& s : p.m_modbusServers) {
    io.i32(s.m_nValue);
    io.raw(s.m_abIp);
    io.text(s.m_strIp);
  }
  SmtpAccount& u = p.m_smtpUser;
  io.raw(u.m_abServerIp);
  io.text(u.m_strServerIp);
  io.i32(u.m_nPort);
  io.text(u.m_strSender);
  io.text(u.m_strAuthCode);
  io.text(u.m_strReceiver);
}

/// The relay's mail server settings: the chosen address's index, then the
/// resolved addresses with their count.
template <class Io>
void MailServer(Io& io, SmtpServerSettings& s) {
  io.i32(s.m_nMode);
  io.text(s.m_strServerName);
  io.raw(s.m_abServerIp);
  io.i32(s.m_nValue);
  if constexpr (Io::kReading) s.m_list.clear();
  io.list(s.m_list, kMinTextBytes, [&io](std::string& text) { io.text(text); });
  if constexpr (Io::kReading) s.m_nCount = static_cast<int>(s.m_list.size());
}


}  // namespace qm::body

#endif
