// Fuzz target of the function-block pages of the coil editor: any table bytes
// and program settings are loaded into every page model, each element is
// shown and every text the page shows is read; the operand pages also take a
// few choices and keystrokes made from the input, and so do the counter,
// analog comparator and filter pages, and the ramp, Modbus, HMI/Text and
// I/O link pages. Nothing may read or write outside the table or the live
// records.

#include <core/ladder/AnalogComparePageModel.h>
#include <core/ladder/ArPageModel.h>
#include <core/ladder/CounterPageModel.h>
#include <core/ladder/FilterPageModel.h>
#include <core/ladder/HmiPageModel.h>
#include <core/ladder/InstructionPageModel.h>
#include <core/ladder/InstructionPages.h>
#include <core/ladder/LinkPageModel.h>
#include <core/ladder/MuPageModel.h>
#include <core/ladder/OperandRowsPage.h>
#include <core/ladder/PresetRowsPage.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

/// The input read front to back; 0 once it is used up.
class Input {
public:
  // Keeps a view of the bytes, not a copy, so the buffer must outlive the reader.
  explicit Input(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}
  std::uint8_t Byte() noexcept { return mAt < mBytes.size() ? mBytes[mAt++] : 0; }
  // Does not consume anything: a second reader can start at the same place while this one goes on.
  // The min keeps the offset within what subspan accepts.
  std::span<const std::uint8_t> Rest() const noexcept { return mBytes.subspan(std::min(mAt, mBytes.size())); }

private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mAt = 0;
};

// Sum of text lengths and selection numbers from the pages. It feeds the return value of the
// target, so the reads have a use; being unsigned, it may wrap without harm.
std::size_t gSink = 0;

void Read(const std::string& text) { gSink += text.size(); }

void ReadRows(const qm::PresetRowsPage& page) {
  for (int row = 0; row < page.RowCount(); ++row) {
    const qm::PresetRowsPage::RowView view = page.Row(row);
    Read(view.valueText);
    Read(view.sourceText);
    // The 2 keeps the sum from going below zero if item and kind are both -1.
    gSink += static_cast<std::size_t>(view.item + view.kind + 2);
  }
}

// Optional parts are read only where the page reports having them, the same conditions
// EditOperandPage uses before it edits them.
void ReadOperandPage(const qm::OperandRowsPage& page) {
  for (int row = 0; row < page.RowCount(); ++row) {
    Read(page.RangeText(row));
    Read(page.LiveText(row));
  }
  Read(page.LiveOutputText());
  if (page.HasHex()) Read(page.HexText());
  Read(page.RoleText());
  if (page.HasErrorCoil()) Read(page.ErrorNumberText());
  if (page.Layout().selectors) {
    for (int s = 0; s < qm::OperandRowsPage::kSelectors; ++s) {
      gSink += static_cast<std::size_t>(page.SelectorSelection(s));
      Read(page.SelectorNumberText(s));
    }
  }
}

/// The page's table of the program's size made of the input bytes repeated, so
/// that every element holds fuzzed bytes; or, with short set, the bytes as
/// they are (a table shorter than the program's).
std::vector<std::uint8_t> TableOf(std::span<const std::uint8_t> bytes, std::size_t size, bool shortTable) {
  // The test for empty input also protects the modulo below from a division by zero. The short
  // case returns the bytes unchanged, whatever their number.
  if (shortTable || bytes.empty()) return {bytes.begin(), bytes.end()};
  std::vector<std::uint8_t> table(size);
  // Three bytes a b c and a size of 7 give a b c a b c a.
  for (std::size_t i = 0; i < size; ++i) table[i] = bytes[i % bytes.size()];
  return table;
}

/// A short text of input bytes, as typed into a field.
std::string Typed(Input& in) {
  std::string text;
  // Zero to six characters of any byte value, control characters included. Once the input is used
  // up the length byte reads as 0 and the text is empty.
  const int length = in.Byte() % 7;
  for (int i = 0; i < length; ++i) text += static_cast<char>(in.Byte());
  return text;
}

