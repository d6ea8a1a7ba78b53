/*
 * Builds an FBD program in memory: it selects the catalogue model with the largest total of
 * counts, adds blocks with their pins, wires them by name, and finally rebuilds the number pools.
 * Builder does the adding and wiring, and throws std::logic_error when a block class or pin is
 * missing, so a mistake surfaces at the step that made it. A block has to be added before a wire
 * can name it, and some families are added only when the symbol table counts them. WireTexts lists
 * the resulting wires as sorted text, independent of pin ids and wire order.
 */
#include "TransferableFbdProgram.h"

#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdUploadDecoder.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CModelType.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace qm::tests {
namespace {

using T = CSymbolTable;

// Keeps only a reference to the program, which must outlive the builder.
class Builder {
public:
  explicit Builder(CFBDProgram& p) : m_p(p) {}

  // B names the class that setup and the returned reference are cast to. The cast is unchecked, so
  // B must fit the class created for the type number. The program takes ownership of the block.
  template <class B = CItemBase>
  B& Add(int type, const std::string& name, const std::function<void(B&)>& setup = {}) {
    std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
    if (!block) throw std::logic_error("no block class for type " + std::to_string(type));
    block->m_strName = name;
    // Ten blocks to a row, 80 apart, with rows 90 apart: the 13th block (count 12) lands at {200,
    // 130}.
    block->m_ptPos = {40 + 80 * (m_p.m_Blocks.GetCount() % 10), 40 + 90 * (m_p.m_Blocks.GetCount() / 10)};
    // Has to run before the pins are counted, since a setup may change the mode that decides them.
    if (setup) setup(static_cast<B&>(*block));
    // Pins by mode, as the relay's records give them.
    block->m_nPinCount = FbdUploadDecoder::PinCountOf(*block);
    for (CPinRecord& pin : FbdBlockPlacer::NewPins(*block, m_p.m_Pins.GetMaxPinId())) m_p.m_Pins.Append(pin);
    return static_cast<B&>(m_p.m_Blocks.Add(std::move(block)));
  }
  /// A wire from the source's output to the target's input.
  void Wire(const std::string& source, const std::string& output, const std::string& target, const std::string& input) {
    // The last argument selects the side, 1 for an output and 0 for an input; a negative index
    // means no such pin.
    const int s = m_p.m_Pins.FindPin(source, output, 1);
    const int t = m_p.m_Pins.FindPin(target, input, 0);
    if (s < 0 || t < 0) throw std::logic_error("no pin for " + source + ">" + target + "/" + input);
    CPinRecord& in = m_p.m_Pins.m_aPins[static_cast<std::size_t>(t)];
    // The input names its source by both block name and pin id, filled in before the two pins are
    // connected.
    in.m_strSource = source;
    in.m_nSourceId = m_p.m_Pins.m_aPins[static_cast<std::size_t>(s)].m_nId;
    m_p.ConnectPins(m_p.m_Pins.m_aPins[static_cast<std::size_t>(s)], in, 1);
  }
  // Guards the optional blocks; the same test must cover a block and its wires, because Wire
  // throws on a missing pin.
  bool Has(int family) const { return m_p.m_pSymbolTable->Count(family) > 0; }

private:
  CFBDProgram& m_p;
};

}  // namespace

// Sums each model's counts and keeps the largest. The strict comparison leaves the first of equals
// in place: totals of 80, 120 and 120 select index 1. With no models in the catalogue, best stays
// -1 and the program's model is not replaced.
void UseLargestModel(CFBDProgram& program) {
  program.m_nGeneration = 0;
  program.LoadModelCatalogue();
  int best = -1;
  int most = -1;
  for (int i = 0; const CModelType* m = program.ModelTypeAt(i); ++i) {
    int sum = 0;
    for (const int count : CSymbolTable::CountsOf(*m)) sum += count;
    if (sum > most) most = sum, best = i;
  }
  if (best >= 0) program.SetModelType(program.ModelTypeAt(best)->Clone());
  program.ResetNumberPools();
}

