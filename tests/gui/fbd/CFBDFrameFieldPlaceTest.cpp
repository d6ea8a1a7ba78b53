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
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CHMI.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMV.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockCost.h>
#include <core/model/FbdBlockTypes.h>
#include <core/model/LcdGlyphs.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/SmtpAccount.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <support/LoopbackMailAccount.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TransferableFbdProgram.h>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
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

/// The set-up of a block of class T, for AddSetUp.
template <class T>
std::function<void(CItemBase&)> Cfg(void (*setUp)(T&)) {
  return [setUp](CItemBase& b) { setUp(static_cast<T&>(b)); };
}

/// A program of the generation on the first catalogue model with PWM, analog
/// inputs and PID blocks, I/O links and analog outputs where the generation
/// has such a model, else without the last two (the model the relay
/// reports); else the default one.
std::unique_ptr<CFBDProgram> MakeFieldPlaceProgram(const std::string& folder, bool current) {
  auto p = FbdStationWindow::MakeEmptyFbdProgramOf(folder, current);
  p->LoadModelCatalogue();
  const auto take = [&p](bool linksAndOutputs) {
    for (int i = 0; const CModelType* m = p->ModelTypeAt(i); ++i) {
      if (m->m_nPwm > 0 && m->m_nAnalogInputs > 0 && m->m_nPid > 0 && (!linksAndOutputs || (m->m_nL > 0 && m->m_nAq > 0))) {
        p->m_nModelNumber = i;
        p->SetModelType(m->Clone());
        return true;
      }
    }
    return false;
  };
  if (!take(true)) take(false);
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
  // The FBD project opens in a window that showed no project before.
  CFBDFrameFieldPlaceTest() : FbdStationWindow(FirstProject::kNone), m_savedEdition(g_strEdition) {}
  ~CFBDFrameFieldPlaceTest() override {
    g_strEdition = m_savedEdition;
    StringTable::instance().clearEdition();
  }

  /// Sets an input of `owner` to be fed by `from`'s output "0".
  void Feed(const std::string& from, const std::string& owner, const std::string& pin) { Wire(from, owner, pin); }
  /// Sets a value input of `owner` to be fed by `from`'s value output "1".
  void FeedValue(const std::string& from, const std::string& owner, const std::string& pin) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, from, "1", 1), FbdPin(*fbdProgram, owner, pin, 0), 1);
    ASSERT_EQ(FbdPin(*fbdProgram, owner, pin, 0).m_strSource, from);
  }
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
  /// Markers M01, M02, ... fed each by one of the blocks, so that every block is used.
  void DriveMarkers(std::initializer_list<const char*> blocks) {
    int n = 0;
    for (const char* from : blocks) {
      const std::string marker = "M" + std::string(n < 9 ? "0" : "") + std::to_string(n + 1);
      Add(8, marker, {700, 40 + 60 * n});
      Feed(from, marker, "1");
      ++n;
    }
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

/// Each frame the second Write left on the relay equals the first Write's.
void ExpectTheSameFrames(const std::map<std::string, std::string>& second,
                         const std::map<std::string, std::string>& first) {
  for (const auto& [key, frame] : first) {
    const auto it = second.find(key);
    EXPECT_TRUE(it != second.end() && it->second == frame)
        << key << " first: " << frame << "\n second: " << (it != second.end() ? it->second : "none");
  }
  for (const auto& [key, frame] : second) EXPECT_TRUE(first.contains(key)) << key << " only second: " << frame;
}

/// Forgets, before a Read, what the relay must give back besides the blocks:
/// registers, the glyphs and analog channels every Read takes, the network
/// tables, the MODBUS and mail settings and the module settings (the local
/// addresses only when the relay holds them, since a Read takes them
/// whatever was written).
void ForgetWhatTheRelayHolds(CFBDProgram& p, const SimulatedFbdImage& image, const char* version) {
  p.m_anSysDrValues.fill(0);
  std::fill(p.m_aUserGlyphs.begin(), p.m_aUserGlyphs.begin() + 40, UserGlyph{});
  // Eight analog channels come back from a relay above 1.6, else four.
  const int channels = std::atoi(version) > 160 ? CFBDProgram::kAnalogChannels : 4;
  for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
    p.m_anAnalogGain[c] = 0;
    p.m_anAnalogOffset[c] = 0;
    p.m_anAnalogSign[c] = 0;
  }
  p.m_aNetIoNI.fill(CNetIoEntry());
  p.m_aNetIoNQ.fill(CNetIoEntry());
  p.m_aNetIoAI.fill(CNetIoEntry());
  p.m_aNetIoAQ.fill(CNetIoEntry());
  p.m_nModbusTcpMode = 0;
  p.m_modbusServers.fill(ModbusServerEntry());
  p.m_bEmailEnabled = 0;
  p.m_smtpUser = SmtpAccount();
  if (image.Stored("SWI")) p.m_dwIpAddress = p.m_dwSubnetMask = p.m_dwGateway = p.m_dwMasterIp = 0;
  // The module settings the settings reads take back.
  p.m_nMKeepOff = p.m_nRemoteIoMode = p.m_nBacklight = p.m_nCKeep = 0;
  p.m_nRs485Mode = p.m_nBaudIndex = p.m_nWatchdog = p.m_bFiveContact = p.m_nScanTime = p.m_nDrSigned = 0;
  p.m_anDstRules[2] = {};
  p.m_nUtcSign = p.m_nUtcHours = p.m_nUtcEnable = 0;
  p.m_nIoCountIndex = p.m_nIoAlarmOff = p.m_nZSet = 0;
  p.m_nLanguageVariant = p.m_nKeepCode = 0;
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
    // No text: the Write of this edition and generation sends no such frame.
    if (f.text == nullptr) {
      EXPECT_FALSE(frame.has_value()) << f.key << ": " << frame.value_or("");
      continue;
    }
    ASSERT_TRUE(frame.has_value()) << f.key << " " << Report(relay);
    // The stored frame starts with the command letters at frame position 5.
    const std::size_t at = static_cast<std::size_t>(f.pos - 5);
    EXPECT_EQ(frame->substr(at, std::strlen(f.text)), f.text) << f.key << " at " << f.pos << ": " << *frame;
  }
  const ProgramShape written = ProgramShape::Of(*fbdProgram);
  const std::map<std::string, std::string> firstFrames = image.Held();

  // Read into the emptied station: the same inputs, wires and addresses, and
  // a second Write sends the relay the very same frames.
  ClearDiagram();
  ForgetWhatTheRelayHolds(*fbdProgram, image, row.version);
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
  ExpectTheSameFrames(image.Held(), firstFrames);
}

/// A screen text of 64 cells: `text` and blanks after it.
std::array<char, 64> ScreenText(const std::string& text) {
  std::array<char, 64> cells{};
  cells.fill(' ');
  std::copy(text.begin(), text.end(), cells.begin());
  return cells;
}

