/*
 * Checks that a ladder program body survives being written and read back, and that damaged or
 * unsuitable bodies are refused. Most tests fill a program, turn it into bytes with Write,
 * sometimes patch those bytes, and load them into a new program with Read, which returns the
 * program, the result and whether the input was used up. The writer adjusts the header to what the
 * program holds, so a test that needs an old header kept on a current-generation program calls
 * ClearGatedItems before it writes. Contents the writer would not produce are patched into the
 * finished bytes.
 */
#include <core/model/LadProgramBody.h>
#include <support/TestPaths.h>

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledLadProgram.h>

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

const std::string kLadProgramBodyCatalogue = ::qm::tests::ShippedCatalogueDir();

using Bytes = std::vector<std::uint8_t>;

/// Bytes of items 27-30, the optional tail of a QM2 body.
constexpr std::size_t kQm2TailBytes = 15 * 10 + 8 * 4 + 6 * 4 + 4;
/// Offsets of the head items.
constexpr std::size_t kModelByteAt = 14;
// The header fills bytes 0-13 and the model byte is 14, so the flag comes next.
constexpr std::size_t kPasswordFlagAt = 15;
// Four characters, bytes 16-19, one for each password digit.
constexpr std::size_t kPasswordAt = 16;
/// The mail server item of a new program: mode, empty name, address, count, empty list.
constexpr int kEmptyMailServerBytes = 4 + 1 + 4 + 4 + 4;

// The bytes don't always open with the header set on the program: LadProgramBody::Write puts in
// another one when the program's own doesn't fit its generation or would leave out something it
// holds.
Bytes Write(CLADProgram& p) {
  Archive::Writer w;
  LadProgramBody::Write(p, w);
  return w.release();
}

// A program with its starting values, used both as the target of a read and as the yardstick for
// values a body doesn't carry.
std::unique_ptr<CLADProgram> Fresh() {
  g_pFontFile = nullptr;
  return std::make_unique<CLADProgram>(kLadProgramBodyCatalogue);
}

struct LadProgramBodyLoaded {
  std::unique_ptr<CLADProgram> program;
  LadBodyResult result;
  // Kept apart from the result, as a read can succeed and still leave bytes unread.
  bool atEnd = false;
};

// Each call reads into a new program, so no value can be left from an earlier read. Tests that
// care what the target held beforehand call LadProgramBody::Read themselves. The options {true,
// false} used below stand for opening a project.
LadProgramBodyLoaded Read(const Bytes& bytes, LadBodyLoadOptions options = {}) {
  LadProgramBodyLoaded l{Fresh(), {}, false};
  Archive::Reader ar(bytes);
  l.result = LadProgramBody::Read(*l.program, ar, options);
  l.atEnd = ar.atEnd();
  return l;
}

// Copies as many characters as the header field has, whatever the length of the text, so the text
// must hold at least that many (14).
void SetHeader(CLADProgram& p, std::string_view header) {
  std::copy_n(header.begin(), p.m_acHeader.size(), p.m_acHeader.begin());
}

/// A copy of the bytes with `count` bytes at `at` replaced by `replacement`.
Bytes Spliced(const Bytes& bytes, std::size_t at, std::size_t count, const Bytes& replacement) {
  // The replacement may be longer or shorter than what it replaces: putting 7 bytes in place of 1
  // makes the result 6 bytes longer and moves all that follows. The range from `at` to `at +
  // count` must lie inside the bytes.
  Bytes out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  out.insert(out.end(), replacement.begin(), replacement.end());
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + count), bytes.end());
  return out;
}

// Returns the first match, so a marker must not occur earlier in the body. A missing marker fails
// the test but not fatally, and the result is then the size of the bytes.
std::size_t Find(const Bytes& bytes, std::string_view marker) {
  const auto it = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  EXPECT_NE(it, bytes.end()) << marker;
  return static_cast<std::size_t>(it - bytes.begin());
}

