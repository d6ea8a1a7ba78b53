/*
 * Runs whole write-all and read-all transfers against a simulated relay and checks that a program
 * survives the round trip, and that a refusal, a cancel or a failed frame ends the transfer with
 * the right status and group. An image and a context are captured on the test's thread, and the
 * job then runs on a worker, exchanging frames through an image link. A read gives back a new
 * image, which reaches the program only when it is applied. The injection tests record a clean run
 * first and use it to pick the frames to spoil. A program must be connected before its transfer.
 */
#include "LadderImageTestKit.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/WorkerScope.h>
#include <core/device/ImageLink.h>
#include <core/ladder/LadderImageEncoder.h>
#include <core/ladder/LadderTransferJobs.h>
#include <core/ladder/ModuleSettingsFrames.h>
#include <core/device/TransferProgress.h>
#include <core/device/TransferWorker.h>
#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedLadderImage.h>
#include <support/TransferableLadProgram.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

/// Counts the progress reports and whether each came off the user interface thread.
class CountingProgress final : public TransferProgress {
 public:
  void OnFrame(const ProgressMark&) override {
    ++frames;
    // Asked on the calling thread, so a report made outside a worker is counted here.
    if (!WorkerScope::IsActive()) ++onUiThread;
  }
  // Atomic because the worker counts while the test's thread reads.
  std::atomic<int> frames{0};
  std::atomic<int> onUiThread{0};
};

/// Runs a job on a transfer worker and waits for it.
template <class Job>
auto OnWorker(Job job) {
  // The job writes into this local through a reference, so Wait has to come before the return. The
  // result type must be default-constructible.
  decltype(job()) result{};
  TransferWorker worker;
  EXPECT_TRUE(worker.Start([&] { result = job(); }));
  worker.Wait();
  EXPECT_FALSE(worker.IsRunning());
  return result;
}

/// A simulated relay with a ladder image, over one transport.
class LadderTransferTest : public ::testing::TestWithParam<PeerKind> {
 protected:
  LadderTransferTest() : m_relay(GetParam()) {
    // Globals are shared by the tests of one process, so the fixture sets them to a known state.
    g_pFontFile = nullptr;
    g_bMonitorAbort = 0;
    m_relay.Update([](RelayState& s) {
      s.version = "310";
      s.modelCode = 0x34;
    });
    m_image = std::make_unique<SimulatedLadderImage>(m_relay, *DefaultImage(), ImageContext{});
  }
  ~LadderTransferTest() override { g_pLinkProgram = nullptr; }

  void Connect(CLADProgram& program) {
    ASSERT_EQ(m_relay.Open(program.m_port), 0);
    // Meant for a relay that does answer, if late. A case in which the relay stays silent switches
    // to a shorter wait.
    program.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    program.m_bLinked = 1;
  }

  /// The write-all alone, off this thread.
  WriteAllOutcome WriteAll(CLADProgram& program) {
    // Image and context are taken before the worker starts, so the job works on copies while the
    // link uses the program's port.
    const auto image = CaptureLadderImage(program);
    const ImageContext context = CaptureImageContext(program, m_protocol.m_nStation);
    ProtocolImageLink link(m_protocol, program);
    // The parts refer to locals and members of the fixture. They stay valid because OnWorker waits
    // for the job before it returns.
    const TransferParts parts{link, m_progress, m_cancel, &program.m_bWriteBusy};
    return OnWorker([&] { return RunWriteAll(*image, context, parts); });
  }

  /// The Write command's settings frames, then the write-all, off this thread.
  WriteAllOutcome Write(CLADProgram& program) {
    auto image = CaptureLadderImage(program);
    // Works on the captured copy, so the program's own settings stay as they were, which the round
    // trip checks.
    RaiseZeroUserRule(image->settings);
    const ImageContext context = CaptureImageContext(program, m_protocol.m_nStation);
    ProtocolImageLink link(m_protocol, program);
    const TransferParts parts{link, m_progress, m_cancel, &program.m_bWriteBusy};
    return OnWorker([&] {
      const TransferResult settings = RunFrames(BuildWriteSettingsFrames(*image, context).frames, parts);
      // A failure in the settings frames ends the write here: the write-all is not started and no
      // module version is given.
      if (!settings.Ok()) return WriteAllOutcome{settings, {}};
      WriteAllOutcome out = RunWriteAll(*image, context, parts);
      // The settings frames are added in, so that the figures cover both steps and not the
      // write-all alone.
      out.result.frames += settings.frames;
      out.result.bytesSent += settings.bytesSent;
      out.result.bytesReceived += settings.bytesReceived;
      return out;
    });
  }

