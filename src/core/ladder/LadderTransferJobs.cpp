/*
 * Runs the ladder transfers with the relay one request and reply at a time: a given frame list, a
 * whole program written, or a whole program read into an image. The entry points share
 * FrameSession, which exchanges a frame, counts it and notes in the caller's TransferResult where
 * the transfer stopped. Writing builds its frame plan before playing it; reading has no such plan,
 * because ReadSession must decode the relay's grid before it knows which block records to request.
 * Failure travels up the calls as false, while its reason stays in the shared result.
 */
#include "LadderTransferJobs.h"

#include "ImageCoilUse.h"
#include "ImageCommands.h"
#include "ImageReplyReader.h"
#include "LadderImageDecoder.h"
#include "LadderImageEncoder.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/ImageLink.h>
#include <core/device/TransferProgress.h>
#include <core/model/Digits.h>

#include <array>

namespace qm {

namespace {

/// Sets a busy flag for a job's lifetime.
class BusyScope final {
 public:
  // A null flag is allowed and means nobody watches the job. Otherwise the destructor clears the
  // flag on each early return of the job as well.
  explicit BusyScope(std::atomic<int>* flag) noexcept : m_flag(flag) {
    if (m_flag != nullptr) *m_flag = 1;
  }
  // A copy would clear the flag at its own end, while the job still runs.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() {
    if (m_flag != nullptr) *m_flag = 0;
  }

 private:
  std::atomic<int>* m_flag;
};

/// Sends frames one after another and keeps the result: the count of
/// exchanges and bytes, and where it stopped.
class FrameSession final {
 public:
  FrameSession(const TransferParts& parts, TransferResult& result) noexcept
      : m_parts(parts), m_result(result) {}

  /// One exchange into the cleared reply buffer. False, with the result set,
  /// when cancelled before it or when the relay's reply was not good.
  bool Exchange(const ImageFrame& frame) {
    // Cancelling takes effect between frames only; an exchange already under way is finished
    // first.
    if (m_parts.cancel.load()) return Stop(TransferStatus::kCancelled, frame);
    m_parts.progress.OnFrame(frame.progress);
    // Without the clearing, a short reply could be read together with bytes left from the previous
    // one.
    m_reply.fill(0);
    const int status = m_parts.link.Exchange(frame.bytes, frame.index, m_reply);
    // Counted before the status is looked at, so an exchange without a good reply still adds to
    // the frames and bytes sent.
    ++m_result.frames;
    m_result.bytesSent += static_cast<long long>(frame.bytes.size());
    if (status != CDeviceProtocol::kResultGood) return Stop(TransferStatus::kNotAcknowledged, frame);
    return true;
  }

  // Returns false so that a caller can note the reason and fail in one statement.
  bool Stop(TransferStatus status, const ImageFrame& frame) noexcept {
    m_result.status = status;
    m_result.group = frame.group;
    m_result.record = frame.record;
    return false;
  }

  void CountReply(int length) noexcept { m_result.bytesReceived += length; }
  std::span<const std::uint8_t> Reply() const noexcept { return m_reply; }

 private:
  // Held by reference, like the result: both must outlive the session.
  const TransferParts& m_parts;
  TransferResult& m_result;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
};

void SetRefused(TransferResult& result, const ImageRefusal& refusal) {
  result.status = TransferStatus::kRefused;
  result.group = refusal.group;
  result.record = refusal.record;
  result.field = refusal.field.field;
  result.value = refusal.field.value;
}

// --- read ----------------------------------------------------------------------------

/// The read-all's requests on one image.
class ReadSession final {
 public:
  ReadSession(const TransferParts& parts, TransferResult& result, LadderImage& image,
              const ImageContext& context)
      : m_session(parts, result), m_result(result), m_image(image), m_context(context) {}

  /// Reads one record into the image; an optional read that fails is skipped.
  bool Read(ImageGroup group, int record, bool optional = false) {
    const ImageFrame request = BuildReadRequest(group, record, m_image, m_context);
    if (!m_session.Exchange(request)) {
      // Cancelling ends the read even at an optional record. For any other failure the status goes
      // back to done, because the session has already written the failure into the shared result.
      if (!optional || m_result.status == TransferStatus::kCancelled) return false;
      m_result.status = TransferStatus::kDone;
      return true;
    }
    if (!DecodeReadReply(group, record, m_session.Reply(), m_image, m_context)) {
      // For an optional record the short circuit keeps Stop from running, so an undecodable reply
      // leaves the status alone and is not counted.
      return optional || m_session.Stop(TransferStatus::kBadReply, request);
    }
    m_session.CountReply(group == ImageGroup::Settings ? replyLength(request.index)
                                                       : ExpectedReplyLength(group, m_session.Reply()));
    return true;
  }

