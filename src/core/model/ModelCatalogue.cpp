/*
 * Loads the model descriptions and resource counts of one generation from two text files, and
 * keeps the results in a cache shared by the process. Read stamps both files and asks the cache
 * first; on a miss ReadFromFiles parses the descriptions, whose count then decides how many
 * model-type records are parsed. Both parsers walk the text with FormattedInput, which imitates a
 * C formatted read. Each record then gets its derived counts and is clamped to the limits. The
 * cache's mutex is held only for lookup and storing, not while files are read.
 */
#include "ModelCatalogue.h"

#include <core/platform/FileBytes.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace qm {

namespace {

// Upper bound of 1 MiB for either file, so that a wrong file cannot fill memory.
constexpr std::size_t kMaxFileSize = 1 << 20;

/// One record of the model-type file. A blank in the format matches any run of
/// white space, as in a C formatted read; other characters must match literally.
constexpr std::string_view kRecordFormat =
    "Mode=%s\nInput=%d\nAnalog input=%d\nOutput=%d\nMarker=%d\nN Marker=%d\nX=%d\nY=%d\n"
    "L=%d\nH=%d\nPWM=%d\nShift=%d\nRTC=%d\nTimer=%d\nCounter=%d\nComparator Analog=%d\n"
    "1KHz Input=%d\nAS=%d\nMD=%d\nPID=%d\nMX=%d\nAR=%d\nZ=%d\nAT=%d\nAQ=%d\nDR=%d\n";

/// The %d fields of kRecordFormat, in order.
constexpr std::array<int CModelType::*, 25> kRecordInts = {
    &CModelType::m_nInputs,     &CModelType::m_nAnalogInputs, &CModelType::m_nOutputs,
    &CModelType::m_nMarkers,    &CModelType::m_nNMarkers,     &CModelType::m_nX,
    &CModelType::m_nY,          &CModelType::m_nL,            &CModelType::m_nH,
    &CModelType::m_nPwm,        &CModelType::m_nShift,        &CModelType::m_nRtc,
    &CModelType::m_nTimers,     &CModelType::m_nCounters,     &CModelType::m_nComparators,
    &CModelType::m_nFastInputs, &CModelType::m_nAs,           &CModelType::m_nMd,
    &CModelType::m_nPid,        &CModelType::m_nMx,           &CModelType::m_nAr,
    &CModelType::m_nZ,          &CModelType::m_nAt,           &CModelType::m_nAq,
    &CModelType::m_nDr};

// Compares the six blanks directly, so the result depends neither on the locale nor on the sign of
// char.
bool IsCSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

/// A cursor over file text with the few conversions of a C formatted read.
class FormattedInput {
public:
  explicit FormattedInput(std::string_view text) noexcept : m_text(text) {}

  bool AtEnd() const noexcept { return m_pos >= m_text.size(); }

  void SkipSpace() noexcept {
    while (!AtEnd() && IsCSpace(m_text[m_pos])) ++m_pos;
  }

  // Characters matched before a mismatch stay consumed, as in scanf. The next record therefore
  // starts reading at the character that did not fit.
  bool Literal(std::string_view word) noexcept {
    for (char c : word) {
      if (AtEnd() || m_text[m_pos] != c) return false;
      ++m_pos;
    }
    return true;
  }

  /// "%d": white space, an optional sign and at least one digit; saturates at the
  /// int range instead of overflowing.
  bool Int(int& value) noexcept {
    SkipSpace();
    // A separate position is used so that a sign without a digit is not consumed; after a failure
    // only the white space has been skipped.
    std::size_t p = m_pos;
    bool negative = false;
    if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-')) {
      negative = m_text[p] == '-';
      ++p;
    }
    if (p >= m_text.size() || !IsDigit(m_text[p])) return false;
    long long magnitude = 0;
    for (; p < m_text.size() && IsDigit(m_text[p]); ++p) {
      // Growth stops once the value exceeds INT_MAX, so it stays far below the long long range.
      // The loop still consumes the remaining digits, which would otherwise be taken for the next
      // literal.
      if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (m_text[p] - '0');
    }
    m_pos = p;
    if (negative) {
      // A magnitude of 2147483648 also takes this branch, and INT_MIN is then its exact value.
      value = magnitude > INT_MAX ? INT_MIN : static_cast<int>(-magnitude);
    } else {
      value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
    }
    return true;
  }

