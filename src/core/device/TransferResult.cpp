#include "TransferResult.h"

#include <charconv>

namespace qm {

namespace {

std::string Number(long long value) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

std::string Where(const TransferResult& r) {
  std::string where(ImageGroupName(r.group));
  if (!r.name.empty()) where += " " + r.name;
  else if (r.record > 0) where += " (record " + Number(r.record) + ")";
  return where;
}

}  // namespace

std::string DescribeTransfer(const TransferResult& r, bool writing) {
  const std::string leaves =
      writing ? "The relay now holds a partial program." : "The program on the PC is unchanged.";
  switch (r.status) {
    case TransferStatus::kDone:
      return writing ? "Write complete." : "Read complete.";
    case TransferStatus::kNotAcknowledged:
      return std::string(writing ? "Write failed!" : "Read failed!") + " No good reply at the " + Where(r) +
             ". " + leaves;
    case TransferStatus::kBadReply:
      return "Read failed! The reply for the " + Where(r) + " has the wrong length. " + leaves;
    case TransferStatus::kRefused:
      return std::string(writing ? "Write refused: " : "Read refused: ") + "the " + r.field + " " +
             Number(r.value) + " of the " + Where(r) + " does not fit its field. Nothing was sent.";
    case TransferStatus::kCancelled:
      return std::string(writing ? "Write cancelled" : "Read cancelled") + " at the " + Where(r) + ". " +
             leaves;
  }
  return {};
}

}  // namespace qm