// --- round trips of each generation and layout -------------------------------

struct Layout {
  bool current;
  bool fiveContact;
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // and underscores.
  const char* name;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter is shown as
// raw bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class LadProgramBodyRoundTrip : public ::testing::TestWithParam<Layout> {};

// Equal bytes show that writer and reader agree with each other, but not that the values are
// right, as an item both leave out would pass. The checks after the comparison therefore look at
// single values in the loaded program.
TEST_P(LadProgramBodyRoundTrip, WriteReadWriteGivesIdenticalBytes) {
  const Layout layout = GetParam();
  auto original = MakeFilledLadProgram(kLadProgramBodyCatalogue, layout.current, layout.fiveContact);
  const Bytes first = Write(*original);

  const LadProgramBodyLoaded loaded = Read(first);
  ASSERT_TRUE(loaded.result.ok()) << loaded.result.strError;
  EXPECT_TRUE(loaded.atEnd);
  const Bytes second = Write(*loaded.program);
  EXPECT_EQ(first, second);

  const CLADProgram& p = *loaded.program;
  // Generation and layout are not handed to the reader; it has to work them out from the body, and
  // the line width and line limit must follow from them.
  EXPECT_EQ(p.IsQM3Family(), layout.current);
  EXPECT_EQ(p.m_bFiveContact, layout.fiveContact ? 1 : 0);
  EXPECT_EQ(p.m_bytesPerLine, layout.fiveContact ? 24 : 16);
  EXPECT_EQ(p.m_lineLimit, layout.current ? 1500 : 800);
  EXPECT_EQ(p.m_rowsInUse, original->m_rowsInUse);
  EXPECT_EQ(p.m_nModelNumber, original->m_nModelNumber);
  EXPECT_EQ(p.m_nModelCode, original->m_nModelCode);
  EXPECT_EQ(p.m_nStationNo, 7);
  EXPECT_EQ(p.m_nPassword, 0x4321);
  EXPECT_EQ(p.m_pElemNote->GetNoteByText("DR07"), "note 26/6");
  EXPECT_EQ(p.m_simRules, original->m_simRules);
  // Compared as memory over exactly 52 bytes, so the check doesn't depend on a terminator behind
  // the text.
  EXPECT_EQ(std::memcmp(p.m_commentText[8][2].data(), std::string(52, 'Z').data(), 52), 0);
  EXPECT_EQ(p.m_nDstMode, 2);
  EXPECT_EQ(p.m_nKeepCode, 6);
  EXPECT_EQ(p.m_smtpServer, original->m_smtpServer);
  // The SWH value is item 42, which a QM2 body doesn't reach, so there the new program's 0 stays.
  EXPECT_EQ(p.m_nSwhValue, layout.current ? 5 : 0);
  EXPECT_EQ(p.m_undoCount, 0);  // the load took the first undo snapshot
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, LadProgramBodyRoundTrip, ::testing::Values(
    Layout{true,  false, "Qm3ThreeContact"},
    Layout{true,  true,  "Qm3FiveContact"},
    Layout{false, false, "Qm2ThreeContact"},
    Layout{false, true,  "Qm2FiveContact"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// --- headers and version gates -----------------------------------------------

struct HeaderCase {
  const char* header;
  LadBodyStatus status;
  // Picks the generation of the program that is written and is also the generation expected after
  // the read.
  bool current;
  const char* headerAfterRead;  ///< when a project is being opened, the program holding nothing it gates
  int bytesMissing;             ///< then, compared with the same program under " PQM3 Ver:3.75"
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << '"' << c.header << '"'; }

/// What items 38-44 carry, back to a new program's values: no body leaves out anything.
void ClearGatedItems(CLADProgram& p) {
  p.m_bEmailEnabled = 0;
  // The starting value is 1, not 0. A role of 0 counts as something held and would bring the
  // current header.
  p.m_nNetRole = 1;
  p.m_smtpServer = {};
  p.m_nSwhValue = 0;
  p.m_mvParams = {};
  p.m_cvParams = {};
  p.m_lgParams = {};
  // Comes after the tables are cleared, so that starting values it puts into them are not wiped
  // again.
  p.ResetBlockParameters();
}

class LadProgramBodyHeader : public ::testing::TestWithParam<HeaderCase> {};

// Works in two rounds. The first writes a program holding items that older headers leave out and
// expects nothing to be lost; the second clears those items and expects the old header to stay and
// the body to shrink by exactly the left-out items.
TEST_P(LadProgramBodyHeader, IsJudgedAndGatesTheItemsButDropsNothingHeld) {
  const HeaderCase c = GetParam();
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, c.current, false);
  SetHeader(*program, c.header);
  // Gives the program an MV record to lose. Tables 43 and 44 are among the items the 3.29 and 3.03
  // headers leave out.
  program->m_mvParams.Record(1)[1] = 0x55;
  const Bytes body = Write(*program);
  if (c.status == LadBodyStatus::UnknownHeader) {
    // The writer never writes a header its reader refuses: patch it in.
    Bytes patched = body;
    // Overwrites bytes 0-13 only; the rest of the body stays valid, so the refusal can come only
    // from the header.
    std::copy_n(c.header, 14, patched.begin());
    const LadProgramBodyLoaded refused = Read(patched);
    EXPECT_EQ(refused.result.status, LadBodyStatus::UnknownHeader);
    return;
  }

  // Holding the SWH value and an MV record, a current-generation program is
  // written whole under the current header, whatever header it had.
  const LadProgramBodyLoaded loaded = Read(body, {true, false});
  ASSERT_EQ(loaded.result.status, c.status) << loaded.result.strError;
  EXPECT_TRUE(loaded.atEnd);
  const CLADProgram& p = *loaded.program;
  EXPECT_EQ(p.IsQM3Family(), c.current);
  EXPECT_EQ(std::string(p.m_acHeader.data(), 14),
            c.current ? std::string(LadProgramBody::kCurrentHeader) : std::string(c.headerAfterRead));
  EXPECT_EQ(p.m_nSwhValue, c.current ? 5 : 0);
  // Compares two truth values: a current program must bring the byte back as 0x55, and a QM2
  // program must not, as its body has no MV table.
  EXPECT_EQ(p.m_mvParams.Record(1)[1] == 0x55, c.current);
  // The second round is about items 38-44, which a QM2 body doesn't have.
  if (!c.current) return;

  // Holding nothing that its header leaves out, it keeps the header, and the
  // body holds exactly the items the header admits.
  ClearGatedItems(*program);
  // The baseline is the same cleared program under the current header, so the header is the only
  // thing that differs between the two sizes.
  SetHeader(*program, LadProgramBody::kCurrentHeader);
  const std::size_t clearedSize = Write(*program).size();
  SetHeader(*program, c.header);
  const Bytes shorter = Write(*program);
  // For 3.29 the difference is 4 + 620 + 300 = 924 bytes. For 3.03 the network role (4) and the
  // empty mail server (17) come on top, which gives 945.
  EXPECT_EQ(static_cast<int>(clearedSize - shorter.size()), c.bytesMissing);
  const LadProgramBodyLoaded kept = Read(shorter, {true, false});
  ASSERT_TRUE(kept.result.ok()) << kept.result.strError;
  EXPECT_TRUE(kept.atEnd);
  EXPECT_EQ(std::string(kept.program->m_acHeader.data(), 14), c.headerAfterRead);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Headers, LadProgramBodyHeader, ::testing::Values(
    HeaderCase{" PQM3 Ver:3.75", LadBodyStatus::Ok, true,  " PQM3 Ver:3.75", 0},
    // 3.29: no SWH value (item 42), MV and CV tables (43, 44).
    HeaderCase{" PQM3 Ver:3.29", LadBodyStatus::Ok, true,  " PQM3 Ver:3.29", 4 + 31 * 20 + 15 * 20},
    // 3.03: of items 38-44 only the e-mail flag (38) and the LG table (39).
    HeaderCase{" PQM3 Ver:3.03", LadBodyStatus::Ok, true,  " PQM3 Ver:3.03",
               4 + 31 * 20 + 15 * 20 + 4 + kEmptyMailServerBytes},
    HeaderCase{" VD05 Ver:4.30", LadBodyStatus::Ok, false, " VD05 Ver:4.30", 0},
    HeaderCase{" XQM3 Ver:1.00", LadBodyStatus::Ok, false, " XQM3 Ver:1.00", 0},
    HeaderCase{" VD05 Ver:4.22", LadBodyStatus::UnknownHeader, false, "", 0}));
// clang-format on

/// Each item an older header leaves out, held alone, makes the program go
/// out under the current header and come back.
TEST(LadProgramBodyTest, AnyItemTheOldHeaderWouldDropBringsTheCurrentHeader) {
  // `set` changes a single item in a cleared program, and `kept` looks for that change in the
  // program read back.
  struct Item {
    const char* what;
    std::function<void(CLADProgram&)> set;
    std::function<bool(const CLADProgram&)> kept;
  };
  const std::vector<Item> items = {
      {"e-mail flag", [](CLADProgram& p) { p.m_bEmailEnabled = 1; }, [](const CLADProgram& p) { return p.m_bEmailEnabled == 1; }},
      {"LG record", [](CLADProgram& p) { p.m_lgParams.Record(3)[2] = 9; }, [](const CLADProgram& p) { return p.m_lgParams.Record(3)[2] == 9; }},
      {"network role", [](CLADProgram& p) { p.m_nNetRole = 0; }, [](const CLADProgram& p) { return p.m_nNetRole == 0; }},
      {"mail server", [](CLADProgram& p) { p.m_smtpServer.m_strServerName = "smtp.example"; },
       [](const CLADProgram& p) { return p.m_smtpServer.m_strServerName == "smtp.example"; }},
      {"SWH value", [](CLADProgram& p) { p.m_nSwhValue = 3; }, [](const CLADProgram& p) { return p.m_nSwhValue == 3; }},
      {"MV record", [](CLADProgram& p) { p.m_mvParams.Record(31)[4] = 7; }, [](const CLADProgram& p) { return p.m_mvParams.Record(31)[4] == 7; }},
      {"CV record", [](CLADProgram& p) { p.m_cvParams.Record(15)[9] = 7; }, [](const CLADProgram& p) { return p.m_cvParams.Record(15)[9] == 7; }},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    // Built anew for each item, so that an item set in an earlier pass can't be what brings the
    // current header.
    auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
    ClearGatedItems(*program);
    SetHeader(*program, " PQM3 Ver:3.01");
    const Bytes plain = Write(*program);
    // The control: with all gated items cleared the old header stays. Without this check, a writer
    // that put in the current header every time would pass.
    ASSERT_EQ(std::string(plain.begin(), plain.begin() + 14), " PQM3 Ver:3.01");
    item.set(*program);
    const Bytes body = Write(*program);
    EXPECT_EQ(std::string(body.begin(), body.begin() + 14), LadProgramBody::kCurrentHeader);
    const LadProgramBodyLoaded loaded = Read(body, {true, false});
    ASSERT_TRUE(loaded.result.ok()) << loaded.result.strError;
    EXPECT_TRUE(item.kept(*loaded.program));
  }
}

// The writer leaves this header alone, and it is the reader that replaces it while opening a
// project. The bytes and the loaded program therefore carry different headers.
TEST(LadProgramBodyTest, Format429IsReadAsCurrentGenerationWithTheCurrentHeader) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  ClearGatedItems(*program);  // nothing its header leaves out: the header goes as it is
  SetHeader(*program, " ABCD Ver:4.29");
  const Bytes body = Write(*program);
  ASSERT_EQ(std::string(body.begin(), body.begin() + 14), " ABCD Ver:4.29");
  const LadProgramBodyLoaded loaded = Read(body, {true, false});
  ASSERT_TRUE(loaded.result.ok()) << loaded.result.strError;
  EXPECT_TRUE(loaded.atEnd);
  EXPECT_TRUE(loaded.program->IsQM3Family());
  EXPECT_EQ(std::string(loaded.program->m_acHeader.data(), 14), " PQM3 Ver:3.75");
}

TEST(LadProgramBodyTest, HeaderIsKeptInStepWithTheGeneration) {
  // A QM2 program that still carries the new-station header is written with
  // the QM2 header, so it is read back as QM2.
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, false, false);
  // Generation and header now contradict each other, and the generation has to win.
  SetHeader(*program, LadProgramBody::kCurrentHeader);
  const Bytes body = Write(*program);
  EXPECT_EQ(std::string(body.begin(), body.begin() + 14), LadProgramBody::kPreviousHeader);
  const LadProgramBodyLoaded loaded = Read(body);
  ASSERT_TRUE(loaded.result.ok());
  EXPECT_FALSE(loaded.program->IsQM3Family());
  EXPECT_EQ(std::string(loaded.program->m_acHeader.data(), 14), LadProgramBody::kPreviousHeader);
}

TEST(LadProgramBodyTest, OlderBodyWithoutTheOptionalTailKeepsDefaults) {
  // Written with five contacts on purpose: the flag's return to 0 below shows that it was stored
  // in the part cut off.
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, false, true);
  Bytes body = Write(*program);
  // Items 27-30 end a QM2 body and take 150 + 32 + 24 + 4 = 210 bytes, so this leaves a body that
  // ends cleanly after item 26.
  body.resize(body.size() - kQm2TailBytes);
  const LadProgramBodyLoaded loaded = Read(body);
  ASSERT_TRUE(loaded.result.ok()) << loaded.result.strError;
  const CLADProgram& p = *loaded.program;
  const auto fresh = Fresh();
  // Compared with a new program rather than with zeros, as the starting table need not be empty.
  EXPECT_EQ(p.m_muParams.bytes, fresh->m_muParams.bytes);
  EXPECT_EQ(p.m_nLcdLanguage, 1);
  EXPECT_EQ(p.m_nStationNo, 1);
  EXPECT_EQ(p.m_bFiveContact, 0);  // the layout flag is part of the missing tail
  EXPECT_EQ(p.m_nDstMode, 0);
  EXPECT_EQ(p.m_nKeepCode, 0);
}