  /// The read-all into a copy of the program's image, off this thread.
  ReadAllOutcome Read(CLADProgram& program) {
    // The read starts from this image, so a setting whose reply is skipped keeps the value it has
    // here.
    const auto start = CaptureLadderImage(program);
    const ImageContext context = CaptureImageContext(program, m_protocol.m_nStation);
    ProtocolImageLink link(m_protocol, program);
    const TransferParts parts{link, m_progress, m_cancel, &program.m_bReadBusy};
    return OnWorker([&] { return RunReadAll(*start, context, parts); });
  }

  /// A new program on the same connection, as the relay's model and version
  /// were found by the Read command.
  std::unique_ptr<CLADProgram> Target(const CLADProgram& source) {
    auto target = NewLadderProgram();
    target->m_nModelCode = source.m_nModelCode;
    target->m_fModuleVersion = source.m_fModuleVersion;
    target->m_strModuleVersion = source.m_strModuleVersion;
    target->m_port = source.m_port;
    target->m_bLinked = 1;
    return target;
  }

  SimulatedRelay m_relay;
  std::unique_ptr<SimulatedLadderImage> m_image;
  CDeviceProtocol m_protocol;
  CountingProgress m_progress;
  std::atomic<bool> m_cancel{false};
};

// --- comparing images ----------------------------------------------------------------

template <class Container>
long FirstDifference(const Container& a, const Container& b) {
  // Gives the index of the first unequal element, or -1 when there is none: {1, 2, 3} against {1,
  // 9, 3} gives 1. The walk ends with a, so b must be at least as long.
  const auto [ia, ib] = std::mismatch(std::begin(a), std::end(a), std::begin(b));
  return ia == std::end(a) ? -1 : static_cast<long>(std::distance(std::begin(a), ia));
}

// The fields of one network entry as plain values, so that whole tables can be compared with ==.
// The address bytes and the address text are both kept, and a difference in either one counts.
struct NetView {
  std::array<std::uint8_t, 4> ip;
  std::string text;
  int kind;
  int index;
  bool operator==(const NetView&) const = default;
};

template <std::size_t N>
std::vector<NetView> View(const std::array<CNetIoEntry, N>& rows) {
  std::vector<NetView> view;
  for (const CNetIoEntry& e : rows) view.push_back({e.m_abIp, e.m_strIp, e.m_nKind, e.m_nIndex});
  return view;
}

