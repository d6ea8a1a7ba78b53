/*
 * Writes the texts of ten kinds of function box at fixed canvas positions. Each painter looks up
 * its stored record and its live values by the element number, and cx.live decides which of the
 * two the value rows show. The shared row helper rests on one layout: a parameter takes three
 * bytes and a live value one slot, so a pair of start numbers describes a whole group of rows.
 * Elements with an extension box continue the same numbering there.
 */
#include "FunctionAnnotations.h"

#include "AnnotationCanvas.h"
#include "ArPageModel.h"
#include "LadderPaintInput.h"
#include <core/model/LadderProgramExtras.h>
#include "LadderText.h"
#include <core/model/ParamText.h>

#include <core/model/CLADProgram.h>
#include <core/model/ViewDigits.h>

#include <array>
#include <cmath>

namespace qm {

namespace {

/// A point of a parameter or live row: (x, y) in the box.
struct At {
  int x;
  int y;
};

/// Each row: the live value "%.5d" of LV[live index], else the newer-encoded
/// bytes from `first`; one blank in front of five characters.
template <class Records, std::size_t N>
void DrawValueRows(AnnotationContext& cx, const Records& lv, const EntryBytes& e, const std::array<At, N>& at,
                   int firstLive, int firstByte) {
  // Row i uses live slot firstLive + i or the three bytes from firstByte + 3 * i: with starts 1
  // and 2, the third row reads slot 3 or bytes 8 to 10.
  for (std::size_t i = 0; i < N; ++i) {
    const int k = static_cast<int>(i);
    const std::string text = cx.live ? DecText(LiveValue(lv, cx.n, firstLive + k), 5)
                                     : Fpt(e.Param(firstByte + 3 * k), 5, kParamNewer);
    cx.canvas.Text(at[i].x, at[i].y, B5(text));
  }
}

/// The error coil shown above the name: kind 0 none, 1 an M, 2 an N marker.
std::string ErrorCoil(std::uint8_t kind, std::uint8_t number, std::string_view none) {
  switch (kind) {
    case 1: return Join({"M", HexText(number, 2)});
    case 2: return Join({"N", HexText(number, 2)});
    // A kind other than 1 and 2 gives the caller's text, as the placeholder differs between
    // element kinds.
    default: return std::string(none);
  }
}

void DrawErrorCoil(AnnotationCanvas& c, const std::string& text, bool inExtension) {
  c.Text(511, 32, text);
  c.Tick(507, 511, 39);
  // The second copy sits 108 to the right, text and tick alike, for elements whose box has an
  // extension.
  if (!inExtension) return;
  c.Text(619, 32, text);
  c.Tick(615, 619, 39);
}

/// The current value at the top of the box, in magenta.
template <class Records>
void DrawCurrent(AnnotationContext& cx, const Records& lv) {
  cx.canvas.Magenta(457, 22, B5Dec(LiveValue(lv, cx.n, 0)));
}

/// AS and MD: the error coil, the current value and three inputs. Only the
/// "Nop" of AS has a blank in front; the marker texts of both have one.
void DrawArithmetic(AnnotationContext& cx, const EntryBytes& e, const auto& lv, std::string_view none) {
  const std::string coil = e[11] == 1 || e[11] == 2 ? Join({" ", ErrorCoil(e[11], e[12], "")}) : std::string(none);
  DrawErrorCoil(cx.canvas, coil, false);
  DrawCurrent(cx, lv);
  DrawValueRows(cx, lv, e, std::array<At, 3>{{{457, 35}, {457, 48}, {457, 61}}}, 1, 2);
}

/// DR and LG value: hexadecimal ("  04D2") or decimal (" 01234").
std::string RegisterValue(int value, bool hex) {
  if (!hex) return B5Dec(value);
  const std::string digits = HexText(static_cast<std::uint32_t>(value), 4);
  // The last four digits are kept because a negative value converts to eight: -1 gives FFFFFFFF
  // and shows FFFF.
  return B5(Join({" ", std::string_view(digits).substr(digits.size() - 4)}));
}

void DrawRegister(AnnotationContext& cx, const EntryBytes& e, const std::array<int, 4>& lv, int firstByte) {
  AnnotationCanvas& c = cx.canvas;
  const bool hex = cx.input.extras.m_bHexDisplay != 0;
  if (cx.live) {
    c.Magenta(457, 48, RegisterValue(lv[0], hex));
    c.Text(457, 61, RegisterValue(lv[1], hex));
    return;
  }
  // The current value is not shown while editing; zeros stand in, with the digit count of the
  // chosen format.
  c.Magenta(457, 48, hex ? " 0000" : " 00000");
  const std::array<std::uint8_t, 3> bytes = e.Param(firstByte);
  std::string text = B5(Fpt(bytes, 5, kParamNewer));
  int value = 0;
  const int kind = DecodeParamWithKind(ParamBytes(bytes), value, kParamNewer);
  // Kinds 0 and -1 have their decoded number reprinted in hexadecimal; other kinds keep the text
  // from Fpt, whatever the display setting.
  if (hex && (kind == 0 || kind == -1)) {
    const std::string digits = HexText(static_cast<std::uint32_t>(value), 4);
    text = Join({" ", std::string_view(digits).substr(digits.size() - 4)});
  }
  c.Text(457, 61, text);
}

// DR and LG share this table: DR records start at 0, LG records at kDrValueRecords, so the index
// must already include that offset. It is not range-checked here.
const std::array<int, 4>& RegisterRecord(const CLADProgram& p, int index) {
  return p.m_dataRegisterValues[static_cast<std::size_t>(index)];
}

/// The stored gain: a constant loses its first digit and gets a point at 2
/// (mode 1, 00150 reads 01.50), or gets a point at 4 (0015.0).
std::string StoredGain(const EntryBytes& e, bool mode1) {
  std::string text = Fpt(e.Param(18), 5, kParamNewer);
  // From 0x20 up the first byte marks a reference, whose text must not be cut or pointed like a
  // number.
  if (e[18] < 0x20 && !text.empty()) {
    if (mode1) {
      text.erase(0, 1);
      InsertAt(text, 2, ".");
    } else {
      InsertAt(text, 4, ".");
    }
  }
  return text;
}

void DrawRampSecondBox(AnnotationContext& cx, const EntryBytes& e, int mode) {
  AnnotationCanvas& c = cx.canvas;
  const auto& lv = cx.program.m_runState.aAR;
  const bool mode1 = mode == 1;
  // Mode 1 has a fourth row, so the box fills 22, 35, 48 and 61; other modes start one row lower
  // and use 35, 48 and 61.
  const int top = mode1 ? 22 : 35;
  const auto row = [&](int y, int liveIndex, int byte) {
    c.Text(568, y, B5(cx.live ? DecText(LiveValue(lv, cx.n, liveIndex), 5) : Fpt(e.Param(byte), 5, kParamNewer)));
  };
  row(top, 4, 12);
  row(top + 13, 5, 15);
  // The gain has its own formatting both live and stored, since the place of its point depends on
  // the mode.
  c.Text(568, top + 26, B5(cx.live ? ArPageModel::SixthLiveText(LiveValue(lv, cx.n, 6), mode1) : StoredGain(e, mode1)));
  if (mode1) row(61, 7, 21);
}

}  // namespace

void DrawAddSubTexts(AnnotationContext& cx) {
  DrawArithmetic(cx, EntryBytes::Of(cx.program.m_asParams, cx.n), cx.program.m_runState.aAS, " Nop");
}

void DrawMulDivTexts(AnnotationContext& cx) {
  DrawArithmetic(cx, EntryBytes::Of(cx.program.m_mdParams, cx.n), cx.program.m_runState.aMD, "Nop");
}

void DrawPidTexts(AnnotationContext& cx) {
  const EntryBytes e = EntryBytes::Of(cx.program.m_pidParams, cx.n);
  const auto& lv = cx.program.m_runState.aPI;
  DrawErrorCoil(cx.canvas, ErrorCoil(e[21], e[22], "Nop"), true);
  cx.canvas.ExtensionBox(Join({"PI", HexText(static_cast<std::uint32_t>(cx.n + 1), 2)}));
  DrawCurrent(cx, lv);
  // Six parameters fill bytes 3 to 20 or live slots 3 to 8, three rows in the box and three in the
  // extension; the error coil follows in bytes 21 and 22.
  DrawValueRows(cx, lv, e, std::array<At, 6>{{{457, 35}, {457, 48}, {457, 61}, {568, 35}, {568, 48}, {568, 61}}}, 3, 3);
}

void DrawMultiplexerTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_mxParams, cx.n);
  // Bytes 15 to 18 hold two operand pairs, right behind the four parameters of bytes 3 to 14.
  c.Text(425, 36, OperandTextLower(e[15], e[16]));
  c.Tick(445, 450, 44);
  c.Text(425, 50, OperandTextLower(e[17], e[18]));
  c.Tick(445, 450, 58);
  // The four values, where the simulator and the monitor keep them (slot 0 is the output).
  DrawValueRows(cx, cx.program.m_runState.aMX, e, std::array<At, 4>{{{457, 22}, {457, 35}, {457, 48}, {457, 61}}},
                static_cast<int>(LadRunState::kMultiplexerValueSlot), 3);
}

void DrawRampTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_arParams, cx.n);
  const auto& lv = cx.program.m_runState.aAR;
  const int mode = e.Mode();
  DrawErrorCoil(c, ErrorCoil(e[28], e[29], "Nop"), true);
  // Mode and both operands are written twice, beside the main box and beside the extension.
  for (const int x : {425, 542}) {
    c.Text(x, 22, DecText(mode));
    c.Text(x, 36, OperandTextLower(e[24], e[25]));
    c.Text(x, 50, OperandTextLower(e[26], e[27]));
  }
  for (const int y : {30, 44, 58}) c.Tick(445, 450, y);
  for (const int y : {30, 44}) c.Tick(559, 564, y);
  c.ExtensionBox(Join({"AR", HexText(static_cast<std::uint32_t>(cx.n + 1), 2)}));
  DrawCurrent(cx, lv);
  // These rows end at slot 3 and byte 11; DrawRampSecondBox goes on with slot 4 and byte 12, so
  // the two must be changed together.
  DrawValueRows(cx, lv, e, std::array<At, 3>{{{457, 35}, {457, 48}, {457, 61}}}, 1, 3);
  DrawRampSecondBox(cx, e, mode);
}

void DrawDataRegisterTexts(AnnotationContext& cx) {
  DrawRegister(cx, EntryBytes::Of(cx.program.m_drParams, cx.n), RegisterRecord(cx.program, cx.n), 2);
}

