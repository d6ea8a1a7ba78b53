/*
 * Sends a sample program to a simulated relay, reads it back and compares the two, over a pty and
 * over TCP. The base fixture's constructor performs the whole download, so each test starts with a
 * relay that already holds the program. Uploads fill a scratch program over the source program's
 * link, and Finish must run before wires are compared. The derived fixture drives the Read command
 * through a hand-ticked timer and checks that a complete upload replaces the shown program while a
 * failed one changes nothing.
 */
#include <core/device/CDeviceProtocol.h>
#include <core/device/ImageGroup.h>
#include <core/device/LadderTransferRun.h>
#include <core/device/ProgressSink.h>
#include <core/device/SwitchedIndexPause.h>
#include <core/device/TransferProgress.h>
#include <core/fbd/FbdDownload.h>
#include <core/fbd/FbdFrameControllerHost.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/Archive.h>
#include <core/platform/StringTable.h>
#include <support/ManualTimerHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TestPaths.h>
#include <support/TransferableFbdProgram.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kReplyTimeoutMs = 2000;

// Reduces each frame to its command by cutting five bytes in front and three behind. The multiset
// ignores the order of frames but still notices one sent twice or left out.
std::multiset<std::string> Commands(const FbdDownloadPlan& plan) {
  std::multiset<std::string> out;
  for (const FbdFrame& f : plan.frames) out.emplace(f.bytes.begin() + 5, f.bytes.end() - 3);
  return out;
}

std::set<std::string> Names(const CFBDProgram& p) {
  std::set<std::string> out;
  for (const auto& b : p.m_Blocks.m_aItems) out.insert(b->m_strName);
  return out;
}

// Serialises the whole program, so two states can be compared byte for byte.
std::vector<std::uint8_t> Body(CFBDProgram& p) {
  Archive::Writer w;
  p.SaveToFile(w);
  return w.release();
}

/// The frame's window as the Read command sees it: answers, messages, progress.
class WindowHost final : public FbdFrameControllerHost, public ProgressSink {
public:
  // Questions are answered with no, so no test can wait for a user.
  bool AskYesNo(const std::string&) override { return false; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetDocumentModified() override { ++modified; }
  void BeginStep(const std::string& text, int) override { steps.push_back(text); }
  void SetPosition(int) override {}
  void Hide() override { shown = false; }
  bool IsShown() const override { return shown; }

  std::vector<std::string> messages;
  std::vector<std::string> steps;
  int modified = 0;
  bool shown = true;
};

/// A program downloaded to a simulated relay over one transport, then read back.
class FbdUploadTest : public ::testing::TestWithParam<PeerKind> {
protected:
  FbdUploadTest() : source(MakeTransferableFbdProgram(ShippedCatalogueDir())), relay(GetParam()), image(relay) {
    // The simulated relay answers a block's longer reply at once: no pause a block.
    SetSwitchedIndexPause(0ms);
    EXPECT_EQ(relay.Open(source->m_port), 0);
    source->m_port.setReplyTimeout(kReplyTimeoutMs);
    source->m_bLinked = 1;
    const FbdDownloadPlan plan = FbdDownload::Plan(*source, TableContext{}, RecordContext{}, 0);
    EXPECT_FALSE(plan.refusal);
    // Kept as the reference for what a plan made from the uploaded program must send.
    written = Commands(plan);
    LadderTransferRun run(protocol, *source);
    FbdDownloadOutcome down;
    // The job fills down by reference, so it may be read only after Drain has reported the end in
    // the loop below.
    EXPECT_TRUE(run.Start([&](ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
      down = FbdDownload::Run(plan, link, progress, cancel);
    }));
    NoTransferProgress none;
    while (!run.Drain(none)) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(down.result.Ok()) << FbdDownload::Describe(down);
  }
  ~FbdUploadTest() override {
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // source still exists.
    g_pLinkProgram = nullptr;
    SetSwitchedIndexPause(m_pause);
  }