  /// Reads records 1..count whose block the grid uses.
  bool ReadUsed(ImageGroup group, int count, UsedKind kind, const LadUsedFlags& used) {
    for (int n = 1; n <= count; ++n) {
      // An unused record is passed over without a request, so this loop leaves its values in the
      // image as they were.
      if (used.IsUsed(kind, n) && !Read(group, n)) return false;
    }
    return true;
  }

  bool ReadRange(ImageGroup group, int first, int last, int step = 1) {
    for (int n = first; n <= last; n += step) {
      if (!Read(group, n)) return false;
    }
    return true;
  }

  bool Run();

 private:
  bool Grid();
  bool Blocks(const LadUsedFlags& used);
  bool Values();
  bool Network();
  bool Settings();

  // Writes into the same TransferResult that m_result refers to, which lets Read undo a failure
  // the session recorded.
  FrameSession m_session;
  TransferResult& m_result;
  LadderImage& m_image;
  const ImageContext& m_context;
};

bool ReadSession::Grid() {
  if (!Read(ImageGroup::Settings, SettingsRead::kSRM)) return false;
  // The grid is cleared only once the relay has answered, and before its records are decoded into
  // it. The block count is then taken from the image as that reply left it.
  ClearGridForRead(m_image);
  return ReadRange(ImageGroup::Grid, 1, m_image.Blocks(m_context.qm3));
}

bool ReadSession::Blocks(const LadUsedFlags& used) {
  const ImageContext& c = m_context;
  if (!ReadUsed(ImageGroup::Timers, 31, UsedKind::T, used)) return false;
  if (!ReadUsed(ImageGroup::Counters, 31, UsedKind::C, used)) return false;
  if (!ReadUsed(ImageGroup::Comparators, 31, UsedKind::G, used)) return false;
  if (c.qm3 && !ReadUsed(ImageGroup::Filters, 31, UsedKind::F, used)) return false;
  if (!ReadUsed(ImageGroup::Clocks, 31, UsedKind::R, used)) return false;
  if (!ReadRange(ImageGroup::Screens, 1, 31)) return false;
  const int channels = c.AnalogChannels();
  if (!ReadRange(ImageGroup::AnalogInputs, 1, channels)) return false;
  // With four channels read, the remaining ones would otherwise keep what the starting image held.
  if (channels == 4) ResetUnreadAnalogChannels(m_image);
  if (c.HasPwm() && !ReadUsed(ImageGroup::Pwm, 2, UsedKind::P, used)) return false;
  if (c.HasIoLink() && !ReadUsed(ImageGroup::IoLink, 8, UsedKind::L, used)) return false;
  if ((c.qm3 || c.HasIoLink()) && !ReadUsed(ImageGroup::Mu, 15, UsedKind::MU, used)) return false;
  if (used.IsShiftUsed() && !Read(ImageGroup::Shift, 1)) return false;
  if (!ReadUsed(ImageGroup::As, 31, UsedKind::AS, used)) return false;
  if (!ReadUsed(ImageGroup::Md, 31, UsedKind::MD, used)) return false;
  if (!ReadUsed(ImageGroup::Pid, 15, UsedKind::PI, used)) return false;
  if (!ReadUsed(ImageGroup::Mx, 15, UsedKind::MX, used)) return false;
  if (!ReadUsed(ImageGroup::Ar, 15, UsedKind::AR, used)) return false;
  return !c.qm3 || ReadUsed(ImageGroup::Lg, 15, UsedKind::LG, used);
}

bool ReadSession::Values() {
  constexpr int kFirstHeld = 208;
  constexpr int kLastRun = 224;
  if (!ReadRange(ImageGroup::DataRegisters, 1, 15)) return false;
  if (!Read(ImageGroup::AnalogOutputs, 1)) return false;
  // Steps of four from 208 give five requests: 208, 212, 216, 220 and 224.
  if (!ReadRange(ImageGroup::RegisterValues, kFirstHeld, kLastRun, 4)) return false;
  return !m_context.qm3 || Read(ImageGroup::NetOutputs, 1);
}

bool ReadSession::Network() {
  const ImageContext& c = m_context;
  if (!c.qm3) return true;
  if (!ReadRange(ImageGroup::NetIo, 1, kNetIoEntries)) return false;
  if (!Read(ImageGroup::LocalAddresses, 1)) return false;
  if (c.SendsModbusAndMail() && (!Read(ImageGroup::Modbus, 1) || !Read(ImageGroup::Mail, 1))) return false;
  // Series codes other than 2 end here successfully without a request.
  return c.seriesCode != 2 || Read(ImageGroup::HmiSetting, 1);
}

bool ReadSession::Settings() {
  // The chain stops at the first failure; only SRN and SRR may go unanswered without ending the
  // read.
  return Read(ImageGroup::Settings, SettingsRead::kSR) && Read(ImageGroup::Settings, SettingsRead::kSRM) &&
         Read(ImageGroup::Settings, SettingsRead::kSRN, true) &&
         (!m_context.qm3 || Read(ImageGroup::Settings, SettingsRead::kSRR, true)) &&
         Read(ImageGroup::Settings, SettingsRead::kXR) && Read(ImageGroup::Settings, SettingsRead::kER);
}

bool ReadSession::Run() {
  if (!Grid()) return false;
  // The records the relay's own grid uses, whatever the program's grid used.
  const LadUsedFlags used = CollectImageCoilUse(m_image, m_context.qm3);
  // The use flags can be collected only after Grid has filled the image, and they also select the
  // Mv and Cv records below.
  if (!Blocks(used) || !Values() || !Network()) return false;
  if (m_context.qm3 && (!ReadUsed(ImageGroup::Mv, 31, UsedKind::MV, used) ||
                        !ReadUsed(ImageGroup::Cv, 15, UsedKind::CV, used))) {
    return false;
  }
  // Glyph records count from 0, unlike the blocks; with no glyphs the last index is -1 and nothing
  // is requested.
  return ReadRange(ImageGroup::Glyphs, 0, static_cast<int>(m_image.glyphs.size()) - 1) && Settings();
}

}  // namespace

