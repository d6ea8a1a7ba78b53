#ifndef QM_CORE_DEVICE_DEVICEERRORTEXTS_H
#define QM_CORE_DEVICE_DEVICEERRORTEXTS_H

#include <array>
#include <optional>
#include <string>

namespace qm {

/// Number of error digits with a text of their own ('1'..'8').
inline constexpr int kDeviceErrorTextCount = 8;
/// String-table number of the text of error digit '1'; the others follow.
inline constexpr int kFirstDeviceErrorTextId = 61575;
/// String-table number of the text of error digit '9'.
inline constexpr int kCommunicationErrorTextId = 61586;

/// Texts of the error digits '1'..'8' (element 0 is digit '1'). They start with the
/// English wording and are reloaded from the string table by every transaction.
extern std::array<std::string, kDeviceErrorTextCount> g_DeviceErrorTexts;

/// Reloads g_DeviceErrorTexts from string-table texts 61575..61582.
void reloadDeviceErrorTexts();

/// The text of an error reply's digit: '1'..'8' from g_DeviceErrorTexts, '9' the
/// communication error text; none for any other digit.
std::optional<std::string> deviceErrorText(char digit);

}  // namespace qm

#endif