// --- damaged bodies ----------------------------------------------------------

TEST(LadProgramBodyTest, TruncatedBodiesAreRefused) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  const Bytes body = Write(*program);
  // The cuts fall before the first byte, inside the header, right behind it, right behind the
  // password (byte 20), further in, and one byte short of the end. None of them matches the clean
  // end that an older QM2 body may have.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{14}, std::size_t{20}, std::size_t{5000},
                          body.size() / 2, body.size() - kQm2TailBytes - 1, body.size() - 1}) {
    SCOPED_TRACE(cut);
    const LadProgramBodyLoaded loaded = Read(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
    // Even a body cut inside its header counts as damaged, not as one with an unknown header.
    EXPECT_EQ(loaded.result.status, LadBodyStatus::Damaged);
    EXPECT_FALSE(loaded.result.strError.empty());
  }
}

TEST(LadProgramBodyTest, AbsurdLengthsAndCountsAreRefused) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  // The markers are texts that can be searched for in the finished bytes, which saves computing
  // where the rules and notes begin.
  program->m_simRules[0].text3 = "RULEMARK";
  program->m_pElemNote->AddList(NoteKind::K).Set(0, "NOTEMARK");
  const Bytes body = Write(*program);

  const std::size_t ruleText = Find(body, "RULEMARK") - 1;  // its length byte
  const std::size_t noteText = Find(body, "NOTEMARK") - 4;  // its int32 length
  // The third text is the first one stored in a rule. Before its length byte come the rule's eight
  // 32-bit numbers and, as this is rule 0, the 32-bit rule count: 32 + 4 = 36 bytes back.
  const std::size_t ruleCount = ruleText - 8 * 4 - 4;
  // A length byte of 0xFF says that a 16-bit length follows, and 0xFFFF there says that a 32-bit
  // one does: F0 FF FF 7F is 0x7FFFFFF0. FD FF is the 16-bit length 65533. For the plain 32-bit
  // fields, FF FF FF 7F is the largest positive number and four FF bytes are -1, so a check
  // against an upper limit alone is not enough.
  const Bytes damaged[] = {
      // A string announcing 2 GB through the 32-bit length form.
      Spliced(body, ruleText, 1, {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}),
      // A 16-bit string length beyond the bytes left.
      Spliced(body, ruleText, 1, {0xFF, 0xFD, 0xFF}),
      Spliced(body, noteText, 4, {0xFF, 0xFF, 0xFF, 0x7F}),
      Spliced(body, noteText, 4, {0xFF, 0xFF, 0xFF, 0xFF}),
      Spliced(body, ruleCount, 4, {0xFF, 0xFF, 0xFF, 0x7F}),
  };
  for (const Bytes& bytes : damaged) {
    const LadProgramBodyLoaded loaded = Read(bytes);
    EXPECT_EQ(loaded.result.status, LadBodyStatus::Damaged);
  }
}

