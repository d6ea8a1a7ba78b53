#include "ProjectFile.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/FbdProgramBody.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/Archive.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qm {

namespace {

constexpr std::int32_t kEditionDefault = 1;
constexpr std::int32_t kEditionYre = 0x11;
constexpr std::int32_t kEditionBraven = 0x21;

void PutScrambled(Archive::Writer& w, std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) w.writeUInt8(b ^ ProjectFile::kScrambleKey);
}

void PutScrambledInt(Archive::Writer& w, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  const std::array<std::uint8_t, 4> bytes = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                             static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  PutScrambled(w, bytes);
}

/// Reads scrambled header and record fields from the file's bytes.
class ScrambledReader final {
public:
  explicit ScrambledReader(std::span<const std::uint8_t> bytes) noexcept : mBytes(bytes) {}

  std::size_t position() const noexcept { return mPos; }
  std::span<const std::uint8_t> rest() const noexcept { return mBytes.subspan(mPos); }
  void skip(std::size_t count) noexcept { mPos += std::min(count, mBytes.size() - mPos); }

  /// False, nothing consumed, when fewer bytes are left.
  bool take(std::span<std::uint8_t> out) noexcept {
    if (mBytes.size() - mPos < out.size()) return false;
    for (std::uint8_t& b : out) b = mBytes[mPos++] ^ ProjectFile::kScrambleKey;
    return true;
  }
  bool takeInt(std::int32_t& value) noexcept {
    std::array<std::uint8_t, 4> b{};
    if (!take(b)) return false;
    value = static_cast<std::int32_t>(LittleEndian(b.data()));
    return true;
  }
  static std::uint32_t LittleEndian(const std::uint8_t* b) noexcept {
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }

private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mPos = 0;
};

// Texts of a project that cannot be read.
constexpr int kStationLabelTextId = 65313;
constexpr int kFbdOverrunTextId = 65316;
constexpr int kUnknownKindTextId = 65317;
constexpr int kTooShortTextId = 65318;
constexpr int kNotAProjectTextId = 65319;
constexpr int kHeaderCutTextId = 65320;
constexpr int kStationCountTextId = 65321;
constexpr int kNoStationTextId = 65322;
constexpr int kRecordCutTextId = 65323;

std::string ProjectText(int id, std::initializer_list<MessageArg> args = {}) { return FormatMessageText(LoadString(id), args); }

long long ProjectCountArg(std::size_t n) { return static_cast<long long>(n); }

std::string StationLabel(std::size_t number, const std::string& name) {
  return ProjectText(kStationLabelTextId, {ProjectCountArg(number), name});
}

std::string BodyProblem(const LadBodyResult& r) {
  switch (r.status) {
    case LadBodyStatus::UnknownHeader:
      return LoadString(LadProgramBody::kUnknownHeaderTextId) + " (" + r.strError + ")";
    case LadBodyStatus::Qm3IntoStandard: return LoadString(LadProgramBody::kQm3IntoStandardTextId);
    case LadBodyStatus::Damaged: return ProjectText(LadProgramBody::kDamagedTextId, {r.strError});
    case LadBodyStatus::Ok: break;
  }
  return {};
}

/// The body of an FBD station; one without a program is an empty program.
void WriteFbdBody(ProgramEntry& e, Archive::Writer& w) {
  if (auto* program = dynamic_cast<CFBDProgram*>(e.pProgram.get())) {
    // Edits can leave wires without their pins behind (the panel's block edits among them).
    program->PurgeBrokenLinks();
    program->SaveToFile(w);
    return;
  }
  CFBDProgram empty;
  empty.SaveToFile(w);
}

/// The longest head of GBK bytes of at most `bytes` bytes that ends on a
/// character boundary (a lead byte never stays without its trail byte).
std::string_view GbkHead(std::string_view gbk, std::size_t bytes) noexcept {
  std::size_t at = 0;
  while (at < gbk.size()) {
    const std::size_t width = static_cast<unsigned char>(gbk[at]) >= 0x81 && at + 1 < gbk.size() ? 2 : 1;
    if (at + width > bytes) break;
    at += width;
  }
  return gbk.substr(0, at);
}

/// A station name as the file keeps it: in the code page of its comments,
/// symbols and notes (GBK).
std::string StoredName(std::string_view utf8) { return Utf8ToGbk(utf8); }

/// A station name read from a file: GBK, as the file keeps it. Files of
/// early builds held UTF-8; a name that is no GBK but well-formed UTF-8 is
/// one of those and is taken as it stands.
std::string ShownName(std::string_view stored) {
  if (IsWellFormedGbk(stored) || !IsWellFormedUtf8(stored)) return GbkToUtf8(stored);
  return std::string(stored);
}

/// Whether the record of the station at `position` follows: its kind is known
/// and its index is its position (as every project is saved).
bool RecordFollows(ScrambledReader in, std::int32_t position) {
  std::array<std::uint8_t, ProjectFile::kRecordBytes> record{};
  if (!in.take(record)) return false;
  const auto index = static_cast<std::int32_t>(ScrambledReader::LittleEndian(record.data()));
  const auto kind =
      static_cast<std::int32_t>(ScrambledReader::LittleEndian(record.data() + 4 + ProjectFile::kNameBytes));
  return (kind == kProgramLadder || kind == kProgramFbd) && index == position;
}

