/*
 * Finds, stores and loads operand comments. A lookup by text turns the leading letters into a
 * kind, finds that kind's map, and reads the last two characters as the key within it. Saving
 * writes the map count and then each map; loading reads them back in the same order and appends
 * them to the list.
 */
#include "CElemNote.h"

#include "Digits.h"
#include "ElementTypes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qm {

namespace {

/// Bytes of a stored map without entries: entry count and kind.
constexpr std::size_t kMapHeadBytes = 8;

/// The key of the last two characters of an operand key text, read as a hex
/// number (a leading blank or sign is accepted); false when either character is
/// left unread.
bool KeyOfNumberText(std::string_view text, int& key) {
  if (text.size() < 2) return false;
  const std::string last(text.substr(text.size() - 2));
  char* end = nullptr;
  std::strtoul(last.c_str(), &end, 16);
  // strtoul stops at the first character that is no hex digit, so "1G" ends early and is refused.
  if (end != last.c_str() + last.size()) return false;
  // Operand numbers start at 1 and keys at 0: "I01" gives key 0, "DRF0" gives 239.
  key = static_cast<int>(HexStringValue(last) - 1U);
  return true;
}

}  // namespace

int OperandTypeFromPrefix(char c0, char c1) noexcept {
  switch (c0) {
    case 'A': return c1 == 'S' ? NoteKind::AS : NoteKind::AR;
    case 'C': return c1 == 'V' ? NoteKind::CV : NoteKind::C;
    // Kept apart from 'C' so that a following V is not taken for the CV kind.
    case 'c': return NoteKind::C;
    case 'D': return c1 == 'R' ? NoteKind::DR : 0;
    case 'F': case 'f': return NoteKind::F;
    case 'G': case 'g': return NoteKind::G;
    case 'H': case 'h': return NoteKind::H;
    case 'I': case 'i': return NoteKind::I;
    case 'J': case 'j': return NoteKind::J;
    case 'K': case 'k': return NoteKind::K;
    case 'L': return c1 == 'G' ? NoteKind::LG : NoteKind::L;
    // The second letter decides first: "MD1" is MD, while "M01" matches none of the pairs and ends
    // as M.
    case 'M':
      if (c1 == 'D') return NoteKind::MD;
      if (c1 == 'X') return NoteKind::MX;
      if (c1 == 'U') return NoteKind::MU;
      if (c1 == 'V') return NoteKind::MV;
      return NoteKind::M;
    case 'm': return NoteKind::M;
    case 'N': case 'n': return NoteKind::N;
    case 'P': return c1 == 'I' ? NoteKind::PI : NoteKind::P;
    case 'Q': case 'q': return NoteKind::Q;
    case 'R': case 'r': return NoteKind::R;
    case 'S': return NoteKind::S;
    case 'T': case 't': return NoteKind::T;
    case 'X': case 'x': return NoteKind::X;
    case 'Y': case 'y': return NoteKind::Y;
    case 'Z': case 'z': return NoteKind::Z;
    default: return 0;
  }
}

std::string OperandPrefixFromType(int kind) {
  // The order must follow the NoteKind values, because the index is the kind minus the first kind:
  // kind 3 reads entry 2, "Z".
  static constexpr std::array<const char*, 14> kSingle = {"I", "X", "Z", "Q", "Y", "M", "N",
                                                          "T", "C", "R", "G", "H", "P", "L"};
  static constexpr std::array<const char*, 7> kDouble = {"AS", "MD", "PI", "MX", "AR", "S", "DR"};
  if (kind >= NoteKind::I && kind <= NoteKind::L) return kSingle[kind - NoteKind::I];
  if (kind >= NoteKind::AS && kind <= NoteKind::DR) return kDouble[kind - NoteKind::AS];
  return "I";
}

NoteMap* CElemNote::FindList(int kind) noexcept {
  const auto it = std::find_if(m_lists.begin(), m_lists.end(),
                               [kind](const auto& map) { return map->Kind() == kind; });
  return it == m_lists.end() ? nullptr : it->get();
}

const NoteMap* CElemNote::FindList(int kind) const noexcept {
  // The other overload only searches, so casting const away changes nothing.
  return const_cast<CElemNote*>(this)->FindList(kind);
}

NoteMap& CElemNote::AddList(int kind) {
  m_lists.push_back(std::make_unique<NoteMap>(kind));
  // The list holds pointers, so this reference stays valid when later maps make the vector grow;
  // RemoveAll ends it.
  return *m_lists.back();
}

std::string CElemNote::GetNoteByText(std::string_view text) const {
  // A missing character becomes '\0', so empty or one-letter text is never read past its end.
  const char c0 = text.size() > 0 ? text[0] : '\0';
  const char c1 = text.size() > 1 ? text[1] : '\0';
  const NoteMap* map = FindList(OperandTypeFromPrefix(c0, c1));
  int key = 0;
  if (map == nullptr || !KeyOfNumberText(text, key)) return {};
  return map->Get(key);
}

void CElemNote::SaveNotes(Archive::Writer& ar) const {
  ar.writeInt32(static_cast<std::int32_t>(m_lists.size()));
  for (const auto& map : m_lists) map->Save(ar);
}

bool CElemNote::LoadNotes(Archive::Reader& ar) {
  // Each stored map takes at least its head, so the bytes left limit the count: 20 bytes allow 2
  // maps. A damaged count is thus caught before the loop.
  const auto maxMaps = static_cast<std::int32_t>(
      std::min<std::size_t>(ar.remaining() / kMapHeadBytes, INT32_MAX));
  const std::int32_t count = ar.readCount(maxMaps, "note map");
  if (!ar.ok()) return false;
  // Each map joins the list before its record is read, so one that fails midway stays in the list
  // too.
  for (std::int32_t i = 0; i < count; ++i) {
    // The stored kind replaces this one when the map loads.
    if (!AddList(NoteKind::X).Load(ar)) return false;
  }
  return true;
}

}  // namespace qm
