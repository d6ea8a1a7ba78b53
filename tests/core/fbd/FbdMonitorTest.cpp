/*
 * Checks live monitoring of an FBD program at three levels. Hand-made replies go straight into the
 * static decoders; a FakeLink then drives single FbdMonitorCycle polls without a thread or port;
 * finally FbdMonitorTest runs the whole switch against a simulated relay on a pseudo-terminal.
 * There, toggling starts a polling thread, keep-alive steps copy its latest values into the blocks
 * and the element states, and a second toggle takes them out again. The thread works on the
 * program and the relay, so it has to be stopped before the fixture's members are destroyed.
 */
#include <core/device/CDeviceProtocol.h>
#include <core/device/CMyThread.h>
#include <core/device/ImageLink.h>
#include <core/fbd/FbdFrameControllerHost.h>
#include <core/fbd/FbdFrameHooks.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdMonitorCycle.h>
#include <core/fbd/FbdMonitorSwitch.h>
#include <core/model/CAS.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CNAQ.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>
#include <support/ManualClock.h>
#include <support/ManualTimerHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TestPaths.h>
#include <support/TransferableFbdProgram.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;
using F = FbdLiveValues;

// Frames a body as five leading bytes (0x02 and "#011"), the body, two fixed characters and 0x03.
// FakeLink::Exchange cuts five bytes from the front and three from the back of a request, the same
// layout.
std::vector<std::uint8_t> Reply(const std::string& body) {
  std::string frame = std::string("\x02#011") + body + "00\x03";
  return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

// Each hexadecimal digit after "CR" covers four places, lowest bit first. In "801" the 8 has bit 3
// set and gives place 4, the 0 covers places 5 to 8, and the 1 gives place 9.
TEST(FbdMonitorDecodeTest, testBlockOutputBitmapAndPwmReplies) {
  std::bitset<F::kPlaces + 1> out;
  FbdMonitorCycle::DecodeBlockOutputs(Reply("CR801" + std::string(62, '0')), out);
  EXPECT_TRUE(out.test(4));
  EXPECT_TRUE(out.test(9));
  for (const int place : {1, 2, 3, 5, 6, 7, 8}) EXPECT_FALSE(out.test(static_cast<std::size_t>(place))) << place;
  // A lower-case letter uses up no places: the '1' after it gives place 5.
  FbdMonitorCycle::DecodeBlockOutputs(Reply("CR8a1" + std::string(62, '0')), out);
  EXPECT_TRUE(out.test(4) && out.test(5));
  EXPECT_FALSE(out.test(9));

  // The split literals only show the fields; the compiler joins them. The stage digit is lowered
  // by one but not below 0: 3 gives 2, while 1 and 0 both give 0.
  const F::Pwm pwm = FbdMonitorCycle::DecodePwm(Reply("BRP01" "3" "0100" "0050"));
  EXPECT_TRUE(pwm.valid);
  EXPECT_EQ(pwm.stage, 2);
  EXPECT_EQ(pwm.period, 100);
  EXPECT_EQ(pwm.width, 50);
  EXPECT_EQ(FbdMonitorCycle::DecodePwm(Reply("BRP01" "0" "0100" "0050")).stage, 0);
  EXPECT_EQ(FbdMonitorCycle::DecodePwm(Reply("BRP01" "1" "0100" "0050")).stage, 0);
  // With a five-digit first number the two fields swap meaning: here the first is the width and
  // the second the period, whereas in the short form the period comes first.
  const F::Pwm longer = FbdMonitorCycle::DecodePwm(Reply("BRP02" "2" "12345" "0200"));
  EXPECT_EQ(longer.width, 12345);
  EXPECT_EQ(longer.period, 200);

  // The buffer has no terminator and is filled with 'x' to show that exactly the requested number
  // of characters is written. Too few digits keep the low end, so 0x1AB in two becomes "AB"; spare
  // digits are zero-padded, so 10 in four becomes "000A".
  char text[4] = {'x', 'x', 'x', 'x'};
  FbdMonitorCycle::FormatHexField(0x1AB, text, 2);
  EXPECT_EQ(std::string(text, 4), "ABxx");
  FbdMonitorCycle::FormatHexField(10, text, 4);
  EXPECT_EQ(std::string(text, 4), "000A");
}

/// A relay in-process: every request answered good with zeros after its
/// letters, unless a rule for its command says otherwise.
class FakeLink final : public ImageLink {
public:
  int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) override {
    const std::string command(request.begin() + 5, request.end() - 3);
    // Recorded before the rules are tried, so requests that a rule answers with a failure are
    // listed too.
    commands.push_back(command);
    // The map is walked in key order and the first matching prefix wins, so a rule for "BRT" would
    // hide one for "BRT03".
    for (const auto& [prefix, rule] : rules) {
      if (command.starts_with(prefix)) return rule(command, reply);
    }
    const std::string body = command.substr(0, std::min<std::size_t>(command.size(), 5));
    // The whole span is filled with '0' first, so a caller whose buffer is longer than the framed
    // reply still reads zeros after it.
    std::fill(reply.begin(), reply.end(), '0');
    const std::vector<std::uint8_t> r = Reply(body + std::string(200, '0'));
    std::copy_n(r.begin(), std::min(reply.size(), r.size()), reply.begin());
    (void)index;
    return CDeviceProtocol::kResultGood;
  }
  void Rule(const std::string& prefix, std::function<int(const std::string&, std::span<std::uint8_t>)> rule) {
    rules[prefix] = std::move(rule);
  }
  std::map<std::string, std::function<int(const std::string&, std::span<std::uint8_t>)>> rules;
  std::vector<std::string> commands;
};