// Clears the line first, so a shorter text leaves no end of a longer one behind. The text must fit
// into a CommentLine, with room for a NUL if it is to be read as a C string.
void PutComment(CLADProgram& p, std::size_t row, std::size_t line, std::string_view text) {
  CommentLine& held = p.m_commentText[row][line];
  held.fill('\0');
  std::copy(text.begin(), text.end(), held.begin());
}

// Empty lines are read as runs: a run starting or ending inside a row, or
// covering whole rows, must still empty each line the program held.
TEST(LadProgramBodyTest, AReadReplacesEveryCommentLineTheProgramHeld) {
  // Two texts split the empty lines into three runs: from the start to 1/1, from 1/3 to the end of
  // row 5, and from 6/1 to the end.
  auto source = Fresh();
  PutComment(*source, 1, 2, "kept");
  PutComment(*source, 6, 0, "next");
  const Bytes body = Write(*source);

  auto target = Fresh();
  // The old texts sit where a run could be cut short: on both sides of "kept" at 1/2, right behind
  // "next" at 6/0, in rows that are wholly empty, and in row 799 at the far end.
  for (const auto& [row, line] : std::vector<std::pair<std::size_t, std::size_t>>{
           {0, 3}, {1, 0}, {1, 1}, {1, 3}, {2, 0}, {4, 2}, {6, 1}, {7, 3}, {16, 0}, {799, 3}}) {
    PutComment(*target, row, line, "old");
  }
  // Reads directly, as the Read helper would bring a new program with no old lines in it.
  Archive::Reader ar(body);
  ASSERT_TRUE(LadProgramBody::Read(*target, ar, {}).ok());
  // Makes sure that the loop reaches row 799, the last one given an old text.
  ASSERT_GE(target->m_lineLimit, 800);
  std::vector<std::string> differing;
  for (std::size_t row = 0; row < static_cast<std::size_t>(target->m_lineLimit); ++row) {
    for (std::size_t line = 0; line < kCommentLines; ++line) {
      // The const view only looks at the lines and doesn't ask the table for writable ones.
      const CommentLine& read = std::as_const(*target).m_commentText[row][line];
      if (read != std::as_const(*source).m_commentText[row][line]) {
        // Collects entries such as "1/3 old", so one failure names all the lines that were left
        // over, with their text.
        differing.push_back(std::to_string(row) + "/" + std::to_string(line) + " " +
                            std::string(read.begin(), std::find(read.begin(), read.end(), '\0')));
      }
    }
  }
  EXPECT_EQ(differing, std::vector<std::string>{});
  EXPECT_EQ(std::string(std::as_const(*target).m_commentText[1][2].data()), "kept");
}