  std::unique_ptr<CFBDProgram> Scratch() {
    auto p = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    p->m_nProgramKind = 1;
    UseLargestModel(*p);
    return p;
  }
  // The link belongs to source and only the blocks go into scratch. Finish is left to the caller,
  // since a test may need just the transfer.
  FbdUploadOutcome Upload(CFBDProgram& scratch, FbdUploadRebuild& rebuild) {
    FbdUploadOutcome out;
    LadderTransferRun run(protocol, *source);
    EXPECT_TRUE(run.Start([&](ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
      out = FbdUpload::Run(scratch, rebuild, FbdUploadContext{}, link, progress, cancel);
    }));
    NoTransferProgress none;
    while (!run.Drain(none)) std::this_thread::sleep_for(1ms);
    return out;
  }

  // Initialised before the constructor's body sets the pause to zero, so it holds the earlier
  // value that the destructor puts back.
  const std::chrono::milliseconds m_pause = SwitchedIndexPause();
  std::unique_ptr<CFBDProgram> source;
  SimulatedRelay relay;
  SimulatedFbdImage image;
  CDeviceProtocol protocol;
  std::multiset<std::string> written;
};

TEST_P(FbdUploadTest, testADownloadedProgramComesBackWithItsBlocksParametersAndWires) {
  auto scratch = Scratch();
  FbdUploadRebuild rebuild(*scratch);
  const int before = relay.FrameCount();
  const FbdUploadOutcome out = Upload(*scratch, rebuild);
  ASSERT_TRUE(out.Ok()) << FbdUpload::Describe(out);
  // The transaction's own repeats are not the upload's frames.
  EXPECT_GT(out.result.frames, 0);
  EXPECT_LE(out.result.frames, relay.FrameCount() - before);
  // Connects the decoded inputs to their outputs; the wire comparison below depends on it.
  FbdUpload::Finish(rebuild);
  EXPECT_FALSE(rebuild.ElementUnavailable());
  EXPECT_EQ(Names(*scratch), Names(*source));
  // The same records and table entries, inputs included, go out again.
  EXPECT_EQ(Commands(FbdDownload::Plan(*scratch, TableContext{}, RecordContext{}, 0)), written);
  EXPECT_EQ(WireTexts(*scratch), WireTexts(*source));
}

// The lambda turns the parameter into a readable suffix for the test names.
INSTANTIATE_TEST_SUITE_P(Transports, FbdUploadTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return info.param == PeerKind::kPty ? "Pty" : "Tcp"; });

/// The Read command of a frame over TCP: the program shown is replaced only
/// by a complete upload.
class FbdReadCommandTest : public FbdUploadTest {
protected:
  // The command gets a function instead of a pointer, so it asks for the current program at each
  // call. Window() hands out the address of window, which is why that member is declared before
  // command.
  FbdReadCommandTest()
      : shown(MakeTransferableFbdProgram(ShippedCatalogueDir())),
        command([this] { return shown.get(); }, protocol, timers, window, Window()) {
    shown->m_port = source->m_port;
    shown->m_bLinked = 1;
    shown->m_Blocks.m_aItems.pop_back();  // differs from the relay's
    // The pools are rebuilt to match the blocks left after the removal, and the history then
    // restarts from this state with a single entry.
    shown->RebuildNumberPools();
    shown->ResetUndoHistory();
    shown->PushUndo();
    // The frame's controller stops the one-shot upload timer before its hook.
    timers.SetTickHandler([this](int id) {
      if (id != FbdFrameTimer::kUpload) return;
      // The timer runs again after a tick only if the hook restarts it, and Read() takes a stopped
      // timer as the end of the command.
      timers.StopTimer(id);
      command.OnUploadTimer();
    });
  }
  FbdReadWindow Window() {
    FbdReadWindow w;
    w.progress = &window;
    return w;
  }
  /// Read, then the upload timer's ticks until it has ended.
  void Read() {
    command.StartRead();
    // The bound of 20000 ticks, at least 20 seconds of sleeping, keeps a command that never
    // finishes from hanging the test.
    for (int i = 0; i < 20000 && timers.IsTimerRunning(FbdFrameTimer::kUpload); ++i) {
      timers.Tick(FbdFrameTimer::kUpload);
      std::this_thread::sleep_for(1ms);
    }
  }

