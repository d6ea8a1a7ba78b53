/*
 * Turns an FBD program into an ordered list of frames, then sends that list over a link. Plan does
 * all the reading of the program: block records first, then table frames, then the password frame,
 * and a refusal from either builder empties the list so that no part of it can go out. Run needs
 * only the finished plan; it sends frame by frame and lets each frame's own flags decide whether a
 * bad reply is noted or ends the transfer. Once the station frame is acknowledged, the frames
 * after it are re-addressed on the way out. Describe and Unconfirmed turn the outcome into text.
 */
#include "FbdDownload.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/ImageLink.h>
#include <core/device/TransferProgress.h>
#include <core/model/CFBDProgram.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <array>
#include <cstdio>

namespace qm {
namespace {

/// The frames whose reply did not come, after the closing message.
constexpr int kUnconfirmedText = 65462;
constexpr std::size_t kStationPos = 2;  ///< the station's two digits in every frame
constexpr std::size_t kIwStation = 7;   ///< the new number in the "IW" frame

/// The number an "IW" frame gives the relay: two decimal digits at 7.
int StationCarried(const std::vector<std::uint8_t>& frame) noexcept {
  // The digits are ASCII, so '0' and '7' give 0 * 10 + 7 = 7. Nothing is checked here: the frame
  // must hold at least nine bytes.
  return (frame[kIwStation] - '0') * 10 + (frame[kIwStation + 1] - '0');
}

/// The frame addressed to another station, sealed again.
std::vector<std::uint8_t> Readdressed(std::vector<std::uint8_t> frame, int station) {
  // The frame came in by value, so the plan keeps its own bytes. Modulo 10 holds the field at two
  // digits: 7 becomes '0' '7', and so would 107.
  frame[kStationPos] = static_cast<std::uint8_t>('0' + station / 10 % 10);
  frame[kStationPos + 1] = static_cast<std::uint8_t>('0' + station % 10);
  CDeviceProtocol::SealFrame(frame.data(), static_cast<int>(frame.size()));
  return frame;
}

FbdFrame PasswordFrame(int station, int password) {
  FbdFrame f;
  f.group = ImageGroup::Password;
  f.index = FbdDownload::kIndexPassword;
  char text[32];
  // The double modulo keeps the station within 0..99 even for a negative number: 107 gives 07 and
  // -1 gives 99. The mask limits the password to four hex digits, so 1234 is written as 04D2.
  std::snprintf(text, sizeof text, "\x02?%02d%cPA%04X", ((station % 100) + 100) % 100,
                g_strFrameTag.empty() ? '1' : g_strFrameTag[0], static_cast<unsigned>(password) & 0xFFFFu);
  // The text is always 11 characters: 1 + 1 + 2 + 1 + 2 + 4.
  f.bytes.assign(text, text + 11);
  // The zero padding has to come before sealing, because SealFrame is given the full request
  // length.
  f.bytes.resize(static_cast<std::size_t>(requestLength(f.index)), 0);
  CDeviceProtocol::SealFrame(f.bytes.data(), static_cast<int>(f.bytes.size()));
  return f;
}

}  // namespace

std::vector<std::string> FbdDownload::EdgeDetectors(const CFBDProgram& program) {
  std::vector<std::string> names;
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (block->m_nType == 18 || block->m_nType == 19) names.push_back(block->m_strName);
  }
  return names;
}

