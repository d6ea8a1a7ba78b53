/*
 * Builds FBD diagrams for tests and inspects the result. Blocks are created and named first, then
 * get their pins, then join the program, and only then are the pin positions worked out. The
 * inspecting functions return the name of the first offender, or an empty string when they find
 * none, so a test can compare with "" and show the culprit on failure. The last functions measure
 * the undo history and give a program a model with chosen block counts.
 */
#include "FbdTestDiagram.h"

#include <core/fbd/FbdBlockPlacer.h>
#include <core/model/FbdBlockCost.h>
#include <core/model/CModelType.h>
#include <core/model/FbdBlockTypes.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <stdexcept>

namespace qm::tests {

namespace {

std::unique_ptr<CItemBase> MakeFbdTestBlock(int type, const std::string& name, Point pos) {
  std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
  // Stops here with the type number, before the null pointer is used.
  if (!block) throw std::logic_error("no block class for type " + std::to_string(type));
  block->m_strName = name;
  block->m_ptPos = pos;
  return block;
}

CItemBase& AppendFbdTestBlock(CFBDProgram& program, std::unique_ptr<CItemBase> block) {
  // The pins are built while the pointer still owns the block; Add takes it over below, after
  // which only the returned reference may be used.
  program.BuildNewBlockPins(block.get());
  for (const CPinRecord& pin : program.m_NewBlockPins.m_aPins) program.m_Pins.Append(pin);
  CItemBase& added = program.m_Blocks.Add(std::move(block));
  // Comes last because it needs both the block and its pins in the program.
  program.UpdatePinPositions(&added);
  return added;
}

}  // namespace

CItemBase& AddFbdBlock(CFBDProgram& program, int type, const std::string& name, Point pos) {
  return AppendFbdTestBlock(program, MakeFbdTestBlock(type, name, pos));
}

// Unlike AddFbdBlock, this runs setUp before the pins are made, because the pins depend on the
// mode and parameters it sets.
CItemBase& AddFbdBlockSetUp(CFBDProgram& program, int type, const std::string& name, Point pos,
                            const std::function<void(CItemBase&)>& setUp) {
  std::unique_ptr<CItemBase> block = MakeFbdTestBlock(type, name, pos);
  setUp(*block);
  // A cost without pins leaves the block's own pin count as it is.
  if (const FbdBlockCost cost = FbdBlockCost::Of(*block); cost.pins > 0) block->m_nPinCount = cost.pins;
  // The editor's pins of the mode: a value block's outputs "0" and "1", its
  // inputs from "1" (the panel's pin set has one output only).
  for (CPinRecord& pin : FbdBlockPlacer::NewPins(*block, program.m_Pins.GetMaxPinId())) program.m_Pins.Append(std::move(pin));
  CItemBase& added = program.m_Blocks.Add(std::move(block));
  program.UpdatePinPositions(&added);
  return added;
}

CTimer& AddFbdTimer(CFBDProgram& program, const std::string& name, Point pos, const FbdTimerSetting& setting) {
  // The cast of the result throws std::bad_cast if the type number yields another class.
  return dynamic_cast<CTimer&>(AddFbdBlockSetUp(program, CTimer::kType, name, pos, [&setting](CItemBase& b) {
    auto& t = static_cast<CTimer&>(b);
    t.m_nMode = setting.mode;
    t.m_nTimerNo = setting.number;
    t.m_nTimeBase = setting.timeBase;
    t.m_fPreset = setting.preset;
  }));
}

CCounter& AddFbdCounter(CFBDProgram& program, const std::string& name, Point pos, const FbdCounterSetting& setting) {
  return dynamic_cast<CCounter&>(AddFbdBlockSetUp(program, CCounter::kType, name, pos, [&setting](CItemBase& b) {
    auto& c = static_cast<CCounter&>(b);
    c.m_nMode = setting.mode;
    c.m_nCounterNo = setting.number;
    c.m_nPreset = setting.preset;
  }));
}

CAnalogCompare& AddFbdComparator(CFBDProgram& program, const std::string& name, Point pos,
                                 const FbdCompareSetting& setting) {
  return dynamic_cast<CAnalogCompare&>(
      AddFbdBlockSetUp(program, CAnalogCompare::kType, name, pos, [&setting](CItemBase& b) {
        auto& c = static_cast<CAnalogCompare&>(b);
        c.m_nMode = setting.mode;
        c.m_nCompareNo = setting.number;
        c.m_fPresetAx = setting.ax;
        c.m_fPresetAy = setting.ay;
        c.m_fRefValue = setting.reference;
      }));
}

CPinRecord& AddFbdPin(CFBDProgram& program, const std::string& owner, const std::string& pinNo,
                      int output) {
  CPinRecord pin;
  // One above the highest id in use, so it is unique: after 10 comes 11.
  pin.m_nId = program.m_Pins.GetMaxPinId() + 1;
  pin.m_strOwner = owner;
  pin.m_strPinNo = pinNo;
  pin.m_bOutput = output;
  program.m_Pins.Append(pin);
  // The owner is looked up by name, so its block should be added before its pins.
  program.UpdatePinPositions(program.BlockNamed(owner));
  // Looks the pin up again so that the caller gets the program's record and not the local one.
  return FbdPin(program, owner, pinNo, output);
}

CPinRecord& FbdPin(CFBDProgram& program, const std::string& owner, const std::string& pinNo,
                   int output) {
  const int index = program.m_Pins.FindPin(owner, pinNo, output);
  // A negative index means not found; throwing here keeps it from being used as a list position.
  if (index < 0) throw std::logic_error("no pin " + owner + "/" + pinNo);
  return program.m_Pins.m_aPins[static_cast<std::size_t>(index)];
}

std::string FbdOverlappingBlocks(const CFBDProgram& program) {
  const auto& blocks = program.m_Blocks.m_aItems;
  const auto area = [](const CItemBase& b) {
    const Size size = b.Footprint();
    return Rect::fromSize(b.m_ptPos.x, b.m_ptPos.y, size.width, size.height);
  };
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Starting after i compares each pair once and no block with itself.
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      if (!area(*blocks[i]).intersected(area(*blocks[j])).isEmpty())
        return blocks[i]->m_strName + "/" + blocks[j]->m_strName;
    }
  }
  return {};
}

