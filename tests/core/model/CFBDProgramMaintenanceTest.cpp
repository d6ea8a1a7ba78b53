/*
 * Exercises the edits that have to keep three records in step: the wire list, the source fields of
 * input pins and the link counts of output pins. The fixture places two inputs and three gates,
 * and Wire joins them through ConnectPins, so the tests start from connections the program made
 * itself. They then disconnect, split, purge, rename or rewire and compare the records. Split
 * blocks come in pairs that no wire joins; their numbers alone tie them together, so an edit on
 * one half has to find the other. The last test mixes these edits at random and checks the same
 * agreement after every step.
 */
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace qm::tests {
namespace {

class CFBDProgramMaintenanceTest : public ::testing::Test {
protected:
  CFBDProgramMaintenanceTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    AddFbdBlock(*prog, 2, "I01", {0, 0});
    AddFbdBlock(*prog, 2, "I02", {0, 100});
    // A type 24 block brings four pins: output 0 and inputs 1 to 3. The rename test counts on that
    // number.
    AddFbdBlock(*prog, 24, "B001", {200, 0});
    AddFbdBlock(*prog, 24, "B002", {200, 200});
    AddFbdBlock(*prog, 24, "B003", {200, 400});
  }
  // Pins are looked up again at each use because adding or erasing pins can move the records. A
  // pin is identified by owner, number and direction together, as one block may have an input and
  // an output with the same number.
  CPinRecord& P(const std::string& owner, const std::string& no, int output) {
    return FbdPin(*prog, owner, no, output);
  }
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(P(from, "0", 1), P(to, no, 0), 1);
  }
  /// A wire from `from` to `to`/no through the split pair a (source side) and b.
  void SplitWire(const std::string& from, const std::string& a, const std::string& b,
                 const std::string& to, const std::string& no) {
    // Type 36 arrives with output pin 0. The source half needs an input instead, so it gets pin 1
    // and loses its output, while b keeps its own. With I01, "3", "4" and B002/2 the result is two
    // wires, I01 to 3/1 and 4/0 to B002/2, with nothing between 3 and 4.
    AddFbdBlock(*prog, 36, a, {300, 600});
    AddFbdPin(*prog, a, "1", 0);
    prog->m_Pins.EraseAt(prog->m_Pins.FindPin(a, "0", 1));
    AddFbdBlock(*prog, 36, b, {500, 600});
    Wire(from, a, "1");
    Wire(b, to, no);
  }
  // Gives null for a name that is no longer there, which the tests use to see that a block was
  // removed.
  CItemBase* Block(const std::string& name) { return prog->BlockNamed(name); }
  int WiresInto(const CPinRecord& pin) {
    int n = 0;
    for (const CWire& w : prog->m_Wires.m_aWires) n += w.m_nTargetPinId == pin.m_nId ? 1 : 0;
    return n;
  }
  std::unique_ptr<CFBDProgram> prog;
};

TEST_F(CFBDProgramMaintenanceTest, testDisconnectInputRemovesOnlyItsWire) {
  // Both wires have the same source and the same target block, so the disconnect has to tell them
  // apart by the input's pin number.
  Wire("I01", "B001", "1");
  Wire("I01", "B001", "2");
  prog->DisconnectPin(Block("B001"), 2, 0);
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_EQ(P("B001", "2", 0).m_strSource, "");
  EXPECT_EQ(P("B001", "2", 0).m_bConnected, 0);
  // The output had two links and must lose one, not drop to zero, because its other wire is still
  // there.
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 1);
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "I01");
}

