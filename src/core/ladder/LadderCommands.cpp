/*
 * Maps command ids to editing tools and decides which tools a program offers and what they can
 * place, using constant tables and switches. A command id is looked up in one table that gives its
 * tool and rule; the tool code then passes the model check and the running check to become an
 * enabled state. The tool bars carry command ids only, so a button reaches its tool and state
 * through that same lookup. Nothing is cached here: each answer follows from the arguments and the
 * program's fields at the time of the call.
 */
#include "LadderCommands.h"

#include "LadderEditHost.h"

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

// The two bits are tested independently of each other: model code 0x24 has both, 0x04 only this
// one.
constexpr int kPwmModelBit = 0x04;
constexpr int kLinkModelBit = 0x20;

/// Common: offered by the model (OffersTool); Edge: also off without a program.
enum class Rule { Common, Edge };

struct ToolCommand {
  int command;
  int tool;  ///< 0: no tool (the delete command)
  Rule rule;
};

// FindCommand stops at the first match, so an id may appear only once; the order is otherwise
// free. An id put on a tool bar needs a row here too, or its button resolves to neither a tool nor
// a state.
constexpr ToolCommand kToolCommands[] = {
    {32789, ElemType::I, Rule::Common},          {32791, ElemType::X, Rule::Common},
    {32793, ElemType::Z, Rule::Common},          {32859, ElemType::J, Rule::Common},
    {32860, ElemType::K, Rule::Common},          {32776, ElemType::Q, Rule::Common},
    {32778, ElemType::Y, Rule::Common},          {32780, ElemType::M, Rule::Common},
    {32869, ElemType::N, Rule::Common},          {32782, ElemType::T, Rule::Common},
    {32784, ElemType::C, Rule::Common},          {32786, ElemType::R, Rule::Common},
    {32788, ElemType::G, Rule::Common},          {32783, ElemType::F, Rule::Common},
    {32790, ElemType::D, Rule::Edge},            {32792, ElemType::H, Rule::Common},
    {32794, ElemType::P, Rule::Common},          {32795, ElemType::L, Rule::Common},
    {32864, ElemType::AS, Rule::Common},         {32865, ElemType::MD, Rule::Common},
    {32866, ElemType::PI, Rule::Common},         {32867, ElemType::MX, Rule::Common},
    {32868, ElemType::AR, Rule::Common},         {32862, ElemType::S, Rule::Common},
    {32880, ElemType::DR, Rule::Common},         {32882, ElemType::MU, Rule::Common},
    {32801, ElemType::LG, Rule::Common},         {32796, LadderTool::HLine, Rule::Common},
    {32797, LadderTool::VLink, Rule::Common},    {LadderCmd::DeleteRows, 0, Rule::Common},
    {32799, LadderTool::Insert, Rule::Common},   {32800, LadderTool::Comment, Rule::Common},
    {32832, ElemType::MV, Rule::Common},         {32814, ElemType::CV, Rule::Common},
};

// clang-format off
constexpr ToolBarButton kContactBar[] = {
    {32789, "I"}, {32791, "X"}, {32793, "Z"}, {32859, "J"}, {32860, "K"}};
constexpr ToolBarButton kCoilBar[] = {
    {32776, "Q"}, {32778, "Y"}, {32780, "M"}, {32869, "N"}, {32782, "T"}, {32784, "C"}, {32786, "R"},
    {32788, "G"}, {32783, "F"}};
// The separator entry has a null caption, so test the command for 0 before using the caption as
// text.
constexpr ToolBarButton kFunctionBar[] = {
    {32790, "D"},  {32792, "H"},  {32794, "P"},  {32795, "L"},  {32864, "AS"}, {32865, "MD"}, {32866, "PI"},
    {32867, "MX"}, {32868, "AR"}, {32862, "S"},  {32880, "DR"}, {32882, "MU"}, {32801, "LG"}, {32832, "MV"},
    {32814, "CV"}, {0, nullptr},  {32796, "-"},  {32797, "|"},  {LadderCmd::DeleteRows, "Del"},
    {32799, "Ins"}, {32800, "Cmt"}};
// clang-format on

const ToolCommand* FindCommand(int commandId) noexcept {
  const auto* it = std::find_if(std::begin(kToolCommands), std::end(kToolCommands),
                                [&](const ToolCommand& c) { return c.command == commandId; });
  return it == std::end(kToolCommands) ? nullptr : it;
}

struct CursorRow {
  int tool;
  ToolCursors cursors;
};

// Tools without a row, such as P or AS, fall back to the no-tool cursor in CursorsOfTool.
constexpr CursorRow kCursors[] = {
    {ElemType::I, {181, 182}}, {ElemType::X, {183, 182}}, {ElemType::Z, {184, 182}},
    {ElemType::Q, {185, 182}}, {ElemType::Y, {186, 182}}, {ElemType::M, {196, 182}},
    {ElemType::T, {203, 182}}, {ElemType::C, {187, 182}}, {ElemType::R, {201, 182}},
    {ElemType::G, {193, 182}}, {ElemType::D, {189, 182}}, {ElemType::H, {198, 199}},
    {LadderTool::HLine, {170, 182}}, {LadderTool::VLink, {165, 166}}, {LadderTool::Delete, {190, 191}},
    {LadderTool::Insert, {208, 209}}, {LadderTool::Comment, {167, 168}}, {ElemType::N, {238, 182}},
    {ElemType::F, {577, 182}}, {ElemType::J, {581, 182}}, {ElemType::K, {580, 182}},
};

}  // namespace