TransferResult RunFrames(const std::vector<ImageFrame>& frames, const TransferParts& parts) {
  TransferResult result;
  FrameSession session(parts, result);
  for (const ImageFrame& frame : frames) {
    if (session.Exchange(frame)) {
      session.CountReply(replyLength(frame.index));
    } else if (frame.optional && result.status == TransferStatus::kNotAcknowledged) {
      // An optional frame that was not acknowledged is forgotten and the next one is sent. With
      // three frames and an optional second one failing, the result is done with three frames
      // counted. Cancelling stops the run even at an optional frame.
      result.status = TransferStatus::kDone;
    } else {
      break;
    }
  }
  return result;
}

// The context is taken by value because the version the relay reports is put into it for the
// second plan.
WriteAllOutcome RunWriteAll(const LadderImage& image, ImageContext context, const TransferParts& parts) {
  const BusyScope busy(parts.busy);
  WriteAllOutcome out;
  WritePlan plan = BuildWritePlan(image, context);
  // A value that does not fit is refused here, before the first exchange.
  if (plan.refusal) {
    SetRefused(out.result, *plan.refusal);
    return out;
  }
  FrameSession session(parts, out.result);
  if (WritesVersionQuery(context)) {
    const ImageFrame query = VersionQueryFrame(context);
    if (!session.Exchange(query)) return out;
    const std::span<const std::uint8_t> reply = session.Reply();
    // The length is checked before the version digits at positions 8 to 10 are used.
    if (!ReplyHasLength(reply, replyLength(ImageCommand::kSRV))) {
      session.Stop(TransferStatus::kBadReply, query);
      return out;
    }
    session.CountReply(replyLength(ImageCommand::kSRV));
    context.version = VersionFromDigits(static_cast<char>(reply[8]), static_cast<char>(reply[9]),
                                        static_cast<char>(reply[10]));
    // Handed out at once, so the caller learns the version even when a later frame fails.
    out.moduleVersion = context.version;
    // The version decides the gates of the later groups.
    plan = BuildWritePlan(image, context);
    if (plan.refusal) {
      SetRefused(out.result, *plan.refusal);
      return out;
    }
  }
  for (const ImageFrame& frame : plan.frames) {
    // Unlike in RunFrames, a frame without a good reply ends the write even if it is marked
    // optional.
    if (!session.Exchange(frame)) return out;
    session.CountReply(replyLength(frame.index));
  }
  return out;
}

ReadAllOutcome RunReadAll(const LadderImage& start, const ImageContext& context, const TransferParts& parts) {
  const BusyScope busy(parts.busy);
  ReadAllOutcome out;
  // The read works on a copy, which is handed out only when Run succeeds; after a failure or a
  // cancel the caller gets no image and the starting one is unchanged.
  auto image = std::make_unique<LadderImage>(start);
  if (ReadSession(parts, out.result, *image, context).Run()) out.image = std::move(image);
  return out;
}

}  // namespace qm
