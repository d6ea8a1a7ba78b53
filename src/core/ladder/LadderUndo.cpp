/*
 * Moves a program's position in the undo ring and keeps the undo and redo counts in step with it,
 * while the program itself takes and restores the snapshots. Undo and Redo mirror each other: each
 * checks its own count, hands one step to the other count, turns the position by one slot and lets
 * Restore load that slot with its cursor marks.
 */
#include "LadderUndo.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kMaxSteps = kUndoSlots - 1;

bool Restore(CLADProgram& program, CursorMarks& marks) {
  if (!program.RestoreUndoSnapshot(program.m_undoSlot)) return false;
  marks = program.UndoSlot(program.m_undoSlot)->cursorMarks.array();
  return true;
}

}  // namespace

void LadderUndo::Push(CLADProgram& program, const CursorMarks& marks) { program.PushUndoSnapshot(&marks); }

void LadderUndo::PushFirst(CLADProgram& program, const CursorMarks& marks) {
  // A negative count means the ring holds no snapshot; 0 means it holds one but has nothing to
  // undo.
  if (program.m_undoCount < 0) Push(program, marks);
}

bool LadderUndo::CanUndo(const CLADProgram& program) noexcept {
  return program.m_undoCount >= 1 && program.m_undoCount <= kMaxSteps && program.m_undoSlot >= 0 &&
         program.m_undoSlot < kUndoSlots;
}

bool LadderUndo::CanRedo(const CLADProgram& program) noexcept {
  return program.m_redoCount >= 1 && program.m_redoCount <= kMaxSteps && program.m_undoSlot >= 0 &&
         program.m_undoSlot < kUndoSlots;
}

bool LadderUndo::Undo(CLADProgram& program, CursorMarks& marks) {
  if (!CanUndo(program)) return false;
  --program.m_undoCount;
  program.m_redoCount = std::min(program.m_redoCount + 1, kMaxSteps);
  // Going back from slot 0 wraps to the last slot, 3 in a ring of four.
  program.m_undoSlot = program.m_undoSlot == 0 ? kUndoSlots - 1 : program.m_undoSlot - 1;
  return Restore(program, marks);
}

bool LadderUndo::Redo(CLADProgram& program, CursorMarks& marks) {
  if (!CanRedo(program)) return false;
  --program.m_redoCount;
  program.m_undoCount = std::min(program.m_undoCount + 1, kMaxSteps);
  program.m_undoSlot = program.m_undoSlot == kUndoSlots - 1 ? 0 : program.m_undoSlot + 1;
  return Restore(program, marks);
}

}  // namespace qm
