#include "ModelSelection.h"

#include "ProgramFrame.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/ContactLayoutConversion.h>


namespace qm {

namespace {
constexpr int kCodeMask = 0xFF;
}  // namespace

int ModelSelection::LineCount(int generation, bool fiveContact) noexcept {
  const int lines = fiveContact ? 400 : 600;
  return generation <= 0 ? lines : lines / 2;
}

void ModelSelection::SetModel(CProgramBase& p, const ModelChoice& choice) {
  p.m_nGeneration = choice.nGeneration;
  p.m_nModelNumber = choice.nModel;
  p.m_nSelectedModel = choice.nModel;
  p.LoadModelCatalogue();  // the chosen generation's catalogue and the model's record
  p.m_nModelCode = p.DeviceCodeOfModel(p.m_nModelNumber) & kCodeMask;
}

ModelSelection::Result ModelSelection::ApplyLadder(CLADProgram& p, const ModelChoice& choice) {
  const bool five = p.m_bFiveContact != 0;
  const int lines = LineCount(choice.nGeneration, five);
  for (int line = lines; line < p.m_lineCount; ++line) {
    if (!ContactLayoutConversion::IsProgramLineEmpty(p, line)) return Result::kRefused;
  }
  // Every comment row keeps its display row beside the model's lines.
  if (lines + p.CommentRowCount() > CLADProgram::DisplayRowLimit(choice.nGeneration <= 0)) {
    return Result::kCommentsDoNotFit;
  }
  SetModel(p, choice);
  p.m_nIoCountIndex = choice.nIoCount;
  // An undo step back would bring the other line count's rows into this one.
  p.FollowContactLayout();
  p.m_freeCells = p.m_lineCount * (five ? 6 : 4);
  return Result::kApplied;
}

ModelSelection::Result ModelSelection::ApplyOther(CProgramBase& p, const ModelChoice& choice, ProgramFrame* frame) {
  if (choice.nModel == p.m_nModelNumber && choice.nGeneration == p.m_nGeneration) return Result::kUnchanged;
  std::unique_ptr<CModelType> previous =
      p.m_pCurrentModelType ? p.m_pCurrentModelType->Clone() : std::make_unique<CModelType>();
  SetModel(p, choice);
  if (p.m_pCurrentModelType && p.m_pCurrentModelType->m_nX == 0) p.m_nIoCountIndex = 0;
  if (auto* fbd = dynamic_cast<CFBDProgram*>(&p)) {
    // The pools follow the new model's sizes; the history holds only this state.
    fbd->RebuildNumberPools();
    fbd->ResetUndoHistory();
  }
  if (frame != nullptr) frame->ApplyModelChange(std::move(previous));
  return Result::kApplied;
}

}  // namespace qm
