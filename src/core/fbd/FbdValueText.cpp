#include "FbdValueText.h"

#include "FbdPaintInput.h"
#include "FbdParamText.h"

#include <core/model/CAinput.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CHSInput.h>
#include <core/model/CLG.h>
#include <core/model/CNAinput.h>
#include <core/model/CV.h>
#include <core/model/FbdTextRoom.h>
#include <core/platform/NumberText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <span>

namespace qm {

namespace {

constexpr int kValueWord = 62261;      // "value"
constexpr int kSetValueWord = 62304;   // "Value:"
constexpr int kCurrentWord = 62280;    // "Cur Value: "
constexpr int kPresetWord = 62282;     // "Pre Value: "
constexpr int kRegisterWord = 62357;   // "DR:"
constexpr int kCountWord = 64100;      // "PN:"
constexpr int kConversionWord = 64101; // "CV:"
constexpr int kSourceWord = 64102;     // "Source:", then Min.1: to Max.2:

/// The block as its class, or none when a type code and class disagree.
template <class T>
T* ValueTextAs(CItemBase& block) noexcept {
  return dynamic_cast<T*>(&block);
}

std::string Text(int id) { return StringTable::instance().text(id); }

/// "value:" and the number with width 4 and the decimals.
std::string Valued(double value, int decimals) {
  return Text(kValueWord) + ":" + FixedText(value, 4, decimals);
}

/// Entry n - 1 of a table for the block's channel n; none outside the table.
std::optional<int> Entry(const CItemBase& block, std::span<const int> table) {
  const int n = block.ChannelNumber();
  if (n < 1 || static_cast<std::size_t>(n) > table.size()) return std::nullopt;
  return table[static_cast<std::size_t>(n - 1)];
}

std::optional<std::string> TableText(const CItemBase& block, std::span<const int> table,
                                     double divisor, int decimals) {
  const std::optional<int> entry = Entry(block, table);
  if (!entry) return std::nullopt;
  return Valued(*entry / divisor, decimals);
}

std::optional<std::string> AnalogInText(CItemBase& block, const FbdPaintInput& input) {
  // On paper the block's own value; on screen the program's table, as it is now.
  const CAinput* analog = ValueTextAs<CAinput>(block);
  if (analog == nullptr) return std::nullopt;
  if (input.target == FbdPaintTarget::Print) return Valued(analog->m_fValue, 2);
  const int n = block.ChannelNumber();
  if (n < 1 || static_cast<std::size_t>(n) > input.analogIn.size()) return std::nullopt;
  return Valued(input.analogIn[static_cast<std::size_t>(n - 1)], 2);
}

std::optional<std::string> VInputText(CItemBase& block, const FbdPaintInput& input) {
  CV* v = ValueTextAs<CV>(block);
  if (v == nullptr || !v->ScaledValue(input.analogIn, input.analogGain, input.analogOffset))
    return std::nullopt;
  v->RefreshValue(input.analogIn, input.analogGain, input.analogOffset);
  return Valued(v->m_fValue, 2);
}

std::string Line(int id, int value) { return Text(id) + std::to_string(value) + "\n"; }

std::string RegisterText(const CDR& dr) {
  return Text(kRegisterWord) + HexText(dr.m_nRegister, 2) + "\n" + Line(kCurrentWord, dr.m_nCurrent) +
         Line(kPresetWord, dr.m_nPreset);
}

std::string ConversionText(const CCV& cv) {
  return Text(kConversionWord) + HexText(cv.m_nNumber, 2) + "\n" + Line(kCurrentWord, cv.m_nCurValue) +
         Line(kSourceWord, cv.m_nSource) + Line(kSourceWord + 1, cv.m_nMin1) +
         Line(kSourceWord + 2, cv.m_nMax1) + Line(kSourceWord + 3, cv.m_nMin2) +
         Line(kSourceWord + 4, cv.m_nMax2);
}

/// Columns and rows of a text as the labels are measured: an ASCII character
/// one column, any other character two; a line a row, the empty one after a
/// last line break as well (the text is drawn in a rectangle that holds it).
Size TextCells(const std::string& text) {
  Size cells;
  if (text.empty()) return cells;
  int column = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      cells.width = std::max(cells.width, column);
      ++cells.height;
      column = 0;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
      column += static_cast<unsigned char>(text[i]) < 0x80u ? 1 : 2;
    }
  }
  return cells;
}