TEST(LadProgramBodyTest, CommentRowsBeyondTheDisplayRowsAreRefused) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, false, false);
  // Marks as many rows as a QM2 program has lines. The writer stores them as they are, and the
  // reader is the one to refuse them.
  std::fill_n(program->m_rowKind.begin(), 800, kRowComment);
  const LadProgramBodyLoaded loaded = Read(Write(*program));
  EXPECT_EQ(loaded.result.status, LadBodyStatus::Damaged);
}

TEST(LadProgramBodyTest, Qm3BodyIntoStandardStationIsRefusedOnImport) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  const Bytes body = Write(*program);
  auto station = Fresh();
  // The refusal depends on the station that receives the body, so the target is prepared by hand
  // and the Read helper, which brings its own program, is not used.
  station->m_nModelCode = 20;
  Archive::Reader ar(body);
  EXPECT_EQ(LadProgramBody::Read(*station, ar, {false, true}).status, LadBodyStatus::Qm3IntoStandard);
  // Opening it in a project is fine.
  EXPECT_TRUE(Read(body, {true, false}).result.ok());
}

// --- single items ------------------------------------------------------------

TEST(LadProgramBodyTest, PasswordIsStoredAsDigitsWithBit7AndReadAsBcd) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  // One hex nibble per digit. In the body each becomes its character with bit 7 set: 1 is stored
  // as 0x31 | 0x80 = 0xB1.
  program->m_nPassword = 0x1234;
  Bytes body = Write(*program);
  EXPECT_EQ(body[kPasswordFlagAt], 1);
  EXPECT_EQ(Bytes(body.begin() + kPasswordAt, body.begin() + kPasswordAt + 4),
            (Bytes{'1' | 0x80, '2' | 0x80, '3' | 0x80, '4' | 0x80}));
  EXPECT_EQ(Read(body).program->m_nPassword, 0x1234);

  // The four characters stay in the body. The flag alone decides whether they count.
  body[kPasswordFlagAt] = 0;
  const LadProgramBodyLoaded withoutFlag = Read(body);
  EXPECT_EQ(withoutFlag.program->m_nPassword, 0);
  EXPECT_EQ(withoutFlag.program->m_byPasswordFlag, 0);
}

