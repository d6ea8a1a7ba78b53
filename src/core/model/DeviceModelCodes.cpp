/*
 * Translates between the model code a relay reports and the index of that model in an edition's
 * catalogue. Each direction has its own tables: pairs searched by code one way, plain lists whose
 * position is the index the other way. A row table per direction picks the list by edition word
 * and generation, and the first matching row decides. The two directions are kept by hand, so a
 * new model needs an entry in both.
 */
#include "DeviceModelCodes.h"

#include <span>
#include <utility>

namespace qm {

namespace {

using CodeIndex = std::pair<int, int>;  // device code (bit 7 removed), catalogue index

// Generation a row applies to; Any serves editions whose table is the same for both.
enum class Gen { Any, Current, Previous };

// For a row that is not Any, the test holds when "row is Current" and qm3 are both true or both
// false.
bool GenMatches(Gen gen, bool qm3) noexcept {
  return gen == Gen::Any || (gen == Gen::Current) == qm3;
}

// ---- Device code to catalogue index ----------------------------------------------

constexpr int kKeep = -1;
// Both markers are negative, so they cannot be mistaken for a catalogue index in nOther.
constexpr int kRefuse = -2;

// Pairs are sorted by code for reading only; the lookup is a linear search and does not depend on
// the order.
constexpr CodeIndex kCodesPuna[] = {
    {0, 1},   {2, 4},   {3, 7},   {4, 2},   {6, 5},   {7, 8},   {8, 0},
    {10, 3},  {11, 6},  {16, 10}, {18, 14}, {19, 17}, {20, 12}, {22, 15},
    {23, 18}, {24, 9},  {26, 13}, {27, 16}, {48, 19}, {52, 20}, {80, 11}};
// Shared by the current generation of YRE, HALM and DAV, which differ in what an unlisted code
// gives: index 13 for YRE, no change for the others.
constexpr CodeIndex kCodesQm3[] = {
    {0, 1},   {2, 4},   {4, 2},   {6, 5},   {8, 0},   {10, 3},  {16, 7},  {18, 10}, {20, 8},
    {22, 11}, {24, 6},  {26, 9},  {48, 12}, {52, 13}, {72, 14}, {74, 15}, {88, 16}, {90, 17}};
constexpr CodeIndex kCodesOsv[] = {{0, 1},   {4, 2},   {8, 0},  {16, 4},
                                   {20, 5},  {24, 3},  {72, 6}, {88, 7}};
constexpr CodeIndex kCodesHalmsp[] = {{0, 0}, {16, 1}};
constexpr CodeIndex kCodesUjd[] = {{0, 1},  {2, 4},   {4, 2},  {6, 5},   {8, 0},   {10, 3},
                                   {16, 7}, {18, 10}, {20, 8}, {22, 11}, {24, 6},  {26, 9}};
constexpr CodeIndex kCodesHalmQm2[] = {
    {0, 1},   {2, 5},   {3, 8},   {4, 3},   {6, 6},   {7, 9},   {8, 0},   {10, 4},
    {11, 7},  {16, 11}, {18, 15}, {19, 18}, {20, 13}, {22, 16}, {23, 19}, {24, 10},
    {26, 14}, {27, 17}, {48, 20}, {52, 21}, {64, 2},  {66, 22}, {67, 23}, {72, 26},
    {74, 27}, {80, 12}, {82, 24}, {83, 25}, {88, 28}, {90, 29}, {112, 30}};
constexpr CodeIndex kCodesWz[] = {{0, 1},  {4, 2},  {8, 0},  {16, 4},
                                  {20, 5}, {24, 3}, {48, 6}, {52, 7}};
constexpr CodeIndex kCodesBravenQm3[] = {{0, 1}, {2, 3}, {8, 0}, {10, 2}, {48, 4}};
constexpr CodeIndex kCodesBravenQm2[] = {{0, 1},  {4, 2},  {8, 0},  {16, 4}, {20, 5},
                                         {24, 3}, {48, 9}, {72, 6}, {80, 8}, {88, 7}};
// Codes 80 and 112 both give index 21, and kIndexKoralun turns 21 back into 112, so code 80 does
// not come back as itself.
constexpr CodeIndex kCodesKoralun[] = {
    {0, 3},   {2, 4},   {3, 5},   {4, 6},   {6, 7},   {7, 8},   {8, 0},   {10, 1},
    {11, 2},  {16, 13}, {18, 14}, {19, 15}, {20, 16}, {22, 17}, {23, 18}, {24, 10},
    {26, 11}, {27, 12}, {48, 19}, {52, 20}, {64, 9},  {72, 22}, {80, 21}, {112, 21}};
constexpr CodeIndex kCodesFentis[] = {{0, 4},  {2, 9},  {4, 5},   {8, 0},  {10, 2}, {16, 6},
                                      {18, 10}, {20, 7}, {24, 1}, {26, 3}, {48, 8}};

// One edition and generation with its code pairs. An empty pair list, as for the previous
// generation of YRE, sends every code to nOther.
struct CodeRow {
  std::string_view edition;
  Gen gen;
  std::span<const CodeIndex> pairs;
  int nOther;  ///< index of any other code, or kKeep / kRefuse
};

// The search stops at the first match, so an Any row placed before a generation's own row of the
// same edition would hide it. Edition words are compared exactly, upper and lower case included.
const CodeRow kCodeRows[] = {
    {"PUNA", Gen::Any, kCodesPuna, kKeep},
    {"YRE", Gen::Current, kCodesQm3, 13},
    {"YRE", Gen::Previous, {}, kKeep},
    {"OSV", Gen::Any, kCodesOsv, kKeep},
    {"HALMSP", Gen::Any, kCodesHalmsp, kRefuse},
    {"UJD", Gen::Any, kCodesUjd, kKeep},
    {"HALM", Gen::Current, kCodesQm3, kKeep},
    {"DAV", Gen::Current, kCodesQm3, kKeep},
    {"HALM", Gen::Previous, kCodesHalmQm2, kKeep},
    {"DAV", Gen::Previous, kCodesHalmQm2, kKeep},
    {"WZ", Gen::Any, kCodesWz, 0},
    {"ZPR", Gen::Current, kCodesBravenQm3, 0},
    {"BRAVEN", Gen::Current, kCodesBravenQm3, 0},
    {"ZPR", Gen::Previous, kCodesBravenQm2, 0},
    {"BRAVEN", Gen::Previous, kCodesBravenQm2, 0},
    {"KORalun", Gen::Any, kCodesKoralun, kKeep},
    {"FENTIS", Gen::Any, kCodesFentis, kKeep},
};

// ---- Catalogue index to device code: codes in index order ------------------------

constexpr int kIndexYreQm3[] = {8, 0, 4, 10, 2, 6, 24, 16, 20, 26, 18, 22, 48, 52};
// Also read by LegacyCodeOfIndex, so a change here alters the codes for old program files as well.
constexpr int kIndexYreQm2[] = {8,  0,  64, 4,  10, 2,  6,  24, 16, 80, 20,
                                26, 18, 22, 48, 52, 66, 82, 112, 72, 88};
constexpr int kIndexPuna[] = {8,  0,  4,  10, 2,  6,  11, 3,  7,  24, 16,
                              80, 20, 26, 18, 22, 27, 19, 23, 48, 52};
// Also read by LegacyQM2CodeOfIndex.
constexpr int kIndexOsv[] = {8, 0, 4, 24, 16, 20, 72, 88};
constexpr int kIndexHalmsp[] = {0, 16};
constexpr int kIndexHalmQm3[] = {8,  0,  4,  10, 2,  6,  24, 16, 20,
                                 26, 18, 22, 48, 52, 72, 74, 88, 90};
constexpr int kIndexHalmQm2[] = {8,  0,  64, 4,  10, 2,  6,  11, 3,  7,  24,
                                 16, 80, 20, 26, 18, 22, 27, 19, 23, 48, 52,
                                 66, 67, 82, 83, 72, 74, 88, 90, 112};
// The position is the catalogue index: inserting a code anywhere but at the end shifts the index
// of all codes behind it.
constexpr int kIndexUjd[] = {8, 0, 4, 10, 2, 6, 24, 16, 20, 26, 18, 22};
constexpr int kIndexBravenQm3[] = {8, 0, 10, 2, 48};
constexpr int kIndexBravenQm2[] = {8, 0, 4, 24, 16, 20, 72, 88, 80, 48};
constexpr int kIndexWz[] = {8, 0, 4, 24, 16, 20, 48, 52};
constexpr int kIndexKoralun[] = {8,  10, 11, 0,  2,  3,  4,  6,  7,  64, 24, 26,
                                 27, 16, 18, 19, 20, 22, 23, 48, 52, 112, 72};
constexpr int kIndexFentis[] = {8, 24, 10, 26, 0, 4, 16, 20, 48, 2, 18};

// One edition and generation with its codes; the list's length bounds the valid indexes.
struct IndexRow {
  std::string_view edition;
  Gen gen;
  std::span<const int> codes;
};

// ZPR has no codes of its own: its models are those of BRAVEN, whose table it
// already shares for reading codes, so that its codes round-trip.
const IndexRow kIndexRows[] = {
    {"YRE", Gen::Current, kIndexYreQm3},
    {"YRE", Gen::Previous, kIndexYreQm2},
    {"PUNA", Gen::Any, kIndexPuna},
    {"OSV", Gen::Any, kIndexOsv},
    {"HALMSP", Gen::Any, kIndexHalmsp},
    {"HALM", Gen::Current, kIndexHalmQm3},
    {"HALM", Gen::Previous, kIndexHalmQm2},
    {"UJD", Gen::Any, kIndexUjd},
    {"DAV", Gen::Any, kIndexHalmQm2},
    {"BRAVEN", Gen::Current, kIndexBravenQm3},
    {"BRAVEN", Gen::Previous, kIndexBravenQm2},
    {"ZPR", Gen::Current, kIndexBravenQm3},
    {"ZPR", Gen::Previous, kIndexBravenQm2},
    {"WZ", Gen::Any, kIndexWz},
    {"KORalun", Gen::Any, kIndexKoralun},
    {"FENTIS", Gen::Any, kIndexFentis},
};

// An index outside the list gives 0, which is also a listed code (index 1 of kIndexPuna, for one),
// so the result alone does not tell the two apart.
int CodeAt(std::span<const int> codes, int index) noexcept {
  if (index < 0 || index >= static_cast<int>(codes.size())) return 0;
  return codes[static_cast<std::size_t>(index)];
}

}  // namespace

// Takes 128 off a code with bit 7 set, then searches the edition's pairs: for YRE of the current
// generation, 200 becomes 72 and gives index 14. An unlisted code follows the row's nOther, so 5
// gives index 13 there, index 0 for WZ and Unknown for HALMSP. An edition without a row gives
// Keep.
CodeLookup CatalogueIndexOfCode(std::string_view edition, bool qm3, int code) noexcept {
  const int bare = code >= 128 ? code - 128 : code;
  for (const CodeRow& row : kCodeRows) {
    if (row.edition != edition || !GenMatches(row.gen, qm3)) continue;
    for (const CodeIndex& pair : row.pairs) {
      if (pair.first == bare) return {CodeLookup::Kind::Index, pair.second};
    }
    if (row.nOther == kKeep) return {CodeLookup::Kind::Keep, 0};
    if (row.nOther == kRefuse) return {CodeLookup::Kind::Unknown, 0};
    return {CodeLookup::Kind::Index, row.nOther};
  }
  return {CodeLookup::Kind::Keep, 0};
}

int CodeOfCatalogueIndex(std::string_view edition, bool qm3, int index) noexcept {
  for (const IndexRow& row : kIndexRows) {
    if (row.edition == edition && GenMatches(row.gen, qm3)) return CodeAt(row.codes, index);
  }
  return 0;
}

// Index 2 gives 64, index 21 is past the end and gives 0.
int LegacyCodeOfIndex(int index) noexcept { return CodeAt(kIndexYreQm2, index); }

int LegacyQM2CodeOfIndex(int index) noexcept { return CodeAt(kIndexOsv, index); }

}  // namespace qm
