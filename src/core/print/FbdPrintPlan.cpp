/*
 * Works out the page sequence of a function-block print job from the program's block collection.
 * Build holds the page grid to a usable size, fills the print list, measures that list into page
 * ends and settles on one or two HMI pages. The steps depend on each other: names are indexed
 * before they are looked up, and the row count reads the finished list. List entries are positions
 * in the block collection, so a plan fits the program only while that collection keeps its order.
 */
#include "FbdPrintPlan.h"

#include <core/hmi/HmiPage.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/NumberText.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr int kSplitType = 36;
constexpr int kInputType = 2;
/// The page grid a damaged file may claim is held to what a diagram can have.
constexpr int kMaxPageCells = CFBDProgram::kArrangePageLimit;

/// One operand kind of the print list, in the list's order.
struct OperandKind {
  int type;
  const char* prefix;
  // A pointer to member, so one loop can read a different count of the model for each kind;
  // several kinds may share a count.
  int CModelType::*count;
};

// clang-format off
constexpr std::array<OperandKind, 23> kOperandKinds = {{
    {2, "I", &CModelType::m_nInputs},
    {3, "Ai", &CModelType::m_nAnalogInputs},
    {33, "V", &CModelType::m_nAnalogInputs},
    {37, "AT", &CModelType::m_nAt},
    {4, "HS-I", &CModelType::m_nInputs},
    {5, "Q", &CModelType::m_nOutputs},
    {6, "X", &CModelType::m_nX},
    {60, "J", &CModelType::m_nJ},
    {61, "K", &CModelType::m_nK},
    {32, "Z", &CModelType::m_nZ},
    {7, "Y", &CModelType::m_nY},
    {13, "L", &CModelType::m_nL},
    {10, "H", &CModelType::m_nH},
    {8, "M", &CModelType::m_nMarkers},
    {9, "N", &CModelType::m_nNMarkers},
    {38, "AQ", &CModelType::m_nAq},
    {62, "NI", &CModelType::m_nNi},
    {63, "NQ", &CModelType::m_nNq},
    {11, "P", &CModelType::m_nPwm},
    {12, "S", &CModelType::m_nShift},
    {59, "F", &CModelType::m_nF},
    {64, "LG", &CModelType::m_nLg},
    {65, "MV", &CModelType::m_nMv},
}};
// clang-format on

/// The number the last two characters of a constant block's name begin with.
int ConstantNumber(const std::string& name) noexcept {
  // High12 gives 12; a tail that does not start with a digit gives 0.
  const std::size_t from = name.size() >= 2 ? name.size() - 2 : 0;
  int n = 0;
  for (std::size_t i = from; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) != 0; ++i)
    n = n * 10 + (name[i] - '0');
  return n;
}

std::string FunctionBlockName(int n) {
  std::string digits = std::to_string(n);
  // Pads to three digits, so 7 becomes B007; the min keeps the unsigned subtraction from wrapping
  // for longer numbers.
  return "B" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

}  // namespace

FbdPrintPlan FbdPrintPlan::Build(const CFBDProgram& program) {
  FbdPrintPlan plan;
  // The lower bound of 1 on both sides guarantees at least one diagram page.
  plan.m_rows = std::clamp(program.m_nPageRows, 1, kMaxPageCells);
  plan.m_columns = std::clamp(program.m_nPageColumns, 1, kMaxPageCells);
  plan.BuildPrintPages(program);
  plan.CountParameterRows(program);
  plan.m_hmiPages = HoldsLaterScreens(program) ? 2 : 1;
  return plan;
}

bool FbdPrintPlan::HoldsLaterScreens(const CFBDProgram& program) {
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (block->m_nType != CHMI::kType) continue;
    // Tries numbers 17 to 31, the screens that do not fit on the first page of sixteen.
    for (int n = kHmiScreensPerPage + 1; n <= kHmiScreens; ++n) {
      if (block->m_strName == HmiPageName(n)) return true;
    }
  }
  return false;
}

std::string FbdPrintPlan::OperandBlockName(int type, int n) {
  for (const OperandKind& kind : kOperandKinds) {
    // Number 10 of type 3 becomes Ai0A; a type missing from the table falls through to the bare
    // number.
    if (kind.type == type) return kind.prefix + HexText(n, 2);
  }
  return HexText(n, 2);
}

void FbdPrintPlan::IndexNames(const CFBDProgram& program) {
  // The first block of each name, found once for the whole list.
  m_nameIndex.clear();
  const auto& blocks = program.m_Blocks.m_aItems;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // try_emplace leaves an existing entry alone, so the lowest index wins when several blocks
    // share a name.
    if (blocks[i]->m_nType != kSplitType) m_nameIndex.try_emplace(blocks[i]->m_strName, static_cast<int>(i));
  }
}

int FbdPrintPlan::FindBlockIndexByName(const std::string& name) const {
  const auto found = m_nameIndex.find(name);
  return found != m_nameIndex.end() ? found->second : -1;
}

void FbdPrintPlan::AppendNamed(const std::string& name) {
  // Callers offer every name the model allows; those without a block in the program are simply
  // passed over.
  const int index = FindBlockIndexByName(name);
  if (index >= 0) g_FbdPrintList.push_back(index);
}

