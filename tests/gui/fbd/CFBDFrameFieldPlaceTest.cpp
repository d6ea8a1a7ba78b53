// Every field of an FBD Write lands where the relay keeps it, and a Read takes
// it back from there: each row builds blocks in the modes and with the input
// kinds that move a field, Writes through the station window to the simulated
// relay, compares what the relay stored with characters typed from the
// relay's record and table layouts, then Reads the relay back into the
// emptied station and finds every input pin, wire, parameter and setting as
// it was. The rows run in the edition and generation whose layout they need.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/FbdBlockCost.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TransferableFbdProgram.h>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kFieldPlaceWriteDone = 61708;

/// Characters the relay must hold: the stored frame of `key` at frame position `pos`.
struct FieldAt {
  const char* key;
  int pos;
  const char* text;
};

class CFBDFrameFieldPlaceTest;

struct FieldPlaceRow {
  const char* name;
  const char* edition;  ///< the application's edition word; "" for none
  const char* version;  ///< the relay's firmware, as its status reply gives it
  bool current;         ///< the current generation of relays
  bool osv;             ///< the relay reports the OSV edition
  std::function<void(CFBDFrameFieldPlaceTest&)> build;
  std::vector<FieldAt> fields;
};

/// A program of the generation on the first catalogue model with PWM, analog
/// inputs and PID blocks (the model the relay reports), else the default one.
std::unique_ptr<CFBDProgram> MakeFieldPlaceProgram(const std::string& folder, bool current) {
  auto p = FbdStationWindow::MakeEmptyFbdProgramOf(folder, current);
  p->LoadModelCatalogue();
  for (int i = 0; const CModelType* m = p->ModelTypeAt(i); ++i) {
    if (m->m_nPwm > 0 && m->m_nAnalogInputs > 0 && m->m_nPid > 0) {
      p->m_nModelNumber = i;
      p->SetModelType(m->Clone());
      break;
    }
  }
  p->ResetNumberPools();
  return p;
}

/// What a Read must give back: the input pins with their sources, the wires
/// and the local addresses.
struct ProgramShape {
  std::set<std::string> inputs;
  std::vector<std::string> wires;
  std::array<std::uint32_t, 4> addresses{};

  static ProgramShape Of(const CFBDProgram& p) {
    ProgramShape shape;
    for (const CPinRecord& pin : p.m_Pins.m_aPins) {
      const char first = pin.m_strOwner.empty() ? ' ' : pin.m_strOwner[0];
      // Every input pin of a function block (a missing or phantom pin shows),
      // the wired ones of the table blocks.
      if (pin.m_bOutput == 0 && (first == 'B' || (first == 'P' && !pin.m_strSource.empty()))) {
        shape.inputs.insert(pin.m_strOwner + "/" + pin.m_strPinNo + "<" + pin.m_strSource);
      }
    }
    shape.wires = WireTexts(p);
    shape.addresses = {p.m_dwIpAddress, p.m_dwSubnetMask, p.m_dwGateway, p.m_dwMasterIp};
    return shape;
  }
  bool operator==(const ProgramShape&) const = default;
};

std::string Describe(const ProgramShape& s) {
  std::string text;
  for (const std::string& i : s.inputs) text += i + " ";
  text += "| ";
  for (const std::string& w : s.wires) text += w + " ";
  return text;
}

class CFBDFrameFieldPlaceTest : public ::testing::TestWithParam<FieldPlaceRow>, public FbdStationWindow {
public:
  CFBDFrameFieldPlaceTest() : m_savedEdition(g_strEdition) {}
  ~CFBDFrameFieldPlaceTest() override {
    g_strEdition = m_savedEdition;
    StringTable::instance().clearEdition();
  }

  /// Sets an input of `owner` to be fed by `from`'s output "0".
  void Feed(const std::string& from, const std::string& owner, const std::string& pin) { Wire(from, owner, pin); }
  /// An output coil fed by the block, so that the Write's check finds every block used.
  void Drive(const std::string& from, const std::string& coil, Point at) {
    Add(5, coil, at);
    Feed(from, coil, "1");
  }
  /// Adds a block as the editor places it once its dialog is done: its
  /// parameters and mode, then the editor's pins of that mode.
  CItemBase& AddSetUp(int type, const std::string& name, Point at, const std::function<void(CItemBase&)>& setUp) {
    std::unique_ptr<CItemBase> made = FbdBlockTypes::CreateForEditor(type);
    made->m_strName = name;
    made->m_ptPos = at;
    setUp(*made);
    // A kind without a pin cost keeps its fixed pins.
    if (const int pins = FbdBlockCost::Of(*made).pins; pins > 0) made->m_nPinCount = pins;
    for (CPinRecord& pin : FbdBlockPlacer::NewPins(*made, fbdProgram->m_Pins.GetMaxPinId())) {
      fbdProgram->m_Pins.Append(std::move(pin));
    }
    CItemBase& block = fbdProgram->m_Blocks.Add(std::move(made));
    fbdProgram->UpdatePinPositions(&block);
    fbdProgram->RebuildNumberPools();
    return block;
  }
  static void SetAddress(std::uint32_t& word, std::array<std::uint8_t, 4> bytes) {
    std::memcpy(&word, bytes.data(), 4);
  }

protected:
  void SetUp() override {
    const FieldPlaceRow& row = GetParam();
    if (*row.edition != '\0') {
      StringTable::instance().loadEditionText(std::string("61504\t") + row.edition + "\n");
      g_strEdition = row.edition;
    }
    const bool current = row.current;
    OpenFbdProject([current](const std::string& folder) { return MakeFieldPlaceProgram(folder, current); });
    ASSERT_NE(fbdProgram, nullptr);
  }