/// A line of the text is as high as the name stands above the block.
constexpr int kTextRowUnits = CItemBase::kNameAbove;

/// The routes and the printed pages of the model keep clear of these texts.
[[maybe_unused]] const bool g_bFbdTextRoomInstalled = (FbdTextRoom::Install(&FbdValueText::Room), true);

}  // namespace

Size FbdValueText::Room(const CItemBase& block) {
  std::string text;
  switch (FbdBlockStyles::For(block.m_nType).value) {
    case FbdValueKind::None:
    case FbdValueKind::LogCount:
    case FbdValueKind::RunValues: return {};
    case FbdValueKind::DataRegister:
      if (const auto* dr = dynamic_cast<const CDR*>(&block)) text = RegisterText(*dr);
      break;
    case FbdValueKind::Conversion:
      if (const auto* cv = dynamic_cast<const CCV*>(&block)) text = ConversionText(*cv);
      break;
    case FbdValueKind::Parameters: {
      // Screen and paper may differ in a line: the larger of the two.
      const Size screen = TextCells(FbdParamText::Shown(block, FbdPaintTarget::Screen));
      const Size paper = TextCells(FbdParamText::Shown(block, FbdPaintTarget::Print));
      return {CItemBase::kLabelAdvance * std::max(screen.width, paper.width),
              kTextRowUnits * std::max(screen.height, paper.height)};
    }
    default: text = Valued(-99.99, 2); break;  // one value line, as wide as it gets
  }
  const Size cells = TextCells(text);
  return {CItemBase::kLabelAdvance * cells.width, kTextRowUnits * cells.height};
}

std::optional<std::string> FbdValueText::Compose(CItemBase& block, FbdValueKind kind,
                                                  const FbdPaintInput& input) {
  switch (kind) {
    case FbdValueKind::AnalogIn: return AnalogInText(block, input);
    case FbdValueKind::HighSpeed:
      if (const CHSInput* hs = ValueTextAs<CHSInput>(block)) {
        block.m_strLabel3 = Line(kSetValueWord, hs->m_nSetValue);
        return block.m_strLabel3;
      }
      return std::nullopt;
    case FbdValueKind::NetAnalogIn:
      if (const CNAinput* ni = ValueTextAs<CNAinput>(block)) return Valued(ni->m_nValue / 10.0, 1);
      return std::nullopt;
    case FbdValueKind::Temperature: return TableText(block, input.atValue, 10.0, 1);
    case FbdValueKind::VInput: return VInputText(block, input);
    case FbdValueKind::AnalogOut: return TableText(block, input.aqValue, 100.0, 2);
    case FbdValueKind::NetAnalogOut: return TableText(block, input.nqValue, 100.0, 2);
    case FbdValueKind::DataRegister:
      if (const CDR* dr = ValueTextAs<CDR>(block)) {
        block.m_strLabel3 = RegisterText(*dr);
        return block.m_strLabel3;
      }
      return std::nullopt;
    case FbdValueKind::LogCount: {
      const CLG* lg = ValueTextAs<CLG>(block);
      if (lg == nullptr || input.target != FbdPaintTarget::Screen || !input.showRunValues)
        return std::nullopt;
      return Text(kCountWord) + std::to_string(lg->m_nPn) + " ";
    }
    case FbdValueKind::Conversion: {
      const CCV* cv = ValueTextAs<CCV>(block);
      if (cv == nullptr) return std::nullopt;
      std::string text = ConversionText(*cv);
      // The screen keeps the text with the block; paper leaves the label alone.
      if (input.target == FbdPaintTarget::Screen) block.m_strLabel3 = text;
      return text;
    }
    case FbdValueKind::Parameters:
    case FbdValueKind::RunValues:
      return FbdParamText::Compose(block, input.target, input.showRunValues);
    case FbdValueKind::None:
    default: return std::nullopt;
  }
}

}  // namespace qm
