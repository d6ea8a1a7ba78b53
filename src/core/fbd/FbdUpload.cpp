/*
 * Runs an upload as a fixed chain of request and reply exchanges, and moves the finished result
 * into the open program. Run drives UploadRun's steps in order; a step builds a request, sends it
 * through Exchanges and decodes the reply into the scratch program before the next request
 * overwrites the buffer. The first cause that stops the run is recorded in the shared
 * TransferResult, and the steps then unwind by returning. Finish and Adopt come after a complete
 * Run, in that order; Run itself is given only the scratch program.
 */
#include "FbdUpload.h"

#include "FbdBlockRecord.h"
#include "FbdDeviceTables.h"
#include "FbdUploadDecoder.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/DeviceReplies.h>
#include <core/device/ImageLink.h>
#include <core/device/TransferProgress.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>

#include <array>
#include <functional>
#include <vector>

namespace qm {
namespace {

using ReplyBuffer = std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize>;
using Builder = void (CDeviceProtocol::*)(std::uint8_t*) const noexcept;

constexpr int kRegisterStep = 4;
constexpr int kAnalogChannelsOld = 4;
// A version equal to this one still gets the four old channels, as the test is strictly greater.
constexpr float kEightChannelsAbove = 1.6f;
// One entry count per net table, 172 reads in all. If kNetTables grows without a value here, the
// new entry is 0 and its table is silently not read.
constexpr int kNetTableSizes[FbdDeviceTables::kNetTables] = {63, 63, 31, 15};
constexpr int kMailTextRange = 40;

/// One exchange after another on the link, counting frames and bytes; the
/// first that fails (or the cancel flag) stops the run in its group.
class Exchanges {
public:
  Exchanges(ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel, TransferResult& result)
      : m_link(link), m_progress(progress), m_cancel(cancel), m_result(result) {}

  /// The result of the exchange (0 when it was not made); the reply is cleared first.
  int Send(const std::vector<std::uint8_t>& request, int index, ImageGroup group, const ProgressMark& mark = {}) {
    // Cancel is looked at only between exchanges, so one already on the link is finished first.
    if (m_cancel.load()) {
      Stop(TransferStatus::kCancelled, group);
      return CDeviceProtocol::kResultFailed;
    }
    m_progress.OnFrame(mark);
    m_reply.fill(0);
    const int status = m_link.Exchange(request, index, m_reply);
    ++m_result.frames;
    // Sent bytes count even when the exchange fails; received bytes count only for a good or empty
    // reply, at the length given for that command.
    m_result.bytesSent += static_cast<long long>(request.size());
    if (status == CDeviceProtocol::kResultGood || status == CDeviceProtocol::kResultEmptyData) {
      m_result.bytesReceived += replyLength(index);
    }
    return status;
  }
  /// Send that must succeed: false, the run stopped, otherwise.
  bool Must(const std::vector<std::uint8_t>& request, int index, ImageGroup group, const ProgressMark& mark = {}) {
    if (m_cancel.load()) {
      Stop(TransferStatus::kCancelled, group);
      return false;
    }
    // Should cancel be set after the test above, Send records it and returns a failure; the Stop
    // below then changes nothing.
    if (Send(request, index, group, mark) == CDeviceProtocol::kResultGood) return true;
    Stop(TransferStatus::kNotAcknowledged, group);
    return false;
  }
  /// A group's progress text and range without a frame.
  void Mark(const ProgressMark& mark) { m_progress.OnFrame(mark); }
  // The first cause wins: once the status has left kDone, a later stop replaces neither it nor its
  // group.
  void Stop(TransferStatus status, ImageGroup group) {
    if (m_result.status != TransferStatus::kDone) return;
    m_result.status = status;
    m_result.group = group;
  }
  // A view of the one reply buffer, so it must be decoded before the next Send clears it. It spans
  // the whole buffer, not just the bytes received.
  std::span<const std::uint8_t> Reply() const noexcept { return m_reply; }
  bool Stopped() const noexcept { return m_result.status != TransferStatus::kDone; }

private:
  ImageLink& m_link;
  TransferProgress& m_progress;
  const std::atomic<bool>& m_cancel;
  TransferResult& m_result;
  ReplyBuffer m_reply{};
};

std::vector<std::uint8_t> Built(int station, Builder build, int index) {
  CDeviceProtocol protocol;
  protocol.m_nStation = station;
  // The builder writes through a bare pointer and is given no size, so its frame must fit these 64
  // bytes; the cut to the command's length comes afterwards.
  std::vector<std::uint8_t> frame(64, 0);
  (protocol.*build)(frame.data());
  frame.resize(static_cast<std::size_t>(requestLength(index)));
  return frame;
}

// Decides whether the mail, Modbus and HMI settings are read. Each edition has its own threshold,
// itself excluded: HALM 1.16 gives false and HALM 1.17 true. An edition not named here gives
// false.
bool MailGroups(const FbdUploadContext& ctx) {
  if (!ctx.qm3) return false;
  return (ctx.edition == "HALM" && ctx.version > 1.16f) || (ctx.edition == "BRAVEN" && ctx.version > 0.19f) ||
         (ctx.edition == "YRE" && ctx.version > 0.01f);
}

/// The steps of one run; each returns false when the run stopped.
class UploadRun {
public:
  UploadRun(CFBDProgram& scratch, FbdUploadRebuild& rebuild, const FbdUploadContext& ctx, Exchanges& x,
            FbdUploadOutcome& out)
      : m_p(scratch), m_ctx(ctx), m_x(x), m_out(out), m_decoder(scratch, rebuild, ctx.origin, ctx.records) {}

