// Fuzz target of the block dialogs (logic, operand, analog, HMI, BL, shift and
// link models among them; AS, MD, MX, DR, PID, CV, ramp, RTC and comparator
// with their pin scripts; timer, counter, filter and PWM with their modes, pin
// scripts and pools; LG and MV) and mouse editing: a block of each kind the input
// picks, with arbitrary name, symbol and number and arbitrary stored values
// (the diagram saved, bytes of it patched, read back), goes through its
// registered dialog model's load, keystrokes, check and store and the
// dispatcher's check and commit; then a run of mouse events with the tools the
// input picks edits the program. Nothing may crash, the pools stay in range
// and a timer, counter, filter or PWM holds a number whose entry is set.
//
// Input: byte 0 the type, byte 1 the number, then NUL-separated name, symbol
// and field text, then a patch count and that many patches of 3 bytes (offset
// from the end, high and low byte, then the value), then mouse events of 3
// bytes (kind/tool, x, y).

#include <core/fbd/BlDialogModel.h>
#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

/// Answers every dialog with OK after typing the input's text into each field.
class TypingHost final : public qm::FbdEditHost {
public:
  explicit TypingHost(std::string text) : m_text(std::move(text)) {}
  bool RunBlockDialog(qm::BlockDialogModel& model, int /*form*/) override {
    // Each field in turn, as the form edits it: a choice takes an item the
    // text picks, an edit every prefix of the text the model accepts; every
    // accepted value goes on to the model's Changed.
    for (int i = 0; i < static_cast<int>(model.Fields().size()); ++i) {
      qm::BlockDialogField& field = model.Fields()[static_cast<std::size_t>(i)];
      if (field.kind == qm::BlockDialogField::Kind::Choice || field.kind == qm::BlockDialogField::Kind::Radio) {
        if (field.items.empty()) continue;
        field.value = field.items[m_text.size() % field.items.size()];
        model.Changed(i);
        continue;
      }
      for (std::size_t n = 1; n <= m_text.size(); ++n) {
        const std::string typed = m_text.substr(0, n);
        if (!model.Accept(i, typed)) continue;
        model.Fields()[static_cast<std::size_t>(i)].value = typed;
        model.Changed(i);
      }
    }
    if (auto* bl = dynamic_cast<qm::BlDialogModel*>(&model)) {
      for (std::size_t r = 0; r < m_text.size(); ++r) bl->m_table.SetOutput(static_cast<int>(r), m_text.substr(r, 1));
    }
    return !model.Check().has_value();
  }
  bool EditNoteText(std::string& text) override {
    text = m_text;
    return true;
  }

private:
  std::string m_text;
};

std::string Take(const std::uint8_t*& p, const std::uint8_t* end) {
  std::string text;
  while (p < end && *p != 0) text.push_back(static_cast<char>(*p++));
  if (p < end) ++p;
  return text;
}

/// The diagram with the input's patches applied to its saved bytes; none when
/// there are none or the patched bytes do not read.
std::unique_ptr<qm::CFBDProgram> Patched(qm::CFBDProgram& program, const std::uint8_t*& p, const std::uint8_t* end) {
  if (p >= end) return nullptr;
  const int count = *p++ % 17;
  if (count == 0) return nullptr;
  qm::Archive::Writer w;
  program.SaveToFile(w);
  std::vector<std::uint8_t> bytes = w.release();
  for (int i = 0; i < count && end - p >= 3 && !bytes.empty(); ++i, p += 3) {
    // Counted from the end, where the blocks' values lie.
    const std::size_t back = (static_cast<std::size_t>(p[0]) << 8 | p[1]) % bytes.size();
    bytes[bytes.size() - 1 - back] = p[2];
  }
  auto read = std::make_unique<qm::CFBDProgram>(kCatalogue);
  qm::Archive::Reader ar(bytes);
  if (!read->LoadFromFile(ar).ok()) return nullptr;
  read->RebuildNumberPools();
  read->ResetUndoHistory();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  qm::g_pFontFile = nullptr;
  static qm::CFBDProgram* program = [] {
    auto* made = new qm::CFBDProgram(kCatalogue);
    made->LoadModelCatalogue();
    return made;
  }();
  // A fresh diagram each run on the same catalogue.
  program->m_Blocks.m_aItems.clear();
  program->m_Pins = {};
  program->m_Wires = {};
  program->m_Notes = {};
  const std::uint8_t* p = data + 2;
  const std::uint8_t* end = data + size;
  auto block = qm::CFBDProgram::CreateBlock(data[0] % 70);
  const std::string name = Take(p, end);
  const std::string symbol = Take(p, end);
  TypingHost host(Take(p, end));
  if (block != nullptr) {
    block->m_strName = name;
    block->m_strLabel2 = symbol;
    qm::CFBDProgram::SetPoolNumber(*block, static_cast<std::int8_t>(data[1]));
    // Its pins as placing makes them, so that the pin scripts have links to move.
    for (qm::CPinRecord& pin : qm::FbdBlockPlacer::NewPins(*block, 0)) program->m_Pins.Append(std::move(pin));
    program->m_Blocks.Add(std::move(block));
  }
  program->RebuildNumberPools();
  program->ResetUndoHistory();
  std::unique_ptr<qm::CFBDProgram> patched = Patched(*program, p, end);
  qm::CFBDProgram* edited = patched != nullptr ? patched.get() : program;

  qm::FbdEditController edit([edited] { return edited; }, host);
  for (int i = 0; i < edited->m_Blocks.GetCount(); ++i) edit.EditBlockProperties(i);
  for (const auto& item : edited->m_Blocks.m_aItems) {
    const int type = item->m_nType;
    if (type != 11 && type != 20 && type != 21 && type != 59) continue;
    const int family = qm::CFBDProgram::PoolFamilyOfType(type);
    const int number = qm::CFBDProgram::PoolNumberOf(*item);
    const bool inRange = number >= 1 && number <= edited->m_pSymbolTable->Count(family);
    if (inRange && !edited->m_pSymbolTable->IsUsed(family, number)) std::abort();
  }
  const qm::FbdViewGeometry geometry(1.0f, 2, 2, {1200, 800}, {0, 0});
  for (; end - p >= 3; p += 3) {
    const int kind = p[0];
    // Moves go with and without the button (drags and hovers).
    const qm::FbdPointer pointer{{p[1] * 9 - 100, p[2] * 6 - 100}, geometry, (kind & 64) != 0};
    switch (kind % 8) {
      case 0: edit.OnBlockTool(kind / 8 % 70); break;
      case 1: edit.OnToolArrow(); break;
      case 2: edit.OnLButtonDown(pointer); break;
      case 3: edit.OnMouseMove(pointer); break;
      case 4: edit.OnLButtonUp(pointer); break;
      case 5: edit.OnLButtonDblClk(pointer); break;
      case 6: (kind & 16) != 0 ? edit.OnToolBranchPoint() : edit.OnToolWire(); break;
      default:
        if ((kind & 16) != 0) {
          edit.OnToolNote();
        } else if ((kind & 32) != 0) {
          edit.OnGrabLost(pointer);
        } else {
          edit.DeleteSelection();
        }
        break;
    }
  }
  // Every pool keeps its free count within its size.
  for (int family = 0; family < qm::CSymbolTable::kFamilyCount; ++family) {
    if (edited->m_pSymbolTable->FreeCount(family) > edited->m_pSymbolTable->Count(family)) std::abort();
  }
  return 0;
}