/// The password dialogs take the letters A-F too: the characters in the body
/// are hex digits, each read as its nibble.
TEST(LadProgramBodyTest, APasswordWithLettersReadsBackFromItsCharacters) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  Bytes body = Write(*program);
  // Without the flag the characters would be ignored and the password would read as 0.
  body[kPasswordFlagAt] = 1;
  const Bytes typed{'1' | 0x80, '2' | 0x80, 'A' | 0x80, 'B' | 0x80};
  std::copy(typed.begin(), typed.end(), body.begin() + kPasswordAt);
  // 'A' and 'B' must give the nibbles 10 and 11. Taking only the low four bits of the characters
  // would give 1 and 2.
  EXPECT_EQ(Read(body).program->m_nPassword, 0x12AB);
}

TEST(LadProgramBodyTest, LanguageZeroReadsAsOne) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, false, false);
  // The writer stores the 0 as it is; the reader turns it into 1, the value a new program has.
  program->m_nLcdLanguage = 0;
  EXPECT_EQ(Read(Write(*program)).program->m_nLcdLanguage, 1);
}

struct DstCase {
  // The mode as stored, which may lie above 3, the highest mode with a rule set.
  int mode;
  std::array<int, 5> values;
  int modeAfter;
  bool repaired;
};

TEST(LadProgramBodyTest, DaylightSavingModesAreReadAsSpecified) {
  // clang-format off
  const DstCase cases[] = {
      {0, {0, 0, 0, 0, 0}, 0, false},
      {1, {3, 0, 1, 10, 0}, 1, false},
      {7, {2, 2, 2, 9, 9}, 3, true},
  };
  // clang-format on
  for (const DstCase& c : cases) {
    auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, false, false);
    program->m_nDstMode = c.mode;
    // The values go into the set the reader will use. Mode 7 gives min(7, 3) - 1 = 2, the third
    // set, which is also the one belonging to the repaired mode 3. Mode 0 has no set.
    if (c.mode > 0) program->m_anDstRules[static_cast<std::size_t>(std::min(c.mode, 3) - 1)] = c.values;
    const LadProgramBodyLoaded loaded = Read(Write(*program));
    ASSERT_TRUE(loaded.result.ok());
    EXPECT_EQ(loaded.program->m_nDstMode, c.modeAfter);
    EXPECT_EQ(loaded.result.bDstRepaired, c.repaired);
    // A repaired mode also leaves a request to open the clock dialog in the program; an intact one
    // must not.
    EXPECT_EQ(loaded.program->m_bOpenClockDialog, c.repaired ? 1 : 0);
    if (c.modeAfter > 0) {
      EXPECT_EQ(loaded.program->m_anDstRules[static_cast<std::size_t>(c.modeAfter - 1)], c.values);
    }
  }
}