std::unique_ptr<CFBDProgram> MakeTransferableFbdProgram(const std::string& catalogueFolder) {
  auto p = std::make_unique<CFBDProgram>(catalogueFolder);
  p->m_nProgramKind = 1;
  // Comes before any block is added, because the Has checks below depend on the selected model's
  // symbol table.
  UseLargestModel(*p);
  Builder b(*p);
  // Sources
  b.Add(2, "I01");
  b.Add(2, "I02");
  b.Add(6, "X01");
  b.Add(3, "Ai01");
  b.Add(14, "High001");
  if (b.Has(T::kAt)) b.Add(37, "AT01");
  if (b.Has(T::kFastInputs)) b.Add(4, "HS-I01");
  // Logic
  b.Add(24, "B001");
  // Pin "0" is the output used for most wires, and inputs start at "1". Timers, counters and B020
  // are also read at a higher output, such as B010's "1".
  b.Wire("I01", "0", "B001", "1");
  b.Wire("I02", "0", "B001", "2");
  b.Wire("High001", "0", "B001", "3");
  b.Add(28, "B002");
  b.Wire("B001", "0", "B002", "1");
  b.Wire("X01", "0", "B002", "2");
  b.Add(31, "B003");
  b.Wire("B002", "0", "B003", "1");
  b.Add(30, "B004");
  b.Add(17, "B005");
  b.Add(16, "B006");
  // The two bytes differ, so a swapped order would show: 0xA55A would turn into 0x5AA5.
  b.Add<CBL>(58, "B007", [](CBL& bl) { bl.m_nTruthTable = 0xA55A; });
  // Timers, counters, clock, comparator, filter
  b.Add<CTimer>(20, "B010", [](CTimer& t) {
    t.m_nTimerNo = 1;
    t.m_nTimeBase = 1;
    t.m_fPreset = 12.5f;
  });
  b.Wire("B003", "0", "B010", "1");
  // This timer fills in a second number, preset and time base. Its numbers 2 and 3 stay clear of
  // the 1 that B010 holds.
  b.Add<CTimer>(20, "B011", [](CTimer& t) {
    t.m_nMode = 6;
    t.m_nTimerNo = 2;
    t.m_nTimerNo2 = 3;
    t.m_fPreset = 4.0f;
    t.m_fPreset2 = 7.0f;
    t.m_nTimeBase = 2;
    t.m_nTimeBase2 = 2;
  });
  b.Wire("I01", "0", "B011", "1");
  // B004 was added with the logic blocks but is wired only here, once its source B011 exists.
  b.Wire("B011", "2", "B004", "1");
  b.Add<CCounter>(21, "B012", [](CCounter& c) {
    c.m_nCounterNo = 1;
    c.m_nPreset = 1234;
  });
  b.Wire("I02", "0", "B012", "1");
  // Same condition as for HS-I01, the input this counter is wired to.
  if (b.Has(T::kFastInputs)) {
    b.Add<CCounter>(21, "B013", [](CCounter& c) {
      c.m_nMode = 6;
      c.m_nCounterNo = 2;
      c.m_nPreset = 50;
    });
    b.Wire("HS-I01", "0", "B013", "1");
  }
  b.Add<CRTC>(22, "B014", [](CRTC& r) {
    r.m_nRtcNo = 1;
    r.m_nOnWeekday = 1;
    r.m_nOffWeekday = 5;
    r.m_nOnHour = 7;
    r.m_nOffHour = 18;
  });
  b.Add<CAnalogCompare>(23, "B015", [](CAnalogCompare& g) {
    g.m_nCompareNo = 1;
    g.m_fPresetAy = 1.25f;
    g.m_fRefValue = 0.5f;
  });
  b.Wire("B001", "0", "B015", "1");
  b.Wire("Ai01", "0", "B015", "2");
  b.Add<CFilterBlock>(59, "B016", [](CFilterBlock& f) {
    f.m_nFilterNo = 1;
    f.m_nPreset = 30;
  });
  // Arithmetic and registers
  b.Add<CAS>(50, "B020", [](CAS& a) { a.m_nNumber = 1; });
  b.Wire("B001", "0", "B020", "1");
  b.Wire("B010", "1", "B020", "2");  // a timer's value
  b.Wire("B012", "1", "B020", "3");  // a counter's value, named by its number
  if (b.Has(T::kAt)) b.Wire("AT01", "0", "B020", "4");
  b.Add<CMD>(51, "B021", [](CMD& m) {
    m.m_nNumber = 1;
    m.m_nV1 = 100;
    m.m_nV3 = -17;
  });
  b.Add<CPID>(52, "B022", [](CPID& d) {
    d.m_nNumber = 1;
    d.m_nSV = 500;
    d.m_nKp = 25;
  });
  b.Add<CMX>(53, "B023", [](CMX& x) {
    x.m_nNumber = 1;
    x.m_nV2 = 321;
  });
  b.Add<CCV>(66, "B024", [](CCV& v) {
    v.m_nNumber = 1;
    v.m_nMax1 = 1000;
    v.m_nMax2 = 100;
  });
  b.Add<CAR>(54, "B025", [](CAR& r) {
    r.m_nNumber = 1;
    r.m_nLevel2 = 800;
    r.m_fGain = 1.5f;
  });
  b.Add<CDR>(39, "B026", [](CDR& d) {
    d.m_nRegister = 1;
    d.m_nPreset = 5;
  });
  b.Add<CMU>(57, "B027", [](CMU& m) {
    m.m_nNumber = 1;
    m.m_nAddress = 0x1234;
  });
  // Coils and table blocks
  b.Add(5, "Q01");
  b.Wire("B003", "0", "Q01", "1");
  b.Add(8, "M01");
  b.Wire("B002", "0", "M01", "1");
  b.Add(8, "M02");  // read below, fed by nothing
  b.Wire("M02", "0", "B006", "1");
  b.Add(9, "N01");
  b.Wire("B010", "0", "N01", "1");
  if (b.Has(T::kY)) {
    b.Add(7, "Y01");
    b.Wire("B001", "0", "Y01", "1");
  }
  if (b.Has(T::kK)) {
    b.Add(61, "K01");
    b.Wire("B002", "0", "K01", "1");
  }
  if (b.Has(T::kH)) {
    b.Add<CHMI>(10, "H01", [](CHMI& h) {
      h.m_nMode = 1;
      // Blanks the whole text first, so the positions after the ten characters copied next hold
      // spaces.
      h.m_szText.fill(' ');
      std::copy_n("Tank level", 10, h.m_szText.begin());
    });
    b.Wire("I02", "0", "H01", "1");
  }
  if (b.Has(T::kL)) {
    b.Add<CLink>(13, "L01", [](CLink& l) {
      l.m_nCoilKind = 4;
      l.m_nStartCoil = 3;
      l.m_nTableStart = 9;
      l.m_nPoints = 4;
    });
    b.Wire("I01", "0", "L01", "1");
  }
  if (b.Has(T::kShift)) {
    b.Add<CShift>(12, "S01", [](CShift& s) {
      s.m_nCoilKind = 2;
      s.m_nBits = 4;
      s.m_nFirstCoil = 10;
    });
    b.Wire("I01", "0", "S01", "1");
    b.Wire("I02", "0", "S01", "2");
  }
  if (b.Has(T::kAq)) {
    b.Add(38, "AQ01");
    // Takes B020's output "1" rather than its "0".
    b.Wire("B020", "1", "AQ01", "1");
  }
  if (b.Has(T::kNq)) b.Add<CNAQ>(63, "NQ02", [](CNAQ& n) { n.m_nPreset = 5; });
  // The setups wrote numbers straight into the blocks, so the pools are rebuilt from the program
  // once the last block is in.
  p->RebuildNumberPools();
  return p;
}

// Gives each wire as owner/pin>owner/pin, so the one from I01 to B001 reads "I01/0>B001/1". A wire
// with an end whose pin id is not found is left out, so the list can be shorter than the program's
// wires.
std::vector<std::string> WireTexts(const CFBDProgram& program) {
  std::vector<std::string> out;
  for (const CWire& w : program.m_Wires.m_aWires) {
    const CPinRecord* s = program.m_Pins.PinById(w.m_nSourcePinId);
    const CPinRecord* t = program.m_Pins.PinById(w.m_nTargetPinId);
    if (s == nullptr || t == nullptr) continue;
    out.push_back(s->m_strOwner + "/" + s->m_strPinNo + ">" + t->m_strOwner + "/" + t->m_strPinNo);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace qm::tests
