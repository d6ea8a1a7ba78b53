#include "NoteMap.h"

#include <algorithm>
#include <cstdint>

namespace qm {

namespace {

/// Bytes of a stored entry without its text: key and length.
constexpr std::size_t kEntryHeadBytes = 8;

/// The text cut to the longest stored length, never inside a two-byte GB2312
/// character.
std::string_view CutToStoredLength(std::string_view text) noexcept {
  const auto max = static_cast<std::size_t>(NoteMap::kMaxTextLength);
  if (text.size() <= max) return text;
  std::size_t end = 0;
  while (end < max) {
    const std::size_t step = static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1;
    if (end + step > max) break;
    end += step;
  }
  return text.substr(0, end);
}

}  // namespace

std::vector<NoteMap::Entry>::iterator NoteMap::LowerBound(int key) {
  return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                          [](const Entry& e, int k) { return e.key < k; });
}

std::vector<NoteMap::Entry>::const_iterator NoteMap::LowerBound(int key) const {
  return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                          [](const Entry& e, int k) { return e.key < k; });
}

std::string NoteMap::Get(int key) const {
  const auto it = LowerBound(key);
  return it != m_entries.end() && it->key == key ? it->text : std::string();
}

int NoteMap::Set(int key, std::string_view text) {
  if (text.empty()) {
    Remove(key);
    return 0;
  }
  const std::string_view stored = CutToStoredLength(text);
  const auto it = LowerBound(key);
  if (it != m_entries.end() && it->key == key) {
    it->text.assign(stored);
  } else {
    m_entries.insert(it, Entry{key, std::string(stored)});
  }
  return 1;
}

void NoteMap::Remove(int key) {
  const auto it = LowerBound(key);
  if (it != m_entries.end() && it->key == key) m_entries.erase(it);
}

void NoteMap::Save(Archive::Writer& ar) const {
  ar.writeInt32(static_cast<std::int32_t>(m_entries.size()));
  ar.writeInt32(m_nKind);
  for (const Entry& e : m_entries) {
    ar.writeInt32(e.key);
    ar.writeInt32(static_cast<std::int32_t>(e.text.size()));
    ar.writeBytes({reinterpret_cast<const std::uint8_t*>(e.text.data()), e.text.size()});
  }
}

bool NoteMap::Load(Archive::Reader& ar) {
  // Each entry takes at least its head, so a count beyond that is a damaged record.
  const auto maxEntries = static_cast<std::int32_t>(
      std::min<std::size_t>(ar.remaining() / kEntryHeadBytes, INT32_MAX));
  const std::int32_t count = ar.readCount(maxEntries, "note entry");
  const std::int32_t kind = ar.readInt32();
  if (!ar.ok()) return false;
  m_nKind = kind;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t key = ar.readInt32();
    const std::int32_t length = ar.readCount(kMaxTextLength, "note text length");
    const std::vector<std::uint8_t> bytes = ar.readBytes(static_cast<std::size_t>(length));
    if (!ar.ok()) return false;
    // A stored text ends at its first NUL: one that begins with a NUL is
    // empty and is dropped, as Set drops every empty text.
    const std::string_view stored(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Set(key, stored.substr(0, stored.find('\0')));
  }
  return true;
}

}  // namespace qm