FbdDownloadPlan FbdDownload::Plan(const CFBDProgram& program, const TableContext& tables,
                                  const RecordContext& records, int password) {
  FbdDownloadPlan plan;
  std::vector<const CItemBase*> listed;
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (FbdBlockRecord::HasRecord(block->m_nType)) listed.push_back(block.get());
  }
  // The total counts the listed blocks whose names do not start with "B" too, though the loop
  // skips them. With the third of five skipped, the progress marks run 0, 1, 3, 4 of 5, while
  // plan.records is 4.
  const int count = static_cast<int>(listed.size());
  for (int i = 0; i < count; ++i) {
    const CItemBase& block = *listed[static_cast<std::size_t>(i)];
    if (block.m_strName.rfind("B", 0) != 0) continue;
    RecordFrame record = FbdBlockRecord::Build(program, block, records);
    if (record.refusal) {
      plan.refusal = record.refusal;
      // Records already built are dropped as well; plan.records is still 0 here, since it is set
      // after the loop.
      plan.frames.clear();
      return plan;
    }
    FbdFrame f;
    f.group = ImageGroup::FbdBlocks;
    f.name = block.m_strName;
    f.index = record.index;
    f.bytes = std::move(record.bytes);
    f.progress = ProgressMark{kTextBlocks, count, i};
    plan.frames.push_back(std::move(f));
  }
  plan.records = static_cast<int>(plan.frames.size());
  FbdTableFrames rest = FbdDeviceTables::Build(program, tables);
  if (rest.refusal) {
    plan.refusal = rest.refusal;
    plan.frames.clear();
    plan.records = 0;
    return plan;
  }
  for (FbdFrame& f : rest.frames) plan.frames.push_back(std::move(f));
  plan.frames.push_back(PasswordFrame(tables.station, password));
  return plan;
}

FbdDownloadOutcome FbdDownload::Run(const FbdDownloadPlan& plan, ImageLink& link, TransferProgress& progress,
                                    const std::atomic<bool>& cancel) {
  FbdDownloadOutcome out;
  TransferResult& r = out.result;
  if (plan.refusal) {
    r.status = TransferStatus::kRefused;
    r.name = plan.refusal->block;
    r.field = plan.refusal->field;
    r.value = plan.refusal->value;
    return out;
  }
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  bool skipGroup = false;
  for (const FbdFrame& f : plan.frames) {
    // The flag is never reset, so after one groupOnly failure every later groupOnly frame is
    // passed over.
    if (skipGroup && f.groupOnly) continue;
    auto stop = [&](TransferStatus status) {
      r.status = status;
      r.group = f.group;
      r.name = f.name;
    };
    // A frame already handed to Exchange is finished first; the name reported is that of the frame
    // not sent.
    if (cancel.load()) {
      stop(TransferStatus::kCancelled);
      return out;
    }
    progress.OnFrame(f.progress);
    reply.fill(0);
    const int status = out.movedTo ? link.Exchange(Readdressed(f.bytes, *out.movedTo), f.index, reply)
                                   : link.Exchange(f.bytes, f.index, reply);
    // Counted before the status is examined, so a frame without a good reply is included in the
    // frames and bytes sent.
    ++r.frames;
    r.bytesSent += static_cast<long long>(f.bytes.size());
    if (status == CDeviceProtocol::kResultGood) {
      r.bytesReceived += replyLength(f.index);
      // The relay answers at the program's number from here on.
      if (f.group == ImageGroup::Station) out.movedTo = StationCarried(f.bytes);
      continue;
    }
    const std::string what = std::string(ImageGroupName(f.group)) + (f.name.empty() ? "" : " " + f.name);
    // Tested before groupOnly: a frame carrying both flags is noted without ending its group.
    if (f.optional) {
      out.unconfirmed.push_back(what);
    } else if (f.groupOnly) {
      out.unconfirmed.push_back(what);
      skipGroup = true;
    } else {
      stop(TransferStatus::kNotAcknowledged);
      return out;
    }
  }
  // The status keeps its initial value here, even when some frames are listed as unconfirmed.
  return out;
}

std::string FbdDownload::Describe(const FbdDownloadOutcome& outcome) {
  return DescribeTransfer(outcome.result, true) + Unconfirmed(outcome);
}

std::string FbdDownload::Unconfirmed(const FbdDownloadOutcome& outcome) {
  if (outcome.unconfirmed.empty()) return {};
  std::string list;
  for (std::size_t i = 0; i < outcome.unconfirmed.size(); ++i) {
    if (i > 0) list += ", ";
    list += outcome.unconfirmed[i];
  }
  // The leading space lets the sentence follow another one directly; two entries are passed as
  // "IW, AW A3".
  return " " + FormatMessageText(LoadString(kUnconfirmedText), {list});
}

}  // namespace qm
