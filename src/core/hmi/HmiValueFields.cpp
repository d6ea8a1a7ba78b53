// The value fields of an FBD HMI/Text page: an element's current value or
// state inside a line, over the field's cells (placeholders while no values
// are live).
#include "HmiPageRenderer.h"

#include "HmiValueGlyphs.h"
#include "HmiValueSource.h"

#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>

namespace qm {
namespace {

constexpr int kAnalogChannels = 8;
constexpr int kCounterFastCompare = 7;

}  // namespace

// A missing block draws nothing: its lookup comes before the test for live values, so a
// placeholder shows only for a block that exists. Input A has no block, so there the live test
// comes first and the channel is checked after it.
void HmiPageRenderer::DrawField(const HmiPageItem& item, const HmiPage& page) {
  HmiCellWriter w(m_glyphs, m_marks, item.cell, item.width);
  const auto hidden = [&](std::string_view name, int width) { Placeholder(w, item, page, name, width); };
  Out out{};
  switch (item.letter) {
    // Only the last digit byte is read, so '3' gives channel 3 whatever the byte before it.
    case 'A': {
      // The channel indexes the gain and offset tables: an input outside 1..8 has no value.
      const int channel = page.At(item.cell + 3) - '0';
      if (!m_live) return hidden("A", 5);
      if (channel < 1 || channel > kAnalogChannels) return w.Text(0, "####");
      std::array<int, 4> glyphs{};
      FormatAnalogGlyphs(m_program, m_values, "A", channel, glyphs);
      for (int k = 0; k < 4; ++k) w.Put(k, glyphs[static_cast<std::size_t>(k)]);
      return;
    }
    case 'T': return TimerField(w, item, page);
    case 'C': return CounterField(w, item, page);
    case 'D': {
      const auto* dr = dynamic_cast<const CDR*>(FirstNumbered(CDR::kType, item.number));
      if (dr == nullptr) return;
      if (!m_live) return hidden("DR", 6);
      Format(39, 1, 1, out, m_values.RegisterValue(*dr));
      return w.Out(0, "012345", out);
    }
    case 'O': {
      const auto* aq = dynamic_cast<const CAQ*>(FirstNumbered(CAQ::kType, item.number));
      if (aq == nullptr) return;
      if (!m_live) return hidden("AQ", 6);
      // A current output's value counts four times: a stored 500 reads 20.00 there and 5.00 on any
      // other output, as the pattern puts the point before the last two digits.
      const int scale = IsAqCurrentOutput(item.number) ? 4 : 1;
      Format(38, 1, 1, out, static_cast<double>(m_values.AnalogOutputValue(*aq)) * scale);
      return w.Out(0, "01.23", out);
    }
    case 'W': {
      const auto* at = dynamic_cast<const CAT*>(FirstNumbered(CAT::kType, item.number));
      if (at == nullptr) return;
      if (!m_live) return hidden("AT", 7);
      Format(37, 1, 1, out, m_values.TemperatureValue(*at));
      // The point stands before the last digit, so the value is in tenths: 235 reads 23.5.
      return w.Out(0, "01234.5", out);
    }
    default:
      if (const int type = HmiOperandType(item.letter); type != 0) OperandField(w, item, page, type);
      return;
  }
}

// Writes '#', the name, the item's two number characters as stored, then '#' up to the width: T
// with 05 in width 5 gives #T05#, DR with 03 in width 6 gives #DR03#. The width should be at least
// the name's length plus 3, since those cells are written in any case.
void HmiPageRenderer::Placeholder(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page,
                                  std::string_view name, int width) {
  w.Char(0, '#');
  w.Text(1, name);
  const int digits = 1 + static_cast<int>(name.size());
  w.Put(digits, HexCharToGlyph(static_cast<char>(page.At(item.cell + 2))));
  w.Put(digits + 1, HexCharToGlyph(static_cast<char>(page.At(item.cell + 3))));
  for (int k = digits + 2; k < width; ++k) w.Char(k, '#');
}

void HmiPageRenderer::TimerField(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page) {
  // Set when the number matched the timer's second one. It picks both the time base and the value,
  // which must belong together.
  bool second = false;
  const auto* t = dynamic_cast<const CTimer*>(FirstNumbered(CTimer::kType, item.number, &second));
  if (t == nullptr) return;
  if (!m_live) return Placeholder(w, item, page, "T", 5);
  const int base = second ? t->m_nTimeBase2 : t->m_nTimeBase;
  Out out{};
  Format(20, base, 1, out, m_values.TimerValue(*t, second));
  // Each pattern fills five cells, as the placeholder does: two decimals for base 0, one for base
  // 1, none otherwise, where a blank makes up the width.
  w.Out(0, base == 0 ? "01.23" : base == 1 ? "012.3" : "0123 ", out);
}

void HmiPageRenderer::CounterField(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page) {
  const auto* c = dynamic_cast<const CCounter*>(FirstNumbered(CCounter::kType, item.number));
  if (c == nullptr) return;
  // In this mode the field shows the output's state instead of the count and takes fewer cells.
  const bool fast = c->m_nMode == kCounterFastCompare;
  if (!m_live) return Placeholder(w, item, page, "C", fast ? 4 : 6);
  if (fast) return w.Text(0, m_values.OutputOn(*c) ? "ON" : "OFF");
  Out out{};
  Format(21, 1, 1, out, m_values.CounterValue(*c));
  w.Out(0, "012345", out);
}

void HmiPageRenderer::OperandField(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page, int type) {
  const std::string name{static_cast<char>(item.letter), static_cast<char>(page.At(item.cell + 2)),
                         static_cast<char>(page.At(item.cell + 3))};
  const CItemBase* block = Index().LastNamed(type, name);
  if (block == nullptr) return;
  if (!m_live) return Placeholder(w, item, page, name.substr(0, 1), 4);
  const bool settable = item.letter == 'M' || item.letter == 'N';
  // A marker stays a field while the panel edits the page, so its cursor finds it.
  if (settable) w.Mark(0);
  // The mark has to be set before this return, which leaves the cells' text unwritten.
  if (settable && m_editing) return;
  // The blank after ON makes it as wide as OFF, so either text covers the other.
  w.Text(0, m_values.OutputOn(*block) ? "ON " : "OFF");
}

}  // namespace qm
