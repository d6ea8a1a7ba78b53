/*
 * Draws the link page of one block into the first 64 LCD cells, four lines of 16.
 * RenderBlockLinkScreen blanks the page and hands the block to the I/O drawing or the function
 * block drawing. The latter writes the right edge and the names, then picks a renderer by type
 * code, which sets the left edge, the source names, the "Par" label and the inner picture. Each
 * step writes just its own cells and a later one wins, so the order matters: the kind and mode
 * label comes last because it gives way to a picture already there.
 */
#include "FbdBlockLinkScreen.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CAR.h>
#include <core/model/CBL.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMU.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>

namespace qm {

namespace {

using namespace PanelGlyph;

// Box glyphs.
constexpr int kTopLeft = 477;
constexpr int kTopRight = 476;
constexpr int kBottomLeft = 472;
constexpr int kBottomRight = 474;
constexpr int kEdge = 371;
// The In glyphs stand where a source name or the "Par" label meets the box; a line without either
// takes the plain glyph.
constexpr int kEdgeIn = 407;
constexpr int kTopLeftIn = 373;
constexpr int kBottomLeftIn = 372;
constexpr int kEdgeOut = 374;

constexpr int kPageCells = 64;
// Source names use columns 0..3, so the left edge follows them directly.
constexpr int kLeftEdgeColumn = 4;

/// The glyph of a letter or digit of the pictures (CharToGlyph's rule, at compile time).
constexpr int Ch(char c) noexcept { return c + 247; }

/// One cell of a picture.
struct Pixel {
  int cell;
  int glyph;
};
using Picture = std::span<const Pixel>;

/// An input drawn left of the box: its pin, the line and the name rule.
struct Input {
  // Pins count from 1; 0 marks an unused slot.
  int pin;
  int line;
  SourceNameRule rule;
};

constexpr auto R1 = SourceNameRule::Rule1;
constexpr auto R2 = SourceNameRule::Rule2;
constexpr auto R3 = SourceNameRule::Rule3;

// Cells not listed keep their content, so pictures can be laid over each other.
void Draw(LcdBuffer& lcd, Picture picture) {
  for (const Pixel& p : picture) lcd.Set(p.cell, p.glyph);
}

void DrawInput(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, const Input& in) {
  // Unused slots of a FixedPicture are all zero, and so is their rule. Without this test
  // WriteSourceName would turn rule 0 into index -1 of its placement table.
  if (in.pin > 0) WriteSourceName(lcd, in.line, program.InputSourceOfPin(&block, in.pin), in.rule);
}

void DrawInputs(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, std::initializer_list<Input> inputs) {
  for (const Input& in : inputs) DrawInput(lcd, program, block, in);
}

// Nothing is clipped here: a long text would run over the box or into the next line, so callers
// cut names before passing them.
void WriteText(LcdBuffer& lcd, int cell, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

// One glyph for each line from the top, in cells 4, 20, 36 and 52.
void SetLeftEdge(LcdBuffer& lcd, const std::array<int, 4>& edge) {
  for (int line = 0; line < 4; ++line) lcd.Set(line * LcdBuffer::kLineCells + kLeftEdgeColumn, edge[static_cast<std::size_t>(line)]);
}

void WriteParameterInput(LcdBuffer& lcd) { WriteText(lcd, 49, "Par"); }

// --- input and output blocks ----------------------------------------------------------

constexpr Pixel kIoBox[] = {
    {4, kTopLeft}, {5, kMinus}, {6, kMinus}, {7, kMinus}, {8, kMinus}, {9, kMinus}, {10, kTopRight},
    {20, kEdge}, {26, kEdge}, {36, kEdgeIn}, {42, kEdge},
    {52, kBottomLeft}, {53, kMinus}, {54, kMinus}, {55, kMinus}, {56, kMinus}, {57, kMinus}, {58, kBottomRight}};

void RenderIoBlock(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block) {
  Draw(lcd, kIoBox);
  // Three characters fill cells 38..40 and leave cell 41 free before the right edge in 42.
  WriteText(lcd, 38, std::string_view(block.m_strName).substr(0, 3));
  if (block.m_nType == 12) {
    lcd.Set(20, kEdgeIn);
    DrawInputs(lcd, program, block, {{1, 1, R1}, {2, 2, R1}});
  } else if (block.m_nType == CPWM::kType) {
    lcd.Set(4, kTopLeftIn);
    if (static_cast<const CPWM&>(block).m_nMode == 1) {
      lcd.Set(20, kEdgeIn);
      lcd.Set(52, kBottomLeftIn);
      DrawInputs(lcd, program, block, {{1, 0, R1}, {2, 1, R1}, {3, 2, R1}, {4, 3, R1}});
    } else {
      lcd.Set(20, kEdge);
      lcd.Set(36, kEdge);
      DrawInputs(lcd, program, block, {{1, 0, R1}});
    }
  } else {
    DrawInputs(lcd, program, block, {{1, 2, R1}});
  }
}

// --- function blocks ----------------------------------------------------------------------

constexpr std::array<int, 4> kOneInput = {kTopLeft, kEdgeIn, kEdge, kBottomLeft};
constexpr std::array<int, 4> kTwoInputs = {kTopLeft, kEdgeIn, kEdgeIn, kBottomLeft};
// The last glyph is for a real third pin here; in kParameterBlock the same glyph is for the "Par"
// label.
constexpr std::array<int, 4> kThreeInputs = {kTopLeft, kEdgeIn, kEdgeIn, kBottomLeftIn};
constexpr std::array<int, 4> kParameterBlock = {kTopLeft, kEdgeIn, kEdge, kBottomLeftIn};
constexpr std::array<int, 4> kFourInputs = {kTopLeftIn, kEdgeIn, kEdgeIn, kBottomLeftIn};
constexpr std::array<int, 4> kFirstLineInput = {kTopLeftIn, kEdge, kEdge, kBottomLeftIn};

// Pictures inside the box.
constexpr Pixel kPulse[] = {{6, Ch('P')}, {22, 265}, {23, 342}, {24, 265}, {25, 342},
                            {38, 266}, {39, 486}, {40, 267}, {41, 342}};
constexpr Pixel kSetDelay[] = {{22, Ch('D')}};
constexpr Pixel kResetDelay[] = {{22, Ch('d')}};
constexpr Pixel kNot[] = {{22, Ch('N')}, {23, Ch('O')}, {24, Ch('T')}};
constexpr Pixel kRs[] = {{24, Ch('S')}, {40, Ch('R')}};
constexpr Pixel kXor[] = {{23, Ch('X')}, {24, Ch('O')}, {25, Ch('R')}};
constexpr Pixel kAnd[] = {{23, Ch('A')}, {24, Ch('N')}, {25, Ch('D')}};
constexpr Pixel kAndEdge[] = {{23, Ch('A')}, {24, Ch('N')}, {25, Ch('D')}, {40, 496}, {41, 265}};
constexpr Pixel kNand[] = {{22, Ch('N')}, {23, Ch('A')}, {24, Ch('N')}, {25, Ch('D')}};
constexpr Pixel kNandEdge[] = {{22, Ch('N')}, {23, Ch('A')}, {24, Ch('N')}, {25, Ch('D')}, {40, 497}, {41, 265}};
constexpr Pixel kOr[] = {{24, Ch('O')}, {25, Ch('R')}};
constexpr Pixel kNor[] = {{23, Ch('N')}, {24, Ch('O')}, {25, Ch('R')}};
// Letters also appear as plain numbers from here on: 312 is Ch('A'), that is 65 + 247.
constexpr Pixel kDr[] = {{39, 312}, {40, 509}, {54, 315}, {55, 329}};
constexpr Pixel kAs[] = {{23, 290}, {24, 292}, {39, 312}, {40, 509}, {54, 312}, {55, 330}};
constexpr Pixel kMd[] = {{23, 289}, {24, 264}, {39, 312}, {40, 509}, {54, 324}, {55, 315}};
constexpr Pixel kPid[] = {{23, 263}, {24, 292}, {39, 312}, {40, 509}, {54, 327}, {55, 320}, {56, 315}};
constexpr Pixel kMx[] = {{23, 308}, {24, 292}, {39, 312}, {40, 509}, {54, 324}, {55, 335}};
constexpr Pixel kCv[] = {{54, 314}, {55, 333}};

/// A function block whose picture is the same in every mode.
struct FixedPicture {
  int type;
  std::array<int, 4> leftEdge;
  Input inputs[3];  ///< pin 0: none
  bool parameterInput;
  Picture picture;
};

// The result points into a static table, so it stays valid and must not be freed. A type without a
// row gives null, and its page then shows only the right edge and the names.
const FixedPicture* FindFixedPicture(int type) {
  // clang-format off
  static constexpr FixedPicture kPictures[] = {
      {16, kOneInput, {{1, 1, R3}}, false, kPulse},
      {18, kOneInput, {{1, 1, R3}}, false, kSetDelay},
      {19, kOneInput, {{1, 1, R3}}, false, kResetDelay},
      {31, kOneInput, {{1, 1, R3}}, false, kNot},
      {17, kTwoInputs, {{1, 1, R1}, {2, 2, R1}}, false, kRs},
      {30, kTwoInputs, {{1, 1, R1}, {2, 2, R1}}, false, kXor},
      {24, kThreeInputs, {{1, 1, R1}, {2, 2, R1}, {3, 3, R1}}, false, kAnd},
      {25, kThreeInputs, {{1, 1, R1}, {2, 2, R1}, {3, 3, R1}}, false, kAndEdge},
      {26, kThreeInputs, {{1, 1, R1}, {2, 2, R1}, {3, 3, R1}}, false, kNand},
      {27, kThreeInputs, {{1, 1, R1}, {2, 2, R1}, {3, 3, R1}}, false, kNandEdge},
      {28, kThreeInputs, {{1, 1, R1}, {2, 2, R1}, {3, 3, R1}}, false, kOr},
      {29, kThreeInputs, {{1, 1, R1}, {2, 2, R1}, {3, 3, R1}}, false, kNor},
      {39, kParameterBlock, {{1, 1, R2}}, true, kDr},
      {50, kParameterBlock, {{1, 1, R2}}, true, kAs},
      {51, kParameterBlock, {{1, 1, R2}}, true, kMd},
      {52, kParameterBlock, {{1, 1, R2}}, true, kPid},
      {53, kFourInputs, {{1, 0, R2}, {2, 1, R2}, {3, 2, R2}}, true, kMx},
      {66, kParameterBlock, {{1, 1, R2}}, true, kCv},
  };
  // clang-format on
  for (const FixedPicture& p : kPictures) {
    if (p.type == type) return &p;
  }
  return nullptr;
}

// Timer pictures by mode 0..7.
constexpr Pixel kTimer0[] = {{22, 266}, {23, 512}, {24, 486}, {25, 408}, {38, 342}, {39, 268}, {40, 805}, {41, 408}};
constexpr Pixel kTimer1[] = {{22, 265}, {23, 266}, {24, 486}, {25, 408}, {38, 342}, {39, 342},
                             {40, 342}, {41, 266}, {54, 342}, {55, 342}, {56, 266}, {57, 408}};
constexpr Pixel kTimer2[] = {{22, 266}, {23, 486}, {24, 267}, {25, 342}, {38, 342}, {39, 342},
                             {40, 342}, {41, 342}, {54, 266}, {55, 486}, {56, 269}, {57, 408}};
constexpr Pixel kTimer3[] = {{22, 266}, {23, 486}, {24, 267}, {25, 342}, {38, 342}, {39, 342},
                             {40, 342}, {41, 342}, {54, 342}, {55, 342}, {56, 270}, {57, 408}};
constexpr Pixel kTimer4[] = {{22, 266}, {23, 486}, {24, 486}, {25, 408}, {38, 266}, {39, 267}, {40, 266}, {41, 408}};
constexpr Pixel kTimer5[] = {{22, 266}, {23, 486}, {24, 486}, {25, 408}, {38, 342}, {39, 342},
                             {40, 342}, {41, 408}, {54, 266}, {55, 267}, {56, 266}, {57, 408}};
constexpr Pixel kTimer6[] = {{22, 266}, {23, 486}, {24, 486}, {25, 408}, {38, 266},
                             {39, 408}, {40, 266}, {41, 408}, {54, 296}, {55, 297}};
/// The pulse picture of the interval modes; its letter goes in cell 54 or 55.
constexpr Pixel kIntervalPulse[] = {{22, 266}, {23, 512}, {24, 486}, {25, 408}, {38, 266},
                                    {39, 512}, {40, 486}, {41, 408}, {52, kBottomLeft}};
// The index is the timer mode. Mode 7 has no entry because DrawIntervalPicture draws it.
constexpr std::array<Picture, 7> kTimerPictures = {kTimer0, kTimer1, kTimer2, kTimer3, kTimer4, kTimer5, kTimer6};
constexpr int kTimerIntervalMode = 7;

/// A picture drawn in place of the parameter input: its letter, no "Par".
void DrawIntervalPicture(LcdBuffer& lcd, int letterCell, char letter) {
  // The pulse picture also puts a plain corner in cell 52, replacing the input corner meant for
  // "Par". It must therefore be drawn after SetLeftEdge.
  Draw(lcd, kIntervalPulse);
  lcd.Set(letterCell, Ch(letter));
}

void RenderTimer(LcdBuffer& lcd, const CFBDProgram& program, const CTimer& timer) {
  const int mode = timer.m_nMode;
  const bool twoInputs = mode == 1 || mode == 2 || mode == 3 || mode == 5;
  SetLeftEdge(lcd, {kTopLeft, kEdgeIn, twoInputs ? kEdgeIn : kEdge, kBottomLeftIn});
  DrawInputs(lcd, program, timer, {{1, 1, R2}});
  if (twoInputs) DrawInputs(lcd, program, timer, {{2, 2, R2}});
  if (mode == kTimerIntervalMode) {
    DrawIntervalPicture(lcd, 54, 'T');
    return;
  }
  WriteParameterInput(lcd);
  // A mode outside 0..6 still gets its inputs and "Par", just no picture.
  if (mode >= 0 && mode < static_cast<int>(kTimerPictures.size())) Draw(lcd, kTimerPictures[static_cast<std::size_t>(mode)]);
}

// Counter legends on line 3 by mode 1..7.
constexpr Pixel kCounter1[] = {{55, kPointer}};
constexpr Pixel kCounter2[] = {{56, Ch('P')}, {57, Ch('D')}};
constexpr Pixel kCounter3[] = {{55, kPointer}, {56, Ch('P')}, {57, Ch('D')}};
constexpr Pixel kCounter4[] = {{55, Ch('C')}, {56, kPointer}};
constexpr Pixel kCounter5[] = {{54, Ch('C')}, {55, kPointer}, {56, Ch('P')}, {57, Ch('D')}};
constexpr Pixel kCounter6[] = {{54, Ch('1')}, {55, kSlash}, {56, Ch('H')}, {57, Ch('Z')}};
constexpr Pixel kCounter7[] = {{54, Ch('2')}, {55, kSlash}, {56, Ch('H')}, {57, Ch('Z')}};
// The empty entry 0 keeps index and mode equal.
constexpr std::array<Picture, 8> kCounterLegends = {Picture{}, kCounter1, kCounter2, kCounter3,
                                                    kCounter4, kCounter5, kCounter6, kCounter7};
// Cells 6..9 of the top line are filled here, which makes WriteKindAndMode leave the counter's top
// line alone. The interval mode doesn't draw this picture, so it does get its label.
constexpr Pixel kCounterBox[] = {{6, 342}, {7, 408}, {8, 408}, {9, 408}, {22, 342}, {23, 342}, {24, 805},
                                 {25, 408}, {38, 342}, {39, 342}, {40, 342}, {41, 408}};
constexpr int kCounterIntervalMode = 8;

/// The high-speed input of modes 6 and 7: the wired input's last three characters, else the model's.
void WriteFastInput(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, bool i02) {
  const std::string source = program.InputSourceOfPin(&block, 1);
  // Keeps the last three characters, so "ABCD" shows as "BCD" in cells 1..3; a shorter name is
  // shown whole. An unwired pin shows the fallback input and not "Nop".
  const std::string shown = source.empty() ? (i02 ? "I02" : "I01") : source.substr(source.size() >= 3 ? source.size() - 3 : 0);
  WriteText(lcd, 1, shown);
}

void RenderCounter(LcdBuffer& lcd, const CFBDProgram& program, const CCounter& counter, const BlockLinkContext& c) {
  const int mode = counter.m_nMode;
  SetLeftEdge(lcd, kFourInputs);
  if (mode == kCounterIntervalMode) {
    lcd.Set(20, kEdge);
    lcd.Set(36, kEdge);
    DrawInputs(lcd, program, counter, {{1, 0, R2}});
    DrawIntervalPicture(lcd, 54, 'C');
    return;
  }
  if (mode == 6 || mode == 7) {
    WriteFastInput(lcd, program, counter, c.secondFastInputI02);
    DrawInputs(lcd, program, counter, {{2, 1, R2}});
    if (mode == 6) DrawInputs(lcd, program, counter, {{3, 2, R2}});
    else lcd.Set(36, kEdge);
  } else {
    DrawInputs(lcd, program, counter, {{1, 0, R2}, {2, 1, R2}, {3, 2, R2}});
  }
  WriteParameterInput(lcd);
  Draw(lcd, kCounterBox);
  if (mode >= 1 && mode < static_cast<int>(kCounterLegends.size())) Draw(lcd, kCounterLegends[static_cast<std::size_t>(mode)]);
}

// Clock switch pictures by mode.
constexpr Pixel kRtcDaily[] = {{23, 510}, {38, 266}, {39, 408}, {40, 266}, {41, 408}, {55, Ch('D')}, {56, Ch('D')}};
constexpr Pixel kRtcWeekly[] = {{23, 510}, {38, 266}, {39, 486}, {40, 486}, {41, 408}, {55, Ch('W')}, {56, Ch('W')}};
constexpr Pixel kRtcPulse[] = {{23, 510}, {38, 162}, {39, 163}, {40, 162}, {41, 162}, {55, Ch('3')}, {56, Ch('0')}, {57, Ch('S')}};
constexpr Pixel kRtcDate[] = {{23, 510}, {38, 266}, {39, 486}, {40, 486}, {41, 408}, {55, Ch('M')}, {56, Ch('D')}};
constexpr int kRtcIntervalMode = 4;

void RenderRtc(LcdBuffer& lcd, const CFBDProgram& program, const CRTC& rtc) {
  SetLeftEdge(lcd, kParameterBlock);
  DrawInputs(lcd, program, rtc, {{1, 1, R2}});
  // Leaves before "Par" is written, since the interval picture closes that corner of the box.
  if (rtc.m_nMode == kRtcIntervalMode) {
    DrawIntervalPicture(lcd, 55, 'R');
    return;
  }
  WriteParameterInput(lcd);
  switch (rtc.m_nMode) {
    case 0: Draw(lcd, kRtcDaily); break;
    case 1: Draw(lcd, kRtcWeekly); break;
    case 3: Draw(lcd, kRtcPulse); break;
    // Takes mode 2 as well as values outside the known modes.
    default: Draw(lcd, kRtcDate); break;
  }
}

// Analog comparator formulas by mode 0..7 (5 is the interval picture).
constexpr Pixel kCompare0[] = {{22, Ch('A')}, {23, Ch('y')}, {24, 292}, {25, Ch('R')}, {38, 494}, {39, Ch('A')},
                               {40, Ch('x')}, {41, 494}, {54, Ch('A')}, {55, Ch('y')}, {56, 290}, {57, Ch('R')}};
constexpr Pixel kCompare1[] = {{22, Ch('A')}, {23, Ch('x')}, {39, 494}, {40, Ch('A')}, {41, Ch('y')}};
constexpr Pixel kCompare2[] = {{22, Ch('A')}, {23, Ch('x')}, {39, 495}, {40, Ch('A')}, {41, Ch('y')}};
constexpr Pixel kCompare3[] = {{22, Ch('R')}, {23, Ch('e')}, {24, Ch('f')}, {39, 495}, {40, Ch('A')}, {41, Ch('x')}};
constexpr Pixel kCompare4[] = {{22, Ch('R')}, {23, Ch('e')}, {24, Ch('f')}, {39, 494}, {40, Ch('A')}, {41, Ch('x')}};
constexpr Pixel kCompare6[] = {{22, Ch('R')}, {23, Ch('e')}, {24, Ch('f')}, {39, 308}, {40, Ch('A')}, {41, Ch('x')}};
constexpr Pixel kCompare7[] = {{22, Ch('R')}, {23, Ch('e')}, {24, Ch('f')}, {38, 307}, {39, 309}, {40, Ch('A')}, {41, Ch('x')}};
// Entry 5 is empty to keep index and mode equal; RenderComparator returns before the lookup in
// that mode.
constexpr std::array<Picture, 8> kComparePictures = {kCompare0, kCompare1, kCompare2, kCompare3,
                                                     kCompare4, Picture{}, kCompare6, kCompare7};
constexpr int kCompareIntervalMode = 5;

void RenderComparator(LcdBuffer& lcd, const CFBDProgram& program, const CAnalogCompare& g) {
  SetLeftEdge(lcd, kFirstLineInput);
  DrawInputs(lcd, program, g, {{1, 0, R2}});
  if (g.m_nMode == kCompareIntervalMode) {
    DrawIntervalPicture(lcd, 55, 'G');
    return;
  }
  WriteParameterInput(lcd);
  // An unknown mode keeps the edge, the input and "Par", but has no formula.
  if (g.m_nMode >= 0 && g.m_nMode < static_cast<int>(kComparePictures.size())) {
    Draw(lcd, kComparePictures[static_cast<std::size_t>(g.m_nMode)]);
  }
}

constexpr Pixel kRamp[] = {{23, 3080}, {24, 512}, {39, 312}, {40, 509}, {54, 312}, {55, 329}};

void RenderRamp(LcdBuffer& lcd, const CFBDProgram& program, const CAR& ar) {
  SetLeftEdge(lcd, kFourInputs);
  DrawInputs(lcd, program, ar, {{1, 0, R2}, {2, 1, R2}, {3, 2, R2}});
  WriteParameterInput(lcd);
  Draw(lcd, kRamp);
  // Cell 25 is left out of kRamp because its glyph depends on the mode.
  lcd.Set(25, ar.m_nMode == 2 ? 339 : 806);
}

constexpr Pixel kModbus[] = {{23, 295}, {39, 330}, {40, 509}, {54, 324}, {55, 332}};

// The mask keeps the low four bits, so a negative or large value still gives a valid index.
char HexDigitChar(int value) noexcept { return "0123456789ABCDEF"[value & 0xF]; }

void RenderModbus(LcdBuffer& lcd, const CFBDProgram& program, const CMU& mu) {
  SetLeftEdge(lcd, kParameterBlock);
  DrawInputs(lcd, program, mu, {{1, 1, R2}});
  WriteParameterInput(lcd);
  Draw(lcd, kModbus);
  // Fills the gap after cell 23 of the picture with a single hex digit; higher bits of the value
  // are not shown.
  lcd.Set(24, CharToGlyph(HexDigitChar(mu.FunctionMode())));
}

void RenderLogicBlock(LcdBuffer& lcd, const CFBDProgram& program, const CBL& bl) {
  SetLeftEdge(lcd, kFourInputs);
  DrawInputs(lcd, program, bl, {{1, 0, R1}, {2, 1, R1}, {3, 2, R1}, {4, 3, R1}});
  WriteText(lcd, 23, "BL");
  // The 16-bit table as four hex digits, highest first: the shifts are 12, 8, 4 and 0, so 0xA31F
  // reads "A31F" in cells 38..41.
  for (int i = 0; i < 4; ++i) lcd.Set(38 + i, CharToGlyph(HexDigitChar(bl.m_nTruthTable >> (12 - 4 * i))));
}

void RenderFixedPicture(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, const FixedPicture& p) {
  SetLeftEdge(lcd, p.leftEdge);
  // Goes through all three slots; DrawInput skips those with pin 0.
  for (const Input& in : p.inputs) DrawInput(lcd, program, block, in);
  if (p.parameterInput) WriteParameterInput(lcd);
  Draw(lcd, p.picture);
}

/// The kind and mode of a timer, counter, clock or comparator in the box's top
/// line, the mode numbered as the block's dialog numbers it, under the type
/// field (cell 9) the keys change: their
/// pictures alone do not tell one mode, or a new block's kind, from another.
/// A picture that fills that line itself (the counter's) keeps it.
void WriteKindAndMode(LcdBuffer& lcd, const CItemBase& block) {
  std::string_view kind;
  int mode = 0;
  switch (block.m_nType) {
    case CTimer::kType: kind = "TIM"; mode = static_cast<const CTimer&>(block).ShownMode(); break;
    case CCounter::kType: kind = "CNT"; mode = static_cast<const CCounter&>(block).ShownMode(); break;
    case CRTC::kType: kind = "RTC"; mode = static_cast<const CRTC&>(block).ShownMode(); break;
    case CAnalogCompare::kType: kind = "CMP"; mode = static_cast<const CAnalogCompare&>(block).ShownMode(); break;
    // Other types have no label; their top line stays as drawn.
    default: return;
  }
  constexpr int kKindCell = 5;
  constexpr int kModeCell = 9;
  // It is all or nothing: one used cell among 5..9 drops the whole label, so a picture is never
  // partly overwritten. This only works after the block's own renderer has run.
  for (int cell = kKindCell; cell <= kModeCell; ++cell) {
    if (lcd.Get(cell) != kBlank) return;
  }
  WriteText(lcd, kKindCell, kind);
  // A timer with shown mode 3 reads "TIM 3", with cell 8 blank between. One cell is enough up to
  // mode 15, as 10 appears as "A".
  lcd.Set(kModeCell, CharToGlyph(HexDigitChar(mode)));
}

void RenderFunctionBlock(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, const BlockLinkContext& c) {
  WriteText(lcd, 12, std::string_view(block.m_strName).substr(0, 4));
  if (c.downstream != nullptr) WriteText(lcd, 44, std::string_view(c.downstream->m_strName).substr(0, 4));
  for (const Pixel& p : {Pixel{11, kTopRight}, Pixel{27, kEdge}, Pixel{43, kEdgeOut}, Pixel{59, kBottomRight}}) {
    lcd.Set(p.cell, p.glyph);
  }
  // The type code alone decides the casts below, so it must match the object's real class. Cases
  // that break go on to the kind and mode label; those that return skip it.
  switch (block.m_nType) {
    case CTimer::kType: RenderTimer(lcd, program, static_cast<const CTimer&>(block)); break;
    case CCounter::kType: RenderCounter(lcd, program, static_cast<const CCounter&>(block), c); break;
    case CRTC::kType: RenderRtc(lcd, program, static_cast<const CRTC&>(block)); break;
    case CAnalogCompare::kType: RenderComparator(lcd, program, static_cast<const CAnalogCompare&>(block)); break;
    case CAR::kType: RenderRamp(lcd, program, static_cast<const CAR&>(block)); return;
    case CMU::kType: RenderModbus(lcd, program, static_cast<const CMU&>(block)); return;
    case CBL::kType: RenderLogicBlock(lcd, program, static_cast<const CBL&>(block)); return;
    default:
      if (const FixedPicture* p = FindFixedPicture(block.m_nType)) RenderFixedPicture(lcd, program, block, *p);
      return;
  }
  WriteKindAndMode(lcd, block);
}

bool IsIoBlock(int type) noexcept {
  constexpr int kFirstFunctionType = 14;
  constexpr int kNetworkInput = 61;
  // Type codes below 14 and the single code 61 get the I/O box; the rest are drawn as function
  // blocks.
  return type < kFirstFunctionType || type == kNetworkInput;
}

/// Where a rule puts a name: the column of "Nop", of a short name (one or two
/// characters), of three characters, and how many characters of a long name
/// stand from which column.
struct NamePlacement {
  int nopColumn;
  int shortColumn;
  int threeColumn;
  std::size_t longCount;
  int longColumn;
};

// The row order must follow the rule numbers. A five-character name "ABCDE" becomes " ABC" by rule
// 1, "ABCD" by rule 2 and "AB" by rule 3.
constexpr std::array<NamePlacement, 3> kPlacements = {{
    {1, 0, 1, 3, 1},
    {1, 1, 1, 4, 0},
    {0, 0, 0, 2, 0},
}};

}  // namespace

// Stays within columns 0..3 for names of any length, so the box edge in column 4 is not touched.
// Unused columns are not blanked: on a line with old text, a short name leaves remains beside it.
void WriteSourceName(LcdBuffer& lcd, int line, std::string_view name, SourceNameRule rule) {
  // Rules count from 1 and table rows from 0; a value outside 1..3 would index past the table.
  const NamePlacement& p = kPlacements[static_cast<std::size_t>(static_cast<int>(rule) - 1)];
  const int base = line * LcdBuffer::kLineCells;
  switch (name.size()) {
    case 0: WriteText(lcd, base + p.nopColumn, "Nop"); break;
    case 1: case 2: WriteText(lcd, base + p.shortColumn, name); break;
    case 3: WriteText(lcd, base + p.threeColumn, name); break;
    // Four characters fill the space exactly, so the rule makes no difference.
    case 4: WriteText(lcd, base, name); break;
    default: WriteText(lcd, base + p.longColumn, name.substr(0, p.longCount)); break;
  }
}

void RenderBlockLinkScreen(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, const BlockLinkContext& c) {
  // The renderers write only the cells they use, and the kind and mode label looks for blank
  // cells, so both need a page without remains of the last block.
  for (int cell = 0; cell < kPageCells; ++cell) lcd.Set(cell, kBlank);
  if (IsIoBlock(block.m_nType)) RenderIoBlock(lcd, program, block);
  else RenderFunctionBlock(lcd, program, block, c);
}

}  // namespace qm
