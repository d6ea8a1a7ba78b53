/*
 * Maps the error digit of a device reply to a message, from a table that holds English wording
 * until it is reloaded from the string table.
 */
#include "DeviceErrorTexts.h"

#include <core/platform/StringTable.h>

namespace qm {

std::array<std::string, kDeviceErrorTextCount> g_DeviceErrorTexts = {
    "Frame error ( no STX, EXT, CSM error, CMD error)",
    "Run mode and command disable",
    "Secret mode and command disable",
    "Data value over range",
    "RVO system ROM error",
    "RVO RTC not exist, can't operate RTC",
    "RVO the other error ",
    "Commands do not match RVO edit mode",
};

void reloadDeviceErrorTexts() {
  for (int i = 0; i < kDeviceErrorTextCount; ++i) {
    g_DeviceErrorTexts[static_cast<std::size_t>(i)] = LoadString(kFirstDeviceErrorTextId + i);
  }
}

std::optional<std::string> deviceErrorText(char digit) {
  // The upper bound is exclusive: '1' + 8 is '9', which is handled below. Digit '3' reads element
  // 2.
  if (digit >= '1' && digit < '1' + kDeviceErrorTextCount) {
    return g_DeviceErrorTexts[static_cast<std::size_t>(digit - '1')];
  }
  if (digit == '9') {
    return LoadString(kCommunicationErrorTextId);
  }
  return std::nullopt;
}

}  // namespace qm