  [[nodiscard]] bool WriteToRelay() {
    host.SetAnswer(true);
    const auto done = [this] {
      const std::vector<std::string> shown = host.Shown();
      return std::count(shown.begin(), shown.end(), LoadString(kFieldPlaceWriteDone));
    };
    const auto before = done();
    RunCommand(cmd::kWrite);
    return QTest::qWaitFor([&] { return done() > before; }, 30000);
  }
  std::string Report(const SimulatedRelay& relay) const {
    std::string all;
    for (const std::string& m : host.Shown()) all += "[" + m + "] ";
    for (const std::string& c : relay.Unknown()) all += "<" + c + "> ";
    return all;
  }

  RecordingUiHost host;

private:
  std::string m_savedEdition;
};

/// The stored frames of the function blocks and table blocks (the settings
/// frames are the fixtures' to check: the relay's own settings answer a Read).
std::map<std::string, std::string> StoredFrames(const SimulatedFbdImage& image, const CFBDProgram& p) {
  std::map<std::string, std::string> frames;
  std::vector<std::string> keys;
  for (const auto& block : p.m_Blocks.m_aItems) keys.push_back(block->m_strName.substr(0, block->m_strName[0] == 'B' ? 4 : 3));
  for (const std::string& key : keys) {
    if (const std::optional<std::string> frame = image.Stored(key)) frames[key] = *frame;
  }
  return frames;
}

TEST_P(CFBDFrameFieldPlaceTest, testTheRelayHoldsEachFieldInItsPlaceAndAReadGivesItBack) {
  const FieldPlaceRow& row = GetParam();
  SimulatedRelay relay(PeerKind::kPty);
  RelayOfTheStationsModel(relay, *fbdProgram, row.version);
  relay.Update([&row](RelayState& s) { s.osv = row.osv; });
  prompts.ConnectThroughPortDialog(relay.DeviceName());
  RunCommand(cmd::kLink);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  row.build(*this);
  fbdView->update();
  QCoreApplication::processEvents();

  ASSERT_TRUE(WriteToRelay()) << Report(relay);
  for (const FieldAt& f : row.fields) {
    const std::optional<std::string> frame = image.Stored(f.key);
    ASSERT_TRUE(frame.has_value()) << f.key << " " << Report(relay);
    // The stored frame starts with the command letters at frame position 5.
    const std::size_t at = static_cast<std::size_t>(f.pos - 5);
    EXPECT_EQ(frame->substr(at, std::strlen(f.text)), f.text) << f.key << " at " << f.pos << ": " << *frame;
  }
  const ProgramShape written = ProgramShape::Of(*fbdProgram);
  const std::map<std::string, std::string> firstFrames = StoredFrames(image, *fbdProgram);

  // Read into the emptied station: the same inputs, wires and addresses, and
  // a second Write sends the relay the very same frames.
  ClearDiagram();
  if (image.Stored("SWI")) {
    fbdProgram->m_dwIpAddress = fbdProgram->m_dwSubnetMask = fbdProgram->m_dwGateway = fbdProgram->m_dwMasterIp = 0;
  }
  ASSERT_TRUE(ReadFromRelay()) << Report(relay);
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  fbdView->update();
  QCoreApplication::processEvents();
  const ProgramShape read = ProgramShape::Of(*fbdProgram);
  EXPECT_EQ(read.inputs, written.inputs) << Describe(read) << "\nwritten: " << Describe(written);
  EXPECT_EQ(read.wires, written.wires) << Describe(read) << "\nwritten: " << Describe(written);
  if (image.Stored("SWI")) {
    EXPECT_EQ(read.addresses, written.addresses);
  }
  ASSERT_TRUE(WriteToRelay()) << Report(relay);
  EXPECT_EQ(StoredFrames(image, *fbdProgram), firstFrames);
}