// Unlike the default reply, this one pads the rest of the buffer with zero bytes rather than '0'
// characters, so a rule's answer ends where its frame ends. A frame longer than the buffer is cut
// off.
int Answer(std::span<std::uint8_t> reply, const std::string& body) {
  const std::vector<std::uint8_t> r = Reply(body);
  std::fill(reply.begin(), reply.end(), 0);
  std::copy_n(r.begin(), std::min(reply.size(), r.size()), reply.begin());
  return CDeviceProtocol::kResultGood;
}

// A timer block with two timer numbers needs two reads. When the second is skipped, the good first
// reading is dropped as well: the block gets no entry in the values, so Apply leaves both numbers
// alone and only marks the block as monitored.
TEST(FbdMonitorCycleTest, testASecondTimerReplyOfTheWrongLengthKeepsBothValues) {
  CFBDProgram program(ShippedCatalogueDir());
  program.ResetNumberPools();
  auto timer = FbdBlockTypes::CreateForEditor(20);
  auto& t = static_cast<CTimer&>(*timer);
  t.m_strName = "B001";
  t.m_nMode = 6;
  t.m_nTimerNo = 2;
  t.m_nTimerNo2 = 3;
  // Distinct non-zero starting values make an unwanted overwrite visible, whether by zero or by
  // the 123 that BRT02 returns.
  t.m_fCurValue = 1.5f;
  t.m_fCurValue2 = 2.5f;
  program.m_Blocks.Add(std::move(timer));
  FakeLink link;
  link.Rule("MR", [](const std::string&, std::span<std::uint8_t> r) { return Answer(r, "MR1000000"); });
  link.Rule("BRT03", [](const std::string&, std::span<std::uint8_t>) { return CDeviceProtocol::kResultBlockSkipped; });
  link.Rule("BRT02", [](const std::string&, std::span<std::uint8_t> r) { return Answer(r, "BRT0200123"); });
  FbdMonitorCycle cycle(link);
  // PollMonitor takes no program, so the cycle must be prepared with one first.
  cycle.PrepareCycle(program);
  EXPECT_EQ(cycle.PollMonitor(), 1);
  const auto values = cycle.Latest();
  ASSERT_TRUE(values);
  EXPECT_EQ(values->BlockValues("B001"), nullptr);
  // The cycle went on past the block.
  EXPECT_NE(std::find(link.commands.begin(), link.commands.end(), "BRT03"), link.commands.end());
  ManualTimerHost timers;
  FbdFrameControllerHost host;
  ManualClock clock;
  CDeviceProtocol protocol;
  // This switch is never toggled; Apply is called directly, which keeps threads and ports out of
  // the test.
  FbdMonitorSwitch monitor([&] { return &program; }, protocol, timers, host, clock);
  monitor.Apply(program, *values);
  EXPECT_FLOAT_EQ(t.m_fCurValue, 1.5f);
  EXPECT_FLOAT_EQ(t.m_fCurValue2, 2.5f);
  EXPECT_EQ(t.m_bMonitor, 1);
}