TEST(LadProgramBodyTest, ComparatorInputsAboveFifteenAreRepairedByModel) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  // The span is a view into the program's table, so the bytes set through it are in place when the
  // program is written below.
  std::span<std::uint8_t> g20 = program->m_compareParams.Record(20);
  g20[4] = 0xFF;
  g20[6] = 0xA3;
  g20[5] = 0xFF;
  g20[7] = 0xA3;
  // Record 10 gets the same bytes 4 and 6 as record 20 and differs only in its number, so it shows
  // where the repair stops.
  std::span<std::uint8_t> g10 = program->m_compareParams.Record(10);
  g10[4] = 0xFF;
  g10[6] = 0xA3;
  Bytes body = Write(*program);
  // One body is read twice with only its model byte changed, so the different results come from
  // the model: 0x88 gives the inputs 5 and 6, and 0x83 gives 1 and 2.
  for (const auto& [modelByte, first, second] : {std::tuple{0x88, 5, 6}, std::tuple{0x83, 1, 2}}) {
    body[kModelByteAt] = static_cast<std::uint8_t>(modelByte);
    const LadProgramBodyLoaded loaded = Read(body);
    ASSERT_TRUE(loaded.result.ok());
    EXPECT_EQ(loaded.program->m_compareParams.Record(20)[4], first);
    EXPECT_EQ(loaded.program->m_compareParams.Record(20)[5], second);
    EXPECT_EQ(loaded.program->m_compareParams.Record(10)[4], 0xFF);  // 1-15 stay
  }
}

TEST(LadProgramBodyTest, TimerLinesOfTheFirstScreensGetABlankAtByte5) {
  auto program = MakeFilledLadProgram(kLadProgramBodyCatalogue, true, false);
  // Both screens get the same three bytes, so only the screen number can explain why one is
  // changed and the other is not.
  for (int screen : {3, 20}) {
    std::uint8_t* row = program->m_hmiScreens[static_cast<std::size_t>(screen)].data() + 32;
    row[0] = 0xF2;
    row[1] = 'T';
    row[5] = 'X';
  }
  const LadProgramBodyLoaded loaded = Read(Write(*program));
  // The row starts at cell 32, so its byte 5 is cell 37 of the screen.
  EXPECT_EQ(loaded.program->m_hmiScreens[3][32 + 5], ' ');
  EXPECT_EQ(loaded.program->m_hmiScreens[20][32 + 5], 'X');
}

}  // namespace
}  // namespace qm::tests