void DrawLogicTexts(AnnotationContext& cx) {
  DrawRegister(cx, EntryBytes::Of(cx.program.m_lgParams, cx.n),
               RegisterRecord(cx.program, CLADProgram::kDrValueRecords + cx.n), 3);
}

void DrawModbusTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_muParams, cx.n);
  const auto& lv = cx.program.m_runState.aMU;
  c.Text(457, 22, DecText(e.Mode()));
  const auto hex = [&](int index, int digits) {
    return B5(HexText(static_cast<std::uint32_t>(LiveValue(lv, cx.n, index)), digits));
  };
  if (cx.live) {
    c.Text(457, 35, hex(0, 2));
    c.Text(457, 48, hex(1, 4));
    c.Text(457, 61, hex(2, 4));
    return;
  }
  // Byte 9 counts hundreds and byte 10 holds two BCD digits: 1 and 0x23 give 123, shown in
  // hexadecimal as 7B.
  c.Text(457, 35, HexText(static_cast<std::uint32_t>(e[9] * 100 + BcdToDecimal(e[10])), 2));
  // The address: a data register reference, or its decimal digits read as a number.
  c.Text(457, 48, e[3] == 0x80 ? Fpt(e.Param(3), 5, kParamNewer)
                               : HexText(static_cast<std::uint32_t>(e[3] * 10000 + BcdToDecimal(e[4]) * 100 +
                                                                    BcdToDecimal(e[5])),
                                         4));
  c.Text(457, 61, Join({"DR", HexText(e[7], 2)}));
}

void DrawMoveTexts(AnnotationContext& cx) {
  DrawValueRows(cx, cx.program.m_runState.aMV, EntryBytes::Of(cx.program.m_mvParams, cx.n),
                std::array<At, 2>{{{457, 35}, {457, 48}}}, static_cast<int>(LadRunState::kMoveFromSlot), 3);
}

void DrawConversionTexts(AnnotationContext& cx) {
  const EntryBytes e = EntryBytes::Of(cx.program.m_cvParams, cx.n);
  const auto& lv = cx.program.m_runState.aCV;
  cx.canvas.ExtensionBox(Join({"CV", HexText(static_cast<std::uint32_t>(cx.n + 1), 2)}));
  DrawCurrent(cx, lv);
  DrawValueRows(cx, lv, e, std::array<At, 5>{{{457, 35}, {457, 48}, {457, 61}, {568, 35}, {568, 48}}}, 3, 3);
}

}  // namespace qm