// Expected image first, actual second. The checks do not stop at the first failure, so one run
// names every table that differs, each with the index of its first difference.
void ExpectSameImage(const LadderImage& e, const LadderImage& a) {
  const auto same = [](const char* name, const auto& x, const auto& y) {
    EXPECT_EQ(FirstDifference(x, y), -1) << name << " differ";
  };
  EXPECT_EQ(e.fiveContact, a.fiveContact);
  same("grid", e.grid, a.grid);
  same("link marks", e.link, a.link);
  same("timers", e.timers.bytes, a.timers.bytes);
  same("counters", e.counters.bytes, a.counters.bytes);
  same("comparators", e.comparators.bytes, a.comparators.bytes);
  same("filters", e.filters.bytes, a.filters.bytes);
  same("clocks", e.clocks.bytes, a.clocks.bytes);
  same("screens", e.screens.bytes, a.screens.bytes);
  for (std::size_t i = 0; i < e.pages.size(); ++i) same("page", e.pages[i], a.pages[i]);
  same("analog inputs", e.analog.bytes, a.analog.bytes);
  same("PWM", e.pwm.bytes, a.pwm.bytes);
  same("I/O link", e.ioLink.bytes, a.ioLink.bytes);
  same("MU", e.mu.bytes, a.mu.bytes);
  same("shift", e.shift.bytes, a.shift.bytes);
  same("AS", e.as.bytes, a.as.bytes);
  same("MD", e.md.bytes, a.md.bytes);
  same("PID", e.pid.bytes, a.pid.bytes);
  same("MX", e.mx.bytes, a.mx.bytes);
  same("AR", e.ar.bytes, a.ar.bytes);
  same("LG", e.lg.bytes, a.lg.bytes);
  same("DR", e.dr.bytes, a.dr.bytes);
  same("AQ", e.aq.bytes, a.aq.bytes);
  same("NQ", e.nq.bytes, a.nq.bytes);
  same("MV", e.mv.bytes, a.mv.bytes);
  same("CV", e.cv.bytes, a.cv.bytes);
  same("register values", e.drValues, a.drValues);
  for (std::size_t i = 0; i < e.glyphs.size(); ++i) same("glyph", e.glyphs[i], a.glyphs[i]);
  EXPECT_EQ(e.settings, a.settings);
  const NetworkSettings& en = e.network;
  const NetworkSettings& an = a.network;
  EXPECT_EQ(View(en.netInputs), View(an.netInputs));
  EXPECT_EQ(View(en.netOutputs), View(an.netOutputs));
  EXPECT_EQ(View(en.netAnalogInputs), View(an.netAnalogInputs));
  EXPECT_EQ(View(en.netAnalogOutputs), View(an.netAnalogOutputs));
  same("local addresses", en.localAddresses, an.localAddresses);
  EXPECT_EQ(en.modbusMode, an.modbusMode);
  EXPECT_EQ(en.modbusServers, an.modbusServers);
  EXPECT_EQ(en.mailUser, an.mailUser);
  EXPECT_EQ(en.mailServer, an.mailServer);
  EXPECT_EQ(en.ownMailAccount, an.ownMailAccount);
  EXPECT_EQ(en.hmiSetting, an.hmiSetting);
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

/// Bytes on the line at 19,200 baud and 10 bits per byte.
double LineSeconds(const TransferResult& r) {
  // At 10 bits per byte the line carries 1,920 bytes a second, so 9,600 bytes sent and received
  // together take 5 seconds. The sum is made a double first to keep the fractions.
  return static_cast<double>(r.bytesSent + r.bytesReceived) * 10.0 / 19200.0;
}

// Prints figures and checks nothing, since the measured time depends on the machine. The frame
// count is also recorded as a test property and so reaches the test report.
void Report(const char* what, PeerKind kind, const TransferResult& r, int relayFrames,
            std::chrono::steady_clock::duration took) {
  std::printf(
      "[ figures ] %s over %s: %d frames (%d at the relay), %lld bytes sent, %lld received, "
      "%.1f s at 19,200 baud, %.3f s measured\n",
      what, peerKindName(kind), r.frames, relayFrames, r.bytesSent, r.bytesReceived, LineSeconds(r),
      Seconds(took));
  ::testing::Test::RecordProperty(std::string(what) + " frames", r.frames);
}

// --- round trip ------------------------------------------------------------------------

TEST_P(LadderTransferTest, testWriteAllThenReadAllGivesTheSameProgram) {
  auto source = NewLadderProgram();
  FillTransferableProgram(*source, TransferFill::kFull);
  Connect(*source);
  const auto before = CaptureLadderImage(*source);

  const auto writeStart = std::chrono::steady_clock::now();
  const WriteAllOutcome written = Write(*source);
  const auto writeTook = std::chrono::steady_clock::now() - writeStart;
  // The relay's counter runs on through both transfers, so its value is kept here and subtracted
  // later to get the frames of the read.
  const int writeRelayFrames = m_relay.FrameCount();
  ASSERT_TRUE(written.result.Ok()) << DescribeTransfer(written.result, true);
  ASSERT_TRUE(written.moduleVersion);
  EXPECT_FLOAT_EQ(*written.moduleVersion, 3.1f);
  EXPECT_EQ(source->m_bWriteBusy, 0);
  ExpectSameImage(*before, *CaptureLadderImage(*source));  // writing changes nothing on the PC
  // A record that was not stored becomes an empty string, which fails the comparison instead of
  // throwing.
  EXPECT_EQ(m_image->Stored("FWT01").value_or("").substr(0, 5), "FWT01");

  auto target = Target(*source);
  // The target's state before the read is needed later: ApplyReadBackChanges uses it to turn the
  // source's image into the one a read should give, so the two programs need not match in every
  // field.
  const auto targetBefore = CaptureLadderImage(*target);
  const auto readStart = std::chrono::steady_clock::now();
  const ReadAllOutcome read = Read(*target);
  const auto readTook = std::chrono::steady_clock::now() - readStart;
  ASSERT_TRUE(read.result.Ok()) << DescribeTransfer(read.result, false);
  ASSERT_TRUE(read.image);
  EXPECT_EQ(target->m_bReadBusy, 0);
  ApplyLadderImage(*read.image, *target);

  auto expected = CaptureLadderImage(*source);
  ApplyReadBackChanges(*expected, *targetBefore);
  ExpectSameImage(*expected, *CaptureLadderImage(*target));
  for (const UsedKind kind :
       {UsedKind::T, UsedKind::C, UsedKind::G, UsedKind::F, UsedKind::DR, UsedKind::CV}) {
    // The used flags are not among the things ExpectSameImage compares, so they are checked here
    // for each number from 1 up to the kind's maximum.
    for (int n = 1; n <= LadUsedFlags::MaxNumber(kind); ++n) {
      EXPECT_EQ(target->m_usedFlags.IsUsed(kind, n), source->m_usedFlags.IsUsed(kind, n));
    }
  }
  // Checked before the thread count, because without a single report the zero below would mean
  // nothing.
  EXPECT_GT(m_progress.frames.load(), 0);
  EXPECT_EQ(m_progress.onUiThread.load(), 0);

  Report("write-all with settings", GetParam(), written.result, writeRelayFrames, writeTook);
  Report("read-all", GetParam(), read.result, m_relay.FrameCount() - writeRelayFrames, readTook);
}

TEST_P(LadderTransferTest, testFiveContactProgramReadsBackItsLayout) {
  auto source = NewLadderProgram();
  source->m_bFiveContact = 1;
  // Must follow the change of m_bFiveContact, since the dimensions, and with them the bytes per
  // line, depend on it.
  source->SetupDimensions();
  source->m_grid.fill(0);
  source->m_linkArea.fill(0);
  const LadderCell contact = ContactCell('X', 2, false, '-');
  const LadderCell filter = CoilCell(CoilPrefix::Normal, 'F', 3);
  // With 4 bytes per cell, offset 16 is the fifth cell of the line and 20 the sixth: the contact
  // stands directly before the coil.
  std::copy(contact.begin(), contact.end(), source->m_grid.begin() + 397 * kBytesPerLine5 + 16);
  std::copy(filter.begin(), filter.end(), source->m_grid.begin() + 397 * kBytesPerLine5 + 20);
  source->m_filterParams.Record(3)[3] = 0x42;
  Connect(*source);
  ASSERT_TRUE(Write(*source).result.Ok());
  EXPECT_TRUE(m_image->Stored("lW64"));   // block 100 of 400 lines
  EXPECT_TRUE(m_image->Stored("FWF03"));  // a filter of a 5-contact program is written

  auto target = Target(*source);
  const ReadAllOutcome read = Read(*target);
  ASSERT_TRUE(read.result.Ok()) << DescribeTransfer(read.result, false);
  ApplyLadderImage(*read.image, *target);
  EXPECT_EQ(target->m_bFiveContact, 1);
  EXPECT_EQ(target->m_bytesPerLine, kBytesPerLine5);
  EXPECT_EQ(target->m_filterParams.Record(3)[3], 0x42);
  EXPECT_TRUE(std::equal(contact.begin(), contact.end(), target->m_grid.begin() + 397 * kBytesPerLine5 + 16));
}

INSTANTIATE_TEST_SUITE_P(Transports, LadderTransferTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return std::string(peerKindName(info.param)); });