  /// "%s": white space, then a token of at least one non-blank character.
  bool Token(std::string& token) {
    SkipSpace();
    const std::size_t start = m_pos;
    while (!AtEnd() && !IsCSpace(m_text[m_pos])) ++m_pos;
    if (m_pos == start) return false;
    token.assign(m_text.substr(start, m_pos - start));
    return true;
  }

  /// Up to and including the first '\n', at most maxLength characters; a line that
  /// starts at the end of the text reads as one blank.
  std::string Line(std::size_t maxLength) {
    if (AtEnd()) return " ";
    const std::size_t start = m_pos;
    while (!AtEnd() && m_pos - start < maxLength) {
      // The '\n' stays in the returned line and counts towards maxLength. A line of exactly 42
      // characters is therefore returned without its '\n', and the next call returns that '\n'
      // alone.
      if (m_text[m_pos++] == '\n') break;
    }
    return std::string(m_text.substr(start, m_pos - start));
  }

private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

/// One formatted read of a model-type record into the work record. Fields after
/// the first mismatch keep their previous values. True when the whole format matched.
bool ScanRecord(FormattedInput& in, CModelType& work) {
  std::size_t nextInt = 0;
  for (std::size_t i = 0; i < kRecordFormat.size(); ++i) {
    const char f = kRecordFormat[i];
    // White space in the format also matches none at all. The final "\n" skips the gap after a
    // record, so the next scan starts directly at "Mode=".
    if (IsCSpace(f)) {
      in.SkipSpace();
    } else if (f == '%') {
      const char conversion = kRecordFormat[++i];
      if (conversion == 's') {
        std::string token;
        if (!in.Token(token)) return false;
        // The token is consumed whole even when the name is cut to 19 characters. A name with a
        // blank in it ends at the blank, and the scan then fails at "Input=".
        work.m_strName = token.substr(0, ModelCatalogue::kMaxNameLength);
      } else {
        int value = 0;
        if (!in.Int(value)) return false;
        // The n-th %d is stored through the n-th entry of kRecordInts, so the format and that
        // array must change together, in order and in number.
        work.*kRecordInts[nextInt++] = value;
      }
    } else if (!in.Literal(std::string_view(&f, 1))) {
      return false;
    }
  }
  return true;
}

/// The file as a text-mode read gives it: "\r\n" becomes "\n". False when the file
/// cannot be opened or is too large to be a catalogue.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  // Asking for one byte beyond the limit tells a file of exactly the allowed size from a larger
  // one without reading it all.
  const std::string raw = ReadStreamPrefix(file, kMaxFileSize + 1);
  if (raw.size() > kMaxFileSize) {
    error = path + " is too large";
    return false;
  }
  text.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Only a '\r' directly before '\n' is dropped; a lone one is kept and counts as white space to
    // the scanner.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text.push_back(raw[i]);
  }
  return true;
}