/// A type, a source number, a value and a popup choice on one row (or on a
/// row the page lacks).
void EditPresetRow(qm::PresetRowsPage& page, Input& in) {
  // Adding one makes the row just past the last possible, and keeps the modulo valid for a page
  // without rows. With two rows the result is 0, 1 or 2.
  const int row = in.Byte() % (page.RowCount() + 1);
  // Gives -1 to 18; the subtraction here and in the other choices lets a negative index through as
  // well.
  page.ChooseItem(row, in.Byte() % 20 - 1);
  page.EditSource(row, Typed(in), Typed(in), in.Byte() % 5);
  page.EditValue(row, Typed(in), Typed(in));
  // A braced list is evaluated left to right, so five bytes go in order to two flags and to
  // numbers of 0 to 2, 0 to 4 and 0 to 9.
  page.ChooseHint(row, {(in.Byte() & 1) != 0, (in.Byte() & 1) != 0, in.Byte() % 3, in.Byte() % 5, in.Byte() % 10});
}

void EditCounterPage(qm::CounterPageModel& page, Input& in) {
  using Put = qm::CounterPageModel::Input;
  page.ChooseMode(in.Byte() % 12 - 1);
  EditPresetRow(page, in);
  // One byte settles which input both the letter and the number below go to; the loop after them
  // reads back both inputs, so an effect on the other one is exercised too.
  const Put which = (in.Byte() & 1) != 0 ? Put::Direction : Put::Reset;
  page.ChooseInputLetter(which, in.Byte() % 32 - 1);
  page.EditInputNumber(which, Typed(in), Typed(in), in.Byte() % 4);
  for (const Put input : {Put::Direction, Put::Reset}) {
    gSink += static_cast<std::size_t>(page.InputSelection(input) + 1);
    Read(page.InputNumberText(input));
  }
  Read(page.LiveCountText());
  Read(page.LiveIntervalText());
  Read(page.LiveSecondText());
  gSink += static_cast<std::size_t>(page.ModeSelection() + page.PictureMode() + qm::CounterPageModel::ModeTextId(page.Mode()) + 2);
  ReadRows(page);
}

void EditComparePage(qm::AnalogComparePageModel& page, Input& in) {
  page.ChooseMode(in.Byte() % 12 - 1);
  page.ChooseSetType(in.Byte() % 5 - 1);
  EditPresetRow(page, in);
  for (int row = 0; row < page.RowCount(); ++row) Read(page.LiveText(row));
  Read(page.RefLabel());
  Read(page.RefUnit());
  gSink += static_cast<std::size_t>(page.SetType() + page.ModeSelection() + 1);
  ReadRows(page);
}

void EditFilterPage(qm::FilterPageModel& page, Input& in) {
  page.ChooseMode(in.Byte() % 7 - 1);
  page.ChooseTimeBase(in.Byte() % 6 - 1);
  page.ChooseSampleRate(in.Byte() % 5 - 1);
  EditPresetRow(page, in);
  Read(page.LiveValueText());
  gSink += static_cast<std::size_t>(page.TimeBaseSelection() + page.SampleRateSelection() + 2);
  ReadRows(page);
}

// Takes bytes for the hex field, the error coil and the selectors only if the page has them, so
// the same input is split differently from one kind of page to the next. The reads come last to
// cover the state the edits left.
void EditOperandPage(qm::OperandRowsPage& page, Input& in) {
  EditPresetRow(page, in);
  if (page.HasHex()) page.EditHex(Typed(in), Typed(in));
  if (page.HasErrorCoil()) {
    page.ChooseErrorKind(in.Byte() % 4);
    page.EditErrorNumber(Typed(in), Typed(in), in.Byte() % 4);
  }
  if (page.Layout().selectors) {
    const int s = in.Byte() % 3;
    page.ChooseSelector(s, in.Byte() % 32);
    page.EditSelectorNumber(s, Typed(in), Typed(in), in.Byte() % 4);
  }
  ReadRows(page);
  ReadOperandPage(page);
}

void ReadTexts(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) Read(text);
}