// --- refusals and cancelling -------------------------------------------------------------

class LadderTransferEdgeTest : public LadderTransferTest {};

TEST_P(LadderTransferEdgeTest, testRefusedValueSendsNothing) {
  auto source = NewLadderProgram();
  // Index 215 is register 216 when counted from 1, which is 0xD8 and gives the "DRD8" expected in
  // the text.
  source->m_dataRegisterValues[215][0] = -100000;
  Connect(*source);
  const WriteAllOutcome written = WriteAll(*source);
  EXPECT_EQ(written.result.status, TransferStatus::kRefused);
  EXPECT_EQ(written.result.group, ImageGroup::RegisterValues);
  // Not even the version query goes out: the value is refused before the first exchange.
  EXPECT_EQ(written.result.frames, 0);
  EXPECT_NE(DescribeTransfer(written.result, true).find("register value DRD8"), std::string::npos);
  EXPECT_EQ(m_image->StoredCount(), 0);
  EXPECT_EQ(source->m_bWriteBusy, 0);
}

TEST_P(LadderTransferEdgeTest, testCancelStopsBeforeTheNextFrame) {
  auto source = NewLadderProgram();
  Connect(*source);
  // Set before the start, so the first check in the transfer already finds it and names the
  // settings as the group it stopped at.
  m_cancel = true;
  const ReadAllOutcome read = Read(*source);
  EXPECT_EQ(read.result.status, TransferStatus::kCancelled);
  EXPECT_EQ(read.result.group, ImageGroup::Settings);
  EXPECT_EQ(read.result.frames, 0);
  EXPECT_FALSE(read.image);
  EXPECT_EQ(m_relay.FrameCount(), 0);
  EXPECT_EQ(source->m_bReadBusy, 0);
}

