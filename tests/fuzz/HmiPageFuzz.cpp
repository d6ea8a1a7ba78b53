// Fuzz target of the HMI/Text page reader and the FBD page renderer: a page
// and the values of the blocks it refers to come from the fuzz bytes; the page
// is walked with every variant, edited by the writer rules and rendered with
// live values and placeholders. Nothing may crash or read out of bounds, and
// no item may leave its line.

#include <core/hmi/HmiPageWalker.h>
#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/HmiValueGlyphs.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CInput.h>
#include <core/model/CMarker.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/platform/Clock.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// One pass builds a program whose blocks hold values read from the input, walks the page, edits a
// copy of it, then renders first the original and then the edited text. All steps draw from a
// single byte reader, so inserting, removing or reordering a read shifts the meaning of every
// later byte and of saved inputs. The program outlives a pass while its block list is rebuilt each
// time. Property failures end in an abort, which the fuzzer reports as a crash.
const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

// Time stands still here, so the same input renders the same clock values in every run.
class FuzzClock final : public qm::Clock {
public:
  qm::LocalDateTime LocalNow() const override { return {2024, 5, 9, 14, 7, 0, 4}; }
  std::int64_t MonotonicMicros() const override { return 0; }
};

/// Reads the fuzz bytes in order; zeros once they run out.
class Bytes {
public:
  Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  // The position stops at the size, so an empty input never touches the pointer.
  std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  int Int() {
    std::uint32_t v = 0;
    // The first byte ends up highest: 0, 0, 1, 2 gives 258. Shifting an unsigned value keeps a
    // high first byte well defined.
    for (int k = 0; k < 4; ++k) v = v << 8 | Byte();
    return static_cast<int>(v);
  }
  float Float() {
    const std::uint32_t v = static_cast<std::uint32_t>(Int());
    float f;
    // Copies the bit pattern instead of converting the number, so NaN and infinities can reach the
    // blocks; 3F 80 00 00 gives 1.0.
    std::memcpy(&f, &v, sizeof f);
    return f;
  }

private:
  // Borrowed from the caller, so a reader must not outlive its input.
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

template <class T>
T& Add(qm::CFBDProgram& program, const char* name) {
  auto block = std::make_unique<T>();
  block->m_strName = name;
  // The list takes over the block; the returned reference serves to fill it in and must not be
  // used after the list is cleared.
  return static_cast<T&>(program.m_Blocks.Add(std::move(block)));
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qm::CFBDProgram program(kCatalogue);
  static const FuzzClock clock;
  Bytes in(data, size);
  // Drops the blocks of the previous input, which the static program would otherwise still hold.
  program.m_Blocks.m_aItems.clear();

  auto& hmi = Add<qm::CHMI>(program, "H01");
  // Fills the whole array, so zeros may stand anywhere and no terminator is guaranteed.
  for (char& c : hmi.m_szText) c = static_cast<char>(in.Byte());
  const qm::HmiPage page = qm::HmiPage::FromText(hmi.m_szText);

  auto& t = Add<qm::CTimer>(program, "B001");
  // The comma operator runs left to right, which fixes the order of the reads.
  t.m_nMode = in.Byte() % 10, t.m_nTimerNo = in.Byte() % 4, t.m_nTimerNo2 = in.Byte() % 4;
  t.m_nTimeBase = in.Int(), t.m_nTimeBase2 = in.Byte() % 5;
  t.m_fPreset = in.Float(), t.m_fCurValue = in.Float(), t.m_fCurValue2 = in.Float();
  auto& c = Add<qm::CCounter>(program, "B002");
  c.m_nMode = in.Byte() % 10, c.m_nCounterNo = in.Byte() % 4, c.m_nCurValue = in.Int();
  c.m_nPreset = in.Int(), c.m_fFixedTime = in.Float(), c.m_nUpper = in.Int(), c.m_nState = in.Byte() & 1;
  auto& r = Add<qm::CRTC>(program, "B003");
  r.m_nMode = in.Byte() % 7, r.m_nRtcNo = in.Byte() % 4, r.m_nOnHour = in.Int(), r.m_nOffMinute = in.Int();
  // Zero to three copies of one byte, so the text can be empty or hold no digits.
  r.m_strOnYear = std::string(in.Byte() % 4, static_cast<char>(in.Byte()));
  auto& g = Add<qm::CAnalogCompare>(program, "B004");
  g.m_nMode = in.Byte() % 10, g.m_nCompareNo = in.Byte() % 4, g.m_fPresetAx = in.Float(), g.m_fCurAy = in.Float();
  Add<qm::CAT>(program, "AT01").m_nValue = in.Int();
  auto& aq = Add<qm::CAQ>(program, "AQ02");
  aq.m_nOutput = in.Int(), aq.m_nPreset = in.Int();
  auto& dr = Add<qm::CDR>(program, "B005");
  dr.m_nRegister = in.Byte() % 4, dr.m_nCurrent = in.Int(), dr.m_nPreset = in.Int();
  Add<qm::CInput>(program, "I01").m_nState = in.Byte() & 1;
  Add<qm::CMarker>(program, "M01").m_nState = in.Byte() & 1;
  for (float& v : program.m_afSimAnalog) v = in.Float();
  for (int& gain : program.m_anAnalogGain) gain = in.Int();
  program.m_anSysDrValues[1] = in.Byte() % 4;

  // The walker: every item inside its line, the page covered once.
  for (const qm::HmiPageVariant* variant : {&qm::kFbdHmiPage, &qm::kLadderHmiPage}) {
    // The hook answers one less than, equal to or one more than the full width: a byte of 5 leaves
    // remainder 2 and adds 1. It also consumes input, so the bytes left for later steps depend on
    // how often the walker calls it.
    qm::HmiPageWalker walker(page, *variant, [&](const qm::HmiPageItem& item) { return item.fullWidth + in.Byte() % 3 - 1; });
    int next = 0;
    while (const auto item = walker.Next()) {
      // Starting exactly where the last item ended rules out gaps and overlaps, and a width of at
      // least 1 guarantees the walk ends.
      Check(item->cell == next && item->width >= 1 && item->cell + item->width <= 64);
      // Line items are exempt and may run on into the next line, bounded by the page end above.
      Check(item->kind == qm::HmiItemKind::LineItem || item->cell + item->width <= qm::HmiPage::LineEnd(item->cell));
      Check(item->width <= 16 || (item->kind == qm::HmiItemKind::LineItem && item->letter == 'R'));
      next = item->cell + item->width;
    }
    Check(next == 64);
  }

  // The writer rules.
  qm::HmiPage edited = page;
  // Ranges from -3 to 66, so positions before and after the 64 cells are tried too.
  const int cell = in.Byte() % 70 - 3;
  qm::ClearHmiCells(edited, qm::kFbdHmiPage, cell, in.Byte() % 9);
  qm::ClearHmiCells(edited, qm::kLadderHmiPage, in.Byte() % 64, in.Byte() % 3);
  qm::WriteHmiLineItem(edited, in.Byte() % 5, 241, 'C', in.Byte(), in.Byte() % 12 - 1);
  (void)qm::HmiPhonePageTextValid(edited);

  // The renderer, hidden and live, with and without the panel editing.
  const std::uint8_t flags = in.Byte();
  // Each flag takes its own bit: 5 turns on simulation and run values and leaves monitoring and
  // field editing off.
  program.m_bSimulating = flags & 1;
  program.m_bMonitoring = (flags >> 1) & 1;
  program.m_bShowRunValues = (flags >> 2) & 1;
  program.m_bHmiFieldEdit = (flags >> 3) & 1;
  program.m_nCursorCell = in.Int();
  qm::RenderHmiPage(program, 1, clock);
  hmi.m_szText = edited.ToText();
  // Flipped between the two renderings, so each input is drawn with the setting both on and off.
  program.m_bShowRunValues ^= 1;
  qm::RenderHmiPage(program, 1, clock);
  std::array<int, 4> out{};
  qm::FormatAnalogGlyphs(program, "A", in.Byte() % 10, out);
  return 0;
}