void EditRampPage(qm::ArPageModel& page, Input& in) {
  page.ChooseMode(in.Byte() % 4 - 1);
  // Gives -1 to 7, so a row before the first is tried.
  const int row = in.Byte() % 9 - 1;
  page.EditValueAt(row, Typed(in), Typed(in), in.Byte() % 8);
  const int input = in.Byte() % 3;
  page.ChooseInput(input, in.Byte() % 32 - 1);
  page.EditInputNumber(input, Typed(in), Typed(in), in.Byte() % 4);
  // Runs from one before the first row to one past the last, so the text getters must cope with
  // both.
  for (int r = -1; r <= qm::ArPageModel::kRows; ++r) {
    Read(page.Label(r));
    Read(page.RangeText(r));
    Read(page.LiveText(r));
    gSink += page.ValueMask(r).size();
  }
  for (int i = 0; i < qm::ArPageModel::kInputs; ++i) {
    Read(page.InputCaption(i));
    Read(page.InputNumberText(i));
    gSink += static_cast<std::size_t>(page.InputSelection(i) + 1);
  }
  gSink += static_cast<std::size_t>(page.ModeSelection() + page.ModeTextId() + 1);
}

void EditModbusPage(qm::MuPageModel& page, Input& in) {
  using List = qm::MuPageModel::RegisterList;
  page.ChooseFunction(in.Byte() % 8 - 1);
  page.ChoosePort(in.Byte() % 3);
  page.ChooseAddressInRegister((in.Byte() & 1) != 0);
  // Gives -8 to 247, again reaching below zero.
  page.ChooseAddressRegister(in.Byte() - 8);
  page.ChooseDataRegister(in.Byte() - 8);
  page.EditAddress(Typed(in), Typed(in));
  page.EditSlaveId(Typed(in), Typed(in));
  // Steps of 512 from -1000 to 129560: a byte of 0 gives -1000, 2 gives 24 and 255 gives 129560.
  page.TakeDialogAddress((in.Byte() << 9) - 1000);
  // Key codes 0x30 to 0x6F, which in ASCII are the digits, the capitals, some punctuation and the
  // small letters up to o.
  page.TypeRegisterKey((in.Byte() & 1) != 0 ? List::Data : List::Address, 0x30 + in.Byte() % 0x40,
                       (in.Byte() & 1) != 0);
  Read(page.AddressText());
  Read(page.SlaveText());
  Read(page.AddressHint());
  Read(page.DataHint());
  gSink += static_cast<std::size_t>(page.FunctionSelection() + page.FunctionTextId() + page.Port() +
                                    page.AddressRegisterSelection() + page.DataRegisterSelection() +
                                    page.DataLabelId() + page.DialogAddress() + 2);
}

// Reads the editor request before handing back modes, the order of opening an editor and taking
// its result. The program bytes are raw fuzz input.
void EditHmiPage(qm::HmiPageModel& page, Input& in, std::span<const std::uint8_t> program) {
  page.ChooseMode(in.Byte() % 4 - 1);
  const qm::HmiEditorRequest request = page.EditorRequest();
  gSink += static_cast<std::size_t>(request.firstPage + request.display[0]);
  page.TakeEditorModes(program);
  gSink += static_cast<std::size_t>(page.ModeSelection() + page.ModeTextId() + 1);
}

void EditLinkPage(qm::LinkPageModel& page, Input& in) {
  page.ChooseDirection(in.Byte() % 4 - 1);
  page.ChooseCount(in.Byte() % 10 - 1);
  page.ChooseRange(in.Byte() % 8 - 1);
  page.ChooseGroup(in.Byte() % 10 - 1);
  page.ChooseFirst(in.Byte() - 2);
  // The lists are built after all five choices, so they reflect the combination those left.
  ReadTexts(page.RangeEntries());
  ReadTexts(page.GroupEntries());
  ReadTexts(page.CountEntries());
  ReadTexts(page.FirstEntries());
  gSink += static_cast<std::size_t>(page.RangeSelection() + page.GroupSelection() + page.CountSelection() +
                                    page.FirstSelection() + page.DirectionSelection() + page.DirectionTextId() + 5);
}

}  // namespace

