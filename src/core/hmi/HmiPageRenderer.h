#ifndef QM_CORE_HMI_HMIPAGERENDERER_H
#define QM_CORE_HMI_HMIPAGERENDERER_H

#include "HmiBlockIndex.h"
#include "HmiCellWriter.h"
#include "HmiPageWalker.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CAnalogCompare;
class CAQ;
class CAT;
class CCounter;
class CDR;
class CFBDProgram;
class CRTC;
class CTimer;
class Clock;
class HmiValueSource;

/**
 * @brief One rendering of an FBD HMI/Text page (see RenderHmiPage): walks the
 *        page with the FBD variant and draws every item into the program's
 *        page glyphs, finding blocks through an index built at its first use.
 */
class HmiPageRenderer final {
public:
  HmiPageRenderer(CFBDProgram& program, const HmiValueSource& values, const Clock& clock);

  void Render(int page);
  /// The same for page bytes that no block holds (an editor's copy): its
  /// preview also shows the weekdays of a clock's parameter lines.
  void RenderBytes(const HmiPage& page);

private:
  using Out = std::array<int, 6>;

  // Page
  void Clear();
  void DrawPage(const HmiPage& page);
  void DrawPhoneLine(const HmiPage& page);
  void DrawGlyphPair(const HmiPageItem& item);
  /// The FBD width of a field: 4 for a counter in its 1 kHz comparison mode.
  int FieldWidth(const HmiPageItem& item);
  const HmiBlockIndex& Index();
  HmiCellWriter LineWriter(const HmiPageItem& item) { return {m_glyphs, m_marks, item.cell, 16}; }

  // Line items (HmiLineItems.cpp)
  void DrawLineItem(const HmiPageItem& item, const HmiPage& page);
  void AnalogLine(const HmiPageItem& item);
  void OperandLine(const HmiPageItem& item, const HmiPage& page, int type);
  void TimerLine(const HmiPageItem& item, const CTimer& timer, bool second);
  void CounterLine(const HmiPageItem& item, const CCounter& counter);
  void ClockLine(const HmiPageItem& item, const CRTC& clock);
  void ClockSetLine(HmiCellWriter& w, const HmiPageItem& item, const CRTC& clock);
  void ComparatorLine(const HmiPageItem& item, const CAnalogCompare& comparator);
  void TemperatureLine(const HmiPageItem& item, const CAT& input);
  void AnalogOutputLine(const HmiPageItem& item, const CAQ& output);
  void RegisterLine(const HmiPageItem& item, const CDR& reg);

  // Value fields (HmiValueFields.cpp)
  void DrawField(const HmiPageItem& item, const HmiPage& page);
  /// '#', the element's name, the number's two bytes as the page holds them, '#' filler.
  void Placeholder(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page, std::string_view name,
                   int width);
  void TimerField(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page);
  void CounterField(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page);
  void OperandField(HmiCellWriter& w, const HmiPageItem& item, const HmiPage& page, int type);

  // Helpers
  /// The first block of the type with the number that is not in its coil mode.
  const CItemBase* FirstNumbered(int type, int number, bool* second = nullptr);
  /// Whether a block's input takes its value from a wired source.
  static bool IsWired(const std::string& sourceText) noexcept;
  bool IsAqCurrentOutput(int channel) const noexcept;
  void Format(int type, int sub, int current, Out& out, double value) const;

  CFBDProgram& m_program;
  const HmiValueSource& m_values;
  const Clock& m_clock;
  std::span<int, 64> m_glyphs;
  std::span<int, 64> m_marks;
  std::span<int, 64> m_digits;
  std::optional<HmiBlockIndex> m_index;
  bool m_live = false;
  bool m_editing = false;
  bool m_preview = false;  ///< the HMI/Text editor's preview, not the relay's LCD
  int m_cursorLine = -1;
};

}  // namespace qm

#endif