/// A network table entry on a loopback address.
void SetNetEntry(CNetIoEntry& e, std::uint8_t host, int kind, int number) {
  e.m_abIp = {127, 0, 0, host};
  e.m_strIp = "127.0.0." + std::to_string(host);
  e.m_nKind = kind;
  e.m_nIndex = number;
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
    // The filter's option digit: the samples in mode 1, '0' in mode 3; its
    // two value groups at 22 and 27.
    {"FilterSamplesAndPlainMode", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(59, "B001", {300, 40}, Cfg<CFilterBlock>([](CFilterBlock& b) {
         b.m_nFilterNo = 1; b.m_nMode = 1; b.m_nSamples = 3; b.m_nPreset = 100; b.m_nSampleTime = 7; }));
       t.AddSetUp(59, "B002", {300, 140}, Cfg<CFilterBlock>([](CFilterBlock& b) {
         b.m_nFilterNo = 2; b.m_nMode = 3; b.m_nPreset = 2500; }));
       t.Feed("I01", "B001", "1");
       t.Feed("I01", "B002", "1");
       t.DriveMarkers({"B001", "B002"});
     },
     {{"B001", 11, "1F01I01 013" "00100" "00007"}, {"B002", 11, "1F02I01 030" "02500"}}},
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
    // The previous generation has no direction field: '0' whatever the block holds.
    {"PidDirectionOnThePreviousGeneration", "BRAVEN", "315", false, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(52, "B004", {200, 40}, [](CItemBase& b) {
         static_cast<CPID&>(b).m_nNumber = 1;
         static_cast<CPID&>(b).m_nDirection = 1;
       });
       t.Feed("I01", "B004", "1");
       t.Drive("B004", "Q01", {400, 40});
     },
     {{"B004", 11, "2I01"}, {"B004", 15, "I01 "}, {"B004", 19, "0"}}},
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
    // Logic blocks: blanks in the wired-or-not fields 13 to 21, the prefill
    // '0' at 22 to 24 unless input 3 is wired; BL's truth table at 29.
    {"LogicBlocksAndTruthTable", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(14, "High001", {40, 200});
       t.Add(24, "B001", {300, 40});
       t.Add(28, "B002", {160, 120});
       t.Add(31, "B003", {420, 40});
       t.AddSetUp(58, "B004", {540, 40}, Cfg<CBL>([](CBL& b) { b.m_nTruthTable = 0x8001; }));
       t.Feed("I01", "B001", "1");
       t.Feed("High001", "B001", "2");
       t.Feed("B002", "B001", "3");
       t.Feed("I02", "B002", "1");
       t.Feed("B001", "B003", "1");
       t.Feed("I01", "B004", "1");
       t.Feed("B003", "B004", "4");
       t.DriveMarkers({"B004"});
     },
     {{"B001", 11, "01I01 HHH B002"}, {"B002", 11, "05I02      000"}, {"B003", 11, "09B001     000"},
      {"B004", 11, "0BI01      000B0038001"}}},
    // Timers in each layout: one preset (modes 0 and 7), reset input and an
    // analog preset (mode 1), two timers (mode 6), two further inputs (mode 8).
    {"TimerOfEachLayout", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(3, "Ai01", {40, 200});
       t.AddSetUp(20, "B001", {300, 40}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 1; b.m_nMode = 0; b.m_nTimeBase = 1; b.m_fPreset = 12.5f; }));
       t.AddSetUp(20, "B002", {300, 140}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 2; b.m_nMode = 1; b.m_nTimeBase = 2; b.m_fPreset = 40; }));
       t.AddSetUp(20, "B003", {300, 240}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 3; b.m_nTimerNo2 = 4; b.m_nMode = 6; b.m_nTimeBase = 0; b.m_fPreset = 1.5f;
         b.m_nTimeBase2 = 3; b.m_fPreset2 = 20; }));
       t.AddSetUp(20, "B004", {300, 340}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 5; b.m_nMode = 8; b.m_nTimeBase = 3; b.m_fPreset = 30; }));
       t.AddSetUp(20, "B005", {300, 440}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 6; b.m_nMode = 7; b.m_nTimeBase = 0; b.m_fPreset = 0.5f; }));
       for (const char* timer : {"B001", "B002", "B003", "B004"}) t.Feed("I01", timer, "1");
       t.Feed("I02", "B005", "1");
       t.Feed("I02", "B002", "2");
       t.Feed("Ai01", "B002", "3");
       t.Feed("I02", "B004", "2");
       t.DriveMarkers({"B001", "B002", "B003", "B004", "B005"});
     },
     {{"B001", 11, "1T01I01 012    00125"}, {"B002", 11, "1T02I01 023I02 1A01 "},
      {"B003", 11, "1T03I01 0710015004400020"}, {"B004", 11, "1T05I01 08400030I02     "},
      {"B005", 11, "1T06I02 001    00050"}}},
    // Counters: the plain layout, a high-speed input at 21 (modes 6 and 7),
    // the interval layout (mode 7), mode 8's '0' with its one input and
    // mode 9's "I01".
    {"CounterOfEachLayout", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(4, "HS-I01", {40, 200});
       t.Add(4, "HS-I02", {40, 280});
       t.AddSetUp(21, "B001", {300, 40}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 1; b.m_nMode = 0; b.m_nPreset = 1234; }));
       t.AddSetUp(21, "B002", {300, 140}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 2; b.m_nMode = 7; b.m_fFixedTime = 2.5f; b.m_nUpper = 100; b.m_nLower = 5; }));
       t.AddSetUp(21, "B003", {300, 240}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 3; b.m_nMode = 9; b.m_nPreset = 7; }));
       t.AddSetUp(21, "B004", {300, 340}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 4; b.m_nMode = 8; b.m_nPreset = 50; }));
       t.AddSetUp(21, "B005", {300, 440}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 5; b.m_nMode = 6; b.m_nPreset = 9; }));
       t.Feed("I01", "B001", "1");
       t.Feed("I02", "B001", "2");
       t.Feed("HS-I01", "B002", "1");
       t.Feed("I02", "B002", "2");
       t.Feed("I01", "B003", "1");
       t.Feed("I02", "B003", "2");
       t.Feed("I02", "B004", "1");
       t.Feed("HS-I02", "B005", "1");
       t.Feed("I01", "B005", "2");
       t.DriveMarkers({"B001", "B002", "B003", "B004", "B005"});
     },
     {{"B001", 11, "1C01I01 01I02     0001234"}, {"B002", 11, "1C02I02 08I01 00250" "0000100" "0000005"},
      {"B003", 11, "1C03I01 09I01 I02 0000007"}, {"B004", 11, "1C04I02 00        0000050"},
      {"B005", 11, "1C05I01 07I02     0000009"}}},
    // Clocks: weekly, dated and weekday-and-time layouts.
    {"ClockOfEachLayout", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(22, "B001", {300, 40}, Cfg<CRTC>([](CRTC& b) {
         b.m_nRtcNo = 1; b.m_nMode = 0; b.m_nOnWeekday = 1; b.m_nOffWeekday = 5;
         b.m_nOnHour = 7; b.m_nOnMinute = 30; b.m_nOffHour = 18; b.m_nOffMinute = 5; }));
       t.AddSetUp(22, "B002", {300, 140}, Cfg<CRTC>([](CRTC& b) {
         b.m_nRtcNo = 2; b.m_nMode = 2; b.m_strOnYear = "24"; b.m_strOffYear = "25";
         b.m_nOnMonth = 3; b.m_nOnDay = 15; b.m_nOffMonth = 11; b.m_nOffDay = 2; }));
       t.AddSetUp(22, "B003", {300, 240}, Cfg<CRTC>([](CRTC& b) {
         b.m_nRtcNo = 3; b.m_nMode = 3; b.m_nOnWeekday = 2; b.m_nOnHour = 6; b.m_nOnMinute = 45;
         b.m_nOffMinute = 30; }));
       for (const char* clock : {"B001", "B002", "B003"}) t.Feed("I01", clock, "1");
       t.DriveMarkers({"B001", "B002", "B003"});
     },
     {{"B001", 11, "1R01I01 0101050730" "1805"}, {"B002", 11, "1R02I01 03" "2425031511" "02"},
      {"B003", 11, "1R03I01 04" "0002064500" "30"}}},
    // Value groups: constants right-aligned (a negative one with its '-' in
    // front of the digits),
    // an analog input or a function block as '1' and the source's name.
    {"ArithmeticAndRegisterBlocks", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(3, "Ai01", {40, 200});
       t.AddSetUp(50, "B001", {300, 40}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; b.m_nV1 = 123; b.m_nV2 = 0; b.m_nV3 = -5; }));
       t.AddSetUp(51, "B002", {300, 140}, Cfg<CMD>([](CMD& b) { b.m_nNumber = 2; b.m_nV1 = 7; b.m_nV2 = 300; b.m_nV3 = 3; }));
       t.AddSetUp(39, "B003", {300, 240}, Cfg<CDR>([](CDR& b) { b.m_nRegister = 1; b.m_nPreset = 0; }));
       t.AddSetUp(53, "B004", {300, 340}, Cfg<CMX>([](CMX& b) {
         b.m_nNumber = 1; b.m_nDecimals = 2; b.m_nV0 = 10; b.m_nV1 = 0; b.m_nV2 = -20; b.m_nV3 = 99999; }));
       t.Feed("I01", "B001", "1");
       t.Feed("Ai01", "B001", "3");
       t.Feed("I02", "B002", "1");
       t.Feed("I01", "B003", "1");
       t.FeedValue("B001", "B003", "2");
       t.Feed("I01", "B004", "1");
       t.Feed("I02", "B004", "2");
       t.FeedValue("B002", "B004", "5");
       t.DriveMarkers({"B001", "B002", "B003", "B004"});
     },
     {{"B001", 11, "2S01I01 " "0000123" "1A01000" "0-00005"}, {"B002", 11, "2D02I02 " "0000007" "0000300" "0000003"},
      {"B003", 11, "2R01I01 1B00100"},
      {"B004", 11, "2X01I01 2I02     " "0000010" "1B00200" "0-00020" "0099999"}}},
    {"ConvertRampAndModbusBlocks", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(3, "Ai01", {40, 200});
       t.AddSetUp(66, "B001", {300, 40}, Cfg<CCV>([](CCV& b) {
         b.m_nNumber = 1; b.m_nSource = 0; b.m_nMin1 = 0; b.m_nMax1 = 1000; b.m_nMin2 = -100; b.m_nMax2 = 500; }));
       t.AddSetUp(54, "B002", {300, 140}, Cfg<CAR>([](CAR& b) {
         b.m_nNumber = 1; b.m_nMode = 1; b.m_nLevel1 = 100; b.m_nLevel2 = 0; b.m_nMaxL = 1000; b.m_nStSp = 10;
         b.m_nRate = 50; b.m_fGain = 1.5f; b.m_nOffset = -3; }));
       t.AddSetUp(54, "B003", {300, 240}, Cfg<CAR>([](CAR& b) {
         b.m_nNumber = 2; b.m_nMode = 2; b.m_nLevel1 = 1; b.m_nLevel2 = 2; b.m_nMaxL = 3; b.m_nStSp = 4;
         b.m_nRate = 5; b.m_fGain = 2.5f; b.m_nOffset = 6; }));
       t.AddSetUp(57, "B004", {300, 340}, Cfg<CMU>([](CMU& b) {
         b.m_nNumber = 1; b.m_nModeLen = 3 + 16 * 2; b.m_nSlaveId = 17; b.m_nAddrDr = 0; b.m_nAddress = 0x1A2B;
         b.m_nDataDr = 5; }));
       t.AddSetUp(57, "B005", {300, 440}, Cfg<CMU>([](CMU& b) {
         b.m_nNumber = 2; b.m_nModeLen = 1; b.m_nSlaveId = 1; b.m_nAddrDr = 3; b.m_nDataDr = 2; }));
       t.Feed("I01", "B001", "1");
       t.Feed("Ai01", "B001", "2");
       t.Feed("I01", "B002", "1");
       t.Feed("I02", "B002", "2");
       t.FeedValue("B001", "B002", "5");
       t.Feed("I01", "B003", "1");
       t.Feed("I01", "B004", "1");
       t.Feed("I02", "B005", "1");
       t.DriveMarkers({"B001", "B002", "B003", "B004", "B005"});
     },
     {{"B001", 11, "2J01I01 " "1A01000" "0000000" "0001000" "0-00100" "0000500"},
      {"B002", 11, "2A01I01 0I02     " "0000100" "1B00100" "0001000" "000010" "000050" "000150" "0-00003"},
      {"B003", 11, "2A02I01 1        " "0000001" "0000002" "0000003" "000004" "000005" "000025" "0000006"},
      {"B004", 11, "3U01I01 2300017" "11A2B00005"}, {"B005", 11, "3U02I02 0100001" "00003" "0" "0002"}}},
    // The PWM long frame: inputs 1 to 4 at 10, 17, 21 and 25 whole (an
    // operand, a function block, a constant, none), mode, output and entry at
    // 14 to 16, then sixteen value groups of a flag and five characters from
    // 29: constants right-aligned, references padded with blanks.
    {"PwmLongFrameOfEachInputAndValueKind", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(14, "High001", {40, 200});
       t.Add(24, "B001", {160, 120});
       t.AddSetUp(11, "P01", {300, 40}, Cfg<CPWM>([](CPWM& b) {
         b.m_nMode = 1; b.m_nOutput = 2; b.m_nEntry = 2;
         b.m_anWidth[0] = 100; b.m_anPeriodType[0] = 2; b.m_anPeriod[0] = 3;
         b.m_anWidthType[1] = 4; b.m_anWidth[1] = 2; b.m_anPeriodType[1] = 6; b.m_anPeriod[1] = 1;
         b.m_anWidthType[2] = 5; b.m_anWidth[2] = 1; b.m_anPeriodType[2] = 3; b.m_anPeriod[2] = 2;
         b.m_anWidth[7] = 32767; b.m_anPeriod[7] = 32767; }));
       t.AddSetUp(11, "P02", {300, 240}, Cfg<CPWM>([](CPWM& b) { b.m_nMode = 3; b.m_nOutput = 1; b.m_nEntry = 7; }));
       t.Feed("I02", "B001", "1");
       t.Feed("I01", "P01", "1");
       t.Feed("B001", "P01", "2");
       t.Feed("High001", "P01", "3");
       t.Feed("B001", "P02", "1");
     },
     {{"P01", 7, "P01I01 123B001HHH     "},
      {"P01", 29, "000100" "1V03  " "1AT02 " "1B001 " "1AQ01 " "1A02  " "000000" "000001"},
      {"P01", 101, "000000" "000001" "032767" "032767"},
      {"P02", 7, "P02B001318            000000000001"}}},
    // Log, Move and Shift entries: the input at 10 (a Log or Move entry's
    // fourth place blank after a short name), the value groups of a flag and
    // six characters at 15 (and 22), the shift's two inputs at 10 and 14 and
    // its count, kind and first coil at 18 to 21. The Read takes Move entries
    // back in the edition that has them.
    {"LogMoveAndShiftEntries", "YRE", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(14, "High001", {40, 200});
       t.Add(15, "Low001", {40, 280});
       t.Add(24, "B001", {160, 40});
       t.AddSetUp(64, "LG01", {400, 40}, Cfg<CLG>([](CLG& b) { b.m_nPreset = 250; }));
       t.AddSetUp(64, "LG02", {400, 120}, Cfg<CLG>([](CLG& b) { b.m_nPresetType = 5; b.m_nPreset = 1; }));
       t.AddSetUp(65, "MV01", {400, 200}, Cfg<CMV>([](CMV& b) {
         b.m_nKind1 = 1; b.m_nValue1 = 3; b.m_nKind2 = 0; b.m_nValue2 = 1234; }));
       t.AddSetUp(65, "MV02", {400, 280}, Cfg<CMV>([](CMV& b) {
         b.m_nKind1 = 4; b.m_nValue1 = 2; b.m_nKind2 = 5; b.m_nValue2 = 1; }));
       t.AddSetUp(12, "S01", {400, 360}, Cfg<CShift>([](CShift& b) {
         b.m_nBits = 4; b.m_nCoilKind = 2; b.m_nFirstCoil = 0x10; }));
       t.Feed("I01", "B001", "1");
       t.Feed("I01", "LG01", "1");
       t.Feed("B001", "LG02", "1");
       t.Feed("I02", "MV01", "1");
       t.Feed("High001", "MV02", "1");
       t.Feed("B001", "S01", "1");
       t.Feed("Low001", "S01", "2");
     },
     {{"O01", 7, "O01I01 10000250"}, {"O02", 7, "O02B00111B001  "},
      {"E01", 7, "E01I02 11V03   0001234"}, {"E02", 7, "E02HHH 11AQ02  1B001  "},
      {"S01", 7, "S01B001LLL 4M10"}}},
    // The data registers 208 to 227 in five frames of four: a sign character
    // and five digits each; the frame for 212 goes out again in the second
    // form, '1' for a negative value, and that is the one the relay keeps.
    {"DataRegisterValues", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nDrSigned = 1;
       p.m_anSysDrValues = {123, -5, 99999, 0, -7, 42, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 77, 0, 0, -99999};
     },
     {{"HWDRD0", 5, "HWDRD004" "000123" "-00005" "099999" "000000"},
      {"HWDRD4", 5, "HWDRD404" "100007" "000042" "000000" "000000"},
      {"HWDRD8", 5, "HWDRD804" "000001" "000000" "000000" "000000"},
      {"HWDRE0", 5, "HWDRE004" "000077" "000000" "000000" "-99999"}}},
    // A relay of the previous generation below 3.10 gets no second form:
    // the frame for 212 keeps its '-'.
    {"DataRegisterValuesOfAnOlderRelay", "", "305", false, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nDrSigned = 1;
       p.m_anSysDrValues = {0, 0, 0, 0, -7, 42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
     },
     {{"HWDRD4", 5, "HWDRD404" "-00007" "000042" "000000" "000000"}}},
    // The analog input settings, one frame per channel: the channel digit,
    // the gain's three digits, the offset's sign and two digits.
    {"AnalogInputSettings", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_anAnalogGain[0] = 123; p.m_anAnalogOffset[0] = -5; p.m_anAnalogSign[0] = 0;
       p.m_anAnalogGain[1] = 7; p.m_anAnalogOffset[1] = 40; p.m_anAnalogSign[1] = 1;
       p.m_anAnalogGain[7] = 999; p.m_anAnalogOffset[7] = 99; p.m_anAnalogSign[7] = 1;
     },
     {{"AW1", 5, "AW1123-05"}, {"AW2", 5, "AW2007+40"}, {"AW8", 5, "AW8999+99"}}},
    // Clocks: mode 4 sends the weekly layout under '0', mode 5 the sunrise
    // layout (west flag, longitude, north flag, latitude, plus flag, offset);
    // a function block feeds a weekly clock in mode 1.
    {"ClockWeeklySunriseAndFedByAFunctionBlock", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(31, "B004", {160, 240});
       t.AddSetUp(22, "B001", {300, 40}, Cfg<CRTC>([](CRTC& b) {
         b.m_nRtcNo = 1; b.m_nMode = 4; b.m_nOnWeekday = 2; b.m_nOffWeekday = 6;
         b.m_nOnHour = 8; b.m_nOnMinute = 15; b.m_nOffHour = 17; b.m_nOffMinute = 45; }));
       t.AddSetUp(22, "B002", {300, 140}, Cfg<CRTC>([](CRTC& b) {
         b.m_nRtcNo = 2; b.m_nMode = 5; b.m_nOnWeekday = 1; b.m_nOffWeekday = 121; b.m_nOffDay = 1;
         b.m_nOffHour = 31; b.m_nOffMinute = 0; b.m_nOffMonth = 15; }));
       t.AddSetUp(22, "B003", {300, 240}, Cfg<CRTC>([](CRTC& b) {
         b.m_nRtcNo = 3; b.m_nMode = 1; b.m_nOnWeekday = 0; b.m_nOffWeekday = 6;
         b.m_nOnHour = 23; b.m_nOnMinute = 59; b.m_nOffHour = 0; b.m_nOffMinute = 1; }));
       t.Feed("I01", "B001", "1");
       t.Feed("I01", "B002", "1");
       t.Feed("I01", "B004", "1");
       t.Feed("B004", "B003", "1");
       t.DriveMarkers({"B001", "B002", "B003"});
     },
     {{"B001", 11, "1R01I01 00" "0206081517" "45"}, {"B002", 11, "1R02I01 05" "1121131015" "00"},
      {"B003", 11, "1R03B00402" "0006235900" "01"}}},
    // The stopwatch's value input 4 at 22/23 and the A/B counter's value
    // input 3 at 29/30, each fed by an arithmetic block's value output.
    {"StopwatchAndABCounterFedByAValueOutput", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(2, "I03", {40, 200});
       t.AddSetUp(50, "B001", {200, 40}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; }));
       t.Add(24, "B002", {200, 200});
       t.AddSetUp(20, "B003", {400, 40}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 1; b.m_nMode = 8; b.m_nTimeBase = 0; b.m_fPreset = 10; }));
       t.AddSetUp(21, "B004", {400, 200}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 1; b.m_nMode = 9; b.m_nPreset = 5; }));
       t.Feed("I01", "B001", "1");
       t.Feed("I02", "B002", "1");
       t.Feed("I01", "B003", "1");
       t.Feed("I03", "B003", "2");
       t.Feed("B002", "B003", "3");
       t.FeedValue("B001", "B003", "4");
       t.Feed("I01", "B004", "1");
       t.Feed("I02", "B004", "2");
       t.FeedValue("B001", "B004", "3");
       t.DriveMarkers({"B001", "B003", "B004"});
     },
     {{"B003", 11, "1T01I01 0811B001I03 B002"}, {"B004", 11, "1C01I01 09I01 I02 1B001  "}}},
    // Every logic kind by its type code: the fourth place of an input after
    // a short name blank in 13 to 21, a constant's fourth place keeping the
    // prefill at 24, an unwired first input blank.
    {"LogicKindsOfEveryCode", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(14, "High001", {40, 200});
       t.Add(15, "Low001", {40, 280});
       t.Add(16, "B001", {200, 40});
       t.Add(17, "B002", {340, 40});
       t.Add(25, "B003", {200, 160});
       t.Add(26, "B004", {340, 160});
       t.Add(27, "B005", {200, 280});
       t.Add(29, "B006", {480, 40});
       t.Add(30, "B007", {340, 280});
       t.Feed("I01", "B001", "1");
       t.Feed("I01", "B002", "1");
       t.Feed("B001", "B002", "2");
       t.Feed("I01", "B003", "1");
       t.Feed("High001", "B003", "2");
       t.Feed("I02", "B003", "3");
       t.Feed("B003", "B004", "1");
       t.Feed("Low001", "B004", "3");
       t.Feed("I02", "B005", "2");
       t.Feed("B001", "B006", "1");
       t.Feed("B002", "B006", "2");
       t.Feed("B003", "B006", "3");
       t.Feed("I01", "B007", "1");
       t.Feed("I02", "B007", "2");
       t.DriveMarkers({"B004", "B005", "B006", "B007"});
     },
     {{"B001", 11, "0AI01      000"}, {"B002", 11, "08I01 B001 000"}, {"B003", 11, "02I01 HHH I02 "},
      {"B004", 11, "03B003    LLL0"}, {"B005", 11, "04    I02  000"}, {"B006", 11, "06B001B002B003"},
      {"B007", 11, "07I01 I02  000"}}},
    // Comparators: the two-value layout (Ay at 27, the reference at 32),
    // mode 8's Ay at 32, the third input at 32 in modes 3 and 7; an analog
    // input, a value output or a constant (a negative one too) in each group,
    // a function block on the first input; modes 1, 2 and 4 by their
    // digits. The filter's minimum mode sends '0' as its option.
    {"ComparatorOfEachLayoutAndFilterMinimum", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(3, "Ai01", {40, 120});
       t.Add(3, "Ai02", {40, 200});
       t.Add(31, "B004", {160, 280});
       t.AddSetUp(50, "B005", {160, 360}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; }));
       t.AddSetUp(23, "B001", {300, 40}, Cfg<CAnalogCompare>([](CAnalogCompare& b) {
         b.m_nCompareNo = 1; b.m_nMode = 0; b.m_fPresetAy = 1.5f; }));
       t.AddSetUp(23, "B002", {300, 160}, Cfg<CAnalogCompare>([](CAnalogCompare& b) {
         b.m_nCompareNo = 2; b.m_nMode = 8; b.m_fPresetAy = -1.25f; }));
       t.AddSetUp(23, "B003", {300, 280}, Cfg<CAnalogCompare>([](CAnalogCompare& b) {
         b.m_nCompareNo = 3; b.m_nMode = 7; b.m_fPresetAx = 10; b.m_fPresetAy = 0.5f; b.m_fRefValue = 99.99f; }));
       t.AddSetUp(23, "B006", {300, 400}, Cfg<CAnalogCompare>([](CAnalogCompare& b) {
         b.m_nCompareNo = 4; b.m_nMode = 3; }));
       t.AddSetUp(59, "B007", {300, 520}, Cfg<CFilterBlock>([](CFilterBlock& b) {
         b.m_nFilterNo = 3; b.m_nMode = 4; }));
       for (const auto& [mode, name] : {std::pair{1, "B008"}, std::pair{2, "B009"}, std::pair{4, "B011"}}) {
         t.AddSetUp(23, name, {440, 40 + 120 * mode}, [mode](CItemBase& b) {
           auto& c = static_cast<CAnalogCompare&>(b);
           c.m_nCompareNo = mode + 4; c.m_nMode = mode; c.m_fPresetAx = 0.01f; c.m_fPresetAy = 0.02f; c.m_fRefValue = 0.03f;
         });
         t.Feed("I01", name, "1");
       }
       t.Feed("I01", "B004", "1");
       t.Feed("I01", "B005", "1");
       t.Feed("I01", "B001", "1");
       t.Feed("Ai01", "B001", "2");
       t.FeedValue("B005", "B001", "4");
       t.Feed("I01", "B002", "1");
       t.Feed("Ai02", "B002", "2");
       t.Feed("B004", "B003", "1");
       t.Feed("I01", "B006", "1");
       t.Feed("Ai01", "B006", "3");
       t.Feed("I01", "B007", "1");
       t.Feed("Ai01", "B007", "2");
       t.DriveMarkers({"B001", "B002", "B003", "B005", "B006", "B007", "B008", "B009", "B011"});
     },
     {{"B001", 11, "1G01I01 010" "1A01 " "00150" "1B005"}, {"B002", 11, "1G02I01 080" "1A02 " "00000" "0-125"},
      {"B003", 11, "1G03B004070" "01000" "00050" "09999"}, {"B006", 11, "1G04I01 040" "00000" "00000" "1A01 "},
      {"B007", 11, "1F03I01 040" "1A01 " "00000"}, {"B008", 11, "1G05I01 020" "00001" "00002" "00003"},
      {"B009", 11, "1G06I01 030" "00001" "00002" "00003"}, {"B011", 11, "1G08I01 050" "00001" "00002" "00003"}}},
    // Timers in modes 2 to 5: the second input at 22 (modes 2, 3 and 5) or
    // blank (mode 4), the preset group at 26 holding an analog input, a
    // constant of each time base or a value output.
    {"TimerModesTwoToFive", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(3, "Ai01", {40, 200});
       t.AddSetUp(50, "B005", {160, 280}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; }));
       t.Add(24, "B006", {160, 360});
       t.AddSetUp(20, "B001", {300, 40}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 1; b.m_nMode = 2; b.m_nTimeBase = 1; b.m_fPreset = 40; }));
       t.AddSetUp(20, "B002", {300, 140}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 2; b.m_nMode = 3; b.m_nTimeBase = 3; b.m_fPreset = 9999; }));
       t.AddSetUp(20, "B003", {300, 240}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 3; b.m_nMode = 4; b.m_nTimeBase = 1; b.m_fPreset = 99.9f; }));
       t.AddSetUp(20, "B004", {300, 340}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 4; b.m_nMode = 5; b.m_nTimeBase = 0; b.m_fPreset = 99.99f; }));
       t.Feed("I01", "B005", "1");
       t.Feed("I02", "B006", "1");
       for (const char* timer : {"B001", "B002", "B003", "B004"}) t.Feed("I01", timer, "1");
       t.Feed("I02", "B001", "2");
       t.Feed("Ai01", "B001", "3");
       t.Feed("B006", "B002", "2");
       t.FeedValue("B005", "B003", "2");
       t.DriveMarkers({"B001", "B002", "B003", "B004", "B005"});
     },
     {{"B001", 11, "1T01I01 032I02 1A01 "}, {"B002", 11, "1T02I01 044B00609999"},
      {"B003", 11, "1T03I01 052    1B005"}, {"B004", 11, "1T04I01 061    09999"}}},
    // Counters in modes 1 to 5: inputs at 15, 21 and 25 (an operand, a
    // function block, a constant or none), the preset group at 29 holding an
    // analog input, a value output or a six-digit constant.
    {"CounterModesOneToFive", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(3, "Ai01", {40, 200});
       t.Add(14, "High001", {40, 280});
       t.Add(15, "Low001", {40, 360});
       t.Add(31, "B007", {160, 200});
       t.AddSetUp(50, "B008", {160, 320}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; }));
       t.AddSetUp(21, "B001", {300, 40}, Cfg<CCounter>([](CCounter& b) { b.m_nCounterNo = 1; b.m_nMode = 1; }));
       t.AddSetUp(21, "B002", {300, 160}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 2; b.m_nMode = 5; b.m_nPreset = 999999; }));
       t.AddSetUp(21, "B003", {300, 280}, Cfg<CCounter>([](CCounter& b) { b.m_nCounterNo = 3; b.m_nMode = 3; }));
       t.AddSetUp(21, "B004", {300, 400}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 4; b.m_nMode = 2; b.m_nPreset = 12; }));
       t.AddSetUp(21, "B005", {300, 520}, Cfg<CCounter>([](CCounter& b) {
         b.m_nCounterNo = 5; b.m_nMode = 4; b.m_nPreset = 345; }));
       t.Feed("I01", "B004", "1");
       t.Feed("I02", "B005", "1");
       t.Feed("I01", "B007", "1");
       t.Feed("I01", "B008", "1");
       t.Feed("I01", "B001", "1");
       t.Feed("I02", "B001", "2");
       t.Feed("High001", "B001", "3");
       t.Feed("Ai01", "B001", "4");
       t.Feed("B007", "B002", "1");
       t.Feed("B007", "B002", "3");
       t.Feed("I02", "B003", "1");
       t.Feed("Low001", "B003", "2");
       t.FeedValue("B008", "B003", "4");
       t.DriveMarkers({"B001", "B002", "B003", "B004", "B005", "B008"});
     },
     {{"B001", 11, "1C01I01 02I02 HHH 1A01   "}, {"B002", 11, "1C02B00706    B0070999999"},
      {"B003", 11, "1C03I02 04LLL     1B008  "}, {"B004", 11, "1C04I01 03        0000012"},
      {"B005", 11, "1C05I02 05        0000345"}}},
    // Value inputs of the layouts with several groups: a timer pair's two
    // presets at 22/23 and 30/31 (an analog input, a value output), the
    // interval counter's interval at 25/26 and its limits at 30/31 and 37/38;
    // a function block's name keeps its fourth place, a short name blanks
    // the group's further places.
    {"TimerPairAndIntervalCounterFedByValues", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(3, "Ai01", {40, 200});
       t.Add(3, "Ai02", {40, 280});
       t.Add(4, "HS-I01", {40, 360});
       t.AddSetUp(50, "B005", {160, 440}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; }));
       t.AddSetUp(20, "B001", {300, 40}, Cfg<CTimer>([](CTimer& b) {
         b.m_nTimerNo = 1; b.m_nTimerNo2 = 2; b.m_nMode = 6; b.m_nTimeBase = 2; b.m_nTimeBase2 = 1; }));
       t.AddSetUp(21, "B002", {300, 200}, Cfg<CCounter>([](CCounter& b) { b.m_nCounterNo = 1; b.m_nMode = 7; }));
       t.Feed("I01", "B005", "1");
       t.Feed("I01", "B001", "1");
       t.Feed("Ai01", "B001", "2");
       t.FeedValue("B005", "B001", "3");
       t.Feed("HS-I01", "B002", "1");
       t.Feed("I02", "B002", "2");
       t.Feed("Ai01", "B002", "3");
       t.FeedValue("B005", "B002", "4");
       t.Feed("Ai02", "B002", "5");
       t.DriveMarkers({"B001", "B002", "B005"});
     },
     {{"B001", 11, "1T01I01 0731A01 0221B005"},
      {"B002", 11, "1C01I02 08I01 " "1A010" "1B005  " "1A02   "}}},
    // The PID's value groups from 20: an analog input and a value output
    // written over the group's constant, the other groups constants.
    {"PidFedByValues", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(3, "Ai01", {40, 120});
       t.AddSetUp(50, "B005", {160, 200}, Cfg<CAS>([](CAS& b) { b.m_nNumber = 1; }));
       t.AddSetUp(52, "B001", {300, 40}, Cfg<CPID>([](CPID& b) {
         b.m_nNumber = 1; b.m_nTs = 100; b.m_nKp = 5; b.m_nTi = 0; b.m_nTd = 99999; }));
       t.Feed("I01", "B005", "1");
       t.Feed("I01", "B001", "1");
       t.Feed("Ai01", "B001", "2");
       t.FeedValue("B005", "B001", "3");
       t.DriveMarkers({"B001", "B005"});
     },
     {{"B001", 11, "2I01I01 0" "1A01000" "1B00500" "000100" "000005" "000000" "099999"}}},
    // The K, N and Y coil tables: the input at 10 as in the Q table, a
    // constant's fourth place keeping the prefill '0'.
    {"FurtherCoilTables", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(14, "High001", {40, 200});
       t.Add(24, "B001", {160, 40});
       t.Add(61, "K01", {400, 120});
       t.Add(9, "N01", {400, 200});
       t.Add(7, "Y01", {400, 280});
       t.Feed("I01", "B001", "1");
       t.Feed("B001", "K01", "1");
       t.Feed("High001", "N01", "1");
       t.Feed("I02", "Y01", "1");
     },
     {{"K01", 7, "K01B001"}, {"N01", 7, "N01HHH0"}, {"Y01", 7, "Y01I02 "}}},
    // The coil tables: a coil's input padded to four characters at 10 (a
    // Low constant keeps the prefill '0' at 13).
    {"OutputAndMarkerTables", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(15, "Low001", {40, 200});
       t.Add(24, "B001", {200, 40});
       t.Feed("I01", "B001", "1");
       t.Add(5, "Q01", {400, 40});
       t.Add(5, "Q02", {400, 120});
       t.Feed("I01", "Q01", "1");
       t.Feed("Low001", "Q02", "1");
       t.DriveMarkers({"B001"});
     },
     {{"Q01", 7, "Q01I01 "}, {"Q02", 7, "Q02LLL0"}, {"M01", 7, "M01B001"}}},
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
    // The HMI table: the input padded at 10, the display mode at 14, the 64
    // cells of the page from 15.
    {"HmiPagesTable", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       auto& shown = static_cast<CHMI&>(t.Add(10, "H01", {300, 40}));
       shown.m_nMode = 1;
       shown.m_szText = ScreenText("TANK LEVEL      PUMP ON");
       auto& quiet = static_cast<CHMI&>(t.Add(10, "H02", {300, 140}));
       quiet.m_nMode = 0;
       quiet.m_szText = ScreenText("ALARM");
       t.Add(2, "I02", {40, 140});
       t.Feed("I01", "H01", "1");
       t.Feed("I02", "H02", "1");
     },
     {{"H01", 7, "H01I01 2TANK LEVEL      PUMP ON         "}, {"H01", 78, " "},
      {"H02", 7, "H02I02 1ALARM    "}}},
    // AQ and NQ constants: name, "01", '0' and '0', the constant in five
    // digits; a wired output's analog operand from 13 over blanks to 19.
    {"AnalogAndNetworkOutputConstants", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(3, "Ai01", {40, 40});
       static_cast<CAQ&>(t.Add(38, "AQ01", {300, 40})).m_nPreset = 250;
       static_cast<CAQ&>(t.Add(38, "AQ02", {300, 140})).m_nPreset = 7;
       static_cast<CNAQ&>(t.Add(63, "NQ01", {300, 240})).m_nPreset = 1234;
       t.Feed("Ai01", "AQ02", "1");
     },
     {{"AQ01", 7, "AQ0101" "00" "00250"}, {"AQ02", 7, "AQ0201" "1A01   "}, {"NQ01", 7, "NQ0101" "00" "01234"}}},
    // The network I/O tables: entry number, the address in hex pairs, the
    // operand's four characters; entries without an address send nothing.
    {"NetworkIoTables", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       SetNetEntry(p.m_aNetIoNI[0], 5, 1, 3);
       SetNetEntry(p.m_aNetIoNQ[1], 6, 6, 0x1A);
       SetNetEntry(p.m_aNetIoAI[2], 7, 31, 5);
       SetNetEntry(p.m_aNetIoAQ[0], 8, 26, 2);
     },
     {{"GWNI01", 5, "GWNI017F000005I030"}, {"GWNQ02", 5, "GWNQ027F000006M1A0"}, {"GWAI03", 5, "GWAI037F000007DR05"},
      {"GWAQ01", 5, "GWAQ017F000008N020"}, {"GWNI02", 0, nullptr}, {"GWNQ01", 0, nullptr}}},
    // Every operand kind an entry can name goes as written and a Read brings
    // it back as that kind: an expansion input or output, an analog value,
    // a temperature input, an analog output and a log stay what they are.
    {"NetworkIoTablesOfEveryOperandKind", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       SetNetEntry(p.m_aNetIoNI[0], 9, 2, 5);
       SetNetEntry(p.m_aNetIoNI[1], 10, 27, 0x12);
       SetNetEntry(p.m_aNetIoNI[3], 15, 40, 0x1C);
       SetNetEntry(p.m_aNetIoNQ[0], 11, 5, 0x0B);
       SetNetEntry(p.m_aNetIoNQ[2], 12, 28, 2);
       SetNetEntry(p.m_aNetIoAI[0], 13, 29, 3);
       SetNetEntry(p.m_aNetIoAQ[1], 14, 30, 1);
     },
     {{"GWNI01", 5, "GWNI017F000009X050"}, {"GWNI02", 5, "GWNI027F00000AV120"}, {"GWNI04", 5, "GWNI047F00000FLG1C"},
      {"GWNQ01", 5, "GWNQ017F00000BY0B0"}, {"GWNQ03", 5, "GWNQ037F00000CA020"}, {"GWAI01", 5, "GWAI017F00000DAT03"},
      {"GWAQ02", 5, "GWAQ027F00000EAQ01"}}},
    // The previous generation has no network groups, whatever the program holds.
    {"NoNetworkGroupsOnThePreviousGeneration", "HALM", "117", false, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       SetNetEntry(p.m_aNetIoNI[0], 5, 1, 3);
       p.m_nModbusTcpMode = 1;
       SetLoopbackMailAccount(p);
     },
     {{"GWNI01", 0, nullptr}, {"SWB", 0, nullptr}, {"SWA", 0, nullptr}, {"SWI", 0, nullptr}}},
    // MODBUS TCP/IP: the mode, '0', each entry's ID and address; the user's
    // mail account: server, port in four hex digits, sender, code and
    // receiver, blank-padded. Above 1.16 no local addresses go.
    {"ModbusAndTheUsersMailAccount", "HALM", "117", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nModbusTcpMode = 1;
       p.m_modbusServers[0].m_nValue = 5;
       p.m_modbusServers[0].m_abIp = {127, 0, 0, 7};
       p.m_modbusServers[0].m_strIp = "127.0.0.7";
       p.m_modbusServers[3].m_nValue = 0x2C;
       p.m_modbusServers[3].m_abIp = {127, 0, 0, 9};
       p.m_modbusServers[3].m_strIp = "127.0.0.9";
       SetLoopbackMailAccount(p);
     },
     {{"SWB", 5, "SWB10" "057F000007" "0000000000" "0000000000" "2C7F000009" "0000000000" "0000000000" "0000000000"
                 "0000000000"},
      {"SWA", 5, "SWA7F010203024B"}, {"SWA", 20, "plant@example.cn"}, {"SWA", 36, "                                "},
      {"SWA", 68, "code123           desk@example.cn "}, {"SWA", 133, " "}, {"SWI", 0, nullptr}}},
    // A user-defined server gives the account's server address.
    {"MailThroughTheUsersServer", "BRAVEN", "020", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       SetLoopbackMailAccount(p);
       p.m_smtpServer.m_nMode = 1;
       p.m_smtpServer.m_abServerIp = {127, 0, 0, 25};
     },
     {{"SWA", 5, "SWA7F000019024B"}, {"SWA", 68, "code123 "}, {"SWI", 0, nullptr}}},
    // Without the user's account the built-in one is sent, with the user's receiver.
    {"MailOfTheBuiltInAccount", "YRE", "002", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       SetLoopbackMailAccount(p);
       p.m_bEmailEnabled = 0;
       p.m_smtpBuiltIn.m_abServerIp = {127, 9, 8, 7};
       p.m_smtpBuiltIn.m_strServerIp = "127.9.8.7";
       p.m_smtpBuiltIn.m_nPort = 25;
       p.m_smtpBuiltIn.m_strSender = "relay@example.cn";
       p.m_smtpBuiltIn.m_strAuthCode = "builtin9";
     },
     {{"SWA", 5, "SWA7F0908070019relay@example.cn "}, {"SWA", 68, "builtin9          desk@example.cn "}}},
    // Link: direction + 1, count, operand letter, first operand in hex, '0',
    // first link bit in two digits. Shift: inputs at 10 and 14, count,
    // coil letter, first coil in hex.
    {"LinkAndShiftTables", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       auto& link = static_cast<CLink&>(t.Add(13, "L01", {300, 40}));
       link.m_nDirection = 1; link.m_nPoints = 3; link.m_nCoilKind = 4; link.m_nStartCoil = 10; link.m_nTableStart = 1;
       auto& shift = static_cast<CShift&>(t.Add(12, "S01", {300, 140}));
       shift.m_nCoilKind = 2; shift.m_nBits = 4; shift.m_nFirstCoil = 0x12;
       t.Feed("I01", "L01", "1");
       t.Feed("I01", "S01", "1");
       t.Feed("I02", "S01", "2");
     },
     {{"L01", 7, "L01I01 23M0A001"}, {"S01", 7, "S01I01 I02 4M12"}}},
    // A link's first operand of two hex digits (Y1F) comes back whole.
    {"LinkFromAnOperandOfTwoHexDigits", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       auto& link = static_cast<CLink&>(t.Add(13, "L01", {300, 40}));
       link.m_nDirection = 0; link.m_nPoints = 5; link.m_nCoilKind = 3; link.m_nStartCoil = 0x1F; link.m_nTableStart = 12;
       t.Feed("I01", "L01", "1");
     },
     {{"L01", 7, "L01I01 15Y1F012"}}},
    // The PWM long frame: input 1 at 10, mode, output, entry; each pair's
    // width and period as a flag and five characters from 29.
    {"PwmLongFrame", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.AddSetUp(11, "P01", {200, 40}, [](CItemBase& b) {
         auto& pwm = static_cast<CPWM&>(b);
         pwm.m_nMode = 1; pwm.m_nOutput = 2; pwm.m_nEntry = 2;
         pwm.m_anWidthType[0] = 0; pwm.m_anWidth[0] = 100;
         pwm.m_anPeriodType[0] = 2; pwm.m_anPeriod[0] = 3;
         pwm.m_anWidthType[1] = 6; pwm.m_anWidth[1] = 7;
         pwm.m_anPeriodType[1] = 0; pwm.m_anPeriod[1] = 2500;
       });
       t.Add(24, "B007", {40, 200});
       t.Feed("I01", "B007", "1");
       t.DriveMarkers({"B007"});
       t.Feed("I01", "P01", "1");
     },
     {{"P01", 7, "P01I01 123            " "000100" "1V03  " "1B007 " "002500"}}},
    // LG: 'O' and the number, input 1 at 10, '1' at 14, the value's flag and
    // six characters; MV: 'E' and the number, both operands so.
    {"LgAndMvTables", "YRE", "002", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(24, "B012", {40, 200});
       t.Feed("I01", "B012", "1");
       t.DriveMarkers({"B012"});
       auto& constant = static_cast<CLG&>(t.Add(64, "LG01", {300, 40}));
       constant.m_nPresetType = 0; constant.m_nPreset = 250;
       auto& fed = static_cast<CLG&>(t.Add(64, "LG02", {300, 140}));
       fed.m_nPresetType = 5; fed.m_nPreset = 12;
       auto& mv = static_cast<CMV&>(t.Add(65, "MV01", {300, 240}));
       mv.m_nKind1 = 0; mv.m_nValue1 = 300; mv.m_nKind2 = 1; mv.m_nValue2 = 3;
       t.Feed("I01", "LG01", "1");
       t.Feed("I01", "LG02", "1");
       t.Feed("I01", "MV01", "1");
     },
     {{"O01", 7, "O01I01 10000250"}, {"O02", 7, "O02I01 11B012  "}, {"E01", 7, "E01I01 10000300" "1V03   "}}},
    // The coil tables of K, N and Y go out as "OW" frames like Q and M.
    {"KeyNetMarkerAndYTables", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.Add(2, "I01", {40, 40});
       t.Add(2, "I02", {40, 120});
       t.Add(9, "N01", {300, 40});
       t.Add(7, "Y01", {300, 140});
       t.Add(61, "K01", {300, 240});
       t.Feed("I01", "N01", "1");
       t.Feed("I02", "Y01", "1");
       t.Feed("I01", "K01", "1");
     },
     {{"N01", 7, "N01I01 "}, {"Y01", 7, "Y01I02 "}, {"K01", 7, "K01I01 "}}},
    // Registers: the sign (or '-' as the first form's), five digits; the
    // second form of 212 gives '1' for a negative value. A glyph's 32 bytes
    // in hex; an analog channel's gain digits, sign and offset.
    {"RegistersGlyphsAndAnalogInputs", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nDrSigned = 1;
       p.m_anSysDrValues[1] = -5;
       p.m_anSysDrValues[3] = 123;
       p.m_anSysDrValues[5] = -7;
       p.m_aUserGlyphs[0][0] = 0x1F;
       p.m_aUserGlyphs[0][31] = 0xA0;
       p.m_anAnalogGain[0] = 123; p.m_anAnalogOffset[0] = -5; p.m_anAnalogSign[0] = 0;
       p.m_anAnalogGain[1] = 7; p.m_anAnalogOffset[1] = 12; p.m_anAnalogSign[1] = 1;
     },
     {{"HWDRD0", 5, "HWDRD004" "000000" "-00005" "000000" "000123"}, {"HWDRD4", 5, "HWDRD404" "000000" "100007"},
      // Glyph bytes are rows of two bytes; the relay keeps column strips of
      // eight rows: 1F in row 0 sets bit 0 of strip bytes 3 to 7, A0 in row
      // 15's second byte bit 7 of strip bytes 24 and 26.
      {"UW05", 5, "UW05" "000000" "0101010101" "00000000000000000000000000000000" "800080" "0000000000"},
      {"AW1", 5, "AW1123-05"}, {"AW2", 5, "AW2007+12"}}},
    // An older relay below 3.1 takes only the first form of the registers.
    {"RegistersOfAnOlderRelay", "", "305", false, false,
     [](CFBDFrameFieldPlaceTest& t) {
       t.fbdProgram->m_nDrSigned = 1;
       t.fbdProgram->m_anSysDrValues[5] = -7;
     },
     {{"HWDRD4", 5, "HWDRD404" "000000" "-00007"}}},
    // The module settings: "SW" language, program kind 1 and four digits;
    // "SWM" six values, the scan time in two digits; "SWN" the summer-time
    // mode and three rules; "SWR" sign, hours, enable; "XW" the expansion
    // count and the alarm and Z bits.
    {"ModuleSettingsFrames", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nLcdLanguage = 1;
       p.m_nMKeepOff = 1; p.m_nRemoteIoMode = 3; p.m_nBacklight = 2; p.m_nCKeep = 1;
       p.m_nRs485Mode = 1; p.m_nBaudIndex = 5; p.m_nWatchdog = 2; p.m_nScanTime = 25; p.m_nDrSigned = 1;
       p.m_nDstMode = 2;
       p.m_anDstRules = {{{3, 5, 1, 10, 5}, {4, 1, 2, 9, 2}, {3, 5, 2, 10, 4}}};
       p.m_nUtcSign = 0; p.m_nUtcHours = 8; p.m_nUtcEnable = 1;
       p.m_nIoCountIndex = 2; p.m_nIoAlarmOff = 0; p.m_nZSet = 1;
     },
     {{"SW", 5, "SW111321"}, {"SWM", 5, "SWM1520251"}, {"SWN", 5, "SWN2" "03510501" "04109202" "03510402"},
      {"SWR", 5, "SWR0081"}, {"XW", 5, "XW22"}}},
    // The previous generation takes no clock-zone group.
    {"ModuleSettingsOfThePreviousGeneration", "", "315", false, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nMKeepOff = 1; p.m_nRemoteIoMode = 2; p.m_nBacklight = 1; p.m_nCKeep = 0;
       p.m_nRs485Mode = 2; p.m_nBaudIndex = 3; p.m_nWatchdog = 1; p.m_nScanTime = 40; p.m_nDrSigned = 0;
       p.m_nUtcSign = 1; p.m_nUtcHours = 5; p.m_nUtcEnable = 1;
       p.m_nIoCountIndex = 1; p.m_nIoAlarmOff = 1; p.m_nZSet = 0;
     },
     {{"SWM", 5, "SWM2310400"}, {"XW", 5, "XW11"}, {"SWR", 0, nullptr}}},
    // The language frame: language, variant (above 2 sent as 1), the panel
    // option times 16, the retain range code, two zeros, two hex digits each;
    // the interface speed stays in the program.
    {"LanguageFrame", "", "315", true, false,
     [](CFBDFrameFieldPlaceTest& t) {
       CFBDProgram& p = *t.fbdProgram;
       p.m_nLcdLanguage = 2; p.m_nLanguageVariant = 3; p.m_nPanelOption = 1; p.m_nInterfaceSpeed = 2;
       p.m_nKeepCode = 3;
     },
     {{"SWU", 5, "SWU020110030000"}, {"SW", 5, "SW21"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, CFBDFrameFieldPlaceTest, ::testing::ValuesIn(kFieldPlaceRows),
                         [](const ::testing::TestParamInfo<FieldPlaceRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::tests
