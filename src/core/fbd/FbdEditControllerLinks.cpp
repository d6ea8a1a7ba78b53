// Link editing: joining, splitting and re-attaching links.
#include "FbdEditController.h"

#include <core/fbd/FbdViewGeometry.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSplitBlock.h>

#include <algorithm>
#include <charconv>

namespace qm {
namespace {

// Joins two pins, splits a link into a pair of numbered branch points, and moves a link end to
// another pin. A connection is recorded twice, in the link as names and pin ids and in the pins as
// flags, source and link count, so an edit has to update both sides. SplitWire adds the first
// branch point, forces the existing link onto it through RelinkWireEnd, then adds the second one
// and connects it to the old target. Indexes out of range are ignored.
CPinRecord* PinAt(CFBDProgram& program, int index) {
  return index >= 0 && index < static_cast<int>(program.m_Pins.m_aPins.size())
             ? &program.m_Pins.m_aPins[static_cast<std::size_t>(index)]
             : nullptr;
}

// The pointer leads into the program's own list, so look the link up again after calls that may
// change that list.
CWire* LinkAt(CFBDProgram& program, int index) {
  return index >= 0 && index < static_cast<int>(program.m_Wires.m_aWires.size())
             ? &program.m_Wires.m_aWires[static_cast<std::size_t>(index)]
             : nullptr;
}

void ClearSource(CPinRecord& pin) {
  pin.m_bConnected = 0;
  pin.m_strSource.clear();
}

/// A new branch point block with its one pin appended to the program.
CSplitBlock& AddBranchPoint(CFBDProgram& program, int role, Point pos, std::string name, std::string label,
                            bool output, Point pinPos) {
  auto block = std::make_unique<CSplitBlock>();
  block->m_nType = CSplitBlock::kType;
  block->m_nDirection = role;
  block->m_ptPos = pos;
  block->m_nPinCount = 1;
  block->SetLabel2(std::move(label));
  block->SetName(name);
  CPinRecord pin;
  // One above the highest id in use, so the new pin cannot clash with an existing one.
  pin.m_nId = program.m_Pins.GetMaxPinId() + 1;
  pin.m_bOutput = output ? 1 : 0;
  // An input pin starts out connected because the split link is attached to it right away; an
  // output pin starts free.
  pin.m_bConnected = output ? 0 : 1;
  pin.m_strOwner = std::move(name);
  pin.m_strPinNo = output ? "0" : "1";
  pin.m_ptPos = pinPos;
  program.m_Pins.Append(std::move(pin));
  // The program takes ownership of the block, and the returned reference points to the object it
  // now holds.
  return static_cast<CSplitBlock&>(program.m_Blocks.Add(std::move(block)));
}

}  // namespace

void FbdEditController::JoinPins(int outputPin, int inputPin) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  const CPinRecord* out = PinAt(*program, outputPin);
  const CPinRecord* in = PinAt(*program, inputPin);
  if (out == nullptr || in == nullptr) return;
  // Trusted: the caller pairs an output with an input.
  program->ConnectPins(*out, *in, 1);
}