  bool Blocks();
  bool Registers();
  bool Tables();
  void Analog();
  bool Network();
  bool Glyphs();
  bool Settings();

private:
  /// A reply the decoder refused ends the run as the module's data error.
  bool Refused(ImageGroup group, const std::string& where, const std::string& why) {
    // Leads to a message such as "module data error! block place 12: reply of the wrong length".
    // The false it returns lets a step return this call directly.
    m_x.Stop(TransferStatus::kBadReply, group);
    m_out.result.name = where;
    m_out.dataError = std::string(FbdUpload::kDataError) + " " + where + ": " + why;
    return false;
  }
  bool Applied(ImageGroup group, const std::string& where, const std::string& error) {
    return error.empty() || Refused(group, where, error);
  }
  // Without a symbol table the count is 0, so the entry tables are passed over rather than
  // failing.
  int Count(int family) const { return m_p.m_pSymbolTable ? m_p.m_pSymbolTable->Count(family) : 0; }

  CFBDProgram& m_p;
  const FbdUploadContext& m_ctx;
  Exchanges& m_x;
  FbdUploadOutcome& m_out;
  FbdUploadDecoder m_decoder;
};

bool UploadRun::Blocks() {
  const int s = m_ctx.station;
  const ImageGroup g = ImageGroup::FbdBlocks;
  if (!m_x.Must(Built(s, &CDeviceProtocol::BuildMRFrame, devcmd::kMR), devcmd::kMR, g)) return false;
  if (!m_x.Must(FbdBlockRecord::BlockMapRequest(s), FbdRecordLayout::kIndexBlockMap, g,
                {FbdUpload::kTextBlocks, FbdRecordLayout::kPlaces, 0})) {
    return false;
  }
  const auto used = FbdBlockRecord::DecodeBlockMap(m_x.Reply());
  if (!used) return Refused(g, "block map", "not hexadecimal");
  for (int place = 1; place <= FbdRecordLayout::kPlaces; ++place) {
    // Bits are indexed by place number, from 1; a place the map leaves unset costs no exchange.
    if (!used->test(static_cast<std::size_t>(place))) continue;
    const std::string where = "block place " + std::to_string(place);
    const int status = m_x.Send(FbdBlockRecord::ReadRequest(s, place), FbdRecordLayout::kIndexReadRecord, g,
                                {-1, -1, place});
    // A cancelled Send also returns a failed status, so this test comes first; otherwise the
    // cancelled run would carry this place's name as if it had failed there.
    if (m_x.Stopped()) return false;
    // A place marked used may still answer with empty data; it is skipped, not treated as an
    // error.
    if (status == CDeviceProtocol::kResultEmptyData) continue;
    // Only a good reply is decoded: one of another length (11) ends the upload.
    if (status == CDeviceProtocol::kResultBlockSkipped) return Refused(g, where, "reply of the wrong length");
    if (status != CDeviceProtocol::kResultGood) {
      m_x.Stop(TransferStatus::kNotAcknowledged, g);
      m_out.result.name = where;
      return false;
    }
    const RecordOutcome o = m_decoder.DecodeRecord(place, m_x.Reply());
    if (o.kind == RecordOutcome::Kind::kRejected) return Refused(g, where, o.error);
  }
  return true;
}

bool UploadRun::Registers() {
  const ImageGroup g = ImageGroup::RegisterValues;
  for (int start = FbdDeviceTables::kFirstRegister;
       start < FbdDeviceTables::kFirstRegister + FbdDeviceTables::kRegisterCount; start += kRegisterStep) {
    if (!m_x.Must(FbdDeviceTables::RegisterRead(m_ctx.station, start), 272, g)) return false;
    if (!Applied(g, "DR" + std::to_string(start), FbdDeviceTables::ApplyRegisters(m_p, start, m_x.Reply()))) {
      return false;
    }
  }
  return true;
}

bool UploadRun::Tables() {
  for (int t = 0; t < FbdUploadDecoder::kTables; ++t) {
    const auto table = static_cast<FbdUploadTable>(t);
    const FbdUploadTableInfo& info = FbdUploadDecoder::Info(table);
    if (table == FbdUploadTable::Mv && m_ctx.edition != "YRE") continue;
    // The group's text shows even when the model has no entries.
    m_x.Mark({info.text, info.range, -1});
    // The Aq and Nq tables go through the output read with its own reply index; the others are
    // asked for by letter.
    const bool output = table == FbdUploadTable::Aq || table == FbdUploadTable::Nq;
    const int index = output ? FbdDeviceTables::kIndexOutputRead : FbdDeviceTables::EntryReadIndex(info.letter);
    // The decoder and the progress mark take i from 0, while the request and the error text use i
    // + 1.
    for (int i = 0; i < Count(info.family); ++i) {
      const std::vector<std::uint8_t> request =
          output ? FbdDeviceTables::OutputRead(m_ctx.station, table == FbdUploadTable::Nq, i + 1)
                 : FbdDeviceTables::EntryRead(m_ctx.station, info.letter, i + 1);
      if (!m_x.Must(request, index, info.group, {-1, -1, i})) return false;
      const std::string where = std::string(1, info.letter) + " entry " + std::to_string(i + 1);
      if (!Applied(info.group, where, m_decoder.DecodeTableEntry(table, i, m_x.Reply()))) return false;
    }
  }
  return true;
}

// Returns nothing because a channel that does not answer is no failure; only a cancel stops this
// step, and Run finds that through Stopped.
void UploadRun::Analog() {
  const int channels = m_ctx.version > kEightChannelsAbove ? CFBDProgram::kAnalogChannels : kAnalogChannelsOld;
  for (int j = 1; j <= channels; ++j) {
    // A channel without a good reply keeps its settings.
    if (m_x.Send(FbdDeviceTables::AnalogRead(m_ctx.station, j), FbdDeviceTables::kIndexAnalogRead,
                 ImageGroup::AnalogInputs) == CDeviceProtocol::kResultGood) {
      FbdDeviceTables::ApplyAnalog(m_p, j, m_x.Reply());
    }
    if (m_x.Stopped()) return;
  }
}

bool UploadRun::Network() {
  // A model without qm3 is not asked for these groups; true lets Run go on to the glyphs.
  if (!m_ctx.qm3) return true;
  const ImageGroup g = ImageGroup::NetIo;
  m_x.Mark({FbdUpload::kTextNetwork, kMailTextRange, -1});
  for (int t = 0; t < FbdDeviceTables::kNetTables; ++t) {
    for (int k = 0; k < kNetTableSizes[t]; ++k) {
      if (!m_x.Must(FbdDeviceTables::NetIoRead(m_ctx.station, t, k), FbdDeviceTables::kIndexNetIoRead, g)) return false;
      const std::string where = std::string(FbdDeviceTables::NetTableLetters(t)) + " " + std::to_string(k + 1);
      if (!Applied(g, where, FbdDeviceTables::ApplyNetIo(m_p, t, k, m_x.Reply()))) return false;
    }
  }
  struct Setting {
    char letter;
    ImageGroup group;
    std::string (*apply)(CFBDProgram&, std::span<const std::uint8_t>);
    bool wanted;
  };
  const bool mail = MailGroups(m_ctx);
  // The 'I' read is made for every qm3 model; 'B' and 'A' need the mail condition, and 'H' needs
  // device variant 2 as well.
  const Setting settings[] = {{'I', ImageGroup::LocalAddresses, &FbdDeviceTables::ApplyLocalAddresses, true},
                              {'B', ImageGroup::Modbus, &FbdDeviceTables::ApplyModbus, mail},
                              {'A', ImageGroup::Mail, &FbdDeviceTables::ApplyMail, mail},
                              {'H', ImageGroup::HmiSetting, &FbdDeviceTables::ApplyHmiSetting,
                               mail && m_ctx.deviceVariant == 2}};
  for (const Setting& st : settings) {
    if (!st.wanted) continue;
    if (!m_x.Must(FbdDeviceTables::SettingRead(m_ctx.station, st.letter),
                  FbdDeviceTables::SettingReadIndex(st.letter), st.group)) {
      return false;
    }
    if (!Applied(st.group, std::string("SR") + st.letter, st.apply(m_p, m_x.Reply()))) return false;
  }
  return true;
}

bool UploadRun::Glyphs() {
  const ImageGroup g = ImageGroup::Glyphs;
  m_x.Mark({FbdUpload::kTextGlyphs, FbdDeviceTables::kGlyphsRead, -1});
  for (int k = 0; k < FbdDeviceTables::kGlyphsRead; ++k) {
    if (!m_x.Must(FbdDeviceTables::GlyphRead(m_ctx.station, k), FbdDeviceTables::kIndexGlyphRead, g, {-1, -1, k})) {
      return false;
    }
    if (!Applied(g, "glyph " + std::to_string(k + 1), FbdDeviceTables::ApplyGlyph(m_p, k, m_x.Reply()))) {
      return false;
    }
  }
  return true;
}

bool UploadRun::Settings() {
  const int s = m_ctx.station;
  const ImageGroup g = ImageGroup::Settings;
  struct Read {
    Builder build;
    int index;
    void (*apply)(std::span<const std::uint8_t>, CProgramBase&) noexcept;
    bool must;
    bool wanted;
  };
  // The apply functions return no error, so a good reply is not refused in this step.
  const Read reads[] = {{&CDeviceProtocol::BuildSRFrame, devcmd::kSRFbd, &DeviceReplies::ApplySystemSettings, false, true},
                        {&CDeviceProtocol::BuildSRMFrame, devcmd::kSRMFbd, &DeviceReplies::ApplyModuleSettingsAndLayout,
                         true, true},
                        {&CDeviceProtocol::BuildSRNFrame, devcmd::kSRNFbd, &DeviceReplies::ApplyUserDstRule, false, true},
                        {&CDeviceProtocol::BuildSRRFrame, devcmd::kSRR, &DeviceReplies::ApplyClockZone, false, m_ctx.qm3},
                        {&CDeviceProtocol::BuildXRFrame, devcmd::kXRFbd, &DeviceReplies::ApplyExpansionSettings, false, true}};
  for (const Read& r : reads) {
    if (!r.wanted) continue;
    // Only "SRM" must answer; another setting without a reply keeps its value.
    const std::vector<std::uint8_t> request = Built(s, r.build, r.index);
    const bool good = r.must ? m_x.Must(request, r.index, g)
                             : m_x.Send(request, r.index, g) == CDeviceProtocol::kResultGood;
    // An optional read that fails leaves good false and the loop goes on; a stop, from a cancel or
    // the one required read, ends the step.
    if (m_x.Stopped()) return false;
    if (good) r.apply(m_x.Reply(), m_p);
  }
  return true;
}

}  // namespace

FbdUploadOutcome FbdUpload::Run(CFBDProgram& scratch, FbdUploadRebuild& rebuild, const FbdUploadContext& ctx,
                                ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
  FbdUploadOutcome out;
  Exchanges x(link, progress, cancel, out.result);
  UploadRun run(scratch, rebuild, ctx, x, out);
  if (!run.Blocks() || !run.Registers() || !run.Tables()) return out;
  run.Analog();
  if (x.Stopped() || !run.Network() || !run.Glyphs()) return out;
  // The return value is not needed: this is the last step, and a stop is already recorded in out.
  run.Settings();
  return out;
}

void FbdUpload::Finish(FbdUploadRebuild& rebuild) {
  // The blocks are created before the wire pass, which needs them at both ends.
  rebuild.ResolveShortBlockNames();
  rebuild.CreateUploadedSourceBlocks();
  rebuild.CreateUploadedOutputBlocks();
  rebuild.ConnectUploadedWires();
}

void FbdUpload::Adopt(CFBDProgram& program, CFBDProgram& scratch) {
  // The diagram is moved, so scratch must not be used as a program afterwards; the tables are
  // copied.
  program.m_Blocks = std::move(scratch.m_Blocks);
  program.m_Pins = std::move(scratch.m_Pins);
  program.m_Wires = std::move(scratch.m_Wires);
  // The old notes go with the old diagram; none are taken from scratch.
  program.m_Notes = CFBDNoteList{};
  // Cleared because it may point at a block of the list just replaced.
  program.m_pPanelBlock = nullptr;
  CopyTables(program, scratch);
  // Comes last, so that the pools are built from the new contents.
  program.RebuildNumberPools();
}

// Adopt carries tables and settings over only through this list, so a field that an upload step
// starts to fill must be added here; left out, its value would be read from the relay and then
// lost with the scratch program.
void FbdUpload::CopyTables(CFBDProgram& to, const CFBDProgram& from) {
  to.m_anSysDrValues = from.m_anSysDrValues;
  to.m_anAnalogGain = from.m_anAnalogGain;
  to.m_anAnalogOffset = from.m_anAnalogOffset;
  to.m_anAnalogSign = from.m_anAnalogSign;
  to.m_aNetIoNI = from.m_aNetIoNI;
  to.m_aNetIoNQ = from.m_aNetIoNQ;
  to.m_aNetIoAI = from.m_aNetIoAI;
  to.m_aNetIoAQ = from.m_aNetIoAQ;
  to.m_aUserGlyphs = from.m_aUserGlyphs;
  to.m_dwIpAddress = from.m_dwIpAddress;
  to.m_dwSubnetMask = from.m_dwSubnetMask;
  to.m_dwGateway = from.m_dwGateway;
  to.m_dwMasterIp = from.m_dwMasterIp;
  to.m_modbusServers = from.m_modbusServers;
  to.m_nModbusTcpMode = from.m_nModbusTcpMode;
  to.m_smtpUser = from.m_smtpUser;
  to.m_smtpServer = from.m_smtpServer;
  to.m_bEmailEnabled = from.m_bEmailEnabled;
  to.m_nSwhValue = from.m_nSwhValue;
  to.m_nMKeepOff = from.m_nMKeepOff;
  to.m_nRemoteIoMode = from.m_nRemoteIoMode;
  to.m_nBacklight = from.m_nBacklight;
  to.m_nCKeep = from.m_nCKeep;
  to.m_nRs485Mode = from.m_nRs485Mode;
  to.m_nBaudIndex = from.m_nBaudIndex;
  to.m_nWatchdog = from.m_nWatchdog;
  to.m_bFiveContact = from.m_bFiveContact;
  to.m_nScanTime = from.m_nScanTime;
  to.m_nDrSigned = from.m_nDrSigned;
  to.m_anDstRules = from.m_anDstRules;
  to.m_nUtcSign = from.m_nUtcSign;
  to.m_nUtcHours = from.m_nUtcHours;
  to.m_nUtcEnable = from.m_nUtcEnable;
  to.m_nIoCountIndex = from.m_nIoCountIndex;
  to.m_nIoAlarmOff = from.m_nIoAlarmOff;
  to.m_nZSet = from.m_nZSet;
  to.m_smtpBuiltIn = from.m_smtpBuiltIn;
}

std::string FbdUpload::Describe(const FbdUploadOutcome& outcome) {
  // A refused reply has its own text, which says where and why, so it takes precedence over the
  // general transfer message.
  if (!outcome.dataError.empty()) return outcome.dataError + " " + PcUnchangedText();
  return DescribeTransfer(outcome.result, false);
}

}  // namespace qm
