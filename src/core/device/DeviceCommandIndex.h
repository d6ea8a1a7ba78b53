#ifndef QM_CORE_DEVICE_DEVICECOMMANDINDEX_H
#define QM_CORE_DEVICE_DEVICECOMMANDINDEX_H

// Command indexes of the settings exchanges the device dialogs send; the
// request and reply lengths come from the command table.

namespace qm::devcmd {

inline constexpr int kIR = 0;
inline constexpr int kIW = 1;
inline constexpr int kMR = 3;
inline constexpr int kST = 5;
inline constexpr int kRU = 6;
inline constexpr int kPA = 7;
inline constexpr int kBRR = 42;
inline constexpr int kBWR = 44;
inline constexpr int kSR = 59;
inline constexpr int kSW = 60;
inline constexpr int kXW = 69;
inline constexpr int kSWM = 92;
inline constexpr int kSRN = 95;
inline constexpr int kSWValue = 143;
inline constexpr int kSWR = 306;
inline constexpr int kSRR = 307;
inline constexpr int kSWI = 308;
inline constexpr int kSRI = 309;
inline constexpr int kSWS = 315;
inline constexpr int kSRS = 316;

}  // namespace qm::devcmd

#endif
