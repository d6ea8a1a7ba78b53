#include "BlockListModel.h"

#include "BlockListPane.h"
#include "BlockListTexts.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>

#include <algorithm>
#include <cstdio>
#include <span>

namespace qm {

namespace {

constexpr int kSplitPoint = 36;
constexpr int kInputType = 2;
constexpr int kInputText = 61561;

/// A listed block type: its picture and kind text (a string number, else the literal).
struct ListedType {
  int type;
  int picture;  ///< -1: by the mode's table
  int kindId;
  const char* kind;
};

// clang-format off
constexpr ListedType kListed[] = {
    {2, 9, kInputText, ""},  {3, 10, 61562, ""},     {4, 11, 0, "HSInput"}, {5, 12, 61563, ""},
    {6, 17, 0, "X"},         {7, 18, 0, "Y"},        {8, 13, 0, "Marker"},  {9, 14, 0, "N"},
    {10, 19, 0, "H"},        {11, 20, 0, "PWM"},     {12, 30, 0, "S"},      {13, 21, 0, "Link"},
    {14, 15, 62145, ""},     {15, 16, 62146, ""},    {16, 7, 61748, ""},    {17, 8, 62143, ""},
    {20, -1, 61639, ""},     {21, -1, 61640, ""},    {22, 4, 61617, ""},    {23, -1, 61642, ""},
    {24, 22, 61740, ""},     {25, 23, 61742, ""},    {26, 24, 61741, ""},   {27, 25, 61743, ""},
    {28, 26, 61744, ""},     {29, 27, 61745, ""},    {30, 28, 61747, ""},   {31, 29, 61746, ""},
    {32, 31, 0, "Z"},        {33, 32, 0, "VINPUT"},  {37, 39, 0, "AT"},     {38, 40, 0, "AQ"},
    {39, 38, 0, "DR"},       {50, 33, 0, "AS"},      {51, 34, 0, "MD"},     {52, 35, 0, "PID"},
    {53, 36, 0, "MX"},       {54, 37, 0, "AR"},      {57, 41, 0, "MU"},     {58, 42, 0, "Boolean"},
    {60, 48, 0, "J"},        {61, 49, 0, "K"},       {62, 43, 0, "NI"},     {63, 44, 0, "NQ"},
    {64, 45, 0, "LG"},       {65, 46, 0, "MV"},      {66, 47, 0, "CV"},
};

/// The pictures of the modes of the blocks whose row shows their mode, one a
/// mode their dialogs offer; the names come from the blocks.
constexpr int kTimerPictures[] = {0, 1, 1, 1, 0, 1, 0, 0, 1};
constexpr int kCounterPictures[] = {2, 2, 2, 2, 2, 2, 2, 3, 2, 2};
constexpr int kComparePictures[] = {6, 6, 6, 5, 5, 5, 5, 5, 5};
constexpr int kRtcPictures[] = {4, 4, 4, 4, 4, 4};

/// The operand kinds of the order's first pass, with the model count that bounds them.
struct OrderedKind {
  int type;
  const char* prefix;
  int CModelType::*count;
};
constexpr OrderedKind kOrderedKinds[] = {
    {2, "I", &CModelType::m_nInputs},          {60, "J", &CModelType::m_nJ},
    {3, "Ai", &CModelType::m_nAnalogInputs},   {33, "V", &CModelType::m_nAnalogInputs},
    {37, "AT", &CModelType::m_nAt},            {62, "NI", &CModelType::m_nNi},
    {4, "HS-I", &CModelType::m_nInputs},       {5, "Q", &CModelType::m_nOutputs},
    {61, "K", &CModelType::m_nK},              {6, "X", &CModelType::m_nX},
    {32, "Z", &CModelType::m_nZ},              {7, "Y", &CModelType::m_nY},
    {13, "L", &CModelType::m_nL},              {64, "LG", &CModelType::m_nLg},
    {65, "MV", &CModelType::m_nMv},            {10, "H", &CModelType::m_nH},
    {8, "M", &CModelType::m_nMarkers},         {9, "N", &CModelType::m_nNMarkers},
    {38, "AQ", &CModelType::m_nAq},            {63, "NQ", &CModelType::m_nNq},
    {11, "P", &CModelType::m_nPwm},            {12, "S", &CModelType::m_nShift},
};
// clang-format on

const ListedType* FindListed(int type) {
  for (const ListedType& listed : kListed) {
    if (listed.type == type) return &listed;
  }
  return nullptr;
}

/// The mode pictures of a block whose row shows its mode, its mode and the
/// name of its mode; no pictures for others.
std::span<const int> ModesOf(const CItemBase& block, int& mode, int& nameId) {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) {
    return mode = t->m_nMode, nameId = t->ModeNameId(), std::span(kTimerPictures);
  }
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) {
    return mode = c->m_nMode, nameId = c->ModeNameId(), std::span(kCounterPictures);
  }
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) {
    return mode = g->m_nMode, nameId = g->ModeNameId(), std::span(kComparePictures);
  }
  if (const auto* r = dynamic_cast<const CRTC*>(&block)) {
    return mode = r->m_nMode, nameId = r->ModeNameId(), std::span(kRtcPictures);
  }
  return {};
}

/// The number a High or Low block sorts by: its last two characters' leading digits.
int SortNumber(const std::string& name) {
  const std::size_t from = name.size() >= 2 ? name.size() - 2 : 0;
  int number = 0;
  for (std::size_t i = from; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) number = number * 10 + (name[i] - '0');
  return number;
}

}  // namespace

