#ifndef QM_TESTS_SUPPORT_FBDTESTDIAGRAM_H
#define QM_TESTS_SUPPORT_FBDTESTDIAGRAM_H

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {

/// Adds a block of the type with the editor's pin count and its pins (output "0",
/// inputs "1".. as the model's factory lays them out), placed at pos.
CItemBase& AddFbdBlock(CFBDProgram& program, int type, const std::string& name, Point pos);
/// Adds a block as the editor places it once its dialog is done: `setUp` gives
/// it its parameters (its mode among them), then it takes the pin count of that
/// mode and its pins.
CItemBase& AddFbdBlockSetUp(CFBDProgram& program, int type, const std::string& name, Point pos,
                            const std::function<void(CItemBase&)>& setUp);
/// What a timer's dialog sets for a timer of one time.
struct FbdTimerSetting {
  int mode = 0;
  int number = 1;
  int timeBase = 0;  ///< 0 hundredths, 1 tenths of a second
  float preset = 0;
};
/// Adds a timer as its dialog leaves it.
CTimer& AddFbdTimer(CFBDProgram& program, const std::string& name, Point pos, const FbdTimerSetting& setting);

/// What a counter's dialog sets for a plain counter.
struct FbdCounterSetting {
  int mode = 0;
  int number = 1;
  int preset = 0;
};
/// Adds a counter as its dialog leaves it.
CCounter& AddFbdCounter(CFBDProgram& program, const std::string& name, Point pos, const FbdCounterSetting& setting);

/// What an analog comparator's dialog sets: Ax and Ay count while no wire feeds them.
struct FbdCompareSetting {
  int mode = 0;
  int number = 1;
  float ax = 0;
  float ay = 0;
  float reference = 0;
};
/// Adds an analog comparator as its dialog leaves it.
CAnalogCompare& AddFbdComparator(CFBDProgram& program, const std::string& name, Point pos,
                                 const FbdCompareSetting& setting);

/// Adds one pin to a block already in the program and places the block's pins again.
CPinRecord& AddFbdPin(CFBDProgram& program, const std::string& owner, const std::string& pinNo,
                      int output);
/// The pin (owner, number, output flag) of the program's table; the test fails without it.
CPinRecord& FbdPin(CFBDProgram& program, const std::string& owner, const std::string& pinNo,
                   int output);

/// The first two blocks whose footprints share a point, as "A/B"; empty when
/// no two do.
std::string FbdOverlappingBlocks(const CFBDProgram& program);

/// The first input whose source names a block but whose source id is no
/// output of that block, as "owner/pin"; empty when every source is alive.
std::string FbdDeadSourceIds(const CFBDProgram& program);

/// The first wire whose drawn line (source pin, its corners, target pin) has
/// a slanted segment, as "source>target"; empty when every segment is
/// horizontal or vertical.
std::string FbdSlantedWire(const CFBDProgram& program);

/// The first wire with a drawn segment through a block that is neither its
/// source nor its target, as "source>target/block"; empty when none.
std::string FbdWireThroughBlock(const CFBDProgram& program);

/// How many steps the program's undo history goes back from where it is
/// (found by stepping back and forward again).
int FbdUndoDepth(CFBDProgram& program);

/// Room for the numbered function blocks in a model: a relay's full counts of
/// MD, MX, DR, PID, AR, CV, RTC, comparators, LG and MV, AS at `as`.
void GiveNumberedBlockCounts(CModelType& model, int as);

/// Makes a copy of `model` the program's model: the pools sized by it and
/// taken again by the blocks, the undo history started afresh.
void UseFbdModel(CFBDProgram& program, const CModelType& model);

}  // namespace qm::tests

#endif