// Five bytes set up the program; the rest serves twice, as table contents and as the source of
// edits. Each page is made, given its table, then shown, read and edited element by element, and
// last sent one key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  Input in({data, size});
  // Built once and shared by all runs. The fields set below are assigned anew each time, but
  // anything else a page changes in it would carry over to the next input.
  static qm::CLADProgram program(kCatalogue);
  // Bits 0 to 5 are used: generation, model, signedness, simulation, short tables and edition. For
  // example 0x2A selects model code 130, simulation on and edition YRE, with full tables.
  const std::uint8_t flags = in.Byte();
  program.m_nGeneration = flags & 1;
  program.m_nModelCode = (flags & 2) != 0 ? 130 : 52;
  program.m_nDrSigned = (flags >> 2) & 1;
  program.m_bSimulating = (flags >> 3) & 1;
  program.m_runState.aCV[0][3] = static_cast<int>(in.Byte()) - 128;
  program.m_dataRegisterValues[0][0] = -static_cast<int>(in.Byte()) * 1000;
  // Lies between -127616 and 126619, so the negations and the product with 1000 below still fit a
  // 32-bit int.
  const int live = (static_cast<int>(in.Byte()) - 128) * 997;
  program.m_runState.aCounters[0] = {live, 0, live, -live};
  program.m_runState.aComparators[0] = {0, live, -live, live / 3};
  program.m_runState.aFilters[0].anFields[0] = live;
  program.m_runState.aAR[0][6] = live * 1000;
  program.m_runState.aMU[0] = {live, -live, 0, 0, 0};
  program.m_nStationNo = static_cast<int>(in.Byte()) - 100;
  const bool shortTables = (flags & 0x10) != 0;
  const std::span<const std::uint8_t> bytes = in.Rest();
  // One reader serves all pages and elements, so later ones may find it used up. They then get
  // zeros: -1 for choices that subtract one, and empty texts.
  Input edits(bytes);
  for (const qm::InstructionPageInfo& info : qm::InstructionPageTable()) {
    const std::unique_ptr<qm::InstructionPageModel> page = qm::MakeInstructionPage(info.type, program);
    if (!page) continue;
    page->m_strEdition = (flags & 0x20) != 0 ? "YRE" : "HALM";
    // Only the size is taken from the program's table; the content comes from the input. The table
    // must be loaded before elements are counted and shown.
    page->LoadTable(TableOf(bytes, qm::ProgramTableOf(std::as_const(program), info.type).size(), shortTables));
    for (int index = 0; index < page->EntryCount(); ++index) {
      page->ShowElement(index);
      Read(page->m_strSymbol);
      // Not part of the chain below: the rows are read as loaded, before any edit touches them.
      if (const auto* rows = dynamic_cast<const qm::PresetRowsPage*>(page.get())) ReadRows(*rows);
      // Must be tested before OperandRowsPage: a ramp page is one too, as the second call shows,
      // and would otherwise miss its own edits.
      if (auto* ramp = dynamic_cast<qm::ArPageModel*>(page.get())) {
        EditRampPage(*ramp, edits);
        EditOperandPage(*ramp, edits);
      } else if (auto* operands = dynamic_cast<qm::OperandRowsPage*>(page.get())) {
        // Reads the loaded state first; EditOperandPage reads it again after its changes.
        ReadOperandPage(*operands);
        EditOperandPage(*operands, edits);
      } else if (auto* counter = dynamic_cast<qm::CounterPageModel*>(page.get())) {
        EditCounterPage(*counter, edits);
      } else if (auto* compare = dynamic_cast<qm::AnalogComparePageModel*>(page.get())) {
        EditComparePage(*compare, edits);
      } else if (auto* filter = dynamic_cast<qm::FilterPageModel*>(page.get())) {
        EditFilterPage(*filter, edits);
      } else if (auto* modbus = dynamic_cast<qm::MuPageModel*>(page.get())) {
        EditModbusPage(*modbus, edits);
      } else if (auto* hmi = dynamic_cast<qm::HmiPageModel*>(page.get())) {
        EditHmiPage(*hmi, edits, bytes);
      } else if (auto* link = dynamic_cast<qm::LinkPageModel*>(page.get())) {
        EditLinkPage(*link, edits);
      }
    }
    // Sent once for each page, with whichever element was shown last, or with none shown if the
    // page has no entries.
    page->TypeKey(0x30 + edits.Byte() % 0x40, (edits.Byte() & 1) != 0);
  }
  return gSink == static_cast<std::size_t>(-1) ? 1 : 0;
}