TEST_P(LadderTransferEdgeTest, testReplyOfTheWrongLengthEndsTheRead) {
  auto source = NewLadderProgram();
  Connect(*source);
  // A relay whose timer replies are one byte short of their layout.
  m_relay.SetCommand("FRT", [](const RelayRequest& r, RelayState&) {
    return RelayAnswer::Data(r.command + "000000000000000");
  });
  source->m_grid[12 + 1] = 'T';
  source->m_grid[12 + 2] = '0';
  source->m_grid[12 + 3] = '1';
  // The relay's grid comes from its image: write the program first.
  ASSERT_TRUE(Write(*source).result.Ok());
  const auto before = CaptureLadderImage(*source);
  const ReadAllOutcome read = Read(*source);
  EXPECT_NE(read.result.status, TransferStatus::kDone);
  EXPECT_EQ(read.result.group, ImageGroup::Timers);
  // The settings and the grid had been read by then, yet no partial image is handed out.
  EXPECT_FALSE(read.image);
  ExpectSameImage(*before, *CaptureLadderImage(*source));
}

TEST_P(LadderTransferEdgeTest, testRefusedSummerTimeReadIsSkipped) {
  auto source = NewLadderProgram();
  Connect(*source);
  // Not linked: a refused request then leaves the port open, as a relay that
  // does not know the command expects.
  source->m_bLinked = 0;
  m_relay.SetCommand("SRN", [](const RelayRequest&, RelayState&) { return RelayAnswer::Error('2'); });
  source->m_anDstRules[2] = {5, 1, 2, 9, 1};
  const ReadAllOutcome read = Read(*source);
  ASSERT_TRUE(read.result.Ok()) << DescribeTransfer(read.result, false);
  // The relay refused to send its rules, so these five values can only come from the image the
  // read started with.
  EXPECT_EQ(read.image->settings.dstRules[2], (std::array<int, 5>{5, 1, 2, 9, 1}));
  EXPECT_EQ(m_relay.CountOf("XR"), 1);  // the read went on after it
}

TEST_P(LadderTransferEdgeTest, testLateReplyIsWaitedFor) {
  auto source = NewLadderProgram();
  Connect(*source);
  // Later than a short reply time-out: a loaded machine holds the relay's
  // thread back as long now and then.
  m_relay.Inject(FaultPlan{RelayFault::kLate, "SRN", 0, 1, '1', 400ms});
  const ReadAllOutcome read = Read(*source);
  ASSERT_TRUE(read.result.Ok()) << DescribeTransfer(read.result, false);
  // One request at the relay means that the late reply was waited for and the request not
  // repeated.
  EXPECT_EQ(m_relay.CountOf("SRN"), 1);
  EXPECT_EQ(source->m_bLinked, 1);
}

// The derived suite has its own instantiation, so these cases run over one transport while the
// round trips run over both.
INSTANTIATE_TEST_SUITE_P(Transports, LadderTransferEdgeTest, ::testing::Values(PeerKind::kPty),
                         [](const auto& info) { return std::string(peerKindName(info.param)); });

// --- failures injected frame by frame ------------------------------------------------