TEST_F(CFBDProgramMaintenanceTest, testDisconnectOutputRemovesTheFirstOfItsWires) {
  Wire("I01", "B001", "1");
  Wire("I01", "B002", "1");
  Wire("I01", "B003", "1");
  // An output can carry several wires, and one call takes away one of them, the earliest made.
  // Clearing the whole output therefore takes repeated calls.
  prog->DisconnectPin(Block("I01"), 0, 1);
  EXPECT_EQ(prog->m_Wires.m_nCount, 2);
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "");
  EXPECT_EQ(P("B002", "1", 0).m_strSource, "I01");
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 2);
  prog->DisconnectPin(Block("I01"), 7, 1);  // no such pin: only the clean-up
  EXPECT_EQ(prog->m_Wires.m_nCount, 2);
}

TEST_F(CFBDProgramMaintenanceTest, testDisconnectAtASplitPointRemovesThePair) {
  SplitWire("I01", "3", "4", "B002", "2");
  ASSERT_EQ(prog->m_Wires.m_nCount, 2);
  // The wire leaving I01 ends at split "3". Following it means removing its partner "4" as well,
  // and with it the second wire, so that B002 does not keep a source that has been cut off.
  prog->DisconnectPin(Block("I01"), 0, 1);
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(Block("3"), nullptr);
  EXPECT_EQ(Block("4"), nullptr);
  EXPECT_TRUE(prog->m_Pins.IndexesOfOwner("3").empty());
  EXPECT_TRUE(prog->m_Pins.IndexesOfOwner("4").empty());
  EXPECT_EQ(P("B002", "2", 0).m_strSource, "");
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 0);
}

TEST_F(CFBDProgramMaintenanceTest, testRemovingSplitSixTakesFive) {
  SplitWire("I01", "5", "6", "B002", "2");
  // Partners are an odd number and the even one after it, so "6" belongs to "5" and not to "7".
  prog->RemoveSplitBlock("6");
  EXPECT_EQ(Block("5"), nullptr);
  EXPECT_EQ(Block("6"), nullptr);
  // The wire into "5" is gone with it; the wire from "6" goes with the clean-up.
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 0);
  prog->PurgeBrokenLinks();
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  const int blocks = prog->m_Blocks.GetCount();
  // Names that are not split numbers, including the empty one, must leave the block list as it
  // was.
  prog->RemoveSplitBlock("B001");
  prog->RemoveSplitBlock("");
  EXPECT_EQ(prog->m_Blocks.GetCount(), blocks);
}

TEST_F(CFBDProgramMaintenanceTest, testPurgeDropsBrokenWiresAndRemakesMissingOnes) {
  Wire("I01", "B001", "1");
  Wire("I01", "B002", "1");
  // B002's input now names I02 as its source; its old wire is broken.
  CPinRecord& in = P("B002", "1", 0);
  // When a wire and its input disagree, the input's record decides. The purge drops the wire from
  // I01 and builds one from I02, for which both the name and the pin id are set here.
  in.m_strSource = "I02";
  in.m_nSourceId = P("I02", "0", 1).m_nId;
  // B001 is deleted with its pins.
  prog->m_Pins.EraseOwner("B001");
  prog->PurgeBrokenLinks();
  ASSERT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_strSource, "I02");
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_aPath.size(), 4u);
  // Link counts are brought in line with the wires that remain: I01 goes from two to none, one
  // wire lost with B001's pins and one to the changed source.
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(P("I02", "0", 1).m_nLinkCount, 1);
  // A source naming no existing output keeps its record and gets no wire.
  P("B003", "1", 0).m_strSource = "I09";
  prog->PurgeBrokenLinks();
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_EQ(P("B003", "1", 0).m_strSource, "I09");
  // The output of the remade wire is deleted: the wire goes, the input keeps its source.
  prog->m_Pins.EraseOwner("I02");
  prog->PurgeBrokenLinks();
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  // An input can thus be marked connected without having a wire. ExpectConsistent allows for this
  // state.
  EXPECT_EQ(P("B002", "1", 0).m_bConnected, 1);
  EXPECT_EQ(P("B002", "1", 0).m_strSource, "I02");
}

