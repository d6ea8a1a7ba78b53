/*
 * Turns the end of a transfer into one message from the string table. DescribeTransfer picks the
 * text by status and direction and fills in the place, which Where builds from the group with a
 * name or record number. Where a transfer broke off, the message also says what it leaves behind.
 */
#include "TransferResult.h"

#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

namespace qm {

namespace {

// Texts.
constexpr int kWriteComplete = 65120;
constexpr int kReadComplete = 65121;
constexpr int kWriteFailed = 65122;
constexpr int kReadFailed = 65123;
constexpr int kReadWrongLength = 65124;
constexpr int kWriteRefused = 65125;
constexpr int kReadRefused = 65126;
constexpr int kWriteCancelled = 65127;
constexpr int kReadCancelled = 65128;
constexpr int kRelayPartial = 65129;
constexpr int kPcUnchanged = 65130;
constexpr int kGroupRecord = 65131;

// A name wins over the record number; with no name and a record of 0, the group stands alone.
std::string Where(const TransferResult& r) {
  const std::string group = ImageGroupName(r.group);
  if (!r.name.empty()) return group + " " + r.name;
  if (r.record > 0) return FormatMessageText(LoadString(kGroupRecord), {group, static_cast<long long>(r.record)});
  return group;
}

}  // namespace

std::string PcUnchangedText() { return LoadString(kPcUnchanged); }

std::string DescribeTransfer(const TransferResult& r, bool writing) {
  const auto text = [writing](int write, int read) { return LoadString(writing ? write : read); };
  const std::string leaves = text(kRelayPartial, kPcUnchanged);
  switch (r.status) {
    case TransferStatus::kDone: return text(kWriteComplete, kReadComplete);
    case TransferStatus::kNotAcknowledged:
      return FormatMessageText(text(kWriteFailed, kReadFailed), {Where(r), leaves});
    case TransferStatus::kBadReply: return FormatMessageText(LoadString(kReadWrongLength), {Where(r), leaves});
    // This message carries the field and its value instead of what the transfer leaves, because a
    // refusal comes before anything is sent.
    case TransferStatus::kRefused:
      return FormatMessageText(text(kWriteRefused, kReadRefused),
                               {r.field, static_cast<long long>(r.value), Where(r)});
    case TransferStatus::kCancelled:
      return FormatMessageText(text(kWriteCancelled, kReadCancelled), {Where(r), leaves});
  }
  // Reached only by a status that is none of the enumerators; the text is then empty.
  return {};
}

}  // namespace qm