/// Whether the body's version is one the writer writes, which holds every item.
bool HoldsEveryItem(const std::string& header) noexcept {
  const int version = FbdProgramBody::VersionOf(header);
  return version == FbdProgramBody::kCurrentVersion || version == FbdProgramBody::kPreviousVersion;
}

ProjectFile::ReadResult Refused(std::string error) {
  ProjectFile::ReadResult result;
  result.strError = std::move(error);
  return result;
}

}  // namespace

std::int32_t ProjectFile::EditionCode(std::string_view edition) noexcept {
  if (edition == "YRE") return kEditionYre;
  if (edition == "BRAVEN") return kEditionBraven;
  return kEditionDefault;
}

ProjectFile::WriteResult ProjectFile::Write(std::vector<ProgramEntry>& programs, std::string_view edition) {
  WriteResult result;
  Archive::Writer w;
  for (std::int32_t value : {kMagic, kVersion, EditionCode(edition), static_cast<std::int32_t>(programs.size())}) {
    PutScrambledInt(w, value);
  }
  for (std::size_t i = 0; i < programs.size(); ++i) {
    ProgramEntry& e = programs[i];
    std::array<std::uint8_t, kNameBytes> name{};
    const std::string stored = StoredName(e.strName);
    if (!Utf8FitsGbk(e.strName)) {
      result.warnings.push_back(FormatMessageText(LoadString(kNameOutsideCodePageTextId), {e.strName}));
    }
    if (stored.size() > kNameBytes) result.warnings.emplace_back(kLongNameText);
    const std::string_view kept = GbkHead(stored, kNameBytes);
    std::memcpy(name.data(), kept.data(), kept.size());
    PutScrambledInt(w, e.nIndex);
    PutScrambled(w, name);
    PutScrambledInt(w, e.nKind);
    if (e.nKind == kProgramLadder && e.pProgram) {
      LadProgramBody::Write(static_cast<CLADProgram&>(*e.pProgram), w);
    } else if (e.nKind == kProgramFbd) {
      WriteFbdBody(e, w);
    }
  }
  result.bytes = w.release();
  return result;
}

ProjectFile::ReadResult ProjectFile::Read(std::span<const std::uint8_t> bytes, const std::string& catalogueFolder) {
  ScrambledReader in(bytes);
  std::int32_t first = 0;
  if (!in.takeInt(first)) return Refused(ProjectText(kTooShortTextId));
  std::int32_t count = first;
  if (first < 0 || first > kMaxOldLayoutCount) {
    if (first != kMagic) return Refused(ProjectText(kNotAProjectTextId));
    std::int32_t version = 0;
    std::int32_t edition = 0;
    // Any version and edition code is accepted.
    if (!in.takeInt(version) || !in.takeInt(edition) || !in.takeInt(count)) {
      return Refused(ProjectText(kHeaderCutTextId));
    }
    if (count < 0 || count > kMaxStations) {
      return Refused(ProjectText(kStationCountTextId, {count, kMaxStations}));
    }
  }
  if (count == 0) return Refused(ProjectText(kNoStationTextId));

  ReadResult result;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto number = static_cast<std::size_t>(i) + 1;
    std::array<std::uint8_t, kRecordBytes> record{};
    if (!in.take(record)) return Refused(ProjectText(kRecordCutTextId, {ProjectCountArg(number)}));
    ProgramEntry entry;
    entry.nIndex = static_cast<std::int32_t>(ScrambledReader::LittleEndian(record.data()));
    const auto* nameBytes = reinterpret_cast<const char*>(record.data() + 4);
    entry.strName = ShownName(std::string_view(nameBytes, std::find(nameBytes, nameBytes + kNameBytes, '\0')));
    entry.nKind = static_cast<std::int32_t>(ScrambledReader::LittleEndian(record.data() + 4 + kNameBytes));
    const std::string label = StationLabel(number, entry.strName);

    if (entry.nKind == kProgramLadder) {
      auto program = std::make_unique<CLADProgram>(catalogueFolder);
      Archive::Reader body(in.rest());
      LadBodyLoadOptions options;
      options.bOpeningProject = true;
      const LadBodyResult r = LadProgramBody::Read(*program, body, options);
      if (!r.ok()) return Refused(label + ": " + BodyProblem(r));
      if (r.bDstRepaired) result.warnings.push_back(label + ": " + LoadString(LadProgramBody::kDstWarningTextId));
      in.skip(body.position());
      entry.pProgram = std::move(program);
    } else if (entry.nKind == kProgramFbd) {
      auto program = std::make_unique<CFBDProgram>(catalogueFolder);
      Archive::Reader body(in.rest());
      const FbdBodyResult r = program->LoadFromFile(body);
      if (!r.ok()) return Refused(label + ": " + ProjectText(FbdProgramBody::kDamagedTextId, {r.strError}));
      for (const std::string& warning : r.warnings) result.warnings.push_back(label + ": " + warning);
      in.skip(body.position());
      if (i + 1 < count && !HoldsEveryItem(program->m_strFileHeader) && !RecordFollows(in, i + 1)) {
        return Refused(label + ": " + ProjectText(kFbdOverrunTextId));
      }
      entry.pProgram = std::move(program);
    } else {
      return Refused(label + ": " + ProjectText(kUnknownKindTextId, {entry.nKind}));
    }
    result.programs.push_back(std::move(entry));
  }
  result.bOk = true;
  return result;
}

}  // namespace qm