/// Keeps every request that goes through a link, and how many frames the
/// relay had seen before it (a transaction may repeat a request).
class RecordingLink final : public ImageLink {
 public:
  // Holds references only, so the inner link and the relay must outlive the recorder.
  RecordingLink(ImageLink& inner, const SimulatedRelay& relay) : m_inner(inner), m_relay(relay) {}
  int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) override {
    // Recorded before the request is passed on, so one that fails is kept too. Both vectors grow
    // together, and the same index in each belongs to the same exchange.
    requests.emplace_back(request.begin(), request.end());
    relayFramesBefore.push_back(m_relay.FrameCount());
    return m_inner.Exchange(request, index, reply);
  }
  std::vector<std::vector<std::uint8_t>> requests;
  std::vector<int> relayFramesBefore;

 private:
  ImageLink& m_inner;
  const SimulatedRelay& m_relay;
};

/// Passes every request on; from exchange `from` (counted from 0) on, the port
/// waits only `ms` for a reply, so a silence the relay keeps there costs a short
/// wait while the frames before it keep the generous one.
class ShortWaitFrom final : public ImageLink {
 public:
  ShortWaitFrom(ImageLink& inner, CLADProgram& program, int from, unsigned ms)
      : m_inner(inner), m_program(program), m_from(from), m_ms(ms) {}
  int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) override {
    // With m_from = 14 the fifteenth exchange is the first to use the short wait, as the count
    // starts at 0. The port keeps that wait until it is set again.
    if (m_count++ == m_from) m_program.m_port.setReplyTimeout(m_ms);
    return m_inner.Exchange(request, index, reply);
  }

 private:
  ImageLink& m_inner;
  CLADProgram& m_program;
  int m_from;
  unsigned m_ms;
  int m_count = 0;
};

/// The settings reads whose failure the read-all skips.
bool IsSkippedRead(const std::vector<std::uint8_t>& request) {
  const std::string text(request.begin(), request.end());
  // The length is tested first, so that substr cannot start past the end of a shorter request. The
  // command letters begin at byte 5.
  return text.size() == 11 && (text.substr(5, 3) == "SRN" || text.substr(5, 3) == "SRR");
}

/// The failures of one transfer are tried in this many parts, each a case of its
/// own: part p fails frames 10 (p + 1), 10 (p + 1 + parts), and so on.
constexpr int kInjectionParts = 2;

// One case of the suite. The part counts from 0 here and from 1 in the name of the test.
struct InjectionCase {
  PeerKind kind;
  bool write;
  int part;
};

/// A relay holding a full program; the write-all or the read-all is run once
/// cleanly, then again with a failure at every tenth of its frames (of its part).
class TransferInjectionTest : public ::testing::TestWithParam<InjectionCase> {
 protected:
  TransferInjectionTest() : m_relay(GetParam().kind) {
    g_pFontFile = nullptr;
    m_relay.Update([](RelayState& s) {
      s.version = "310";
      s.modelCode = 0x34;
    });
    m_image = std::make_unique<SimulatedLadderImage>(m_relay, *DefaultImage(), ImageContext{});
    m_source = NewLadderProgram();
    FillTransferableProgram(*m_source, TransferFill::kFull, 7);
    m_target = NewLadderProgram();
    // No Read command runs here to find out the model and version, so they are set by hand to
    // match what the relay reports.
    m_target->m_nModelCode = 0x34;
    m_target->m_fModuleVersion = 3.1f;
    m_target->m_strModuleVersion = "3.10";
  }
  ~TransferInjectionTest() override { g_pLinkProgram = nullptr; }

  // The program under test: the full source when writing, the fresh target when reading.
  CLADProgram& Program() { return GetParam().write ? *m_source : *m_target; }

  // Called again before each injected run, because a failed transaction closes the port. It also
  // restores the link flag and the long reply time-out.
  void Connect() {
    CLADProgram& p = Program();
    ASSERT_EQ(m_relay.Open(p.m_port), 0);
    p.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    p.m_bLinked = 1;
  }

  /// One transfer with its requests recorded, on a worker.
  TransferResult Run(RecordingLink& recorder, bool& gotImage) {
    CLADProgram& p = Program();
    gotImage = false;
    const auto image = CaptureLadderImage(p);
    const ImageContext context = CaptureImageContext(p, 1);
    const TransferParts parts{recorder, m_progress, m_cancel,
                              GetParam().write ? &p.m_bWriteBusy : &p.m_bReadBusy};
    // A write returns here with gotImage still false, since only a read can produce an image.
    if (GetParam().write) return OnWorker([&] { return RunWriteAll(*image, context, parts).result; });
    const ReadAllOutcome read = OnWorker([&] { return RunReadAll(*image, context, parts); });
    gotImage = read.image != nullptr;
    return read.result;
  }