BlockListModel::BlockListModel(const CFBDProgram& program, const CModelType& model, const std::deque<int>* selection)
    : m_program(program), m_model(model), m_pSelection(selection) {}

std::vector<int> BlockListModel::Scope() const {
  std::vector<int> scope;
  const int count = m_program.m_Blocks.GetCount();
  if (m_pSelection != nullptr) {
    for (int index : *m_pSelection) {
      if (index >= 0 && index < count) scope.push_back(index);
    }
  } else {
    for (int i = 0; i < count; ++i) scope.push_back(i);
  }
  return scope;
}

std::string BlockListModel::OperandBlockName(int type, int number) {
  for (const OrderedKind& kind : kOrderedKinds) {
    if (kind.type != type) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%s%.2X", kind.prefix, static_cast<unsigned>(number));
    return text;
  }
  return {};
}

int BlockListModel::FindBlockIndexByName(const std::string& name) {
  if (!m_bIndexed) {
    // The first block of a name in scope order is the one found.
    for (int index : Scope()) {
      const CItemBase* block = m_program.m_Blocks.At(index);
      if (block->m_nType != kSplitPoint) m_nameIndex.emplace(block->m_strName, index);
    }
    m_bIndexed = true;
  }
  const auto found = m_nameIndex.find(name);
  return found != m_nameIndex.end() ? found->second : -1;
}

void BlockListModel::AppendConstants(const std::string& prefix) {
  std::vector<int> table;
  for (int index : Scope()) {
    const CItemBase* block = m_program.m_Blocks.At(index);
    if (block->m_nType != kSplitPoint && block->m_strName.compare(0, prefix.size(), prefix) == 0) table.push_back(index);
  }
  // Every one of them, however many (the list once held a hundred).
  std::stable_sort(table.begin(), table.end(), [this](int a, int b) {
    return SortNumber(m_program.m_Blocks.At(a)->m_strName) < SortNumber(m_program.m_Blocks.At(b)->m_strName);
  });
  for (int index : table) {
    const int found = FindBlockIndexByName(m_program.m_Blocks.At(index)->m_strName);
    if (found >= 0) m_blockOrder.push_back(found);
  }
}

void BlockListModel::BuildBlockOrder() {
  m_blockOrder.clear();
  m_nameIndex.clear();
  m_bIndexed = false;
  const auto append = [this](const std::string& name) {
    const int found = FindBlockIndexByName(name);
    if (found >= 0) m_blockOrder.push_back(found);
  };
  for (const OrderedKind& kind : kOrderedKinds) {
    // The inputs as the model names them: eight beside analog ones end with I09 and I0A.
    if (kind.type == kInputType) {
      for (const std::string& name : CSymbolTable::ModelNames(m_model, CSymbolTable::kInputs)) append(name);
      continue;
    }
    const int count = m_model.*kind.count;
    for (int number = 1; number <= count; ++number) append(OperandBlockName(kind.type, number));
  }
  AppendConstants("High");
  AppendConstants("Low");
  for (int n = 1; n <= kLastFunctionBlock; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "B%03d", n);
    append(name);
  }
}

std::optional<BlockListModel::Row> BlockListModel::RowOf(const CItemBase& block) {
  const ListedType* listed = FindListed(block.m_nType);
  if (listed == nullptr) return std::nullopt;
  Row row{block.m_strName, listed->picture};
  int mode = 0;
  int nameId = 0;
  if (const std::span<const int> pictures = ModesOf(block, mode, nameId); !pictures.empty()) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= pictures.size() || nameId == 0) return std::nullopt;
    // An edition's own mode may have no name in the string table: the block's name alone.
    if (const std::string name = LoadString(nameId); !name.empty()) row.text += " " + name;
    if (row.picture < 0) row.picture = pictures[static_cast<std::size_t>(mode)];
  } else if (row.picture < 0) {
    return std::nullopt;  // a timer, counter or comparator of another class
  }
  return row;
}

bool BlockListModel::FillRow(int index, Row& row, BlockListEntry& entry) const {
  const CItemBase* block = m_program.m_Blocks.At(index);
  const std::optional<Row> listed = block != nullptr ? RowOf(*block) : std::nullopt;
  if (!listed) return false;
  row = *listed;
  entry.typeCode = block->m_nType;
  BlockListTexts::Write(*block, entry);
  entry.labelText = GbkToUtf8(block->m_strLabel2);
  const ListedType& kind = *FindListed(block->m_nType);
  entry.kindText = kind.kindId != 0 ? LoadString(kind.kindId) : std::string(kind.kind);
  if (kind.type == 60) entry.kindText += LoadString(kInputText);
  entry.blockIndex = index;
  return true;
}

void BlockListModel::FillBlockList() {
  m_rows.clear();
  m_entries.clear();
  for (int index : m_blockOrder) {
    // Each row from an empty entry: no text of an earlier block shows here.
    Row row;
    BlockListEntry entry;
    if (!FillRow(index, row, entry)) continue;
    m_rows.push_back(std::move(row));
    m_entries.push_back(std::move(entry));
  }
}

int BlockListModel::RowOfBlock(int index) const noexcept {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [index](const BlockListEntry& entry) { return entry.blockIndex == index; });
  return it != m_entries.end() ? static_cast<int>(it - m_entries.begin()) : -1;
}

std::string BlockListModel::FillParameterList(int row) const {
  if (row < 0 || row >= static_cast<int>(m_entries.size())) return {};
  return BlockListPane::Text(m_entries[static_cast<std::size_t>(row)]);
}

}  // namespace qm
