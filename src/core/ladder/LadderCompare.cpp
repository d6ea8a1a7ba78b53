/*
 * Reads a relay's ladder image record by record and lists where it differs from the PC's image.
 * Reading fills a scratch copy of the default image, which is handed out only after a complete
 * run. RelayFormOf passes the PC's records through the write and read encodings, so that both
 * sides can be compared in the same form. CompareImages then walks the grid cells, and
 * ToDisplayedLines renumbers its result for a view with comment rows; it relies on the ascending
 * line order that CompareImages produces.
 */
#include "LadderCompare.h"

#include <core/device/ImageLink.h>
#include "LadderImageDecoder.h"
#include "LadderImageEncoder.h"
#include <core/device/TransferProgress.h>

#include <core/device/CDeviceProtocol.h>
#include <core/model/Digits.h>

#include <algorithm>
#include <array>
#include <optional>

namespace qm {

namespace {

/// Which relays a compare group is read from.
enum class Gate { kAlways, kPwm, kIoLink, kMu, kQm3 };

// One run of record numbers, with last included: first 208, last 224 and step 4 read 208, 212,
// 216, 220 and 224.
struct ReadStep {
  ImageGroup group;
  int first;
  int last;
  int step;
  Gate gate;
};

// The compare's groups after the grid, in the order they are read.
// clang-format off
constexpr std::array<ReadStep, 21> kReadSteps = {{
    {ImageGroup::Timers,         1,   31, 1, Gate::kAlways},
    {ImageGroup::Counters,       1,   31, 1, Gate::kAlways},
    {ImageGroup::Comparators,    1,   31, 1, Gate::kAlways},
    {ImageGroup::Clocks,         1,   31, 1, Gate::kAlways},
    {ImageGroup::Screens,        1,   31, 1, Gate::kAlways},
    {ImageGroup::As,             1,   31, 1, Gate::kAlways},
    {ImageGroup::Md,             1,   31, 1, Gate::kAlways},
    {ImageGroup::Mx,             1,   15, 1, Gate::kAlways},
    {ImageGroup::AnalogOutputs,  1,   1,  1, Gate::kAlways},
    {ImageGroup::RegisterValues, 208, 224, 4, Gate::kAlways},
    {ImageGroup::Ar,             1,   15, 1, Gate::kAlways},
    {ImageGroup::Pid,            1,   15, 1, Gate::kAlways},
    {ImageGroup::Shift,          1,   1,  1, Gate::kAlways},
    {ImageGroup::DataRegisters,  1,   15, 1, Gate::kAlways},
    {ImageGroup::Pwm,            1,   2,  1, Gate::kPwm},
    {ImageGroup::IoLink,         1,   8,  1, Gate::kIoLink},
    {ImageGroup::Mu,             1,   15, 1, Gate::kMu},
    {ImageGroup::Filters,        1,   31, 1, Gate::kQm3},
    {ImageGroup::Lg,             1,   15, 1, Gate::kQm3},
    {ImageGroup::Mv,             1,   31, 1, Gate::kQm3},
    {ImageGroup::Cv,             1,   15, 1, Gate::kQm3},
}};
// clang-format on

/// Groups whose records come back from a relay in the layout they were sent.
constexpr std::array<ImageGroup, 19> kRoundTripGroups = {
    ImageGroup::Grid,   ImageGroup::Timers, ImageGroup::Counters, ImageGroup::Comparators, ImageGroup::Clocks,
    ImageGroup::Screens, ImageGroup::Pwm,   ImageGroup::IoLink,   ImageGroup::Mu,          ImageGroup::Filters,
    ImageGroup::Shift,  ImageGroup::As,     ImageGroup::Md,       ImageGroup::Pid,         ImageGroup::Mx,
    ImageGroup::Ar,     ImageGroup::Lg,     ImageGroup::Mv,       ImageGroup::Cv};

// A closed gate skips the whole group without a request, so the scratch image keeps the default
// records there.
bool Open(Gate gate, const ImageContext& c) noexcept {
  switch (gate) {
    case Gate::kPwm: return c.HasPwm();
    case Gate::kIoLink: return c.HasIoLink();
    case Gate::kMu: return c.HasIoLink() || c.qm3;
    case Gate::kQm3: return c.qm3;
    case Gate::kAlways:
    default: return true;
  }
}

/// The compare's requests on the scratch image.
class CompareReader final {
 public:
  // Only references are stored, so the parts, result, image and context must all outlive the
  // reader.
  CompareReader(const TransferParts& parts, TransferResult& result, LadderImage& image,
                const ImageContext& context) noexcept
      : m_parts(parts), m_result(result), m_image(image), m_context(context) {}