TEST_F(CFBDProgramMaintenanceTest, testRenameFollowsPinsWiresAndSplitLabels) {
  AddFbdBlock(*prog, 3, "Ai01", {0, 300});
  Wire("I01", "B001", "1");
  Wire("B001", "B002", "1");
  CItemBase& split = AddFbdBlock(*prog, 36, "1002", {400, 600});
  split.m_strLabel2 = "B001/0";
  CItemBase& other = AddFbdBlock(*prog, 36, "1004", {400, 700});
  other.m_strLabel2 = "B0011/0";  // a longer name that only begins the same
  // Changes the pins, the wires and the split labels. The block's own name is set separately, as
  // the random test does.
  prog->RenameBlockPins("B001", "B007");
  EXPECT_TRUE(prog->m_Pins.IndexesOfOwner("B001").empty());
  EXPECT_EQ(prog->m_Pins.IndexesOfOwner("B007").size(), 4u);
  EXPECT_EQ(P("B002", "1", 0).m_strSource, "B007");
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_strTarget, "B007");
  EXPECT_EQ(prog->m_Wires.m_aWires[1].m_strSource, "B007");
  EXPECT_EQ(split.m_strLabel2, "B007/0");
  EXPECT_EQ(other.m_strLabel2, "B0011/0");
  EXPECT_EQ(prog->HasInputSource("B002", 1), 1);
  EXPECT_EQ(prog->HasInputSource("B007", 0), 0);  // an output never
  EXPECT_EQ(prog->HasInputSource("B007", 2), 0);
}

TEST_F(CFBDProgramMaintenanceTest, testAddBlockPinLaysOutTheInputs) {
  CItemBase& gate = *Block("B001");
  // Frees number 3 so that the next call can add a new pin under it.
  prog->RenumberPin(&gate, 3, 9);
  prog->AddBlockPin(&gate, 3, 1, 0);
  EXPECT_EQ(P("B001", "3", 0).m_nId, prog->m_Pins.GetMaxPinId());
  // The block's top is at y = 0 and the inputs sit 20 apart below it, at 20, 40 and 60, all at the
  // block's left edge x = 200.
  EXPECT_EQ(P("B001", "1", 0).m_ptPos, (Point{200, 20}));
  EXPECT_EQ(P("B001", "2", 0).m_ptPos, (Point{200, 40}));
  EXPECT_EQ(P("B001", "3", 0).m_ptPos, (Point{200, 60}));
  // A third argument of 1 adds the pin and 0 takes it away, so the pin renumbered to 9 can no
  // longer be found afterwards.
  prog->AddBlockPin(&gate, 9, 0, 0);
  EXPECT_LT(prog->m_Pins.FindPin("B001", "9", 0), 0);
  // A block with no inputs to space keeps its pins.
  CItemBase& input = *Block("I01");
  const Point before = P("I01", "0", 1).m_ptPos;
  prog->AddBlockPin(&input, 5, 0, 0);
  EXPECT_EQ(P("I01", "0", 1).m_ptPos, before);
}

TEST_F(CFBDProgramMaintenanceTest, testRewireKeepsWiresAndLinkCounts) {
  Wire("I01", "B001", "1");
  Wire("I01", "B002", "1");
  Wire("I01", "B003", "2");
  P("I01", "0", 1).m_ptPos = {10, 500};  // moved: the wires are routed again
  prog->RewireBlockPin(Block("I01"), 0, 1);
  ASSERT_EQ(prog->m_Wires.m_nCount, 3);
  // Rewiring takes the wires off and puts them back, so the count has to come out at 3 again and
  // not grow. The wires also keep their places in the list, which the checks on entries 0 and 2
  // show.
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 3);
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_strTarget, "B001");
  EXPECT_EQ(prog->m_Wires.m_aWires[2].m_strTarget, "B003");
  EXPECT_EQ(P("B003", "2", 0).m_strSource, "I01");
  int source = -1, target = -1;
  // The ends come back as positions in the pin list, as FindPin returns them, and not as pin ids.
  // Both start at -1 so that an end left unset would show.
  prog->FindPinWireEnds(Block("B003"), 2, 0, &source, &target);
  EXPECT_EQ(source, prog->m_Pins.FindPin("I01", "0", 1));
  EXPECT_EQ(target, prog->m_Pins.FindPin("B003", "2", 0));
}