// The digit after "MR" is 0 here and 1 in the test above. With 0 the poll returns 0, sends nothing
// after "MR" and publishes no values.
TEST(FbdMonitorCycleTest, testARelayInStopEndsTheCycleWithoutReadingFurther) {
  CFBDProgram program(ShippedCatalogueDir());
  FakeLink link;
  link.Rule("MR", [](const std::string&, std::span<std::uint8_t> r) { return Answer(r, "MR0000000"); });
  FbdMonitorCycle cycle(link);
  cycle.PrepareCycle(program);
  EXPECT_EQ(cycle.PollMonitor(), 0);
  EXPECT_TRUE(cycle.RelayStopped());
  EXPECT_EQ(link.commands, std::vector<std::string>{"MR"});
  EXPECT_FALSE(cycle.Latest());
}

/// The switch of a frame on a running relay over a pseudo-terminal.
class FbdMonitorTest : public ::testing::Test, public FbdFrameControllerHost {
protected:
  FbdMonitorTest()
      : program(MakeTransferableFbdProgram(ShippedCatalogueDir())),
        relay(PeerKind::kPty),
        image(relay),
        monitor([this] { return program.get(); }, protocol, timers, *this, clock) {
    EXPECT_EQ(relay.Open(program->m_port), 0);
    program->m_port.setReplyTimeout(2000);
    program->m_bLinked = 1;
    relay.Update([](RelayState& s) { s.running = true; });
    monitor.Attach(hooks);
    g_pMonitorLadFrame = nullptr;
    g_pMonitorLadProgram = nullptr;
  }
  ~FbdMonitorTest() override {
    // The destructor body runs before the members are destroyed, so the polling thread is stopped
    // while the program and the relay still exist.
    CMyThread::StopCycles(*program);
    g_pLinkProgram = nullptr;
  }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    // The answer to each question is no, so toggling the monitor goes ahead without reading the
    // program from the relay first.
    return false;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  /// Keep-alive steps until one has applied a cycle started after the call
  /// (or monitoring ended).
  void Cycle() {
    const std::uint64_t first = monitor.Latest() ? monitor.Latest()->cycle : 0;
    for (int step = 0; step < 200 && program->m_bMonitoring != 0; ++step) {
      monitor.OnKeepAlive(*program);
      const auto latest = monitor.Latest();
      // One extra cycle is demanded because cycle first + 1 may already have been under way at the
      // call. With 5 as the latest, 6 may hold old relay states, while 7 was started afterwards.
      if (latest && latest->cycle > first + 1) return;
      while (program->m_pMonitorThread != nullptr && !program->m_pMonitorThread->HasEnded()) {
        std::this_thread::sleep_for(1ms);
      }
    }
  }
  // The cast is unchecked, so the caller must name a block that exists and really is a B.
  template <class B>
  B& Block(const std::string& name) {
    CItemBase* b = program->BlockNamed(name);
    EXPECT_NE(b, nullptr) << name;
    return *static_cast<B*>(b);
  }

  std::unique_ptr<CFBDProgram> program;
  SimulatedRelay relay;
  SimulatedFbdImage image;
  CDeviceProtocol protocol;
  ManualTimerHost timers;
  ManualClock clock;
  FbdFrameHooks hooks;
  // Members are built in declaration order, so the switch stands after the protocol, timers and
  // clock that its constructor receives.
  FbdMonitorSwitch monitor;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
};

