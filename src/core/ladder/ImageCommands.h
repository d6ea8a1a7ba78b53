/*
 * Names the indexes by which the frame code looks up a command's lengths. ImageFrameWriter sizes
 * its buffer from requestLength of the index and receives the command letters separately, so
 * commands of equal length may share an index, while a command with two record sizes needs two.
 * The numbers are positions in the command table and must change together with it.
 */
#ifndef QM_CORE_LADDER_IMAGECOMMANDS_H
#define QM_CORE_LADDER_IMAGECOMMANDS_H

// Command indexes of the ladder image's frames (their request and reply
// lengths are in the command table).

namespace qm::ImageCommand {

// Write side
inline constexpr int kIW = 1;
inline constexpr int kCL = 4;
// Sharing works because the letters, not the index, tell the two commands apart in the frame.
inline constexpr int kEW = 4;  ///< "EW" shares the lengths of "CL"
inline constexpr int kPA = 7;
inline constexpr int kSW = 60;
inline constexpr int kAW = 62;
inline constexpr int kUW = 65;
inline constexpr int kXW = 69;
inline constexpr int kLW = 72;
inline constexpr int kFWT = 73;
inline constexpr int kFWC = 74;
// Chosen in place of kFWC for a mode-8 counter, as one index can give one request length.
inline constexpr int kFWCMode8 = 75;
inline constexpr int kFWG = 76;
inline constexpr int kFWR = 77;
inline constexpr int kFWH = 79;
inline constexpr int kFWPSteps = 80;
inline constexpr int kFWL = 81;
inline constexpr int kSWM = 92;
inline constexpr int kSWN = 94;
// Separate from kFWPSteps, so the form of the PWM record must be known before the frame is built.
inline constexpr int kFWPShort = 117;
inline constexpr int kFWS = 118;
inline constexpr int kGWAS = 119;  ///< also "GWMD"
inline constexpr int kGWPI = 120;
inline constexpr int kGWMX = 121;
inline constexpr int kGWAR = 122;
inline constexpr int kGWDR = 129;  ///< also "GWLG"
inline constexpr int kPWAQ = 131;
inline constexpr int kHWDR = 140;
inline constexpr int kGWMU = 141;
inline constexpr int kSWU = 143;
// The small l is part of the name: klW is 146 while kLW is 72, and klR and kLR differ in the same
// way.
inline constexpr int klW = 146;
inline constexpr int kFWF = 290;
inline constexpr int kGWNet = 292;
inline constexpr int kPWNQ = 304;
inline constexpr int kSWR = 306;
inline constexpr int kSWI = 308;
inline constexpr int kSWB = 311;
inline constexpr int kSWA = 313;
inline constexpr int kSWH = 322;
inline constexpr int kGWMV = 324;
inline constexpr int kGWCV = 326;

// Read side
inline constexpr int kMR = 3;
inline constexpr int kST = 5;
inline constexpr int kRU = 6;
inline constexpr int kSR = 59;
inline constexpr int kAR = 61;
inline constexpr int kUR = 64;
inline constexpr int kXR = 68;
inline constexpr int kER = 70;
inline constexpr int kLR = 82;
inline constexpr int kFRT = 83;
inline constexpr int kFRC = 84;
inline constexpr int kFRCMode8 = 85;  ///< the reply length of a mode-8 counter
inline constexpr int kFRG = 86;
inline constexpr int kFRR = 87;
inline constexpr int kFRH = 89;
inline constexpr int kFRP = 90;
inline constexpr int kFRL = 91;
inline constexpr int kSRM = 93;
inline constexpr int kSRN = 95;
inline constexpr int kFRPShort = 96;  ///< the reply length of a short PWM record
inline constexpr int kFRS = 97;
inline constexpr int kGRAS = 98;  ///< also "GRMD"
inline constexpr int kGRPI = 99;
inline constexpr int kGRMX = 100;
inline constexpr int kGRAR = 101;
inline constexpr int kPRDR = 128;
inline constexpr int kPRAQ = 130;
inline constexpr int kHRDR = 139;
inline constexpr int kGRMU = 142;
inline constexpr int kSRU = 144;
inline constexpr int kSRV = 145;
inline constexpr int klR = 147;
inline constexpr int kFRF = 291;
inline constexpr int kGRNet = 293;
// LG has its own index for reading, although it shares kGWDR for writing.
inline constexpr int kGRLG = 302;
inline constexpr int kPRNQ = 305;
inline constexpr int kSRR = 307;
inline constexpr int kSRI = 309;
inline constexpr int kSRB = 312;
inline constexpr int kSRA = 314;
inline constexpr int kSRH = 321;
inline constexpr int kGRMV = 323;
inline constexpr int kGRCV = 325;

}  // namespace qm::ImageCommand

#endif