TEST_F(CFBDProgramMaintenanceTest, testDisconnectFirstInputClearsEvenWithoutAWire) {
  // The fields are set by hand and no wire exists, so the call has to clear the input by its own
  // state and not by a wire it finds.
  P("B001", "1", 0).m_strSource = "I01";
  P("B001", "1", 0).m_bConnected = 1;
  prog->DisconnectFirstInput("B001");
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "");
  EXPECT_EQ(P("B001", "1", 0).m_bConnected, 0);
  Wire("I02", "B002", "1");
  prog->DisconnectFirstInput("B002");
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(P("I02", "0", 1).m_nLinkCount, 0);
}

TEST_F(CFBDProgramMaintenanceTest, testClampCurrentToPresetOnlyWhileSimulating) {
  auto& counter = dynamic_cast<CCounter&>(AddFbdBlock(*prog, 21, "B009", {0, 800}));
  counter.m_nPreset = 5;
  counter.m_nCurValue = 9;
  // The current value 9 is above the preset 5 but stays, since the simulation is off.
  prog->ClampCurrentToPreset("B009");
  EXPECT_EQ(counter.m_nCurValue, 9);
  prog->m_bSimulating = 1;
  prog->ClampCurrentToPreset("B009");
  EXPECT_EQ(counter.m_nCurValue, 5);
}

// The invariants over random sequences of edits ------------------------------------

void ExpectConsistent(CFBDProgram& prog, int step) {
  // Wires are counted per pin id at both ends, to be compared with what the pins say of
  // themselves.
  std::map<int, int> wiresFrom;
  std::map<int, int> wiresInto;
  for (const CWire& w : prog.m_Wires.m_aWires) {
    // A fatal assertion leaves only this helper, not the test that called it, so the caller has to
    // look for failures itself.
    ASSERT_NE(prog.m_Pins.PinById(w.m_nSourcePinId), nullptr) << "step " << step;
    ASSERT_NE(prog.m_Pins.PinById(w.m_nTargetPinId), nullptr) << "step " << step;
    ++wiresFrom[w.m_nSourcePinId];
    ++wiresInto[w.m_nTargetPinId];
  }
  EXPECT_EQ(prog.m_Wires.m_nCount, static_cast<int>(prog.m_Wires.m_aWires.size()));
  EXPECT_EQ(prog.m_Pins.m_nCount, static_cast<int>(prog.m_Pins.m_aPins.size()));
  for (const CPinRecord& pin : prog.m_Pins.m_aPins) {
    if (pin.m_bOutput != 0) {
      // The map's index operator yields 0 for an output no wire starts from, so unwired outputs
      // are checked too.
      EXPECT_EQ(pin.m_nLinkCount, wiresFrom[pin.m_nId]) << "step " << step << " " << pin.m_strOwner;
    } else if (pin.m_bConnected != 0) {
      // An input keeps a source whose output went; it has a wire while that output is there.
      const CPinRecord* source = prog.m_Pins.PinById(pin.m_nSourceId);
      // The id alone is not enough: the pin it finds must also be an output whose owner still
      // bears the name the input recorded.
      const bool sourceThere = source != nullptr && source->m_bOutput != 0 && source->m_strOwner == pin.m_strSource;
      EXPECT_EQ(wiresInto[pin.m_nId], sourceThere ? 1 : 0) << "step " << step << " " << pin.m_strOwner << "/"
                                                           << pin.m_strPinNo;
    }
  }
}