void FbdPrintPlan::AppendConstants(const CFBDProgram& program, const std::string& prefix) {
  // Every block of the prefix once, ordered by its last two digits; blocks of
  // equal numbers keep their order in the collection.
  std::vector<int> found;
  const auto& blocks = program.m_Blocks.m_aItems;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i]->m_nType != kSplitType && blocks[i]->m_strName.compare(0, prefix.size(), prefix) == 0)
      found.push_back(static_cast<int>(i));
  }
  std::stable_sort(found.begin(), found.end(), [&blocks](int a, int b) {
    return ConstantNumber(blocks[static_cast<std::size_t>(a)]->m_strName) <
           ConstantNumber(blocks[static_cast<std::size_t>(b)]->m_strName);
  });
  g_FbdPrintList.insert(g_FbdPrintList.end(), found.begin(), found.end());
}

void FbdPrintPlan::BuildPrintPages(const CFBDProgram& program) {
  g_FbdPrintList.clear();
  IndexNames(program);
  // Without a model type no operand block is listed, but constants and function blocks still are.
  if (const CModelType* model = program.m_pCurrentModelType.get()) {
    for (const OperandKind& kind : kOperandKinds) {
      // The inputs as the model names them: eight inputs beside analog ones end with I09 and I0A.
      if (kind.type == kInputType) {
        for (const std::string& name : CSymbolTable::ModelNames(*model, CSymbolTable::kInputs)) AppendNamed(name);
        continue;
      }
      for (int n = 1; n <= model->*kind.count; ++n) AppendNamed(OperandBlockName(kind.type, n));
    }
  }
  AppendConstants(program, "High");
  AppendConstants(program, "Low");
  for (int n = 1; n <= kLastFunctionBlock; ++n) AppendNamed(FunctionBlockName(n));
}

int FbdPrintPlan::ParameterRows(const CItemBase& block) noexcept {
  int rows = 1;
  switch (block.m_nType) {
    case 11: rows = 8; break;
    case 50: case 51: case 57: rows = 3; break;
    case 52: rows = 6; break;
    case 53: rows = 4; break;
    case 54: rows = 7; break;
    case 66: rows = 5; break;
    default: break;
  }
  // Capped before the narrowing cast, so a huge label cannot overflow the int.
  const int label = static_cast<int>(std::min<std::size_t>(block.m_strLabel2.size(), 1 << 20));
  // A label of 59 bytes adds one row and one of 60 adds two, so type 52 with a 60-byte label takes
  // 6 + 2 = 8 rows.
  if (label > 0) rows += label / kLabelBytesPerRow + 1;
  return rows;
}

void FbdPrintPlan::CountParameterRows(const CFBDProgram& program) {
  g_FbdPrintBreaks.clear();
  const auto& blocks = program.m_Blocks.m_aItems;
  int used = 0;  // rows of the page being filled
  const int entries = static_cast<int>(g_FbdPrintList.size());
  for (int e = 0; e < entries; ++e) {
    const int rows = ParameterRows(*blocks[static_cast<std::size_t>(g_FbdPrintList[static_cast<std::size_t>(e)])]);
    // With 20 rows used, a block of 3 moves whole to the next page. The test for used rows avoids
    // an empty page before a block that starts at the top.
    if (used > 0 && used + rows > kRowsPerPage) {
      g_FbdPrintBreaks.push_back({e, 0});
      used = 0;
    }
    // A block longer than a page fills pages of its own until its rest fits.
    int row = 0;
    // Entered only with an empty page, because of the check above. A block of 50 rows ends pages
    // at its rows 22 and 44 and leaves 6 rows on a third page, which later blocks can share.
    while (rows - row > kRowsPerPage - used) {
      row += kRowsPerPage - used;
      g_FbdPrintBreaks.push_back({e, row});
      used = 0;
    }
    used += rows - row;
  }
  // Closes the last page; an empty list records no end and therefore has no parameter pages.
  if (entries > 0) g_FbdPrintBreaks.push_back({entries, 0});
}

FbdPrintPlan::PageKind FbdPrintPlan::KindOf(int page) const noexcept {
  if (page < 1 || page > PageCount()) return PageKind::None;
  // A 2 x 3 grid with four parameter pages and one HMI page gives diagram pages 1 to 6, parameter
  // pages 7 to 10 and HMI page 11.
  if (page <= DiagramPages()) return PageKind::Diagram;
  if (page <= DiagramPages() + ParameterPages()) return PageKind::Parameters;
  return PageKind::Hmi;
}

FbdPrintPlan::TableRange FbdPrintPlan::ParameterPage(int k) const noexcept {
  if (k < 1 || k > ParameterPages()) return {};
  TableRange range;
  // Page k starts where page k - 1 ended, which is stored at index k - 2; page 1 keeps the default
  // start at entry 0, row 0.
  if (k > 1) range.first = g_FbdPrintBreaks[static_cast<std::size_t>(k - 2)];
  range.end = g_FbdPrintBreaks[static_cast<std::size_t>(k - 1)];
  return range;
}

}  // namespace qm