std::string FbdDeadSourceIds(const CFBDProgram& program) {
  for (const CPinRecord& input : program.m_Pins.m_aPins) {
    // Outputs and inputs without a named source have no source id to check.
    if (input.m_bOutput != 0 || input.m_strSource.empty()) continue;
    const CPinRecord* source = program.m_Pins.PinById(input.m_nSourceId);
    // The id is dead if no pin has it, if that pin is itself an input, or if it belongs to a block
    // other than the one named as source.
    if (source == nullptr || source->m_bOutput == 0 || source->m_strOwner != input.m_strSource)
      return input.m_strOwner + "/" + input.m_strPinNo;
  }
  return {};
}

namespace {

/// The drawn line of a wire: its source pin, its corners, its target pin; empty without pins.
std::vector<Point> FbdDrawnLine(const CFBDProgram& program, const CWire& wire) {
  const CPinRecord* source = program.m_Pins.PinById(wire.m_nSourcePinId);
  const CPinRecord* target = program.m_Pins.PinById(wire.m_nTargetPinId);
  // An empty line has no segments, so both wire checks pass over such a wire.
  if (source == nullptr || target == nullptr) return {};
  // Pins at (10,10) and (90,50) with corners (40,10) and (40,50) give four points, thus three
  // segments.
  std::vector<Point> line{source->m_ptPos};
  line.insert(line.end(), wire.m_aPath.begin(), wire.m_aPath.end());
  line.push_back(target->m_ptPos);
  return line;
}

}  // namespace

std::string FbdSlantedWire(const CFBDProgram& program) {
  for (const CWire& wire : program.m_Wires.m_aWires) {
    const std::vector<Point> line = FbdDrawnLine(program, wire);
    for (std::size_t i = 1; i < line.size(); ++i) {
      // A level segment shares y and an upright one shares x; one that differs in both is slanted.
      if (line[i].x != line[i - 1].x && line[i].y != line[i - 1].y) return wire.m_strSource + ">" + wire.m_strTarget;
    }
  }
  return {};
}

std::string FbdWireThroughBlock(const CFBDProgram& program) {
  for (const CWire& wire : program.m_Wires.m_aWires) {
    const std::vector<Point> line = FbdDrawnLine(program, wire);
    for (const auto& block : program.m_Blocks.m_aItems) {
      // The wire starts and ends at these two blocks, so touching them is expected.
      if (block->m_strName == wire.m_strSource || block->m_strName == wire.m_strTarget) continue;
      const Size size = block->Footprint();
      const Point at = block->m_ptPos;
      for (std::size_t i = 1; i < line.size(); ++i) {
        // Compares the segment's bounding box with the block, which is exact for straight
        // segments. For a block at (100,100), 40 wide and 60 high, an upright segment at x 100
        // from y 90 to 170 passes, while the same one at x 101 is reported. A slanted segment's
        // box can meet a block that the line itself misses.
        const Point a = line[i - 1];
        const Point b = line[i];
        // Strictly inside: a wire may run along a block's edge.
        if (std::max(a.x, b.x) > at.x && std::min(a.x, b.x) < at.x + size.width && std::max(a.y, b.y) > at.y &&
            std::min(a.y, b.y) < at.y + size.height) {
          return wire.m_strSource + ">" + wire.m_strTarget + "/" + block->m_strName;
        }
      }
    }
  }
  return {};
}

int FbdUndoDepth(CFBDProgram& program) {
  int depth = 0;
  while (program.Undo()) ++depth;
  // Redoes just as many steps as were undone, not all there are: with three changes made and one
  // undone before the call, the depth is 2 and the third change stays undone.
  for (int i = 0; i < depth; ++i) program.Redo();
  return depth;
}

// Sets only the counts listed here; whatever else the model holds is kept.
void GiveNumberedBlockCounts(CModelType& model, int as) {
  model.m_nAs = as;
  model.m_nMd = 250;
  model.m_nMx = 250;
  model.m_nDr = 240;
  model.m_nPid = 30;
  model.m_nAr = 30;
  model.m_nCv = 16;
  model.m_nRtc = 16;
  model.m_nComparators = 16;
  model.m_nLg = 15;
  model.m_nMv = 31;
}

void UseFbdModel(CFBDProgram& program, const CModelType& model) {
  // The program gets its own copy, so the caller's model can be changed and used again.
  program.SetModelType(std::make_unique<CModelType>(model));
  // The pools are rebuilt once the new model is in place, and the history is reset last so that
  // Undo cannot step back across the change of model.
  program.RebuildNumberPools();
  program.ResetUndoHistory();
}

}  // namespace qm::tests