  std::unique_ptr<CFBDProgram> shown;
  ManualTimerHost timers;
  WindowHost window;
  FbdReadCommand command;
};

TEST_P(FbdReadCommandTest, testReadReplacesTheDiagramWithAnArrangedUpload) {
  Read();
  ASSERT_TRUE(command.LastOutcome().Ok()) << FbdUpload::Describe(command.LastOutcome());
  EXPECT_FALSE(command.IsRunning());
  EXPECT_EQ(shown->m_bReadBusy, 0);
  EXPECT_EQ(Names(*shown), Names(*source));
  EXPECT_EQ(WireTexts(*shown), WireTexts(*source));
  // One entry before the arrangement and one after it.
  EXPECT_TRUE(shown->CanUndo());
  // One Undo uses up the history, so the diagram shown before the read cannot be reached through
  // it.
  ASSERT_TRUE(shown->Undo());
  EXPECT_FALSE(shown->CanUndo());
  EXPECT_GE(window.modified, 1);
  EXPECT_FALSE(window.shown);
  EXPECT_NE(std::find(window.steps.begin(), window.steps.end(), LoadString(FbdUpload::kTextBlocks)),
            window.steps.end());
}

TEST_P(FbdReadCommandTest, testAFailedUploadLeavesTheProgramAndItsHistory) {
  // Taken once before the loop, so every failed round is compared with the same starting state and
  // small changes cannot build up unnoticed.
  const std::vector<std::uint8_t> body = Body(*shown);
  const int undoPos = shown->m_nBlockUndoPos;
  const int undoTop = shown->m_nBlockUndoTop;
  // Count the frames of a whole upload first.
  const int start = relay.FrameCount();
  {
    auto scratch = Scratch();
    FbdUploadRebuild rebuild(*scratch);
    ASSERT_TRUE(Upload(*scratch, rebuild).Ok());
  }
  const int total = relay.FrameCount() - start;
  ASSERT_GT(total, 100);
  // Fails the upload at sampled frames. Since total is above 100, TCP gets at least ten rounds
  // (10, 20 and so on to 100), while the pty takes steps of 97.
  for (int k = 10; k < total; k += GetParam() == PeerKind::kTcp ? 10 : 97) {
    SCOPED_TRACE(k);
    // "SR", "MR" and "SRU" go first; then frame k of the upload fails every attempt.
    relay.Inject(FaultPlan{RelayFault::kErrorDigit, "", 2 + k, 3});
    // Cleared each round, so the size check below counts the messages of this failure alone.
    window.messages.clear();
    // A link that failed is closed by the transaction: the port opens again.
    shown->m_port.Close();
    ASSERT_EQ(relay.Open(shown->m_port), 0);
    shown->m_port.setReplyTimeout(kReplyTimeoutMs);
    shown->m_bLinked = 1;
    Read();
    EXPECT_FALSE(command.IsRunning());
    EXPECT_EQ(shown->m_bReadBusy, 0);
    EXPECT_FALSE(command.LastOutcome().Ok());
    ASSERT_EQ(window.messages.size(), 1u);
    // The single message has to name the image group in which the transfer stopped.
    const std::string group(ImageGroupName(command.LastOutcome().result.group));
    EXPECT_NE(window.messages[0].find(group), std::string::npos) << window.messages[0];
    EXPECT_EQ(Body(*shown), body);
    EXPECT_EQ(shown->m_nBlockUndoPos, undoPos);
    EXPECT_EQ(shown->m_nBlockUndoTop, undoTop);
  }
}

// Runs the read tests over both transports; the parameter also chooses the spacing of the faults
// above.
INSTANTIATE_TEST_SUITE_P(Transports, FbdReadCommandTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return info.param == PeerKind::kPty ? "Pty" : "Tcp"; });

}  // namespace
}  // namespace qm::tests
