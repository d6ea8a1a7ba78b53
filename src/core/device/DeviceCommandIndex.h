#ifndef QM_CORE_DEVICE_DEVICECOMMANDINDEX_H
#define QM_CORE_DEVICE_DEVICECOMMANDINDEX_H

// Command indexes of the device commands that several exchanges send; the
// request and reply lengths come from the command table. An FBD program's
// transfer reads some settings through rows of its own (other reply lengths):
// those carry the suffix Fbd. Indexes only one exchange uses stay beside it.

namespace qm::devcmd {

inline constexpr int kIR = 0;
inline constexpr int kIW = 1;
inline constexpr int kMR = 3;
inline constexpr int kCL = 4;
inline constexpr int kST = 5;
inline constexpr int kRU = 6;
inline constexpr int kPA = 7;
inline constexpr int kBRR = 42;
inline constexpr int kBWR = 44;
inline constexpr int kSR = 59;
inline constexpr int kSW = 60;
inline constexpr int kAR = 61;
inline constexpr int kXR = 68;
inline constexpr int kXW = 69;
inline constexpr int kER = 70;
inline constexpr int kSWM = 92;
inline constexpr int kSRM = 93;
inline constexpr int kSWN = 94;
inline constexpr int kSRN = 95;
inline constexpr int kSWValue = 143;
inline constexpr int kSRU = 144;  ///< also the request length of every "SR" + letter
inline constexpr int kSRV = 145;
inline constexpr int kMRFbd = 151;
inline constexpr int kSRFbd = 207;
inline constexpr int kXRFbd = 216;
inline constexpr int kSRNFbd = 243;
inline constexpr int kSRMFbd = 244;
inline constexpr int kDRB = 245;
inline constexpr int kPR = 263;
inline constexpr int kSDW = 295;
inline constexpr int kSDR = 296;
inline constexpr int kSDC = 297;
inline constexpr int kSDU = 298;
inline constexpr int kSWR = 306;
inline constexpr int kSRR = 307;
inline constexpr int kSWI = 308;
inline constexpr int kSRI = 309;
inline constexpr int kSWF = 310;
inline constexpr int kSWS = 315;
inline constexpr int kSRS = 316;
inline constexpr int kSDA = 317;
inline constexpr int kWR = 318;
inline constexpr int kWW = 319;

}  // namespace qm::devcmd

#endif
