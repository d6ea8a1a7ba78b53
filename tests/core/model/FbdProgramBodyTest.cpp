/*
 * Checks how a CFBDProgram diagram is stored as a versioned byte body and read back. Programs are
 * written through an Archive::Writer, or older bodies are typed item by item, then loaded into a
 * fresh program whose fields, warnings, error text and end-of-data state are compared. The body
 * has no field names, so order and width decide everything: a wrongly sized item shifts what
 * follows, and values such as 77 or page columns 4 reveal that shift. The edition word
 * g_strEdition is global state shared by the tests, so those that change it put it back.
 */
#include <core/model/FbdProgramBody.h>

#include <core/model/CFBDProgram.h>
#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CHMI.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

const std::string kCatalogue = ShippedCatalogueDir();
using FbdProgramBodyBytes = std::vector<std::uint8_t>;

// Takes the program by non-const reference because saving can change it: a wire with fewer than
// four points has its new route stored back in the program.
FbdProgramBodyBytes Write(CFBDProgram& p) {
  Archive::Writer w;
  p.SaveToFile(w);
  return w.release();
}

// The outcome of one load, failed ones included. A good result does not imply atEnd: a body whose
// header names an older version can load without error and still leave its later items unread.
struct Loaded {
  std::unique_ptr<CFBDProgram> program;
  FbdBodyResult result;
  bool atEnd = false;
};

// Loads into a newly built program, so a field the body does not hold shows its constructor
// default. Nothing is asserted here, which lets the tests for refused bodies use it too.
Loaded FbdProgramBodyRead(const FbdProgramBodyBytes& bytes) {
  Loaded l{std::make_unique<CFBDProgram>(kCatalogue), {}, false};
  Archive::Reader ar(bytes);
  l.result = l.program->LoadFromFile(ar);
  // Taken after the load, since it tells where LoadFromFile stopped.
  l.atEnd = ar.atEnd();
  return l;
}

// The first byte is the length of the header text and the text follows it. For "QM3 Ver:3.6" that
// byte is 11, so bytes 1 to 11 are returned. The body must hold at least that many bytes.
std::string HeaderOf(const FbdProgramBodyBytes& b) { return std::string(b.begin() + 1, b.begin() + 1 + b[0]); }

// Reads the final item of a body, which must be at least four bytes long because last(4) does not
// check the size.
int LastInt(const FbdProgramBodyBytes& b) {
  Archive::Reader ar(std::span<const std::uint8_t>(b).last(4));
  return ar.readInt32();
}

/// A body of an older version, item by item: header items, analog 1-4, glyphs,
/// empty notes, the given blocks (written by `blocks`), empty wires and pins,
/// then whatever `tail` adds.
template <class Blocks, class Tail>
FbdProgramBodyBytes OldBody(const std::string& header, Blocks blocks, Tail tail, int model = 0) {
  Archive::Writer w;
  w.writeString(header);
  for (int i = 0; i < 9; ++i) w.writeInt32(i == 1 ? 2 : (i == 5 ? model : 0));  // page rows 2, the model
  // The value 7 differs from the 8 that TitlesRulesColumns writes for analog 5-8, so a test can
  // tell which group a loaded number came from.
  for (int i = 0; i < 12; ++i) w.writeInt32(7);
  for (int i = 0; i < 40 * 32; ++i) w.writeUInt8(0);
  w.writeInt32(0);
  // The callback has to write the block count as well as the blocks, since nothing here adds it.
  blocks(w);
  w.writeInt32(0);
  w.writeInt32(0);
  tail(w);
  return w.release();
}

// Even an empty block section needs its count, otherwise the reader would take the wire count for
// it.
void NoBlocks(Archive::Writer& w) { w.writeInt32(0); }

/// Items 11-13 of a body above 2.5: backlight, titles, Z set, analog 5-8, no rules, page columns.
void TitlesRulesColumns(Archive::Writer& w) {
  // The order and the fixed title width of 1000 bytes are part of the format. The first title plus
  // the five empty ones make six, and the closing 4 is what tests look for to see that everything
  // before it was read at the right width.
  w.writeInt32(1);
  w.writeFixedText("Old title", 1000);
  for (int i = 0; i < 5; ++i) w.writeFixedText("", 1000);
  w.writeInt32(0);
  for (int i = 0; i < 12; ++i) w.writeInt32(8);
  w.writeInt32(0);
  w.writeInt32(4);
}

