/*
 * Links relay model codes to picture ids in both directions through one table, and gives the drawn
 * size of the panel's smaller pictures. RelayPicture goes from code, generation, edition and mode
 * to an id; DescribeRelayPicture searches the same rows for an id and derives the features from
 * the row's code. The first row holding an id answers for it, so an id shared by two codes would
 * be reported as the earlier one.
 */
#include "PanelPictures.h"

namespace qm::PanelPicture {

namespace {

// Each pair holds the plain and the simulation picture. Where the YRE edition has no pictures of
// its own, its columns repeat another pair: code 0 repeats the current one, code 3 the previous
// one.
struct Row {
  int code;
  int prevPlain, prevSim, curPlain, curSim, yrePlain, yreSim;
};

// clang-format off
constexpr std::array<Row, 31> kRelayPictures = {{
    {0,   161, 841,  3088, 3087, 3088, 3087},
    {2,   842, 843,  3083, 3084, 3083, 3084},
    {3,   844, 845,  3115, 3116, 844,  845},
    {4,   846, 847,  3090, 3089, 3090, 3089},
    {6,   848, 849,  3092, 3091, 3092, 3091},
    {7,   850, 851,  3117, 3118, 850,  851},
    {8,   853, 852,  3085, 3086, 3085, 3086},
    {10,  854, 855,  3082, 3081, 3082, 3081},
    {11,  856, 857,  3109, 3110, 856,  857},
    {16,  858, 859,  3098, 3097, 3098, 3097},
    {18,  860, 861,  3100, 3099, 3100, 3099},
    {19,  862, 863,  3139, 3140, 862,  863},
    {20,  864, 865,  3102, 3101, 3102, 3101},
    {22,  866, 867,  3104, 3103, 3104, 3103},
    {23,  868, 869,  3141, 3142, 868,  869},
    {24,  870, 871,  3094, 3093, 3094, 3093},
    {26,  872, 873,  3096, 3095, 3096, 3095},
    {27,  874, 875,  3137, 3138, 874,  875},
    {48,  876, 877,  3106, 3105, 3106, 3105},
    {52,  878, 3074, 3108, 3107, 3108, 3107},
    {64,  3073, 881, 3122, 3123, 3073, 881},
    {66,  3072, 883, 3127, 3128, 3072, 883},
    {67,  884, 885,  3113, 3114, 884,  885},
    {72,  892, 893,  3119, 3120, 892,  893},
    {74,  894, 895,  3129, 3130, 894,  895},
    {80,  886, 887,  3148, 3149, 886,  887},
    {82,  3075, 889, 3153, 3154, 3075, 889},
    {83,  890, 891,  3135, 3136, 890,  891},
    {88,  896, 897,  3143, 3144, 896,  897},
    {90,  898, 899,  3155, 3156, 898,  899},
    {112, 900, 901,  3164, 3165, 900,  901},
}};
// clang-format on

constexpr int kCodeMask = 0x7F;

}  // namespace

int RelayPicture(int modelCode, bool currentGeneration, bool yreEdition, bool simulation) noexcept {
  // The table holds 7-bit codes, so bit 7 is dropped before the search: 0xB4 finds the row of
  // 0x34, which is 52.
  const int code = modelCode & kCodeMask;
  for (const Row& r : kRelayPictures) {
    if (r.code != code) continue;
    // The generation is tested before the edition, so the edition has no effect on
    // previous-generation pictures. Code 52 in simulation gives 3074 there, and 3107 for the
    // current generation.
    if (!currentGeneration) return simulation ? r.prevSim : r.prevPlain;
    if (yreEdition) return simulation ? r.yreSim : r.yrePlain;
    return simulation ? r.curSim : r.curPlain;
  }
  return simulation ? kGenericSimulation : kGenericPlain;
}

RelayPictureKind DescribeRelayPicture(int id) noexcept {
  constexpr int kWideBit = 0x10;
  constexpr int kPadBit = 0x02;
  // The generic pictures report model code 0, which is also a real row's code, so callers must
  // tell an unknown id by the known flag.
  if (id == kGenericPlain || id == kGenericSimulation) return {true, false, false, id == kGenericSimulation, 0};
  for (const Row& r : kRelayPictures) {
    const bool plain = id == r.prevPlain || id == r.curPlain || id == r.yrePlain;
    const bool sim = id == r.prevSim || id == r.curSim || id == r.yreSim;
    // Id 3099 is found in row 18, or 0x12, which has both bits set: a wide relay with a pad, in
    // simulation.
    if (plain || sim) return {true, (r.code & kWideBit) != 0, (r.code & kPadBit) != 0, sim, r.code};
  }
  return {};
}

Size FixedSize(int id) noexcept {
  switch (id) {
    case kPad: return {258, 155};
    case kLedDark:
    case kLedLit: return {15, 15};
    case kSwitchOff:
    case kSwitchOn: return {16, 31};
    case kLampOff:
    case kLampOn: return {19, 19};
    case 915: return {70, 55};
    case 916: return {158, 55};
    case 917: return {246, 55};
    case 918:
    case 919:
    case 920: return {91, 43};
    case 903:
    case 3076:
    case 906: return {23, 15};
    case kUnderline: return {8, 2};
    default: break;
  }
  // Ids and sizes share the key number as index: 926 is at position 2 and gives 32 x 31.
  for (std::size_t k = 0; k < kPressedKeys.size(); ++k) {
    if (kPressedKeys[k] == id) return kPressedKeySizes[k];
  }
  return {};
}

}  // namespace qm::PanelPicture