  /// One record; false, with the result set, at a failed exchange.
  bool Read(ImageGroup group, int record) {
    // Built before the cancel check so that a cancelled read can still report the group and record
    // it had reached.
    const ImageFrame request = BuildReadRequest(group, record, m_image, m_context);
    if (m_parts.cancel.load()) return Stop(TransferStatus::kCancelled, request);
    m_parts.progress.OnFrame(request.progress);
    // Cleared before each exchange so that a short reply cannot be mixed with bytes of the
    // previous one.
    m_reply.fill(0);
    const int status = m_parts.link.Exchange(request.bytes, request.index, m_reply);
    // Counts attempted exchanges, failed and skipped ones included; a read cancelled above is not
    // counted.
    ++m_result.frames;
    // The reply is not decoded, so the record stays as the image already held it, and the run goes
    // on.
    if (status == CDeviceProtocol::kResultBlockSkipped) return true;
    if (status != CDeviceProtocol::kResultGood) return Stop(TransferStatus::kNotAcknowledged, request);
    if (!DecodeReadReply(group, record, m_reply, m_image, m_context)) return Stop(TransferStatus::kBadReply, request);
    return true;
  }

  bool Run() {
    // The image starts as a copy of the defaults, so its grid is cleared first; otherwise default
    // cells could remain wherever a block is skipped.
    ClearGridForRead(m_image);
    for (int block = 1; block <= m_image.Blocks(m_context.qm3); ++block) {
      if (!Read(ImageGroup::Grid, block)) return false;
    }
    for (const ReadStep& step : kReadSteps) {
      if (!Open(step.gate, m_context)) continue;
      for (int n = step.first; n <= step.last; n += step.step) {
        if (!Read(step.group, n)) return false;
      }
    }
    return true;
  }

 private:
  // Returns false in every case, so that Read can record the failure and leave in one statement.
  // The result then names the request that ended the run.
  bool Stop(TransferStatus status, const ImageFrame& frame) noexcept {
    m_result.status = status;
    m_result.group = frame.group;
    m_result.record = frame.record;
    return false;
  }