TEST(FbdProgramBody, WritesTheHeaderOfTheGenerationAndEdition) {
  auto p = MakeFilledFbdProgram(kCatalogue, true);
  FbdProgramBodyBytes b = Write(*p);
  // Compared as raw bytes, so the length byte is checked along with the text.
  const FbdProgramBodyBytes head{0x0C, 0x51, 0x4D, 0x33, 0x20, 0x56, 0x65, 0x72, 0x3A, 0x33, 0x2E, 0x37, 0x35};
  ASSERT_GT(b.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
  EXPECT_EQ(LastInt(b), p->m_nSwhValue);  // item 20 ends the current body

  auto old = MakeFilledFbdProgram(kCatalogue, false);
  old->m_nKeepCode = 77;
  b = Write(*old);
  EXPECT_EQ(HeaderOf(b), "QM3 Ver:3.6");
  EXPECT_EQ(LastInt(b), 77);  // nothing after item 19

  // The edition is restored by hand at the end of the test. The checks inside the loop are EXPECT,
  // which does not leave the function on failure, so the restore is still reached.
  const std::string saved = g_strEdition;
  for (const auto& [edition, word] : {std::pair{"YRE", "YRE"}, {"ZPR", "ZPR"}, {"BRAVEN", "ZPR"}}) {
    g_strEdition = edition;
    EXPECT_EQ(HeaderOf(Write(*p)), std::string(word) + " Ver:3.75") << edition;
  }
  g_strEdition = saved;
}

// Comparing the bytes of a second save with the first also covers fields that have no check of
// their own. The separate counts make a failure easier to place and guard against a round trip of
// an empty diagram.
TEST(FbdProgramBody, FilledProgramOfEachGenerationWritesReadsAndWritesTheSame) {
  for (bool current : {true, false}) {
    auto p = MakeFilledFbdProgram(kCatalogue, current);
    const FbdProgramBodyBytes first = Write(*p);
    Loaded l = FbdProgramBodyRead(first);
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    EXPECT_TRUE(l.result.warnings.empty());
    EXPECT_TRUE(l.atEnd);
    EXPECT_EQ(l.program->m_Blocks.GetCount(), p->m_Blocks.GetCount());
    EXPECT_EQ(l.program->m_Wires.m_nCount, p->m_Wires.m_nCount);
    EXPECT_GE(p->m_Wires.m_nCount, 1);
    EXPECT_EQ(l.program->m_Pins.m_nCount, p->m_Pins.m_nCount);
    EXPECT_EQ(l.program->m_Notes.m_nCount, 1);
    // The current generation is stored as 0 and the previous one as 1.
    EXPECT_EQ(l.program->m_nGeneration, current ? 0 : 1);
    EXPECT_EQ(l.program->m_astrTitle[5], p->m_astrTitle[5]);
    EXPECT_EQ(Write(*l.program), first) << "generation " << (current ? 0 : 1);
  }
}

TEST(FbdProgramBody, KeepsTheStoredModelWhenTheCatalogueHasIt) {
  auto p = MakeFilledFbdProgram(kCatalogue, true);
  // Model numbers count from 0, so number 2 needs at least three models in the catalogue.
  ASSERT_GT(p->m_nModelCount, 2);
  p->m_nModelNumber = 2;
  Loaded l = FbdProgramBodyRead(Write(*p));
  ASSERT_TRUE(l.result.ok());
  EXPECT_EQ(l.program->m_nModelNumber, 2);

  // A model number outside the catalogue does not fail the load: it becomes 0, and a single
  // warning names the number that was stored.
  p->m_nModelNumber = 9999;
  l = FbdProgramBodyRead(Write(*p));
  ASSERT_TRUE(l.result.ok()) << l.result.strError;
  EXPECT_EQ(l.program->m_nModelNumber, 0);
  ASSERT_EQ(l.result.warnings.size(), 1u);
  EXPECT_NE(l.result.warnings[0].find("9999"), std::string::npos);
}

TEST(FbdProgramBody, RefusesAnUnknownBlockTypeNamingTheBlock) {
  CFBDProgram p(kCatalogue);
  AddFbdBlock(p, 20, "T01", {40, 40});
  // The number is changed only after the block exists, so the object is still the one made for
  // type 20 and just the type written to the body is unknown.
  p.m_Blocks.m_aItems[0]->m_nType = 41;
  Loaded l = FbdProgramBodyRead(Write(p));
  EXPECT_FALSE(l.result.ok());
  EXPECT_NE(l.result.strError.find("\"T01\""), std::string::npos) << l.result.strError;
  EXPECT_NE(l.result.strError.find("41"), std::string::npos);
}

TEST(FbdProgramBody, RefusesCutBodiesAndBodiesWithoutVersion) {
  auto p = MakeFilledFbdProgram(kCatalogue, true);
  const FbdProgramBodyBytes full = Write(*p);
  // Cut inside the diagram sections: a non-optional item is missing.
  for (std::size_t cut : {std::size_t{5}, std::size_t{60}, full.size() / 2}) {
    Loaded l = FbdProgramBodyRead(FbdProgramBodyBytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_FALSE(l.result.ok()) << cut;
    EXPECT_NE(l.result.strError.find("at byte"), std::string::npos) << l.result.strError;
  }
  // The rest of this body is well formed, so the missing colon and number are the only cause for
  // refusal.
  FbdProgramBodyBytes noVersion = OldBody("QM3 Ver", NoBlocks, [](Archive::Writer&) {});
  Loaded l = FbdProgramBodyRead(noVersion);
  EXPECT_FALSE(l.result.ok());
  EXPECT_NE(l.result.strError.find("no version"), std::string::npos);

  // A count larger than the bytes left is refused before anything is made.
  FbdProgramBodyBytes huge = OldBody("QM3 Ver:3.0", [](Archive::Writer& w) { w.writeInt32(0x7FFFFFFF); },
                       [](Archive::Writer&) {});
  // Only eight bytes, the empty wire and pin counts, follow the claimed 2147483647 blocks.
  EXPECT_FALSE(FbdProgramBodyRead(huge).result.ok());
}

// Versions are whole numbers of hundredths, so a gate such as 3.5 against 3.51 compares 350 with
// 351 without float rounding. A single decimal counts as tenths: "3.6" gives 360, not 306. Text
// without a colon, or with nothing after it, gives 0.
TEST(FbdProgramBody, VersionsCompareInExactHundredths) {
  EXPECT_EQ(FbdProgramBody::VersionOf("QM3 Ver:3.75"), 375);
  EXPECT_EQ(FbdProgramBody::VersionOf("QM3 Ver:3.6"), 360);
  EXPECT_EQ(FbdProgramBody::VersionOf("QM3 Ver:3.72"), 372);
  EXPECT_EQ(FbdProgramBody::VersionOf("X Ver:2.5"), 250);
  EXPECT_EQ(FbdProgramBody::VersionOf("X Ver:3"), 300);
  EXPECT_EQ(FbdProgramBody::VersionOf("X Ver:"), 0);
  EXPECT_EQ(FbdProgramBody::VersionOf("no colon"), 0);
}

TEST(FbdProgramBody, Version25LoadsTheHeaderItemsAndWarns) {
  Archive::Writer w;
  w.writeString("QM3 Ver:2.5");
  // A 2.5 body consists of the header text and these nine numbers. Index 1 holds the page rows,
  // here 3, and the load succeeds with a warning instead of failing for the absent diagram.
  for (int i = 0; i < 9; ++i) w.writeInt32(i == 1 ? 3 : 0);
  Loaded l = FbdProgramBodyRead(w.release());
  ASSERT_TRUE(l.result.ok()) << l.result.strError;
  EXPECT_EQ(l.program->m_nPageRows, 3);
  EXPECT_EQ(l.program->m_nGeneration, 1);
  ASSERT_EQ(l.result.warnings.size(), 1u);
  EXPECT_NE(l.result.warnings[0].find("no diagram"), std::string::npos);
}

TEST(FbdProgramBody, Version30ReadsSectionsTitlesRulesAndColumnsAndKeepsLaterDefaults) {
  Loaded l = FbdProgramBodyRead(OldBody("QM3 Ver:3.0", NoBlocks, TitlesRulesColumns));
  ASSERT_TRUE(l.result.ok()) << l.result.strError;
  EXPECT_TRUE(l.atEnd);
  EXPECT_EQ(l.program->m_astrTitle[0], "Old title");
  EXPECT_EQ(l.program->m_nPageColumns, 4);
  // Index 7 is the last of the eight gains and comes from the second analog group, hence 8 and not
  // 7.
  EXPECT_EQ(l.program->m_anAnalogGain[7], 8);
  EXPECT_EQ(l.program->m_anExtSettings[5], 0);
  EXPECT_EQ(l.program->m_nLcdLanguage, 1);
}

// Two numbers after the page columns could be mistaken for the start of the extended settings.
// When the body ends right after them they are the language and its variant: 3 and 5 load as
// language 3, variant 5, and m_anExtSettings[1] stays 1 instead of taking the 5.
TEST(FbdProgramBody, SettingsEndingAfterTwoValuesAreTheLanguagePair) {
  // A language below 1 reads as 1, as in the later language item.
  for (const auto& [stored, language] : {std::pair{3, 3}, {0, 1}}) {
    Loaded l = FbdProgramBodyRead(OldBody("QM3 Ver:3.4", NoBlocks, [stored](Archive::Writer& w) {
      TitlesRulesColumns(w);
      w.writeInt32(stored);
      w.writeInt32(5);
    }));
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    EXPECT_EQ(l.program->m_nLcdLanguage, language);
    EXPECT_EQ(l.program->m_nLanguageVariant, 5);
    EXPECT_EQ(l.program->m_anExtSettings[0], 0);
    EXPECT_EQ(l.program->m_anExtSettings[1], 1);
  }
}

/// The count of one block and its common part.
void OneBlockHead(Archive::Writer& w, int type, const std::string& name) {
  // The count is fixed at one, so calling this twice would put a second count where the reader
  // expects the next block. The type-specific fields must follow directly after the last string.
  w.writeInt32(1);
  w.writeInt32(0);
  w.writeInt32(type);
  w.writeInt32(1);
  w.writeFloat(1.0f);
  w.writeInt32(10);
  w.writeInt32(20);
  w.writeString(name);
  w.writeString("");
}

/// One HMI block record of an old body: common part, mode, `cells` pairs.
auto HmiBlock(int cells) {
  // The cell count is captured by value because the returned function runs after HmiBlock has
  // ended.
  return [cells](Archive::Writer& w) {
    OneBlockHead(w, 10, "HMI01");
    w.writeInt32(5);  // a mode above 1 reads as 0
    for (int j = 0; j < cells; ++j) {
      w.writeUInt8(j == 0 ? 242 : (j == 1 ? 'T' : 'x'));
      // Each cell stores its own index, so the last one identifies itself: 47 in a record of 48
      // cells, 63 in one of 64. A cell takes five bytes, so reading the wrong number of cells
      // would misplace all later items.
      w.writeInt32(j);
    }
  };
}

TEST(FbdProgramBody, HmiCellsFollowTheVersion) {
  for (const auto& [header, cells] : {std::pair{"QM3 Ver:3.1", 48}, {"QM3 Ver:3.5", 64}}) {
    Loaded l = FbdProgramBodyRead(OldBody(header, HmiBlock(cells), TitlesRulesColumns));
    ASSERT_TRUE(l.result.ok()) << header << ": " << l.result.strError;
    auto* hmi = dynamic_cast<CHMI*>(l.program->m_Blocks.At(0));
    ASSERT_NE(hmi, nullptr);
    EXPECT_EQ(hmi->m_nMode, 0);
    EXPECT_EQ(hmi->m_anItems[static_cast<std::size_t>(cells - 1)], cells - 1) << header;
    EXPECT_EQ(hmi->m_szText[5], ' ');  // the timer line's repair
  }
}

/// A block whose fields a version gate shortens: `full` writes the fields of
/// the newest form, else the older form's; the block's last field is 77.
struct GatedBlock {
  // The word before " Ver:" matters as well as the number, because the ramp's gate lies at a
  // different version for "DAV".
  const char* header;
  int type;
  bool full;
};

void GatedFields(Archive::Writer& w, const GatedBlock& g) {
  OneBlockHead(w, g.type, "B001");
  switch (g.type) {
    case 11:  // PWM: mode, output, number and the 16 types only in the newer form
      // Without these 19 numbers the record begins directly with the widths and periods.
      if (g.full) {
        for (int i : {4, 2, 3}) w.writeInt32(i);
        for (int i = 0; i < 16; ++i) w.writeInt32(1);
      }
      // Sixteen numbers fill eight widths and eight periods. The first, 100, lands in m_anWidth[0]
      // and the last, 77, in m_anPeriod[7].
      for (int i = 0; i < 16; ++i) w.writeInt32(i == 15 ? 77 : 100 + i);
      break;
    case 23:  // comparator: Ax and Ay presets only in the newer form
      w.writeInt32(3);
      w.writeFloat(2.5f);
      w.writeInt32(0);
      w.writeInt32(77);
      // In the newer form the two presets come after the 77. A reader that skipped them would
      // leave eight bytes in front of the wire count.
      if (g.full) {
        w.writeFloat(1.5f);
        w.writeFloat(4.5f);
      }
      break;
    default:  // ramp: its mode first only in the newer form
      // The mode precedes the gain, so a wrong gate would shift the gain and all nine numbers
      // after it by four bytes.
      if (g.full) w.writeInt32(2);
      w.writeFloat(1.25f);
      for (int i = 0; i < 9; ++i) w.writeInt32(i == 8 ? 77 : i);
      break;
  }
}

// Each pair of headers lies on both sides of one gate. The PWM form changes between 3.10 and 3.11,
// and the ramp form between 3.50 and 3.51, or between 3.40 and 3.41 under the "DAV" word.
TEST(FbdProgramBody, BlockFieldsFollowTheVersionGates) {
  // clang-format off
  const GatedBlock cases[] = {
      {"QM3 Ver:3.1", 11, false}, {"QM3 Ver:3.11", 11, true},
      {"QM3 Ver:3.0", 23, false}, {"QM3 Ver:3.1",  23, true},
      {"QM3 Ver:3.5", 54, false}, {"QM3 Ver:3.51", 54, true},
      {"DAV Ver:3.4", 54, false}, {"DAV Ver:3.41", 54, true},
  };
  // clang-format on
  for (const GatedBlock& g : cases) {
    SCOPED_TRACE(std::string(g.header) + " type " + std::to_string(g.type));
    Loaded l = FbdProgramBodyRead(OldBody(g.header, [&g](Archive::Writer& w) { GatedFields(w, g); }, TitlesRulesColumns));
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    ASSERT_EQ(l.program->m_Blocks.GetCount(), 1);
    const CItemBase* block = l.program->m_Blocks.At(0);
    EXPECT_EQ(l.program->m_nPageColumns, 4);  // the block ended where the next items begin
    if (const auto* pwm = dynamic_cast<const CPWM*>(block)) {
      EXPECT_EQ(pwm->m_anPeriod[7], 77);
      EXPECT_EQ(pwm->m_anWidth[0], 100);
      // The older form has no mode, so the loaded block must keep the one its constructor sets.
      EXPECT_EQ(pwm->m_nMode, g.full ? 4 : CPWM().m_nMode);
    } else if (const auto* cmp = dynamic_cast<const CAnalogCompare*>(block)) {
      EXPECT_EQ(cmp->m_nCompareNo, 77);
      EXPECT_EQ(cmp->m_fPresetAy, g.full ? 4.5f : 0.0f);
    } else {
      const auto* ramp = dynamic_cast<const CAR*>(block);
      // The last branch takes whatever is neither PWM nor comparator, so this check stops the test
      // if the block is not a ramp.
      ASSERT_NE(ramp, nullptr);
      EXPECT_EQ(ramp->m_nStSp, 77);
      EXPECT_EQ(ramp->m_fGain, 1.25f);
      EXPECT_EQ(ramp->m_nMode, g.full ? 2 : CAR().m_nMode);
    }
  }
}

/// The current body with its version text replaced by one of the same length.
FbdProgramBodyBytes WithVersion(FbdProgramBodyBytes body, const std::string& version) {
  // Offset 9 is the length byte plus the eight characters of "QM3 Ver:". The length byte is left
  // alone, so the text must match in size: "3.70" fits over "3.75", while a longer one would
  // overwrite the first header item.
  std::copy(version.begin(), version.end(), body.begin() + 9);  // after "QM3 Ver:"
  return body;
}

TEST(FbdProgramBody, NetworkTailItemsFollowTheVersionsFrom37To372) {
  auto p = MakeFilledFbdProgram(kCatalogue, true);
  p->m_bEmailEnabled = 1;
  p->m_nNetRole = 2;
  p->m_smtpServer.m_list = {"first", "second"};
  p->m_nSwhValue = 6;
  // One body written in the newest form serves all cases, and only its version text is lowered.
  // This shows that the header decides how far the tail is read: email from 3.71, role from 3.72,
  // mail servers and the last value from 3.73.
  const FbdProgramBodyBytes full = Write(*p);
  // Items a version lacks are compared with a fresh program, so the test does not repeat the
  // default values.
  const CFBDProgram defaults(kCatalogue);
  struct Case {
    const char* version;
    bool email, role, mail;
  };
  for (const Case& k : {Case{"3.70", false, false, false}, Case{"3.71", true, false, false},
                        Case{"3.72", true, true, false}, Case{"3.73", true, true, true}}) {
    SCOPED_TRACE(k.version);
    Loaded l = FbdProgramBodyRead(WithVersion(full, k.version));
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    EXPECT_EQ(l.program->m_nGeneration, 0);
    EXPECT_EQ(l.program->m_bEmailEnabled, k.email ? 1 : defaults.m_bEmailEnabled);
    EXPECT_EQ(l.program->m_nNetRole, k.role ? 2 : defaults.m_nNetRole);
    EXPECT_EQ(l.program->m_smtpServer.m_list.size(), k.mail ? 2u : defaults.m_smtpServer.m_list.size());
    EXPECT_EQ(l.program->m_nSwhValue, k.mail ? 6 : defaults.m_nSwhValue);
    // The sub-items the version does not hold stay unread.
    EXPECT_EQ(l.atEnd, k.mail);
    EXPECT_EQ(l.program->m_aNetIoNQ[4].m_strText, "Q05");
  }
}

TEST(FbdProgramBody, TheStoredGenerationWordDecidesOverTheHeader) {
  // A header of the other generation's version: the body's own word still
  // says which generation it is and whether the current one's settings follow.
  struct Case {
    bool current;
    const char* version;
  };
  // The texts keep the length of the ones they replace, as WithVersion requires: four characters
  // in the current body, three in the previous generation's.
  for (const Case& k : {Case{true, "3.60"}, Case{false, "3.7"}}) {
    SCOPED_TRACE(k.version);
    auto p = MakeFilledFbdProgram(kCatalogue, k.current);
    Loaded l = FbdProgramBodyRead(WithVersion(Write(*p), k.version));
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    EXPECT_EQ(l.program->m_nGeneration, k.current ? 0 : 1);
    EXPECT_EQ(l.program->m_nModelNumber, p->m_nModelNumber);
    EXPECT_EQ(l.program->m_aNetIoNQ[4].m_strText, k.current ? "Q05" : CFBDProgram(kCatalogue).m_aNetIoNQ[4].m_strText);
  }
}

/// Sets the edition word for one test.
class EditionScope final {
public:
  // The old word is saved in the initializer, before the body overwrites the global. The
  // destructor puts it back even when an ASSERT leaves the test early.
  explicit EditionScope(const char* edition) : mSaved(g_strEdition) { g_strEdition = edition; }
  ~EditionScope() { g_strEdition = mSaved; }
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;

private:
  // An own copy of the text, since the global it came from is overwritten at once.
  std::string mSaved;
};

TEST(FbdProgramBody, OlderEditionBodiesConvertTheirModelNumber) {
  // clang-format off
  struct Case { const char* edition; const char* header; int stored; int model; int generation; };
  // The stored number is looked up in the older edition's table to get a device code, and that
  // code is looked up in the catalogue. YRE 3.0 with 5 gives code 2 and so model 4, while YRE 3.6
  // with 2 gives code 64, which has no match and ends at model 13.
  const Case cases[] = {
      // YRE: an older table's number through its device code into the current generation
      {"YRE",    "YRE Ver:3.0", 5, 4,  0},   // code 2
      {"YRE",    "YRE Ver:3.6", 2, 13, 0},   // code 64, unknown there: the edition's fallback
      {"YRE",    "YRE Ver:2.5", 1, 1,  0},   // code 0; a header-only body converts too
      // ZPR and BRAVEN: the second table, into the previous generation
      {"ZPR",    "ZPR Ver:3.0", 9, 1,  1},   // not in the table: code 0
      {"BRAVEN", "BRAVEN Ver:3.0", 3, 3, 1}, // code 24
      // no conversion: another word, a newer body, another edition
      {"YRE",    "QM3 Ver:3.0", 5, 5,  1},
      {"ZPR",    "ZPR Ver:3.7", 5, 5,  0},
      {"HALM",   "YRE Ver:3.0", 5, 5,  1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.edition) + " " + k.header);
    EditionScope edition(k.edition);
    const bool diagram = FbdProgramBody::VersionOf(k.header) > 250;
    FbdProgramBodyBytes body = diagram ? OldBody(k.header, NoBlocks, TitlesRulesColumns, k.stored)
                         : OldBody(k.header, NoBlocks, [](Archive::Writer&) {}, k.stored);
    // Cuts the body after the length byte, the header text and nine four-byte numbers. For "YRE
    // Ver:2.5" that is 1 + 11 + 36 = 48 bytes.
    if (!diagram) body.resize(1 + std::string_view(k.header).size() + 9 * 4);
    Loaded l = FbdProgramBodyRead(body);
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    EXPECT_EQ(l.program->m_nModelNumber, k.model);
    EXPECT_EQ(l.program->m_nGeneration, k.generation);
    // The model code must follow the converted number, not the stored one. Only the low seven bits
    // are compared.
    EXPECT_EQ(l.program->m_nModelCode & 0x7F, l.program->DeviceCodeOfModel(k.model) & 0x7F);
    // A warning is expected only if the number really changes. BRAVEN's 3 goes through code 24 and
    // comes out as 3 again, so it counts as not converted here.
    const bool converted = k.model != k.stored;
    EXPECT_EQ(!l.result.warnings.empty() && l.result.warnings.back().find("older edition") != std::string::npos,
              converted);
  }
}

TEST(FbdProgramBody, PreviousGenerationProgramsOfTheOlderEditionsKeepTheirModel) {
  for (const char* edition : {"YRE", "ZPR"}) {
    SCOPED_TRACE(edition);
    EditionScope scope(edition);
    auto p = MakeFilledFbdProgram(kCatalogue, false);
    // The header carries version 3.6, like the YRE row above that turns 2 into 13, yet a program
    // saved by this code must keep its 9 without a warning. Converting it again on each load would
    // change the model every time.
    p->m_nModelNumber = 9;
    const FbdProgramBodyBytes first = Write(*p);
    // Skipping three characters leaves out the edition word, so one check fits both editions.
    EXPECT_EQ(HeaderOf(first).substr(3), " Ver:3.6");
    Loaded l = FbdProgramBodyRead(first);
    ASSERT_TRUE(l.result.ok()) << l.result.strError;
    EXPECT_TRUE(l.result.warnings.empty());
    EXPECT_EQ(l.program->m_nModelNumber, 9);
    EXPECT_EQ(l.program->m_nGeneration, 1);
    EXPECT_EQ(Write(*l.program), first);
  }
}

TEST(FbdProgramBody, TitlesKeep999BytesAndLongerOnesAreCutOnACharacter) {
  CFBDProgram p(kCatalogue);
  p.m_astrTitle[0] = std::string(999, 'x');
  // The text is 998 + 2 = 1000 bytes long, and a plain cut at 999 would keep half of the last
  // character. Both of its bytes are dropped, which leaves 998.
  p.m_astrTitle[1] = std::string(998, 'y') + "\xC3\xFB";  // a character across the limit
  p.m_astrTitle[2] = std::string(1500, 'z');
  Loaded l = FbdProgramBodyRead(Write(p));
  ASSERT_TRUE(l.result.ok()) << l.result.strError;
  EXPECT_EQ(l.program->m_astrTitle[0], p.m_astrTitle[0]);
  EXPECT_EQ(l.program->m_astrTitle[1], std::string(998, 'y'));
  EXPECT_EQ(l.program->m_astrTitle[2], std::string(999, 'z'));
}

TEST(FbdProgramBody, WiresWithFewerThanFourPointsAreRoutedBeforeWriting) {
  auto p = MakeFilledFbdProgram(kCatalogue, true);
  ASSERT_GE(p->m_Wires.m_nCount, 1);
  // A copy, not a reference, because the path itself is shortened below and has to be compared
  // with its earlier state.
  const auto routed = p->m_Wires.m_aWires[0].m_aPath;
  ASSERT_EQ(routed.size(), 4u);
  const FbdProgramBodyBytes expected = Write(*p);
  // With two points left, saving must route the wire again. The same four points have to appear
  // both in the bytes and in the program that was saved.
  p->m_Wires.m_aWires[0].m_aPath.resize(2);
  EXPECT_EQ(Write(*p), expected);
  EXPECT_EQ(p->m_Wires.m_aWires[0].m_aPath, routed);
}

TEST(FbdProgramBody, ANonPositiveZoomReadsAsOne) {
  CFBDProgram p(kCatalogue);
  // The bad zoom is set directly on the block before saving, and the loaded block must show 1.0
  // instead.
  AddFbdBlock(p, 20, "T01", {40, 40}).m_fZoom = -2.0f;
  Loaded l = FbdProgramBodyRead(Write(p));
  ASSERT_TRUE(l.result.ok()) << l.result.strError;
  EXPECT_EQ(l.program->m_Blocks.At(0)->m_fZoom, 1.0f);
}

}  // namespace
}  // namespace qm::tests