TEST_F(CFBDProgramMaintenanceTest, testRandomEditsKeepPinsAndWiresConsistent) {
  // The fixed seed and the plain remainder operations give the same edits on every run, so a step
  // number in a failure message can be reproduced.
  std::mt19937 random(2026);
  for (int i = 4; i <= 9; ++i) AddFbdBlock(*prog, 28, "B00" + std::to_string(i), {200 * i, 0});
  int nextSplit = 1;
  std::vector<std::string> names;
  // The names are collected before the first split, so the picks for disconnecting and renaming
  // concern the fixed blocks and never a split point.
  for (const auto& block : prog->m_Blocks.m_aItems) names.push_back(block->m_strName);
  const auto pick = [&](auto& list) { return list[random() % list.size()]; };
  for (int step = 0; step < 400; ++step) {
    const auto& pins = prog->m_Pins.m_aPins;
    switch (random() % 6) {
    case 0:
    case 1: {  // a user's connection
      // Taken as copies because connecting may change the records they come from. The two picks
      // may be both inputs, both outputs or even the same pin; the records must agree after such a
      // request as well.
      const CPinRecord a = pins[random() % pins.size()];
      const CPinRecord b = pins[random() % pins.size()];
      prog->ConnectPins(a, b, 0);
      break;
    }
    case 2: {  // disconnect one pin
      const std::string name = pick(names);
      if (CItemBase* block = prog->BlockNamed(name)) {
        prog->DisconnectPin(block, static_cast<int>(random() % 4), static_cast<int>(random() % 2));
      }
      break;
    }
    case 3: {  // rename a function block to a free name and back
      const std::string name = pick(names);
      if (name[0] == 'B') {
        prog->RenameBlockPins(name, "X" + name);
        // Renaming the pins leaves the block findable under its old name, so the lookup uses that
        // name before the new one is assigned.
        prog->BlockNamed(name)->m_strName = "X" + name;
        prog->RenameBlockPins("X" + name, name);
        prog->BlockNamed("X" + name)->m_strName = name;
      }
      break;
    }
    case 4: {  // split a wire, then maybe remove a split point
      // Numbers are handed out two at a time from 1, which makes a odd and b even, as partners
      // must be. The last pair is 39 and 40; after that this step removes splits instead.
      if (prog->m_Wires.m_nCount > 0 && nextSplit < 40) {
        const CWire wire = prog->m_Wires.m_aWires[random() % prog->m_Wires.m_aWires.size()];
        const CPinRecord target = *prog->m_Pins.PinById(wire.m_nTargetPinId);
        const std::string a = std::to_string(nextSplit++);
        const std::string b = std::to_string(nextSplit++);
        // The input is freed before it is wired to the new split. The wire and target were copied
        // above because this call removes the wire.
        prog->DisconnectPin(prog->BlockNamed(target.m_strOwner), target.PinNumber(), 0);
        // If the wire began at a split point, disconnecting has taken that pair away, and there is
        // no source left to split from.
        if (prog->m_Pins.PinById(wire.m_nSourcePinId) == nullptr) break;
        SplitWire(wire.m_strSource, a, b, target.m_strOwner, target.m_strPinNo);
      } else if (nextSplit > 1) {
        // Picks among the numbers given out so far. The pair may already be gone, in which case
        // the call has nothing to remove.
        prog->RemoveSplitBlock(std::to_string(1 + random() % (nextSplit - 1)));
        // Removing a pair can leave the wire out of its even half behind, which the purge then
        // clears before the check.
        prog->PurgeBrokenLinks();
      }
      break;
    }
    default:
      prog->PurgeBrokenLinks();
    }
    ExpectConsistent(*prog, step);
    // Stops at the first bad step; later ones would only repeat damage already reported.
    if (HasFailure()) return;
  }
  // Shows that the run ended with real wires and did not pass on an empty list.
  EXPECT_GT(prog->m_Wires.m_nCount, 0);
}

}  // namespace
}  // namespace qm::tests