  const TransferParts& m_parts;
  TransferResult& m_result;
  LadderImage& m_image;
  const ImageContext& m_context;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
};

/// The read reply a relay gives for what a write frame stored: the same data
/// under the read letters.
std::vector<std::uint8_t> ReplyOfWrite(const ImageFrame& frame) {
  constexpr std::size_t kVerb = 6;  // 'W' of "FWT", "LW", "GWAS" ...
  std::vector<std::uint8_t> reply = frame.bytes;
  // The size test comes first, as it protects the access at index 6. An empty vector tells
  // RelayFormOf that the frame has no read form.
  if (reply.size() < 9 || reply[kVerb] != 'W') return {};
  reply[1] = '#';
  reply[kVerb] = 'R';
  // Sealed last, once both letters have been replaced, so that the seal is made over the final
  // bytes.
  CDeviceProtocol::SealFrame(reply.data(), static_cast<int>(reply.size()));
  return reply;
}

bool RoundTrips(ImageGroup group) noexcept {
  for (const ImageGroup g : kRoundTripGroups) {
    if (g == group) return true;
  }
  return false;
}

/// The records of one coil's block in both images and how many bytes count.
struct RecordPair {
  // Both spans point into the images passed to Pair and are valid only while those images exist.
  std::span<const std::uint8_t> pc;
  std::span<const std::uint8_t> relay;
  // The last index compared, not a length from 0: with 9, bytes 1 to 9 are compared and byte 0 is
  // ignored.
  int compared = 0;
};

// Taking the table as a member pointer guarantees that both records come from the same table and
// have the same number.
template <class Table>
RecordPair Pair(Table LadderImage::*table, const LadderImage& pc, const LadderImage& relay, int n, int compared) {
  return {(pc.*table).Record(n), (relay.*table).Record(n), compared};
}

/// The table of a coil (chosen by the PC's coil cell) and its record n.
std::optional<RecordPair> CoilRecords(std::uint8_t first, std::uint8_t second, int n, const LadderImage& pc,
                                      const LadderImage& relay) {
  const auto is = [&](char a, char b) { return first == a && second == b; };
  // The two-letter names must be tested before the switch, which looks at the second letter alone.
  // Otherwise AS would be taken for the shift record, AR and DR for clocks, and LG for a
  // comparator.
  if (is('A', 'S')) return Pair(&LadderImage::as, pc, relay, n, 10);
  if (is('M', 'D')) return Pair(&LadderImage::md, pc, relay, n, 11);
  if (is('M', 'X')) return Pair(&LadderImage::mx, pc, relay, n, 10);
  if (is('M', 'V')) return Pair(&LadderImage::mv, pc, relay, n, 10);
  if (is('C', 'V')) return Pair(&LadderImage::cv, pc, relay, n, 10);
  if (is('P', 'I')) return Pair(&LadderImage::pid, pc, relay, n, 21);
  if (is('A', 'R')) return Pair(&LadderImage::ar, pc, relay, n, 28);
  if (is('D', 'R')) return Pair(&LadderImage::dr, pc, relay, n, 3);
  if (is('M', 'U')) return Pair(&LadderImage::mu, pc, relay, n, 9);
  if (is('L', 'G')) return Pair(&LadderImage::lg, pc, relay, n, 9);
  switch (second) {
    // The shift record is always number 1, whatever number the coil cell carries.
    case 'S': return Pair(&LadderImage::shift, pc, relay, 1, 5);
    case 'T': return Pair(&LadderImage::timers, pc, relay, n, 9);
    case 'C': return Pair(&LadderImage::counters, pc, relay, n, 9);
    case 'G': return Pair(&LadderImage::comparators, pc, relay, n, 9);
    case 'R': return Pair(&LadderImage::clocks, pc, relay, n, 9);
    case 'H': return Pair(&LadderImage::screens, pc, relay, n, 9);
    case 'P': return Pair(&LadderImage::pwm, pc, relay, n, 9);
    case 'L': return Pair(&LadderImage::ioLink, pc, relay, n, 9);
    case 'F': return Pair(&LadderImage::filters, pc, relay, n, 9);
    default: return std::nullopt;
  }
}

/// Bytes 1..compared of the two records differ. A number that names no record
/// of the table has nothing to compare (the coil cells are equal).
bool ParametersDiffer(const RecordPair& records) noexcept {
  if (records.pc.empty() || records.relay.empty()) return false;
  // The size test also ends the loop when a record is shorter than the compared count.
  for (int i = 1; i <= records.compared && static_cast<std::size_t>(i) < records.pc.size(); ++i) {
    if (records.pc[static_cast<std::size_t>(i)] != records.relay[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

// The number is two hexadecimal digits in bytes 2 and 3 of the cell: "1F" gives 1 × 16 + 15 = 31.
// If either character is no hex digit the result is -1.
int CoilNumber(const std::uint8_t* cell) noexcept {
  const int high = HexDigitValue(static_cast<char>(cell[2]));
  const int low = HexDigitValue(static_cast<char>(cell[3]));
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Unequal bytes count only when one of them is the link mark: 3 against 0 is a difference, 1
// against 2 is not.
bool LinksDiffer(const LadderImage& pc, const LadderImage& relay, std::size_t at) noexcept {
  constexpr std::uint8_t kLinkMark = 3;
  for (std::size_t i = 0; i < kCellBytes; ++i) {
    const std::uint8_t a = pc.link[at + i];
    const std::uint8_t b = relay.link[at + i];
    if (a != b && (a == kLinkMark || b == kLinkMark)) return true;
  }
  return false;
}

}  // namespace

CompareReadOutcome ReadImageForCompare(const LadderImage& defaults, const ImageContext& context,
                                       const TransferParts& parts) {
  CompareReadOutcome out;
  auto image = std::make_unique<LadderImage>(defaults);
  // The reader writes status and frame count straight into the outcome. If the run fails, the
  // partly filled image is freed here and scratch stays null, so callers must test it before use.
  if (CompareReader(parts, out.result, *image, context).Run()) out.scratch = std::move(image);
  return out;
}

LadderImage RelayFormOf(const LadderImage& pc, const ImageContext& context) {
  // Starting from a full copy lets groups that are not round-tripped, such as the data registers,
  // keep the PC's values. The frames are encoded from the untouched original, so clearing the grid
  // in the copy loses nothing.
  LadderImage form = pc;
  ClearGridForRead(form);
  for (const ImageFrame& frame : EncodeEveryRecord(pc, context)) {
    if (!RoundTrips(frame.group)) continue;
    const std::vector<std::uint8_t> reply = ReplyOfWrite(frame);
    if (reply.empty() || !DecodeReadReply(frame.group, frame.record, reply, form, context)) {
      // Not carried in the read layout: keep what the program holds.
      if (frame.group == ImageGroup::Grid) {
        // One failed grid block restores the whole grid and all links, not just that block's
        // share. Grid blocks that follow are still decoded on top.
        form.grid = pc.grid;
        form.link = pc.link;
      }
    }
  }
  return form;
}

std::vector<CompareDifference> CompareImages(const LadderImage& pc, const LadderImage& relay, int lines) {
  std::vector<CompareDifference> out;
  const int bytesPerLine = pc.BytesPerLine();
  const int cells = bytesPerLine / kCellBytes;
  const int coil = cells - 1;
  // In the 3-contact layout the cell's bytes after the third are left out of the contact
  // comparison; the coil cell is compared over its full width.
  const std::size_t contactBytes = pc.fiveContact != 0 ? 4 : 3;
  // Caps the caller's line count at what the grid can hold, so the cell offsets stay inside the
  // array.
  const int maxLines = static_cast<int>(kGridBytes) / bytesPerLine;
  for (int line = 0; line < lines && line < maxLines; ++line) {
    for (int column = 0; column < cells; ++column) {
      const std::size_t at = static_cast<std::size_t>(line * bytesPerLine + column * kCellBytes);
      const std::uint8_t* mine = pc.grid.data() + at;
      const std::uint8_t* theirs = relay.grid.data() + at;
      const std::size_t width = column == coil ? kCellBytes : contactBytes;
      if (!std::equal(mine, mine + width, theirs)) {
        out.push_back({line, column, column == coil ? CompareKind::kCoil : CompareKind::kContact});
      } else if (column == coil) {
        // Reached only when the coil cells are equal, so both records belong to the same block and
        // either cell could supply the letters and number.
        const std::optional<RecordPair> records = CoilRecords(mine[0], mine[1], CoilNumber(theirs), pc, relay);
        if (records && ParametersDiffer(*records)) out.push_back({line, coil, CompareKind::kParameter});
      }
      // Checked apart from the cell's content, so one cell can yield two entries, such as a
      // contact and a link difference.
      if (LinksDiffer(pc, relay, at)) out.push_back({line, column, CompareKind::kLink});
    }
  }
  return out;
}

void ToDisplayedLines(std::vector<CompareDifference>& differences, std::span<const std::uint8_t> rowKinds,
                      int displayedRows) {
  constexpr std::uint8_t kCommentRow = 1;
  const int rows = std::min(displayedRows, static_cast<int>(rowKinds.size()));
  int comments = 0;
  int programLines = 0;
  int lastRow = -1;
  int lastShown = 0;
  for (CompareDifference& d : differences) {
    const int row = d.line;
    // Compares program lines, because the line field of earlier entries has already been
    // overwritten. Further differences on the same line reuse the result, since the scan has moved
    // past that row.
    if (row == lastRow) {
      d.line = lastShown;
      continue;
    }
    // The two counters add up to the rows already scanned, so each search resumes just after the
    // last row found. If the rows run out, the entry keeps its program line.
    for (int i = comments + programLines; i < rows; ++i) {
      if (rowKinds[static_cast<std::size_t>(i)] == kCommentRow) {
        ++comments;
      } else if (++programLines == row + 1) {
        d.line = i;
        break;
      }
    }
    lastRow = row;
    lastShown = d.line;
  }
}

}  // namespace qm
