// The FBD HMI/Text editor's fuzz run, shared by its fuzz target and the unit
// test that replays the inputs the fuzzer found: pages of any bytes over
// blocks of any modes and numbers, then any run of keys, palette picks,
// cursor clicks, page and phone settings and parameter clicks. Nothing may
// crash; a refused edit changes nothing; an edit never cuts a field or glyph
// pair at its line's end, never leaves a second field in a line it wrote a
// field into, and the pages OK accepts pass the phone-page check.
#ifndef QM_TESTS_FUZZ_HMIEDITORFUZZRUN_H
#define QM_TESTS_FUZZ_HMIEDITORFUZZRUN_H

#include "PanelFuzzInput.h"

#include <core/hmi/FbdHmiItemLists.h>
#include <core/hmi/HmiPageWriter.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CInput.h>
#include <core/model/CMarker.h>
#include <core/model/CModelType.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace qm::fuzz {

/// Inputs the fuzzer found, kept as regression cases: a counter's field placed
/// from the lists was cut at its line's end (two counters shared its number
/// and the field took the other one's width).
inline constexpr std::uint8_t kHmiEditorFieldLineCase[] = {
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xff, 0xfb, 0xff, 0x3f, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0x3b,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0x2c, 0xec, 0xec, 0xec, 0x3f, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0x3b, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0x2c, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0x28,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0x28, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec, 0xec,
    0xec, 0xec, 0xec, 0xec, 0x5b,
};

namespace hmieditor {

template <class T>
T& Add(CFBDProgram& program, std::string name) {
  auto block = std::make_unique<T>();
  block->m_strName = std::move(name);
  return static_cast<T&>(program.m_Blocks.Add(std::move(block)));
}

/// Whether no field or glyph pair of the page runs past its line's end.
inline bool NothingCut(const HmiEditorModel& editor) {
  HmiPageWalker walker(editor.Current().page, editor.Variant(), editor.WidthHook());
  while (const auto item = walker.Next()) {
    if (item->kind != HmiItemKind::Character && item->kind != HmiItemKind::LineItem && item->Cut()) return false;
  }
  return true;
}

inline int FieldsInLine(const HmiEditorModel& editor, int line) {
  HmiPageWalker walker(editor.Current().page, editor.Variant(), editor.WidthHook());
  int fields = 0;
  while (const auto item = walker.Next()) {
    if (item->cell / 16 == line && item->kind == HmiItemKind::ValueField) ++fields;
  }
  return fields;
}

struct Snapshot {
  HmiPage page;
  std::array<int, 64> glyph;
  int cursor;
  bool modified;
  explicit Snapshot(const HmiEditorModel& e)
      : page(e.Current().page), glyph(e.Current().glyph), cursor(e.Cursor()), modified(e.Modified()) {}
  bool Same(const HmiEditorModel& e) const {
    return page == e.Current().page && glyph == e.Current().glyph && cursor == e.Cursor() && modified == e.Modified();
  }
};

}  // namespace hmieditor