  SimulatedRelay m_relay;
  std::unique_ptr<SimulatedLadderImage> m_image;
  std::unique_ptr<CLADProgram> m_source;
  std::unique_ptr<CLADProgram> m_target;
  CDeviceProtocol m_protocol;
  NoTransferProgress m_progress;
  std::atomic<bool> m_cancel{false};
};

TEST_P(TransferInjectionTest, testFailureAtEveryTenthFrameStopsThereNamingItsGroup) {
  CLADProgram& program = Program();
  ProtocolImageLink link(m_protocol, program);
  if (!GetParam().write) {
    // The relay holds the full program before it is read.
    ASSERT_EQ(m_relay.Open(m_source->m_port), 0);
    ProtocolImageLink writeLink(m_protocol, *m_source);
    // This write only prepares the relay, so no busy flag is passed.
    const TransferParts parts{writeLink, m_progress, m_cancel, nullptr};
    ASSERT_TRUE(
        OnWorker([&] {
          return RunWriteAll(*CaptureLadderImage(*m_source), CaptureImageContext(*m_source, 1), parts).result;
        }).Ok());
    // Closed before Connect opens the relay again for the target.
    m_source->m_port.Close();
  }
  Connect();
  RecordingLink clean(link, m_relay);
  bool gotImage = false;
  const TransferResult full = Run(clean, gotImage);
  // The loop below takes its bound and its positions from this run, so nothing after it makes
  // sense if the run failed.
  ASSERT_TRUE(full.Ok()) << DescribeTransfer(full, GetParam().write);
  const auto before = CaptureLadderImage(program);

  // With two parts, part 0 fails frames 10, 30, 50 and so on, and part 1 fails 20, 40, 60.
  for (int k = 10 * (GetParam().part + 1); k <= full.frames; k += 10 * kInjectionParts) {
    SCOPED_TRACE("failure at frame " + std::to_string(k));
    Connect();
    // The relay answers exchange k and the transaction's two repeats with an error.
    const auto index = static_cast<std::size_t>(k) - 1;
    // The plan counts relay frames from the injection on, so the clean run's count is taken
    // relative to its first exchange: with 200 before the first and 209 before the tenth, nine
    // frames pass and the tenth fails.
    m_relay.Inject(FaultPlan{RelayFault::kErrorDigit, "",
                             clean.relayFramesBefore[index] - clean.relayFramesBefore[0], 3, '4'});
    RecordingLink recorder(link, m_relay);
    gotImage = true;
    const TransferResult r = Run(recorder, gotImage);
    EXPECT_FALSE(gotImage);
    EXPECT_EQ(program.m_bWriteBusy, 0);
    EXPECT_EQ(program.m_bReadBusy, 0);
    ASSERT_EQ(r.status, TransferStatus::kNotAcknowledged);
    EXPECT_NE(DescribeTransfer(r, GetParam().write).find(ImageGroupName(r.group)), std::string::npos);
    ASSERT_GE(recorder.requests.size(), static_cast<std::size_t>(k));
    // The same request at the same place shows that the error hit the frame it was meant for.
    EXPECT_EQ(recorder.requests[index], clean.requests[index]);
    if (IsSkippedRead(clean.requests[index])) {
      // The read goes past a refused "SRN" or "SRR"; the transaction has closed
      // the port by then, so the next frame fails.
      EXPECT_EQ(r.frames, k + 1);
    } else {
      EXPECT_EQ(r.frames, k);
    }
  }
  // None of the failed runs may have left a trace in the program.
  ExpectSameImage(*before, *CaptureLadderImage(program));

  // A relay that falls silent ends the transfer the same way, after one time-out.
  Connect();
  m_relay.Inject(
      FaultPlan{RelayFault::kDrop, "", clean.relayFramesBefore[14] - clean.relayFramesBefore[0], 1});
  ShortWaitFrom shortWait(link, program, 14, kSilentReplyTimeoutMs);
  // Requests go from the recorder through the short wait to the real link. Run accepts only a
  // recorder, so that one has to be outermost.
  RecordingLink recorder(shortWait, m_relay);
  const TransferResult silent = Run(recorder, gotImage);
  EXPECT_EQ(silent.status, TransferStatus::kNotAcknowledged);
  EXPECT_EQ(silent.frames, 15);
}