void FbdEditController::SplitWire(int link, int /*x*/, int /*y*/) {
  CFBDProgram* program = GetFbdProgram();
  CWire* wire = program != nullptr ? LinkAt(*program, link) : nullptr;
  if (wire == nullptr) return;
  const CPinRecord* sp = program->m_Pins.PinById(wire->m_nSourcePinId);
  const CPinRecord* tp = program->m_Pins.PinById(wire->m_nTargetPinId);
  if (sp == nullptr || tp == nullptr) return;
  // Copies are taken because AddBranchPoint appends pins, which may move the records these
  // pointers refer to.
  const CPinRecord s = *sp;
  const CPinRecord t = *tp;

  int count = 0;
  for (const CWire& w : program->m_Wires.m_aWires) {
    if (w.m_strSource == s.m_strOwner && !w.m_strTarget.empty() && w.m_strTarget.front() == '1') ++count;
  }
  using G = FbdViewGeometry;
  // Branch points of one source are stacked 48 units apart: a count of 0 gives -48, 1 gives 0 and
  // 2 gives 48. The cap on the count keeps the product within int.
  const Point aPos = G::Moved(s.m_ptPos, 12, G::Add(48 * std::min(count, 1 << 20), -48));
  const std::string aName = program->NextFreeBlockName("1");
  AddBranchPoint(*program, 0, aPos, aName, t.m_strOwner + "/" + t.m_strPinNo, false, G::Moved(aPos, 0, 12));
  const int aPin = static_cast<int>(program->m_Pins.m_aPins.size()) - 1;

  wire = LinkAt(*program, link);
  wire->m_ptSavedSource = s.m_ptPos;
  wire->m_ptSavedTarget = t.m_ptPos;
  // The first route points are saved now because RelinkWireEnd clears the path.
  for (std::size_t i = 0; i < 2 && i < wire->m_aPath.size(); ++i) wire->m_aptSavedPath[i] = wire->m_aPath[i];
  // The forced form skips the connection check and does not route, so the reroute follows as a
  // separate call.
  RelinkWireEnd(link, true, aPin, true);
  program->RerouteLink(link);

  const Point bPos = G::Moved(t.m_ptPos, -48, -12);
  std::string bLabel = s.m_strOwner;
  // For such a source, pin number 2 adds "/3" to the label.
  if (!s.m_strOwner.empty() && s.m_strOwner.front() == 'B' && s.PinNumber() >= 2)
    bLabel += "/" + std::to_string(s.PinNumber() + 1);
  long long aNumber = 0;
  std::from_chars(aName.data(), aName.data() + aName.size(), aNumber);
  // The second point takes the next number, so "3" is paired with "4". Deletion finds partners by
  // this odd and even pairing, which needs the first number to be odd.
  AddBranchPoint(*program, 1, bPos, std::to_string(aNumber + 1), bLabel, true, G::Moved(bPos, 48, 12));
  const CPinRecord bPin = program->m_Pins.m_aPins.back();
  program->ConnectPins(bPin, t, 1);
}

void FbdEditController::RelinkWireEnd(int link, bool targetEnd, int pin, bool force) {
  CFBDProgram* program = GetFbdProgram();
  CWire* wire = program != nullptr ? LinkAt(*program, link) : nullptr;
  CPinRecord* n = program != nullptr ? PinAt(*program, pin) : nullptr;
  if (wire == nullptr || n == nullptr) return;
  CPinRecord* s0 = program->m_Pins.PinById(wire->m_nSourcePinId);
  CPinRecord* t0 = program->m_Pins.PinById(wire->m_nTargetPinId);
  if (force) {
    if (!targetEnd) return;
    if (t0 != nullptr) ClearSource(*t0);
    wire->m_strTarget = n->m_strOwner;
    wire->m_nTargetPinId = n->m_nId;
    wire->m_aPath.clear();  // the route only: the pin ids stay
    n->m_strSource = wire->m_strSource;
    n->m_nSourceId = wire->m_nSourcePinId;
    return;
  }
  if (s0 == nullptr || t0 == nullptr) return;
  if (targetEnd) {
    // The check comes before any change, so a refused connection leaves the link as it was.
    if (program->CheckConnection(*s0, *n, 1, 1) == 0) return;
    wire->m_strTarget = n->m_strOwner;
    wire->m_nTargetPinId = n->m_nId;
    wire->m_aPath.clear();  // the route only: the pin ids stay
    // The old pin is released before the new one is filled in. If both are the same pin, it still
    // ends up connected.
    ClearSource(*t0);
    n->m_bConnected = 1;
    n->m_strSource = wire->m_strSource;
    n->m_nSourceId = wire->m_nSourcePinId;
  } else {
    if (program->CheckConnection(*n, *t0, 1, 0) == 0) return;
    wire->m_strSource = n->m_strOwner;
    wire->m_nSourcePinId = n->m_nId;
    wire->m_aPath.clear();  // the route only: the pin ids stay
    // The link count moves from the old source pin to the new one, while the target stays
    // connected and just records its new source.
    --s0->m_nLinkCount;
    ++n->m_nLinkCount;
    t0->m_strSource = n->m_strOwner;
    t0->m_nSourceId = n->m_nId;
  }
  program->RerouteLink(link);
}

}  // namespace qm