/// One run over an input; check(ok, line) is told the outcome of every check.
inline void RunHmiEditorInput(CFBDProgram& program, std::span<const std::uint8_t> data,
                              const std::function<void(bool, int)>& check) {
  using namespace hmieditor;
  static const FixedClock clock;
  CyclingInput in(data);
  const std::size_t size = data.size();
  program.m_Blocks.m_aItems.clear();
  const int pages = in.Small(0, 4);
  for (int p = 0; p < pages; ++p) {
    auto& hmi = Add<CHMI>(program, HmiPageName(in.Small(1, 31)));
    hmi.m_nMode = in.Small(0, 2);
    for (char& c : hmi.m_szText) c = static_cast<char>(in.Byte());
  }
  for (int n = 1; n <= 8; ++n) {
    const std::string name = "B00" + std::to_string(n);
    switch (in.Small(0, 4)) {
      case 0: {
        auto& t = Add<CTimer>(program, name);
        t.m_nMode = in.Small(-1, 9), t.m_nTimerNo = in.Small(0, 40), t.m_nTimerNo2 = in.Small(0, 40);
        t.m_nTimeBase = in.Small(0, 4), t.m_fPreset = static_cast<float>(in.Int());
        break;
      }
      case 1: {
        auto& c = Add<CCounter>(program, name);
        c.m_nMode = in.Small(-1, 10), c.m_nCounterNo = in.Small(0, 40), c.m_nPreset = in.Int();
        break;
      }
      case 2: Add<CRTC>(program, name).m_nRtcNo = in.Small(0, 40); break;
      case 3: {
        auto& g = Add<CAnalogCompare>(program, name);
        g.m_nMode = in.Small(-1, 9), g.m_nCompareNo = in.Small(0, 40);
        break;
      }
      default: Add<CDR>(program, name).m_nRegister = in.Small(0, 300); break;
    }
  }
  Add<CInput>(program, "I01");
  Add<CMarker>(program, "M02");
  Add<CAQ>(program, "AQ01");
  Add<CAT>(program, "AT01");
  CModelType model;
  model.m_nInputs = 4, model.m_nMarkers = 4, model.m_nAq = 2, model.m_nAt = 2;

  HmiEditorModel editor(HmiPalettes::Make(in.Byte() & 1, (in.Byte() & 1) ? "FENTIS" : ""));
  FbdHmiItemLists lists(program, model, editor, clock);
  lists.BuildBlockIndexList();
  lists.FillBlockList();
  lists.LoadPages();

  const std::size_t actions = std::min<std::size_t>(size, 300);
  for (std::size_t a = 0; a < actions; ++a) {
    const bool soundBefore = NothingCut(editor);
    const Snapshot before(editor);
    const int page = editor.CurrentIndex();
    bool done = true;
    bool field = false;
    switch (in.Small(0, 11)) {
      case 0: done = editor.TypeCharacter(static_cast<char>(in.Byte())); break;
      case 1: done = editor.TypeCharacter(static_cast<char>('0' + in.Small(-1, 10))); break;
      case 2: done = editor.PickPaletteEntry(in.Small(-1, 215)); break;
      case 3: editor.PlaceCursor(in.Small(-1, 64)); break;
      case 4: editor.SelectPage(in.Small(-1, 5)); break;
      case 5: done = editor.SetDisplay(in.Byte() & 1); break;
      case 6: done = editor.SetPhonePage(in.Byte() & 1); break;
      case 7: {
        std::string digits(static_cast<std::size_t>(in.Small(0, 17)), '0');
        for (char& c : digits) c = static_cast<char>(in.Small('/', ':'));
        done = editor.EnterPhoneNumber(digits) == HmiEditorModel::PhoneResult::Entered;
        break;
      }
      case 8: done = editor.ClearPage(); break;
      case 9: editor.SetLanguage(in.Small(-1, 3)); break;
      case 10: {
        lists.SelectBlock(in.Small(-1, static_cast<int>(lists.BlockRows().size())));
        done = lists.ClickParameter(in.Small(-1, 20));
        field = done && !editor.ItemLine();
        break;
      }
      default:
        if (editor.CheckPhonePages() < 0) {
          for (int p = 0; p < editor.PageCount(); ++p) check(HmiPhonePageTextValid(editor.Page(p).page), __LINE__);
        }
        break;
    }
    check(editor.Cursor() >= 0 && editor.Cursor() < 64, __LINE__);
    if (!done && editor.CurrentIndex() == page) check(before.Same(editor), __LINE__);
    if (done && soundBefore && editor.CurrentIndex() == page) check(NothingCut(editor), __LINE__);
    if (field) check(FieldsInLine(editor, editor.Cursor() / 16) == 1, __LINE__);
  }
  lists.Apply();
}

}  // namespace qm::fuzz

#endif
