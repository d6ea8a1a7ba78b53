/*
 * Maps the bytes of a reply to the command index whose layout fits it, by comparing characters at
 * fixed positions and the place of the first ETX. The functions keep no state; the character tests
 * go through ByteAt, so a truncated reply falls through to a default instead of reading out of
 * bounds. The ladder and FBD "DR" functions look up tables by family letter or two-character code,
 * with hand-written cases where further bytes decide. The block functions need just the ETX
 * position, and the ladder one also looks at the request to tell "BRC" from "BRP".
 */
#include "ReplyRules.h"

#include "CDeviceProtocol.h"

#include <algorithm>

namespace qm {

namespace {

/// Where the block replies carry their end: the search stops at this many bytes.
constexpr int kBlockEtxSearch = 30;

/// The ladder "DR" layouts of a block family letter at byte 11, by byte 12.
struct LadderDrFamily {
  char letter;
  int index;           ///< the family's layout
  char specialDigit;   ///< byte 12 that selects another layout, or 0
  int specialIndex;
  char specialDigit2;
  int specialIndex2;
};

// The first row with the letter decides. For 'C', byte 12 '7' gives 12, '8' gives 13 and any other
// value 11; a 0 digit means the row has no such exception.
constexpr LadderDrFamily kLadderDrFamilies[] = {
    {'T', 9, '7', 10, 0, 0},
    {'C', 11, '7', 12, '8', 13},
    {'R', 14, 0, 0, 0, 0},
    {'G', 15, 0, 0, 0, 0},
};

/// The FBD "DR" families of a two-character code at bytes 11-12 with a plain
/// layout.
struct FbdDrCode {
  char first;
  char second;
  int index;
};

// Codes starting with '0' and 1T, 1C, 1R and 1G are absent because FbdDrIndex settles them before
// it reaches this table.
constexpr FbdDrCode kFbdDrCodes[] = {
    {'1', 'F', 300}, {'2', 'S', 252}, {'2', 'D', 253}, {'2', 'I', 254}, {'2', 'X', 255},
    {'2', 'A', 256}, {'2', 'R', 257}, {'2', 'J', 328}, {'3', 'U', 280},
};

/// FBD layout whose length a reply ending at byte 23 has.
constexpr int kFbdShortRecord = 287;

}  // namespace

std::uint8_t ReplyRules::ByteAt(std::span<const std::uint8_t> bytes, std::size_t i) noexcept {
  return i < bytes.size() ? bytes[i] : 0;
}

bool ReplyRules::HasText(std::span<const std::uint8_t> bytes, std::size_t pos,
                         std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ByteAt(bytes, pos + i) != static_cast<std::uint8_t>(text[i])) {
      return false;
    }
  }
  return true;
}

// The search covers the smaller of limit and the buffer size, yet a miss returns limit itself,
// even for a shorter buffer. Callers can therefore test for a miss by comparing with limit.
int ReplyRules::FirstEtx(std::span<const std::uint8_t> bytes, int limit) noexcept {
  const auto end = std::min(bytes.size(), static_cast<std::size_t>(std::max(limit, 0)));
  const auto it = std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), kEtx);
  return it == bytes.begin() + static_cast<std::ptrdiff_t>(end)
             ? limit
             : static_cast<int>(it - bytes.begin());
}

bool ReplyRules::HasEmptyData(std::span<const std::uint8_t> reply, std::size_t dataPos) noexcept {
  return HasText(reply, dataPos, "00");
}

bool ReplyRules::IsEmptyDataReply(std::span<const std::uint8_t> reply, std::size_t dataPos,
                                  int limit) noexcept {
  if (!HasEmptyData(reply, dataPos)) {
    return false;
  }
  const int etx = FirstEtx(reply, limit);
  // The length passed on includes the ETX: with the ETX at byte 10, the checksum is tested over 11
  // bytes. A missing ETX fails first.
  return etx < limit && CDeviceProtocol::checksumMatches(reply, etx + 1);
}

int ReplyRules::LadderFrIndex(std::span<const std::uint8_t> reply) noexcept {
  if (!HasText(reply, 5, "FR")) {
    return kKeep;
  }
  if (ByteAt(reply, 7) == 'P' && ByteAt(reply, 10) == '2') {
    return 96;
  }
  if (ByteAt(reply, 7) == 'C' && ByteAt(reply, 11) == '8') {
    return 85;
  }
  return kKeep;
}

int ReplyRules::LadderDrIndex(std::span<const std::uint8_t> reply) noexcept {
  // A '0' at byte 10 settles the layout alone; the family letter counts only after a '1'.
  if (ByteAt(reply, 10) == '0') {
    return 8;
  }
  if (ByteAt(reply, 10) != '1') {
    return kKeep;
  }
  const std::uint8_t letter = ByteAt(reply, 11);
  const std::uint8_t digit = ByteAt(reply, 12);
  for (const LadderDrFamily& family : kLadderDrFamilies) {
    if (letter != static_cast<std::uint8_t>(family.letter)) {
      continue;
    }
    if (family.specialDigit != 0 && digit == static_cast<std::uint8_t>(family.specialDigit)) {
      return family.specialIndex;
    }
    if (family.specialDigit2 != 0 && digit == static_cast<std::uint8_t>(family.specialDigit2)) {
      return family.specialIndex2;
    }
    return family.index;
  }
  return kKeep;
}

int ReplyRules::FbdDrIndex(std::span<const std::uint8_t> reply) noexcept {
  const std::uint8_t first = ByteAt(reply, 11);
  const std::uint8_t second = ByteAt(reply, 12);
  const bool endsAt23 = ByteAt(reply, 23) == kEtx;
  if (first == '0') {
    return second == 'B' ? 282 : 245;
  }
  if (first == '1' && second == 'T') {
    // Byte 20 is looked at before the ETX position, so a 1T reply with '7' there gives 247 even
    // when it ends at byte 23.
    const std::uint8_t mode = ByteAt(reply, 20);
    if (mode == '7' || mode == '8') return 247;
    return endsAt23 ? kFbdShortRecord : 246;
  }
  if (first == '1' && second == 'C') {
    if (ByteAt(reply, 20) == '8') return 249;
    return endsAt23 ? kFbdShortRecord : 248;
  }
  if (first == '1' && second == 'R') {
    return endsAt23 ? kFbdShortRecord : 250;
  }
  if (first == '1' && second == 'G') {
    return endsAt23 ? kFbdShortRecord : 251;
  }
  for (const FbdDrCode& code : kFbdDrCodes) {
    if (first == static_cast<std::uint8_t>(code.first) &&
        second == static_cast<std::uint8_t>(code.second)) {
      return code.index;
    }
  }
  return kKeep;
}

int ReplyRules::LadderBlockIndex(std::span<const std::uint8_t> request,
                                 std::span<const std::uint8_t> reply) noexcept {
  // Without an ETX in the first 30 bytes this is 30, which equals neither 18 nor 21, so the result
  // is then 136 or 137.
  const int etx = FirstEtx(reply, kBlockEtxSearch);
  if (HasText(request, 5, "BRC")) {
    return etx == 18 ? 135 : 136;
  }
  if (HasText(request, 5, "BRP")) {
    return etx == 21 ? 138 : 137;
  }
  return kKeep;
}

int ReplyRules::FbdBlockIndex(std::span<const std::uint8_t> reply) noexcept {
  // A missing ETX yields 189 here, since the search then returns 30.
  return FirstEtx(reply, kBlockEtxSearch) == 15 ? 188 : 189;
}

}  // namespace qm