std::string PathIn(const std::string& folder, const std::string& name) {
  // With an empty folder the bare name is used, which resolves against the working directory.
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Every field listed in kRecordInts needs a value here, because ClampToLimits uses it as the upper
// bound; a field left out would be bounded by its CModelType default.
CModelType MakeLimits() noexcept {
  // The sizes of the program's fixed tables and state arrays.
  CModelType limits;
  limits.m_strName = "limits";
  limits.m_nInputs = 12;
  limits.m_nAnalogInputs = 8;
  limits.m_nOutputs = 8;
  limits.m_nX = 12;
  limits.m_nY = 12;
  limits.m_nZ = 4;
  limits.m_nL = 8;
  limits.m_nH = 31;
  limits.m_nMarkers = 127;
  limits.m_nNMarkers = 127;
  limits.m_nPwm = 2;
  limits.m_nShift = 1;
  limits.m_nRtc = 31;
  limits.m_nTimers = 31;
  limits.m_nCounters = 31;
  limits.m_nComparators = 31;
  limits.m_nFastInputs = 2;
  limits.m_nAs = 31;
  limits.m_nMd = 31;
  limits.m_nPid = 15;
  limits.m_nMx = 15;
  limits.m_nAr = 15;
  limits.m_nAt = 4;
  limits.m_nAq = 4;
  limits.m_nDr = 240;
  return limits;
}

/// What identifies a file's contents without reading it: a rewrite changes its
/// size, its times or (when replaced) its inode.
struct FileStamp {
  bool bExists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  // Two stamps of absent files compare equal, so a reading made without a model-type file can be
  // found again until that file appears.
  bool operator==(const FileStamp& o) const noexcept {
    return bExists == o.bExists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
  /// A file changed within the last seconds may change again within the same
  /// tick of the file system's clock, unseen by its stamp.
  bool IsSettled() const noexcept {
    const std::time_t now = std::time(nullptr);
    // Both times must lie at least two seconds back. A time in the future gives a negative
    // difference and counts as not settled.
    return now - modified.tv_sec >= 2 && now - changed.tv_sec >= 2;
  }
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  // Any failure of stat, not just an absent file, leaves bExists false.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.bExists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  stamp.changed = info.st_ctim;
  return stamp;
}

/// Every program reads the catalogue when it is made and again when it is loaded:
/// one reading per process serves them all while the files stay as they were.
class CatalogueCache final {
public:
  std::optional<CatalogueFiles> Find(const std::string& folder, int generation, int muCount,
                                     const FileStamp& description, const FileStamp& modelTypes) {
    const std::lock_guard lock(m_mutex);
    // muCount belongs to the key because it is written into the records: readings with 240 and
    // with 250 must not replace each other.
    const auto it = m_entries.find(Key{folder, generation, muCount});
    if (it == m_entries.end() || !(it->second.description == description) ||
        !(it->second.modelTypes == modelTypes)) {
      return std::nullopt;
    }
    // The result is copied while the lock is held, since another thread may overwrite the entry
    // afterwards.
    return it->second.files;
  }
  void Store(const std::string& folder, int generation, int muCount, const FileStamp& description,
             const FileStamp& modelTypes, const CatalogueFiles& files) {
    // An absent model-type file has no times to judge, so it does not prevent storing. A reading
    // refused here is simply repeated on the next call.
    if (!description.IsSettled() || (modelTypes.bExists && !modelTypes.IsSettled())) return;
    const std::lock_guard lock(m_mutex);
    m_entries[Key{folder, generation, muCount}] = Entry{description, modelTypes, files};
  }

private:
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    FileStamp description;
    FileStamp modelTypes;
    CatalogueFiles files;
  };
  std::mutex m_mutex;
  std::map<Key, Entry> m_entries;
};

CatalogueCache& TheCatalogueCache() {
  static CatalogueCache cache;
  return cache;
}

// Declared ahead because Read calls it before its definition.
CatalogueFiles ReadFromFiles(const std::string& folder, int generation, int muCount);

}  // namespace

std::string ModelCatalogue::DescriptionFileName(int generation) {
  return generation <= 0 ? "VNT3.spe" : "VNT2.spe";
}

std::string ModelCatalogue::ModelTypeFileName(int generation) {
  return generation <= 0 ? "VNT3.typ" : "VNT2.typ";
}

CatalogueFiles ModelCatalogue::Read(const std::string& folder, int generation, int muCount) {
  // The stamps must be taken before the files are read. If a file changes in between, the stored
  // stamp is the older one and the next lookup misses; stamps taken afterwards would tie old
  // contents to the new file.
  const FileStamp description = StampOf(PathIn(folder, DescriptionFileName(generation)));
  const FileStamp modelTypes = StampOf(PathIn(folder, ModelTypeFileName(generation)));
  CatalogueCache& cache = TheCatalogueCache();
  // Without a description file the cache is neither asked nor filled, so each call tries the file
  // again and reports its own error.
  if (description.bExists) {
    if (std::optional<CatalogueFiles> known = cache.Find(folder, generation, muCount, description, modelTypes)) {
      return std::move(*known);
    }
  }
  CatalogueFiles result = ReadFromFiles(folder, generation, muCount);
  if (description.bExists) cache.Store(folder, generation, muCount, description, modelTypes, result);
  return result;
}

namespace {

CatalogueFiles ReadFromFiles(const std::string& folder, int generation, int muCount) {
  CatalogueFiles result;
  std::string text;
  if (!ReadTextFile(PathIn(folder, ModelCatalogue::DescriptionFileName(generation)), text, result.strError)) {
    result.status = CatalogueStatus::DescriptionFileMissing;
    return result;
  }
  std::vector<std::string> descriptions;
  if (!ModelCatalogue::ParseDescriptions(text, descriptions, result.strError)) {
    result.status = CatalogueStatus::DescriptionFileInvalid;
    return result;
  }
  result.bDescriptionsRead = true;
  // The count is taken before the list is moved into the result.
  const int count = static_cast<int>(descriptions.size());
  result.descriptions = SharedList<std::string>(std::move(descriptions));
  if (!ReadTextFile(PathIn(folder, ModelCatalogue::ModelTypeFileName(generation)), text, result.strError)) {
    // The descriptions stay in the result, and bModelTypesRead remains false to show that
    // modelTypes holds nothing that was read.
    result.status = CatalogueStatus::ModelTypeFileMissing;
    return result;
  }
  result.bModelTypesRead = true;
  std::vector<CModelType> modelTypes;
  const int complete = ModelCatalogue::ParseModelTypes(text, count, generation, muCount, modelTypes);
  result.modelTypes = SharedList<CModelType>(std::move(modelTypes));
  // Tested first because with no models `complete` equals `count`, and the status would otherwise
  // stay Ok.
  if (count == 0) {
    result.status = CatalogueStatus::Empty;
    result.strError = "the catalogue lists no model";
  } else if (complete < count) {
    result.status = CatalogueStatus::ModelTypeFileDamaged;
    // `complete` counts the good records at the start, so the first bad one, numbered from 1, is
    // the next: 4 good records report record 5.
    result.strError = ModelCatalogue::ModelTypeFileName(generation) + ": record " + std::to_string(complete + 1) +
                      " of " + std::to_string(count) + " is incomplete or out of limits";
  }
  return result;
}

}  // namespace

