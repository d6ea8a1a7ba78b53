/*
 * Fills the number fields of the PID and ramp pages from one of two sources: the run state's value
 * arrays while live, otherwise three-byte codes cut out of the block's parameter record. Positions
 * are cell numbers in rows of 16, so 4, 20, 36 and 52 are the same column of four successive rows.
 * Pid and Ramp each choose page and source; Ramp hands its second page to RampSecondPage, whose
 * layout depends on the stored mode.
 */
#include "TwoPageBlockValues.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/panel/FormatFixedPoint.h>
#include <core/panel/LcdFieldWriter.h>

namespace qm {

namespace {

/// Three digits, point, two digits of a value in hundredths.
constexpr std::string_view kHundredths = "ddd.dd";
constexpr std::string_view kTenths = "dddd.d";

// A byte past the end of the record reads as 0, so a short or empty record still gives a full
// code.
std::array<std::uint8_t, 3> CodeAt(std::span<const std::uint8_t> record, int first) {
  auto at = [&](int i) {
    return static_cast<std::size_t>(i) < record.size() ? record[static_cast<std::size_t>(i)] : std::uint8_t{0};
  };
  return {at(first), at(first + 1), at(first + 2)};
}

std::string Text(const std::array<std::uint8_t, 3>& code, int width) {
  return FormatParamText(ParamBytes(code), width, kParamNewer);
}

// Block numbers start at 1 and the arrays at 0; n = 0 would wrap round to a huge index.
std::size_t Slot(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

void TwoPageBlockValues::Pid(int n, bool secondPage) {
  const auto r = m_program.m_pidParams.Record(n);
  const auto& values = m_program.m_runState.aPI[Slot(n)];
  if (!secondPage) {
    if (m_live) {
      m_out.SignedRun(4, values[0]);
      m_out.SignedRun(20, values[3]);
      m_out.SignedRun(36, values[4]);
      // The sampling time counts hundredths of a second: shown with its point,
      // as the parameters show it.
      const long long t = ClampToDigits(values[5], 5);
      // The sign has a cell of its own, so the pattern after it gets the magnitude only: -1234
      // becomes the minus glyph and the digits of 12.34.
      m_out.Glyph(52, t < 0 ? LcdFieldWriter::kSignedMinus : 279);
      m_out.Pattern(53, DecimalText(t < 0 ? -t : t, 5), kHundredths);
      return;
    }
    m_out.SignedParam(20, CodeAt(r, 2));
    m_out.SignedParam(36, CodeAt(r, 5));
    const std::string t = Text(CodeAt(r, 8), 5);
    // Six characters here are a sign and five digits; the sign goes to cell 52 and the digits to
    // the pattern.
    if (t.size() == 6 && IsNumberText(t)) {
      m_out.Glyph(52, t[0] == '-' ? LcdFieldWriter::kSignedMinus : 279);
      m_out.Pattern(53, t.substr(1), kHundredths);
    } else {
      m_out.Pattern(53, t, t.size() == 5 ? kHundredths : "dddd");
    }
    return;
  }
  if (m_live) {
    m_out.SignedRun(20, values[6]);
    m_out.Pattern(37, DecimalText(ClampToDigits(values[7], 5), 5), kTenths);
    m_out.Pattern(53, DecimalText(ClampToDigits(values[8], 5), 5), kHundredths);
    return;
  }
  m_out.ParamOrName(21, CodeAt(r, 11), "ddddd");
  m_out.ParamOrName(37, CodeAt(r, 14), kTenths);
  m_out.ParamOrName(53, CodeAt(r, 17), kHundredths);
}

void TwoPageBlockValues::Ramp(int n, bool secondPage) {
  const auto r = m_program.m_arParams.Record(n);
  if (secondPage) {
    RampSecondPage(n, m_program.m_arParams.Mode(n));
    return;
  }
  const auto& values = m_program.m_runState.aAR[Slot(n)];
  if (m_live) m_out.SignedRun(4, values[0]);
  for (int i = 0; i < 3; ++i) {
    if (m_live) {
      // The three rows take values 1 to 3, or the codes at bytes 2, 5 and 8; i = 2 gives cell 52
      // and byte 8.
      m_out.SignedRun(16 * i + 20, values[static_cast<std::size_t>(i + 1)]);
    } else {
      m_out.SignedParam(16 * i + 20, CodeAt(r, 2 + 3 * i));
    }
  }
}

void TwoPageBlockValues::RampSecondPage(int n, int mode) {
  // Mode 1 has a layout of its own; any other mode stored shows mode 2's.
  const bool first = mode == 1;
  const auto r = m_program.m_arParams.Record(n);
  // Any mode but 1 starts one row lower, which moves the fields by 16 cells.
  const int top = first ? 0 : 16;
  const std::string_view sixth = first ? "dd.dd" : kTenths;
  if (m_live) {
    const auto& values = m_program.m_runState.aAR[Slot(n)];
    m_out.Pattern(top + 5, DecimalText(ClampToDigits(values[4], 5), 5), "ddddd");
    m_out.Pattern(top + 21, DecimalText(ClampToDigits(values[5], 5), 5), "ddddd");
    // Slot 6 holds the sixth value in exact hundredths: the gain "dd.dd", Ta "dddd.d".
    const std::string shown = first ? FormatHundredths(values[6], 2, 2) : FormatHundredths(values[6], 4, 1);
    m_out.Text(top + 37, shown, first ? 5 : 6);
    if (first) m_out.SignedRun(52, values[7]);
    return;
  }
  m_out.ParamOrName(top + 5, CodeAt(r, 11), "ddddd");
  m_out.ParamOrName(top + 21, CodeAt(r, 14), "ddddd");
  const int width = first ? 4 : 5;
  const std::string v6 = Text(CodeAt(r, 17), width);
  // The first character must be a digit too, since a name can be as long as a number and must not
  // get a decimal point.
  const bool number = v6.size() == static_cast<std::size_t>(width) && v6[0] >= '0' && v6[0] <= '9';
  m_out.Pattern(top + 37, v6, number ? sixth : "dddd");
  if (first) m_out.SignedParam(52, CodeAt(r, 20));
}

}  // namespace qm
