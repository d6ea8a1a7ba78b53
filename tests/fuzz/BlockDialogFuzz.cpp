// Fuzz target of the block dialogs (logic, operand, analog, HMI, BL, shift and
// link models among them) and mouse editing: a block of each kind the
// input picks, with arbitrary name, symbol and number, goes through its
// registered dialog model's load, keystrokes, check and store and the
// dispatcher's check and commit; then a run of mouse events with the tools the
// input picks edits the program. Nothing may crash and the pools stay in range.
//
// Input: byte 0 the type, byte 1 the number, then NUL-separated name, symbol
// and field text, then mouse events of 5 bytes (kind/tool, x, y).

#include <core/fbd/BlDialogModel.h>
#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
    program->m_Blocks.Add(std::move(block));
  }
  program->RebuildNumberPools();
  program->ResetUndoHistory();

  qm::FbdEditController edit([] { return program; }, host);
  edit.EditBlockProperties(0);
  const qm::FbdViewGeometry geometry(1.0f, 2, 2, {1200, 800}, {0, 0});
  for (; end - p >= 3; p += 3) {
    const int kind = p[0];
    const qm::FbdPointer pointer{{p[1] * 9 - 100, p[2] * 6 - 100}, geometry, (kind & 1) != 0};
    switch (kind % 8) {
      case 0: edit.OnBlockTool(kind / 8 % 70); break;
      case 1: edit.OnToolArrow(); break;
      case 2: edit.OnLButtonDown(pointer); break;
      case 3: edit.OnMouseMove(pointer); break;
      case 4: edit.OnLButtonUp(pointer); break;
      case 5: edit.OnLButtonDblClk(pointer); break;
      case 6: (kind & 16) != 0 ? edit.OnToolBranchPoint() : edit.OnToolWire(); break;
      default: (kind & 16) != 0 ? edit.OnToolNote() : edit.DeleteSelection(); break;
    }
  }
  // Every pool keeps its free count within its size.
  for (int family = 0; family < qm::CSymbolTable::kFamilyCount; ++family) {
    if (program->m_pSymbolTable->FreeCount(family) > program->m_pSymbolTable->Count(family)) std::abort();
  }
  return 0;
}