// clang-format off
const FieldPlaceRow kFieldPlaceRows[] = {
    // A filter's first input holds a function block in three characters.
    {"FilterFedByAFunctionBlock", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(24, "B005", {160, 40});
       t.AddSetUp(59, "B001", {300, 40}, [](CItemBase& b) {
         static_cast<CFilterBlock&>(b).m_nMode = 2;
         static_cast<CFilterBlock&>(b).m_nTimeBase = 2;
       });
       t.Feed("I01", "B005", "1");
       t.Feed("B005", "B001", "1");
       t.Drive("B001", "Q01", {460, 40});
     },
     {{"B001", 11, "1F01"}, {"B001", 15, "B05 "}, {"B001", 19, "022"}}},
    // The coil mode takes Ay on pin 4; mode 6 has no Ay.
    {"ComparatorInTheCoilModeAndModeSix", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(23, "B002", {200, 40}, [](CItemBase& b) {
         static_cast<CAnalogCompare&>(b).m_nMode = 5;
         static_cast<CAnalogCompare&>(b).m_nCompareNo = 1;
       });
       t.AddSetUp(23, "B003", {200, 200}, [](CItemBase& b) {
         static_cast<CAnalogCompare&>(b).m_nMode = 6;
         static_cast<CAnalogCompare&>(b).m_nCompareNo = 2;
       });
       t.Feed("I01", "B002", "1");
       t.Feed("I01", "B003", "1");
       t.Drive("B002", "Q01", {400, 40});
       t.Drive("B003", "Q02", {400, 200});
     },
     {{"B002", 11, "1G01"}, {"B002", 15, "I01 "}, {"B002", 19, "000"}, {"B003", 13, "02I01 "}, {"B003", 19, "060"}}},
    // The edition that offers the PID direction sends it at 19.
    {"PidDirectionOfTheEditionThatSendsIt", "BRAVEN", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(52, "B004", {200, 40}, [](CItemBase& b) {
         static_cast<CPID&>(b).m_nNumber = 1;
         static_cast<CPID&>(b).m_nDirection = 1;
       });
       t.Feed("I01", "B004", "1");
       t.Drive("B004", "Q01", {400, 40});
     },
     {{"B004", 11, "2I01"}, {"B004", 15, "I01 "}, {"B004", 19, "1"}}},
    // The PWM short frame: 10 to 13 blank before the input field.
    {"PwmShortFrameFedByHigh", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(14, "High001", {40, 40});
       t.AddSetUp(11, "P01", {200, 40}, [](CItemBase& b) { static_cast<CPWM&>(b).m_nMode = 2; });
       t.Feed("High001", "P01", "1");
     },
     {{"P01", 7, "P01"}, {"P01", 10, "HHH "}, {"P01", 14, "2"}}},
    {"PwmShortFrameFedByAnInput", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(11, "P01", {200, 40}, [](CItemBase& b) { static_cast<CPWM&>(b).m_nMode = 4; });
       t.Feed("I01", "P01", "1");
     },
     {{"P01", 10, "I01 "}, {"P01", 14, "4"}}},
    // The relay's address block: IP, subnet mask, gateway, master.
    {"LocalAddressesOfTheEditionThatSendsThem", "HALM", "116", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       CFBDFrameFieldPlaceTest::SetAddress(p.m_dwIpAddress, {192, 168, 1, 10});
       CFBDFrameFieldPlaceTest::SetAddress(p.m_dwSubnetMask, {255, 255, 255, 0});
       CFBDFrameFieldPlaceTest::SetAddress(p.m_dwGateway, {192, 168, 1, 1});
       CFBDFrameFieldPlaceTest::SetAddress(p.m_dwMasterIp, {192, 168, 1, 2});
     },
     {{"SWI", 5, "SWIC0A8010AFFFFFF00C0A80101C0A80102"}}},
    // The language byte keeps the ladder's rule: 0 for language 8 on an older
    // relay below 3.2 that is not OSV, the language itself on an OSV one.
    {"LanguageOfAnOlderRelayThatIsNotOsv", "", "315", false, false,
     [](CFBDFrameFieldPlaceTest& t) { t.fbdProgram->m_nLcdLanguage = 8; },
     {{"SWU", 5, "SWU00"}}},
    {"LanguageOfAnOlderOsvRelay", "", "315", false, true,
     [](CFBDFrameFieldPlaceTest& t) { t.fbdProgram->m_nLcdLanguage = 8; },
     {{"SWU", 5, "SWU08"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, CFBDFrameFieldPlaceTest, ::testing::ValuesIn(kFieldPlaceRows),
                         [](const ::testing::TestParamInfo<FieldPlaceRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::tests