bool ModelCatalogue::ParseDescriptions(std::string_view text,
                                       std::vector<std::string>& descriptions,
                                       std::string& error) {
  FormattedInput in(text);
  int count = 0;
  if (!in.Literal("Total=") || !in.Int(count)) {
    error = "no \"Total=\" header";
    return false;
  }
  if (count < 0 || count > kMaxModels) {
    error = "model count " + std::to_string(count) + " out of range";
    return false;
  }
  // Skips the line end after the number, along with any blank lines or indentation before the
  // first description.
  in.SkipSpace();
  descriptions.assign(static_cast<std::size_t>(count), std::string());
  for (std::string& description : descriptions) {
    // Lines are appended with their line ends, so a description is one text of at most 11 * 42 =
    // 462 characters.
    for (int line = 0; line < kLinesPerModel; ++line) description += in.Line(kMaxLineLength);
  }
  return true;
}

int ModelCatalogue::ParseModelTypes(std::string_view text, int count, int generation,
                                    int muCount, std::vector<CModelType>& records) {
  records.assign(static_cast<std::size_t>(count > 0 ? count : 0), CModelType());
  FormattedInput in(text);
  // One work record serves all scans; this is what lets a field left unread keep the value of the
  // record before.
  CModelType work;
  int complete = 0;
  bool intact = true;
  for (int i = 0; i < count; ++i) {
    // ScanRecord stands first so that it runs even after an earlier failure; with the operands
    // swapped, later records would no longer be read.
    intact = ScanRecord(in, work) && intact;
    SetDerivedCounts(work, generation, muCount);
    CModelType& record = records[static_cast<std::size_t>(i)];
    // Only the copy is clamped. The work record carries the count as read, so a later record that
    // inherits it is clamped as well.
    record = work;
    record.m_nCatalogueIndex = i;
    const bool clamped = ClampToLimits(record);
    // Comparing with `i` stops the count at the first bad record. If record index 2 of 5 is
    // clamped, `complete` stays 2 whatever follows.
    if (intact && !clamped && complete == i) ++complete;
  }
  return complete;
}

void ModelCatalogue::SetDerivedCounts(CModelType& record, int generation,
                                      int muCount) noexcept {
  const bool current = generation <= 0;
  // In the previous generation MU depends on m_nL, so this must run after the record has been
  // scanned.
  record.m_nMu = (current || record.m_nL > 0) ? muCount : 0;
  record.m_nF = current ? 240 : 0;
  record.m_nJ = current ? 63 : 0;
  record.m_nK = current ? 63 : 0;
  record.m_nLg = current ? 15 : 0;
  record.m_nNi = current ? 31 : 0;
  record.m_nNq = current ? 15 : 0;
  record.m_nMv = current ? 31 : 0;
  record.m_nCv = current ? 240 : 0;
}

const CModelType& ModelCatalogue::Limits() noexcept {
  static const CModelType limits = MakeLimits();
  return limits;
}

bool ModelCatalogue::ClampToLimits(CModelType& record) noexcept {
  const CModelType& limits = Limits();
  bool changed = false;
  // Only counts read from the file are bounded, such as 40 timers to 31 or a negative count to 0.
  // Derived counts are not in kRecordInts and pass unchanged.
  for (int CModelType::*field : kRecordInts) {
    const int bounded = std::clamp(record.*field, 0, limits.*field);
    // The comparison must come before the assignment, which would make both sides equal.
    changed = changed || bounded != record.*field;
    record.*field = bounded;
  }
  return changed;
}

}  // namespace qm
