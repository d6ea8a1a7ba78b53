#include "FbdBlockStyles.h"

#include <algorithm>

namespace qm {

namespace {

using V = FbdValueKind;

constexpr FbdBlockStyle Plain(int type, int off, int sim, int mon) {
  return {type, true, {48, 48}, {{{off, sim, mon}, {}}}, FbdLabelKind::Block, V::None};
}

constexpr FbdBlockStyle Valued(int type, FbdPictureSet pictures, FbdValueKind value) {
  return {type, false, {48, 48}, {{pictures, {}}}, FbdLabelKind::Block, value};
}

/// A block with a parameter text and a picture set for each picture mode.
constexpr FbdBlockStyle Param(int type, std::array<FbdPictureSet, 4> sets,
                              FbdValueKind value = V::Parameters) {
  return {type, false, {48, 48}, sets, FbdLabelKind::Block, value};
}

/// The same for the tall blocks, whose pictures are 48 x 96.
constexpr FbdBlockStyle TallParam(int type, std::array<FbdPictureSet, 4> sets) {
  return {type, false, {48, 96}, sets, FbdLabelKind::Block, V::Parameters};
}

// clang-format off
constexpr std::array kStyles{
  Plain(2, 205, 534, 601),   // I
  Plain(5, 207, 210, 618),   // Q
  Plain(6, 219, 552, 628),   // X
  Plain(7, 221, 222, 629),   // Y
  Plain(8, 212, 214, 612),   // M
  Plain(9, 743, 745, 744),   // N
  Plain(10, 225, 532, 610),  // H
  Plain(12, 781, 782, 783),  // S
  Plain(13, 577, 535, 611),  // L
  Plain(14, 630, 631, 632),  // Hi
  Plain(15, 633, 633, 633),  // Lo
  Plain(16, 195, 544, 620),  // pulse
  Plain(17, 597, 598, 621),  // RS
  Plain(18, 198, 531, 609),  // rising edge
  Plain(19, 199, 530, 608),  // falling edge
  Plain(24, 231, 526, 604),  // AND
  Plain(25, 188, 527, 605),  // AND edge
  Plain(26, 189, 537, 614),  // NAND
  Plain(27, 190, 538, 613),  // NAND edge
  Plain(28, 191, 541, 617),  // OR
  Plain(29, 192, 539, 615),  // NOR
  Plain(30, 193, 553, 627),  // XOR
  Plain(31, 194, 540, 616),  // NOT
  Plain(32, 227, 251, 252),  // Z
  Plain(58, 937, 939, 938),  // BL
  Plain(60, 3059, 3057, 3058),  // J
  Plain(61, 3062, 3060, 3061),  // K
  Valued(3, {206, 206, 206}, V::AnalogIn),
  Valued(4, {517, 517, 517}, V::HighSpeed),
  Valued(33, {3007, 3007, 3007}, V::VInput),
  Valued(37, {3012, 3036, 3035}, V::Temperature),
  Valued(38, {3010, 3034, 3033}, V::AnalogOut),
  Valued(39, {3011, 3032, 3031}, V::DataRegister),
  Valued(62, {3063, 3065, 3064}, V::NetAnalogIn),
  Valued(63, {3066, 3067, 3068}, V::NetAnalogOut),
  Valued(64, {3071, 3069, 3070}, V::LogCount),
  Valued(65, {166, 167, 168}, V::None),  // MV
  //    type  off   sim   mon      by picture mode
  Param(20, {{{200, 550, 625}, {234, 551, 626}, {950, 951, 952}, {3045, 3047, 3046}}}),  // timer
  Param(21, {{{201, 528, 606}, {515, 529, 607}, {3048, 3050, 3049}}}),  // counter
  Param(22, {{{202, 546, 622}}}),                                        // RTC
  Param(23, {{{203, 523, 602}, {245, 525, 603}}}),                       // comparator
  Param(11, {{{230, 543, 619}, {3037, 3039, 3038}}}, V::RunValues),      // PWM
  Param(59, {{{3051, 3053, 3052}, {3056, 3054, 3055}}}),                 // filter
  Param(50, {{{882, 3022, 3021}}}),                                      // AS
  Param(51, {{{888, 3024, 3023}}}),                                      // MD
  Param(57, {{{934, 936, 935}}}),                                        // MU
  TallParam(54, {{{3009, 3030, 3029}, {3040, 3042, 3041}}}),             // AR
  TallParam(52, {{{3008, 3028, 3027}}}),                                 // PID
  TallParam(53, {{{908, 3026, 3025}}}),                                  // MX
  FbdBlockStyle{36, false, {48, 24}, {{{574, 548, 623}, {575, 549, 624}}}, FbdLabelKind::Split,
                V::None},
  FbdBlockStyle{66, false, {48, 96}, {{{164, 169, 165}, {}}}, FbdLabelKind::Block,
                V::Conversion},
};
// clang-format on

constexpr FbdBlockStyle kUnknown{};

}  // namespace

std::span<const FbdBlockStyle> FbdBlockStyles::All() noexcept { return kStyles; }

const FbdBlockStyle& FbdBlockStyles::For(int type) noexcept {
  const auto it = std::find_if(kStyles.begin(), kStyles.end(),
                               [type](const FbdBlockStyle& s) { return s.type == type; });
  return it != kStyles.end() ? *it : kUnknown;
}

}  // namespace qm