// The spans view constant arrays of static storage, so callers may keep them. An unknown bar gives
// an empty span, which a loop over the buttons simply skips.
std::span<const ToolBarButton> ToolBarButtons(int bar) noexcept {
  switch (bar) {
    case 0: return kContactBar;
    case 1: return kCoilBar;
    case 2: return kFunctionBar;
    default: return {};
  }
}

std::optional<int> ToolOfCommand(int commandId) noexcept {
  const ToolCommand* c = FindCommand(commandId);
  // An unknown id and the delete command, whose row holds tool 0, both end here without a tool.
  if (c == nullptr || c->tool == 0) return std::nullopt;
  return c->tool;
}

// Only tools tied to a model or generation are listed. The rest fall to the default, including
// tool 0 of the delete command, which is therefore governed by the running check alone.
bool OffersTool(const CLADProgram& p, int tool) noexcept {
  switch (tool) {
    case ElemType::J: case ElemType::K: case ElemType::F: case ElemType::LG: case ElemType::MV: case ElemType::CV:
      return p.IsQM3Family();
    case ElemType::P: return (p.m_nModelCode & kPwmModelBit) != 0;
    case ElemType::L: return (p.m_nModelCode & kLinkModelBit) != 0;
    // Either condition is enough: a program outside the QM3 family still offers MU when its link
    // bit is set.
    case ElemType::MU: return p.IsQM3Family() || (p.m_nModelCode & kLinkModelBit) != 0;
    default: return true;
  }
}

// Both flags are read afresh on each call, so a state computed earlier goes stale once monitoring
// or simulation starts or stops.
bool IsProgramRunning(const CLADProgram& program) noexcept {
  return program.m_bMonitoring.load() != 0 || program.m_bSimulating != 0;
}

std::optional<LadderCommandState> ToolCommandState(int commandId, const CLADProgram* program) noexcept {
  const ToolCommand* c = FindCommand(commandId);
  if (c == nullptr) return std::nullopt;
  // This must come before the program is dereferenced below. Without a program the model and
  // running checks are skipped, and the row's rule decides alone.
  if (program == nullptr) return LadderCommandState{c->rule != Rule::Edge, false};
  return LadderCommandState{OffersTool(*program, c->tool) && !IsProgramRunning(*program), false};
}

// Having a letter does not make a tool a contact tool: H, P and L get one here, yet IsContactTool
// refuses them.
char ContactToolLetter(int tool) noexcept {
  switch (tool) {
    case ElemType::I: return 'I';
    case ElemType::X: return 'X';
    case ElemType::Z: return 'Z';
    case ElemType::Q: return 'Q';
    case ElemType::Y: return 'Y';
    case ElemType::M: return 'M';
    case ElemType::T: return 'T';
    case ElemType::C: return 'C';
    case ElemType::R: return 'R';
    case ElemType::G: return 'G';
    case ElemType::D: return 'D';
    case ElemType::H: return 'H';
    case ElemType::P: return 'P';
    case ElemType::L: return 'L';
    case ElemType::N: return 'N';
    case ElemType::F: return 'F';
    case ElemType::J: return 'J';
    case ElemType::K: return 'K';
    default: return 0;
  }
}

// Not the complement of IsCoilTool: Q, M, T and others pass both tests, so the caller has to
// choose by the cell being edited.
bool IsContactTool(int tool, bool fiveContact) noexcept {
  switch (tool) {
    case ElemType::I: case ElemType::X: case ElemType::Z: case ElemType::Q: case ElemType::Y:
    case ElemType::M: case ElemType::T: case ElemType::C: case ElemType::R: case ElemType::G:
    case ElemType::D: case ElemType::N: case ElemType::J: case ElemType::K:
      return true;
    // F is a contact in the 3-contact layout only, while IsCoilTool accepts it in both.
    case ElemType::F: return !fiveContact;
    default: return false;
  }
}

bool IsCoilTool(int tool, bool fiveContact) noexcept {
  switch (tool) {
    case ElemType::Q: case ElemType::Y: case ElemType::M: case ElemType::N: case ElemType::T:
    case ElemType::C: case ElemType::R: case ElemType::G: case ElemType::F: case ElemType::H:
    case ElemType::P: case ElemType::L: case ElemType::AS: case ElemType::MD: case ElemType::PI:
    case ElemType::MX: case ElemType::AR: case ElemType::S: case ElemType::DR: case ElemType::MU:
    case ElemType::LG: case ElemType::MV: case ElemType::CV:
      return true;
    // The reverse of F: K is a contact in both layouts but a coil only in the 3-contact one.
    case ElemType::K: return !fiveContact;
    default: return false;
  }
}

ToolCursors CursorsOfTool(int tool) noexcept {
  for (const CursorRow& row : kCursors) {
    if (row.tool == tool) return row.cursors;
  }
  return {LadderCursor::NoTool, LadderCursor::NoTool};
}

}  // namespace qm
