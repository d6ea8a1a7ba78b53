/*
 * Edits a link block: its direction, number of points, kind of coil with the first point, and
 * table slot. LoadExtras copies the model's point counts and the station's slot, so the later
 * calls work without the program. Changed corrects dependent fields while the user edits, Check
 * tests the run of points against the kind's count and the end of the table, and StoreExtras
 * writes the fields back. The start point is hexadecimal text, while the count and the table start
 * are decimal.
 */
#include "LinkDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CLink.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace qm {

namespace {

constexpr int kLinkModeLabel = 64734;
constexpr int kSend = 64749;
constexpr int kReceive = 64750;
constexpr int kCountLabel = 64751;
constexpr int kKindLabel = 64746;
constexpr int kStartLabel = 64747;
constexpr int kTableLabel = 64752;
constexpr int kSlots = 8;

std::string Hex(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

// Reads "1F" as 31; empty text leaves the value at 0, which Check refuses as a start point.
int HexValue(const std::string& text) noexcept {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

// The items are the first positions of the slots, 1, 9, 17 and so on up to 57, padded to two
// digits.
std::vector<std::string> SlotItems() {
  std::vector<std::string> items;
  for (int slot = 0; slot < kSlots; ++slot) {
    char text[8];
    std::snprintf(text, sizeof text, "%.2d", slot * 8 + 1);
    items.emplace_back(text);
  }
  return items;
}

}  // namespace

void LinkDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& program) {
  const auto* link = dynamic_cast<const CLink*>(&block);
  static const CLink kDefaults;
  const CLink& l = link != nullptr ? *link : kDefaults;
  if (const CModelType* m = program.m_pCurrentModelType.get()) {
    // The order must match the items of the kind list, because PointMax uses the selected row as
    // the index into these counts.
    m_anKindCounts = {m->m_nInputs, m->m_nX, m->m_nOutputs, m->m_nY, m->m_nMarkers, m->m_nNMarkers};
  }
  // Station 10 gives slot 2, whose table start is 17. Adding kSlots before the second remainder
  // keeps a negative station number within 0 to 7.
  m_nStationSlot = ((program.m_nStationNo % kSlots) + kSlots) % kSlots;

  BlockDialogField direction;
  direction.kind = BlockDialogField::Kind::Radio;
  direction.label = kLinkModeLabel;
  direction.items = {LoadString(kSend), LoadString(kReceive)};
  direction.value = direction.items[l.m_nDirection == 1 ? 1 : 0];
  direction.uiText = true;
  direction.followsEditable = false;
  m_nDirection = AddField(std::move(direction));

  BlockDialogField count;
  count.label = kCountLabel;
  count.maxLength = 2;
  count.value = std::to_string(std::clamp(l.m_nPoints, 1, kMaxPoints));
  count.followsEditable = false;
  m_nCount = AddField(std::move(count));

  BlockDialogField kind;
  kind.kind = BlockDialogField::Kind::Choice;
  kind.label = kKindLabel;
  kind.items = {"I", "X", "Q", "Y", "M", "N"};
  kind.value = kind.items[static_cast<std::size_t>(l.m_nCoilKind >= 0 && l.m_nCoilKind < 6 ? l.m_nCoilKind : 0)];
  kind.followsEditable = false;
  m_nKind = AddField(std::move(kind));

  BlockDialogField start;
  start.label = kStartLabel;
  start.maxLength = 2;
  start.value = Hex(std::max(0, l.m_nStartCoil));
  start.followsEditable = false;
  m_nStart = AddField(std::move(start));

  BlockDialogField table;
  table.kind = BlockDialogField::Kind::Choice;
  table.label = kTableLabel;
  table.items = SlotItems();
  // A stored start inside a slot is shown as the slot's first position: 20 gives (20 - 1) / 8 = 2,
  // the item "17".
  const int slot = std::clamp((l.m_nTableStart - 1) / 8, 0, kSlots - 1);
  table.value = table.items[static_cast<std::size_t>(slot)];
  table.followsEditable = false;
  m_nTable = AddField(std::move(table));
  // Runs after the direction and table fields exist; for a sending link it replaces the stored
  // slot just loaded.
  FollowDirection();
}

void LinkDialogModel::FollowDirection() {
  // Sending always uses the slot of the relay's own station.
  BlockDialogField& table = At(m_nTable);
  const bool send = At(m_nDirection).Selected() != 1;
  table.enabled = !send;
  if (send) table.value = table.items[static_cast<std::size_t>(m_nStationSlot)];
}

int LinkDialogModel::PointMax() const noexcept {
  const int kind = At(m_nKind).Selected();
  return kind >= 0 ? m_anKindCounts[static_cast<std::size_t>(kind)] : 0;
}

int LinkDialogModel::TableStart() const noexcept { return std::max(0, At(m_nTable).Selected()) * 8 + 1; }

int LinkDialogModel::StartPoint() const noexcept { return HexValue(At(m_nStart).value); }

bool LinkDialogModel::Accept(int field, const std::string& text) const {
  if (field == m_nCount) return DigitText::IsDigits(text, 2);
  if (field == m_nStart) {
    return text.size() <= 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }
  return OperandDialogModel::Accept(field, text);
}

bool LinkDialogModel::Changed(int field) {
  if (field == m_nDirection) {
    FollowDirection();
    return true;
  }
  if (field == m_nKind) {
    // The old start may lie past the last point of the new kind, so it goes back to the first.
    At(m_nStart).value = "1";
    return true;
  }
  if (field == m_nCount && IntOf(m_nCount) > kMaxPoints) {
    At(m_nCount).value = std::to_string(kMaxPoints);
    return true;
  }
  if (field == m_nStart) {
    std::string& start = At(m_nStart).value;
    for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // With 12 points of the kind, "1F" (31) becomes "C". A start of 0 stays as typed until Check.
    if (StartPoint() > PointMax()) start = Hex(PointMax());
    return true;
  }
  return OperandDialogModel::Changed(field);
}

std::optional<BlockDialogRefusal> LinkDialogModel::Check() const {
  const int start = StartPoint();
  const int count = IntOf(m_nCount);
  // No point 0 and no empty run either: the relay counts points from 1.
  const bool points = start >= 1 && count >= 1 && start + count <= PointMax() + 1;
  // The last position used is TableStart() + count - 1, hence the 1 added to the limit: 57 with 8
  // points ends at 64.
  const bool bits = TableStart() + count <= kLinkBits + 1;
  if (!points || !bits) return BlockDialogRefusal{kRangeError, {}, m_nStart, {}};
  return std::nullopt;
}

void LinkDialogModel::StoreExtras(BlockChange& change) const {
  auto* link = dynamic_cast<CLink*>(change.block.get());
  if (link == nullptr) return;
  // Both snapshots list the fields in the same order, so one comparison finds a change in any of
  // the five.
  const std::array<int, 5> before{link->m_nDirection, link->m_nCoilKind, link->m_nStartCoil, link->m_nTableStart,
                                  link->m_nPoints};
  link->m_nDirection = At(m_nDirection).Selected() == 1 ? 1 : 0;
  link->m_nCoilKind = std::max(0, At(m_nKind).Selected());
  link->m_nStartCoil = StartPoint();
  link->m_nTableStart = TableStart();
  link->m_nPoints = IntOf(m_nCount);
  const std::array<int, 5> after{link->m_nDirection, link->m_nCoilKind, link->m_nStartCoil, link->m_nTableStart,
                                 link->m_nPoints};
  if (after != before) change.changed = true;
}

}  // namespace qm