namespace qm::tests {
namespace {

// Coordinates are limited to 1 << 20, which is 1048576, in either direction, and each axis is
// treated by itself. The pin at -2000000000, 7 becomes -1048576, 7, and the block at 400, 0 stays
// where it is.
TEST(FbdProgramBody, HoldsPositionsBeyondEveryDiagramAtTheirEdge) {
  g_pFontFile = nullptr;
  CFBDProgram p(kCatalogue);
  AddFbdBlock(p, 2, "I01", {0, 0}).m_ptPos = {INT32_MAX, INT32_MIN};
  AddFbdBlock(p, 24, "B001", {400, 0});
  p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "B001", "1", 0), 1);
  FbdPin(p, "I01", "0", 1).m_ptPos = {-2000000000, 7};
  const Loaded l = FbdProgramBodyRead(Write(p));
  ASSERT_TRUE(l.result.ok());
  EXPECT_EQ(l.program->BlockNamed("I01")->m_ptPos, (Point{1 << 20, -(1 << 20)}));
  EXPECT_EQ(FbdPin(*l.program, "I01", "0", 1).m_ptPos, (Point{-(1 << 20), 7}));
  EXPECT_EQ(l.program->BlockNamed("B001")->m_ptPos, (Point{400, 0}));
}

}  // namespace
}  // namespace qm::tests
