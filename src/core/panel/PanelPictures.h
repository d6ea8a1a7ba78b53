#ifndef QM_CORE_PANEL_PANELPICTURES_H
#define QM_CORE_PANEL_PANELPICTURES_H

#include <core/platform/DrawContext.h>

#include <array>
#include <string_view>

namespace qm {

/// Picture ids of the simulated panel and what each relay picture shows.
namespace PanelPicture {

inline constexpr int kPad = 902;
inline constexpr int kLedDark = 913;
inline constexpr int kLedLit = 914;
inline constexpr int kSwitchOff = 909;
inline constexpr int kSwitchOn = 910;
inline constexpr int kLampOff = 911;
inline constexpr int kLampOn = 912;
inline constexpr int kExpansionIn1 = 915;   ///< 915..917: one to three input modules
inline constexpr int kExpansionOut1 = 918;  ///< 918..920: output modules of units 1..3
inline constexpr int kUnderline = 514;
/// A relay of a model code without a picture of its own.
inline constexpr int kGenericPlain = 3170;
inline constexpr int kGenericSimulation = 3171;
/// LCD glyph code c is picture kGlyphBase + c.
inline constexpr int kGlyphBase = 100000;

/// LCD ink and background of the glyphs.
inline constexpr Color kLcdInk = 0x1E2814;
inline constexpr Color kLcdPaper = 0xB7CC8E;

inline constexpr std::array<int, 3> kAnalogButtons = {903, 3076, 906};
/// Pressed pictures by key number: DEL, SEL, ESC, OK, Up, Down, Left, Right.
inline constexpr std::array<int, 8> kPressedKeys = {921, 924, 926, 928, 3078, 930, 932, 3079};
inline constexpr std::array<Size, 8> kPressedKeySizes = {
    {{32, 30}, {32, 30}, {32, 31}, {32, 31}, {42, 34}, {42, 34}, {42, 34}, {42, 34}}};

/// The FBD panel draws Left and Right upright, at their pictures' own size.
inline constexpr std::array<Size, 8> kUprightPressedKeySizes = {
    {{32, 30}, {32, 30}, {32, 31}, {32, 31}, {42, 34}, {42, 34}, {34, 42}, {34, 42}}};
/// The FBD panel's input switches.
inline constexpr Size kFbdSwitchSize{14, 29};

constexpr int Glyph(int code) noexcept { return kGlyphBase + code; }

/// The edition word names one of the two editions with pictures of their own.
inline bool IsYreEdition(std::string_view edition) noexcept { return edition == "YRE" || edition == "BRAVEN"; }

/// The relay picture of a model code (low 7 bits) by generation, edition
/// (YRE or BRAVEN) and mode; a generic picture for a code not in the table.
int RelayPicture(int modelCode, bool currentGeneration, bool yreEdition, bool simulation) noexcept;

/// What a relay picture shows, for drawing it.
struct RelayPictureKind {
  bool known = false;  ///< a relay picture id (generic ones included)
  bool wide = false;
  bool pad = false;    ///< the keys and LCD are on the detachable pad
  bool simulation = false;
  int modelCode = 0;
};
RelayPictureKind DescribeRelayPicture(int id) noexcept;

/// The drawn size of a picture that has one fixed size; empty for others.
Size FixedSize(int id) noexcept;

}  // namespace PanelPicture

}  // namespace qm

#endif