TEST_F(FbdMonitorTest, testTheRelaysStatesReachTheDiagramAndGoWhenMonitoringEnds) {
  // NQ0B is number 11 in hexadecimal, so the block is added only if the model has that many
  // network outputs; the check further down is conditional for the same reason.
  if (program->m_pSymbolTable->Count(CSymbolTable::kNq) >= 11) {
    auto nq = FbdBlockTypes::CreateForEditor(63);
    nq->m_strName = "NQ0B";
    program->m_Blocks.Add(std::move(nq));
  }
  // Taken before monitoring starts, because the live value replaces V1 in the block while
  // monitoring runs.
  const int configuredV1 = Block<CAS>("B020").m_nV1;
  relay.Update([](RelayState& s) {
    s.values["Q01"] = 1;
    s.values["I02"] = 1;
    s.values["B003"] = 1;
    s.values["T01"] = 250;  // tenths: 25.0 s
    s.values["NQ0B"] = 77;
  });
  ASSERT_TRUE(hooks.toggleMonitor());
  EXPECT_EQ(program->m_bMonitoring, 1);
  EXPECT_EQ(questions.size(), 1u);  // read the program first? No
  EXPECT_EQ(relay.CountOf("RU"), 1);
  Cycle();
  EXPECT_EQ(Block<CItemBase>("Q01").m_nState, 1);
  EXPECT_EQ(Block<CItemBase>("I02").m_nState, 1);
  EXPECT_EQ(Block<CItemBase>("I01").m_nState, 0);
  EXPECT_EQ(Block<CItemBase>("B003").m_nState, 1);
  EXPECT_EQ(Block<CItemBase>("B002").m_nState, 0);
  EXPECT_EQ(Block<CItemBase>("High001").m_nState, 1);
  // The element arrays start at 0 and the names at 1, so Q01 is entry 0 and I02 is entry 1.
  EXPECT_EQ(program->m_elemStates.anQ[0], 1);
  EXPECT_EQ(program->m_elemStates.anI[1], 1);
  EXPECT_FLOAT_EQ(Block<CTimer>("B010").m_fCurValue, 25.0f);
  if (program->BlockNamed("NQ0B") != nullptr) {
    EXPECT_EQ(program->LiveValue(Block<CNAQ>("NQ0B")), 77);  // where the diagram and wired inputs read it
  }
  // The AS block's V1 is wired to the timer's value: the monitor shows what arrives.
  EXPECT_NE(Block<CAS>("B020").m_nV1, configuredV1);
  // A save meanwhile stores the configured V1; an edit of the block (as the
  // panel makes it) stays after the monitor.
  {
    Archive::Writer saved;
    FbdProgramBody::Write(*program, saved);
    CFBDProgram reread(ShippedCatalogueDir());
    Archive::Reader reader(saved.bytes());
    ASSERT_TRUE(FbdProgramBody::Read(reread, reader).ok());
    EXPECT_EQ(static_cast<const CAS&>(*reread.BlockNamed("B020")).m_nV1, configuredV1);
  }
  EXPECT_NE(Block<CAS>("B020").m_nV1, configuredV1);
  // V3 is changed while V1 shows a live value. Ending the monitor must restore V1 alone; putting
  // back a copy of the whole block would lose this edit.
  Block<CAS>("B020").m_nV3 = 4321;
  EXPECT_EQ(Block<CItemBase>("Q01").m_bMonitor, 1);
  ASSERT_TRUE(monitor.Latest());
  EXPECT_EQ(monitor.Latest()->FamilyState(F::kQ, 1), 1);

  ASSERT_TRUE(hooks.toggleMonitor());
  EXPECT_EQ(program->m_bMonitoring, 0);
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_EQ(Block<CItemBase>("Q01").m_nState, 0);
  EXPECT_FLOAT_EQ(Block<CTimer>("B010").m_fCurValue, 0.0f);
  EXPECT_EQ(Block<CAS>("B020").m_nV1, configuredV1);
  EXPECT_EQ(Block<CAS>("B020").m_nV3, 4321);
  EXPECT_EQ(program->m_elemStates.anQ[0], 0);
  EXPECT_EQ(Block<CItemBase>("Q01").m_bMonitor, 0);
}

// The second Cycle returns because monitoring has ended, not because a newer cycle arrived. The
// relay is already stopped, so no "ST" request is sent to it.
TEST_F(FbdMonitorTest, testARelayThatStopsEndsMonitoringWithoutStop) {
  ASSERT_TRUE(hooks.toggleMonitor());
  Cycle();
  relay.Update([](RelayState& s) { s.running = false; });
  Cycle();
  EXPECT_EQ(program->m_bMonitoring, 0);
  EXPECT_EQ(relay.CountOf("ST"), 0);
  EXPECT_EQ(program->m_bModuleRunning, 0);
}

TEST_F(FbdMonitorTest, testNetworkOutputsAreReadFromVersion03OfTheBravenEdition) {
  auto nq = FbdBlockTypes::CreateForEditor(63);
  nq->m_strName = "NQ01";
  program->m_Blocks.Add(std::move(nq));
  // The edition is a global shared with other tests, so it is saved here and put back at the end.
  const std::string edition = g_strEdition;
  g_strEdition = "BRAVEN";
  struct Case {
    const char* version;
    int reads;
  };
  for (const Case c : {Case{"0.2", 0}, Case{"0.3", 1}}) {  // reads: none, or some
    program->m_strModuleVersion = c.version;
    const int before = relay.CountOf("HRNQ");
    ASSERT_TRUE(hooks.toggleMonitor());
    Cycle();
    // The relay's count runs on over both cases and the number of polls varies, so only whether it
    // grew since `before` is compared.
    EXPECT_EQ(relay.CountOf("HRNQ") - before > 0, c.reads > 0) << c.version;
    ASSERT_TRUE(hooks.toggleMonitor());
  }
  g_strEdition = edition;
}

}  // namespace
}  // namespace qm::tests