/// The group and record a failure names are those of the frame that failed.
TEST(TransferInjectionNamingTest, testFailedFrameNamesItsGroupAndRecord) {
  auto image = DefaultImage();
  // Puts AS block 4 into the program, so that the plan has a frame for it. The ASSERT_NE below
  // makes sure of that.
  PutCoil(*image, 0, TwoLetterCoilCell("AS", 4));
  image->as.Record(4)[2] = 1;
  ImageContext context;
  const WritePlan plan = BuildWritePlan(*image, context);
  // The position is looked up in the plan, so no fixed frame number has to be kept in step with
  // the groups before it.
  const auto it = std::find_if(plan.frames.begin(), plan.frames.end(),
                               [](const ImageFrame& f) { return f.group == ImageGroup::As; });
  ASSERT_NE(it, plan.frames.end());
  const int failing =
      static_cast<int>(std::distance(plan.frames.begin(), it)) + 2;  // after the version query

  // Takes the place of a relay: it answers each exchange well until the chosen one, where it
  // returns a result that is not good.
  class FailAt final : public ImageLink {
   public:
    explicit FailAt(int frame) : m_frame(frame) {}
    int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) override {
      if (++m_count == m_frame) return CDeviceProtocol::kResultEmptyData;  // not a good reply
      // Index 145 is the version query and gets version 310. The other requests get their own two
      // command letters back from bytes 5 and 6.
      const std::string body =
          index == 145 ? "SRV310" : std::string(request.begin() + 5, request.begin() + 7);
      const std::string frame = SimulatedRelay::ReplyFrame(
          1, SimulatedRelay::Fit(body, static_cast<std::size_t>(replyLength(index) - 8)));
      std::copy(frame.begin(), frame.end(), reply.begin());
      return CDeviceProtocol::kResultGood;
    }

   private:
    int m_frame;
    int m_count = 0;
  } link(failing);
  NoTransferProgress progress;
  std::atomic<bool> cancel{false};
  // There is no program in this test, so a local flag shows that a failed write-all leaves none
  // raised.
  std::atomic<int> busy{0};
  const WriteAllOutcome out = RunWriteAll(*image, context, TransferParts{link, progress, cancel, &busy});
  EXPECT_EQ(out.result.status, TransferStatus::kNotAcknowledged);
  EXPECT_EQ(out.result.group, ImageGroup::As);
  EXPECT_EQ(out.result.record, 4);
  EXPECT_EQ(
      DescribeTransfer(out.result, true),
      "Write failed! No good reply at the AS blocks (record 4). The relay now holds a partial program.");
  EXPECT_EQ(busy.load(), 0);
  // The Chinese interface says the same in Chinese.
  StringTable::instance().setLanguage(Language::Chinese);
  const std::string chinese = DescribeTransfer(out.result, true);
  // The language is shared by the whole process and other tests compare English text, so it is set
  // back as soon as the sentence has been built.
  StringTable::instance().setLanguage(Language::English);
  EXPECT_EQ(chinese, "写入失败! AS 功能块 (记录 4) 没有正确的应答。继电器中现在只有部分程序。");
}

// Two transports, two directions and two parts give eight cases.
std::vector<InjectionCase> InjectionCases() {
  std::vector<InjectionCase> cases;
  for (const PeerKind kind : {PeerKind::kPty, PeerKind::kTcp}) {
    for (const bool write : {true, false}) {
      for (int part = 0; part < kInjectionParts; ++part) cases.push_back({kind, write, part});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Frames, TransferInjectionTest, ::testing::ValuesIn(InjectionCases()),
                         [](const auto& info) {
                           // Part 0 of a write gets a name that ends in "WritePart1of2".
                           // GoogleTest requires a distinct name for each case, without blanks or
                           // punctuation.
                           return std::string(peerKindName(info.param.kind)) + (info.param.write ? "Write" : "Read") +
                                  "Part" + std::to_string(info.param.part + 1) + "of" +
                                  std::to_string(kInjectionParts);
                         });

}  // namespace
}  // namespace qm::tests
