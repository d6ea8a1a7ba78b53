#include "CommandTable.h"

#include <cstddef>
#include <initializer_list>

namespace qm {

namespace {

/// A row's indexes, or its lengths: one length serves every index of the row.
struct IntList {
  static constexpr std::size_t kCapacity = 12;

  std::array<int, kCapacity> values{};
  std::size_t count = 0;

  constexpr IntList(int value) : values{value}, count(1) {}
  constexpr IntList(std::initializer_list<int> list) {
    for (int value : list) {
      values[count++] = value;
    }
  }

  /// The value belonging to the i-th index of the row.
  constexpr int at(std::size_t i) const { return count == 1 ? values[0] : values[i]; }
};

/// The indexes first..last, both included.
constexpr IntList range(int first, int last) {
  IntList list{first};
  for (int index = first + 1; index <= last; ++index) {
    list.values[list.count++] = index;
  }
  return list;
}

/// One row of the command table: its indexes and their request and reply lengths.
struct CommandRow {
  IntList indexes;
  IntList request;
  IntList reply;
};

// Indexes marked "alternative" are never sent; the transaction substitutes them to
// find the checksum of a reply whose length differs from the one first expected.
constexpr CommandRow kCommandRows[] = {
    {0, 10, 14},    // "IR", bytes 2..3 always "01"
    {1, 12, 10},    // "IW" + 2 decimal digits (ladder side)
    {3, 10, 16},    // "MR"
    {4, 10, 10},    // "CL"; also "EW"
    {5, 10, 10},    // "ST"
    {6, 10, 10},    // "RU"
    {7, 14, 11},    // "PA" + 4 hex digits
    {range(8, 15), 13, {24, 31, 33, 33, 33, 41, 33, 31}},  // alternative: "DR" replies
    {42, 13, 24},   // "BRR01"
    {43, 13, 42},   // "BRG01"
    {44, 27, 13},   // "BWR010" + 13 digits
    {46, 13, 12},   // "CRPFF"
    {47, 13, 41},   // "CR" + T, C, R, G, F or H + "FF"
    {48, 13, 18},   // "CR" + Q or L + "FF"
    {49, 13, 22},   // "CR" + I, X or Y + "FF"
    {50, 14, 10},   // "CW" + 4 characters
    {51, 18, 13},   // "PWT" + 7 characters
    {53, 19, 13},   // "PWC" + 8 characters
    {55, 30, 13},   // "PWC" + 19 characters
    {56, 23, 13},   // "PWR" + 12 characters
    {57, 25, 13},   // "PWR" + 14 characters
    {58, 23, 13},   // "PWG" + 12 characters
    {59, 10, 16},   // "SR"
    {60, 16, 10},   // "SW" + 6 characters
    {61, 11, 16},   // "AR" + 1 character
    {62, 17, 10},   // "AW" + 7 characters
    {63, 13, 24},   // "BRP01"
    {64, 12, 76},   // "UR" + 2 characters
    {65, 76, 12},   // "UW" + 66 characters
    {68, 10, 12},   // "XR"
    {69, 12, 10},   // "XW" + 2 hex digits
    {70, 10, 12},   // "ER"
    {71, 13, 14},   // "CRZFF"
    {72, 67, 12},   // "LW" + 57 characters
    {73, 29, 13},   // "FWT" + 18 characters
    {74, 28, 13},   // "FWC" + 17 characters
    {75, 37, 13},   // "FWC" + 26 characters
    {76, 31, 13},   // "FWG" + 20 characters
    {77, 27, 13},   // "FWR" + 16 characters
    {79, 78, 13},   // "FWH" + 67 characters
    {80, 121, 13},  // "FWP" + 110 characters
    {81, 20, 13},   // "FWL" + 9 characters
    {82, 12, 67},   // "LR" + 2 characters
    {83, 13, 29},   // "FRT" + 2 characters
    {84, 13, 28},   // "FRC" + 2 characters
    {85, 13, 37},   // alternative: "FR" replies
    {86, 13, 31},   // "FRG" + 2 characters
    {87, 13, 27},   // "FRR" + 2 characters
    {89, 13, 78},   // "FRH" + 2 characters
    {90, 13, 121},  // "FRP" + 2 characters
    {91, 13, 20},   // "FRL" + 2 characters
    {92, 18, 11},   // "SWM" + 7 characters
    {93, 11, 18},   // "SRM"
    {94, 36, 11},   // "SWN" + 25 digits
    {95, 11, 36},   // "SRN"
    {96, 13, 26},   // alternative: "FR" replies
    {97, 13, 20},   // "FRS" + 2 characters
    {98, 14, 38},   // "GRAS" or "GRMD" + 2 characters
    {99, 14, 56},   // "GRPI" + 2 characters
    {100, 14, 49},  // "GRMX" + 2 characters
    {101, 14, 70},  // "GRAR" + 2 characters
    {117, 26, 13},  // "FWP" + 15 characters
    {118, 20, 13},  // "FWS" + 9 characters
    {119, 38, 14},  // "GWAS" or "GWMD" + 26 characters
    {120, 56, 14},  // "GWPI" + 44 characters
    {121, 49, 14},  // "GWMX" + 37 characters
    {122, 70, 14},  // "GWAR" + 58 characters
    {123, 13, 11},  // "CRSFF"
    {124, 13, 25},  // "CR" + M, T, C, R, G or H + "FF"
    {125, 13, 11},  // "CRPFF"
    {126, 13, 73},  // "CR" + M or N + "FF"
    {128, 16, 128}, // "PRDR" + 4 characters
    {129, 21, 14},  // "GWDR" or "GWLG" + 9 characters
    {130, 16, 44},  // "PRAQ" + 4 characters
    {131, 44, 16},  // "PWAQ" + 32 characters
    {133, 16, 22},  // "HR" + block family + 4 characters
    {134, 13, 18},  // "BRT" or "BRF" + 2 characters
    {135, 13, 19},  // "BRC" + 2 characters
    {136, 13, 23},  // "BRC" + 2 characters
    {137, 13, 24},  // alternative: "BRP" replies
    {138, 13, 22},  // "BRP" + 2 characters
    {139, 16, 40},  // "HRAQ", "HRAT" or "HRDR" + 4 characters
    {140, 40, 16},  // "HWDR" + 28 characters
    {141, 31, 14},  // "GWMU" + 19 characters
    {142, 14, 31},  // "GRMU" + 2 characters
    {143, 23, 11},  // "SWU" + 12 hex digits
    {144, 11, 23},  // "SRU"
    {145, 11, 14},  // "SRV"
    {146, 93, 12},  // "lW" + 83 characters
    {147, 12, 93},  // "lR" + 2 characters
    {149, 12, 10},  // "IW" + 2 decimal digits (FBD)
    {151, 10, 16},  // "MR" (FBD)
    {152, 10, 10},  // "CL"; also "EW" (FBD)
    {155, 14, 11},  // "PA" + 4 hex digits (FBD)
    {{188, 189}, 13, {16, 20}},  // alternative: "BRC" replies while monitoring (FBD)
    {191, 13, 42},  // "BRG01"
    {194, 13, 11},  // "CRSFF"
    {196, 13, 18},  // "CR" + Q or L + "FF"
    {197, 13, 22},  // "CR" + I, X or Y + "FF"
    {198, 14, 10},  // "CW" + 4 characters (FBD)
    {207, 10, 16},  // "SR"
    {208, 16, 10},  // "SW" + 6 hex digits
    {209, 11, 16},  // "AR" + 1 hex digit
    {211, 13, 22},  // "BRP01" or "BRP02"
    {212, 12, 76},  // "UR" + 2 characters
    {216, 10, 12},  // "XR"
    {217, 12, 10},  // "XW" + 2 hex digits
    {219, 13, 14},  // "CRZFF"
    {221, 28, 14},  // "DW" + 18 characters
    {222, 17, 13},  // "OW" + 7 characters
    {223, 13, 17},  // "OR" + K, O or Q + 2 hex digits
    {{224, 225}, {34, 38}, 14},            // "DW" + 24 or 28 characters
    {{226, 227}, {39, 47}, 14},            // "DW" + 29 or 37 characters
    {{228, 229}, {36, 40}, 14},            // "DW" + 26 or 30 characters
    {{230, 231, 232}, {43, 61, 59}, 14},   // "DW" + 33, 51 or 49 characters
    {{233, 234}, {77, 29}, 14},            // "DW" + 67 or 19 characters
    {range(235, 239), {25, 82, 128, 30, 25}, 13},  // "OW" + 15, 72, 118, 20, 15 characters
    {240, 76, 12},  // "UW" + 66 characters
    {241, 18, 11},  // "SWM" + 7 characters
    {242, 36, 11},  // "SWN" + 25 digits
    {243, 11, 36},  // "SRN"
    {244, 11, 18},  // "SRM"
    {245, 14, 28},  // "DRB" + 3 decimal digits
    {range(246, 257), 14, {34, 38, 39, 47, 36, 40, 43, 43, 61, 59, 77, 29}},  // alternative: "DR"
    {range(258, 261), 13, {17, 17, 17, 82}},  // "OR" + Y, M, N or H + 2 hex digits
    {262, 23, 16},  // "PWDR" + 11 characters
    {263, 16, 23},  // "PRNQ0" or "PRAQ0" + 3 characters
    {range(264, 266), 13, {25, 25, 128}},  // "OR" + L, S or P + 2 hex digits
    {267, 13, 75},  // "CRBFF"
    {268, 13, 73},  // "CR" + M or N + "FF"
    {269, 13, 41},  // "CRHFF"
    {270, 13, 12},  // "CRPFF"
    {271, 16, 22},  // "HR" + AS, MD, MX, CV or DR + 4 characters
    {272, 16, 40},  // "HR" + AT or AQ + 4 characters
    {273, 16, 106}, // "HR" + PI, AR or NQ + 4 characters
    {274, 13, 18},  // "BRT01" or "BRF01"
    {275, 13, 19},  // "BRC01"
    {276, 13, 23},  // "BRC01"
    {277, 14, 75},  // "DRB999"
    {278, 40, 16},  // "HWDR" + 28 characters
    {279, 39, 14},  // "DW" + 29 characters
    {{280, 282, 287, 288, 300, 328}, {14, 14, 14, 13, 14, 14}, {39, 36, 24, 23, 35, 57}},
    // ^ alternative: "DR" and "BRP" replies (FBD)
    {281, 36, 14},  // "DW" + 26 characters
    {283, 23, 11},  // "SWU" + 12 hex digits
    {286, 11, 14},  // "SRV"
    {289, 13, 137}, // "CR" + M or N + "FF", larger models (ladder)
    {290, 26, 13},  // "FWF" + 15 characters
    {291, 13, 26},  // "FRF" + 2 characters
    {292, 26, 14},  // "GW" + NI, NQ, AI or AQ + 14 characters
    {293, 14, 26},  // "GR" + NI, NQ, AI or AQ + 2 hex digits
    {294, 13, 73},  // "CR" + J or K + "FF"
    {295, 11, 14},  // "SDW"
    {296, 11, 14},  // "SDR"
    {297, 11, 14},  // "SDC"
    {298, 11, 14},  // "SDU" or "SDO"
    {299, 35, 14},  // "DW" + 25 characters
    {301, 13, 137}, // "CR" + M or N + "FF", larger models (FBD)
    {302, 14, 21},  // "GRLG" + 2 characters
    {303, 13, 25},  // "CROFF"
    {304, 121, 16}, // "PWNQ" + 109 characters
    {305, 16, 121}, // "PRNQ" + 4 characters
    {306, 15, 11},  // "SWR" + 4 characters
    {307, 11, 15},  // "SRR"
    {308, 43, 11},  // "SWI" + 32 characters
    {309, 11, 43},  // "SRI"
    {310, 12, 11},  // "SWF" + "1" or "0"
    {311, 93, 11},  // "SWB" + 82 characters
    {312, 11, 93},  // "SRB"
    {313, 137, 11}, // "SWA" + 126 characters
    {314, 11, 137}, // "SRA"
    {315, 19, 11},  // "SWS" + 8 characters
    {316, 11, 19},  // "SRS"
    {317, 14, 14},  // "SDA" + 3 characters
    {318, 10, 26},  // "WR"
    {319, 26, 10},  // "WW" + 16 characters
    {321, 11, 19},  // "SRH"
    {322, 19, 11},  // "SWH" + 8 characters
    {323, 14, 28},  // "GRMV" + 2 characters
    {324, 28, 14},  // "GWMV" + 16 characters
    {325, 14, 49},  // "GRCV" + 2 characters
    {326, 49, 14},  // "GWCV" + 37 characters
    {327, 57, 14},  // "DW" + 47 characters
    {329, 32, 13},  // "OW" + 22 characters
    {330, 13, 32},  // "ORE" + 2 hex digits
};

/// Every row names valid, distinct indexes and gives one length, or one per index,
/// of a frame long enough to hold its envelope.
constexpr bool rowsAreConsistent() {
  std::array<bool, kCommandCount> seen{};
  for (const CommandRow& row : kCommandRows) {
    const std::size_t n = row.indexes.count;
    if ((row.request.count != 1 && row.request.count != n) ||
        (row.reply.count != 1 && row.reply.count != n)) {
      return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const int index = row.indexes.values[i];
      if (index < 0 || index >= kCommandCount || seen[index] || row.request.at(i) < 10 ||
          row.reply.at(i) < 10) {
        return false;
      }
      seen[index] = true;
    }
  }
  return true;
}
static_assert(rowsAreConsistent(), "command table rows are inconsistent");

constexpr std::array<int, kCommandCount> fillLengths(IntList CommandRow::*column) {
  std::array<int, kCommandCount> lengths{};
  for (const CommandRow& row : kCommandRows) {
    for (std::size_t i = 0; i < row.indexes.count; ++i) {
      lengths[row.indexes.values[i]] = (row.*column).at(i);
    }
  }
  return lengths;
}

int lengthAt(const std::array<int, kCommandCount>& lengths, int index) noexcept {
  return index >= 0 && index < kCommandCount ? lengths[index] : 0;
}

}  // namespace

constinit const std::array<int, kCommandCount> g_nRequestLength = fillLengths(&CommandRow::request);
constinit const std::array<int, kCommandCount> g_nReplyLength = fillLengths(&CommandRow::reply);

int requestLength(int index) noexcept {
  return lengthAt(g_nRequestLength, index);
}

int replyLength(int index) noexcept {
  return lengthAt(g_nReplyLength, index);
}

}  // namespace qm
