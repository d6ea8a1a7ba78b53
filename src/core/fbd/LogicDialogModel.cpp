// The logic dialog: symbol and function text.
#include "LogicDialogModel.h"

#include <core/model/CItemBase.h>
#include <core/platform/StringTable.h>

#include <array>
#include <utility>

namespace qm {

namespace {

constexpr int kHigh = 62145;
constexpr int kLow = 62146;
constexpr int kState = 62232;
constexpr int kBasicLogic = 64461;
constexpr int kFunctionLabel = 64464;

/// The word of each logic type; 0 for a type shown by its name alone.
constexpr std::array<std::pair<int, int>, 11> kWords{{{16, 61748}, {17, 62143}, {24, 61740}, {25, 61742},
                                                      {26, 61741}, {27, 61743}, {28, 61744}, {29, 61745},
                                                      {30, 61747}, {31, 61746}, {0, 0}}};

int WordOf(int type) noexcept {
  for (const auto& [t, word] : kWords) {
    if (t == type && t != 0) return word;
  }
  return 0;
}

std::string LastThree(const std::string& name) { return name.size() > 3 ? name.substr(name.size() - 3) : name; }

}  // namespace

int LogicDialogModel::CaptionOf(int type) noexcept {
  return type == 14 ? kHigh : type == 15 ? kLow : kBasicLogic;
}

std::string LogicDialogModel::FunctionText(const CItemBase& block) {
  if (block.m_nType == 14 || block.m_nType == 15) {
    return LoadString(CaptionOf(block.m_nType)) + LastThree(block.m_strName) + " 1 " + LoadString(kState);
  }
  const int word = WordOf(block.m_nType);
  return block.m_strName + " " + (word != 0 ? LoadString(word) : std::string());
}

void LogicDialogModel::Load(const CItemBase& block, const CFBDProgram& /*program*/) {
  m_type = (block.m_nType == 14 || block.m_nType == 15) ? block.m_nType : -1;
  m_nCaption = CaptionOf(block.m_nType);
  // The symbol is the one thing this dialog edits, also while simulating.
  At(AddSymbolField(block)).followsEditable = false;
  BlockDialogField function;
  function.kind = BlockDialogField::Kind::ReadOnly;
  function.label = kFunctionLabel;
  function.value = FunctionText(block);
  function.followsEditable = false;
  function.uiText = true;
  AddField(std::move(function));
}

}  // namespace qm
