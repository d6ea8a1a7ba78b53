/*
 * Checks how AnalogSetModel edits the gain and offset of the analog channels and sends them to a
 * simulated relay. Load reads the program into channels, the test changes them, Store writes them
 * back, and SendToRelay then sends one "AW" frame for each channel that needs it, stopping at the
 * first failure. Ladder programs keep packed decimal digits in m_analogParams, FBD programs keep
 * integers with a separate sign.
 */
#include "RelayFixture.h"
#include <support/ReplyWaits.h>

#include <core/device/AnalogSetModel.h>
#include <core/model/CFBDProgram.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(AnalogSetModelRuleTest, testFieldTexts) {
  struct Case {
    AnalogField field;
    const char* text;
    bool accepted;
  };
  // A bare sign and an empty offset are accepted, so a text can be typed one character at a time.
  // Offsets reach from -50 to 50 and gains from 1 to 999.
  const Case cases[] = {
      {AnalogField::kOffset, "0", false},   {AnalogField::kOffset, "+05", false}, {AnalogField::kOffset, "51", false},
      {AnalogField::kOffset, "-51", false}, {AnalogField::kOffset, "+51", false}, {AnalogField::kOffset, "5a", false},
      {AnalogField::kOffset, "-500", false}, {AnalogField::kOffset, "-0", true},  {AnalogField::kOffset, "+0", true},
      {AnalogField::kOffset, "+5", true},   {AnalogField::kOffset, "50", true},   {AnalogField::kOffset, "-50", true},
      {AnalogField::kOffset, "+", true},    {AnalogField::kOffset, "", true},     {AnalogField::kOffset, "7", true},
      {AnalogField::kGain, "0", false},     {AnalogField::kGain, "1000", false},  {AnalogField::kGain, "1a", false},
      {AnalogField::kGain, "-5", false},    {AnalogField::kGain, "1", true},      {AnalogField::kGain, "999", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalogSetModel::Accepts(c.field, c.text), c.accepted) << c.text;
  }
}

// "1.6" counts as 160 hundredths, the same as "1.60"; eight channels begin above that. Empty or
// unreadable versions get four.
TEST(AnalogSetModelRuleTest, testChannelCountByVersionInHundredths) {
  EXPECT_EQ(AnalogSetModel::ChannelCount("1.6"), 4);
  EXPECT_EQ(AnalogSetModel::ChannelCount("1.60"), 4);
  EXPECT_EQ(AnalogSetModel::ChannelCount("1.61"), 8);
  EXPECT_EQ(AnalogSetModel::ChannelCount("2.0"), 8);
  EXPECT_EQ(AnalogSetModel::ChannelCount(""), 4);
  EXPECT_EQ(AnalogSetModel::ChannelCount("V3"), 4);
}

TEST(AnalogSetModelStoreTest, testLadderRecordsKeepPackedDigitsAndSign) {
  CLADProgram program(kShippedCatalogue);
  AnalogSetModel model(program);
  ASSERT_TRUE(model.IsLadderMode());
  model.Load();
  EXPECT_EQ(model.channels[0], (AnalogSetModel::Channel{10, "+0"}));
  model.channels[2] = {125, "-7"};
  model.channels[3] = {10, "-"};   // minus zero differs from the default
  model.channels[4] = {999, ""};   // empty: +0
  model.Store();
  const auto r3 = program.m_analogParams.Record(3);
  // Records count from 1, so channels[2] is record 3. Gain 125 is packed as 01 25, then 10 marks
  // the minus sign and 07 is the offset.
  EXPECT_EQ((std::array{r3[1], r3[2], r3[3], r3[4]}), (std::array<std::uint8_t, 4>{0x01, 0x25, 0x10, 0x07}));
  EXPECT_EQ(r3[0], program.m_analogParams.Record(1)[0] + 2);  // the record number is left alone
  const auto r4 = program.m_analogParams.Record(4);
  EXPECT_EQ((std::array{r4[3], r4[4]}), (std::array<std::uint8_t, 2>{0x10, 0x00}));
  AnalogSetModel again(program);
  again.Load();
  EXPECT_EQ(again.channels[2].offsetText, "-7");
  EXPECT_EQ(again.channels[3].offsetText, "-0");
  EXPECT_EQ(again.channels[4], (AnalogSetModel::Channel{999, "+0"}));
}

// The sign has its own array because an integer offset cannot tell -0 from +0. It is 1 for plus
// and 0 for minus, and "12" without a sign counts as plus.
TEST(AnalogSetModelStoreTest, testFbdGainsOffsetsAndSigns) {
  CFBDProgram program(kShippedCatalogue);
  AnalogSetModel model(program);
  ASSERT_FALSE(model.IsLadderMode());
  model.Load();
  EXPECT_EQ(model.channels[7], (AnalogSetModel::Channel{10, "-0"}));  // a new program's sign is minus
  model.channels[0] = {20, "+"};
  model.channels[1] = {30, "-15"};
  model.channels[2] = {40, "12"};
  model.Store();
  EXPECT_EQ(program.m_anAnalogGain[1], 30);
  EXPECT_EQ((std::array{program.m_anAnalogOffset[0], program.m_anAnalogOffset[1], program.m_anAnalogOffset[2]}),
            (std::array{0, -15, 12}));
  EXPECT_EQ((std::array{program.m_anAnalogSign[0], program.m_anAnalogSign[1], program.m_anAnalogSign[2]}),
            (std::array{1, 0, 1}));
}

/// A program linked to the simulated relay at station 1, every "AW" recorded.
class AnalogSetRelayTest : public ::testing::Test, public RelayFixture {
protected:
  AnalogSetRelayTest() : RelayFixture(PeerKind::kPty, 1) {
    Answer("AW", 62);
    program.m_strModuleVersion = "1.61";
  }
  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    for (const std::string& f : Frames("AW")) out.push_back(Body(f));
    return out;
  }
};

TEST_F(AnalogSetRelayTest, testOneFramePerChangedLadderChannel) {
  AnalogSetModel model(program);
  model.Load();
  EXPECT_TRUE(model.SendToRelay().bOk);
  EXPECT_TRUE(Frames("AW").empty());  // a new program holds the defaults only
  model.channels[2] = {125, "-7"};
  model.Store();
  EXPECT_TRUE(model.SendToRelay().bOk);
  ASSERT_EQ(Frames("AW").size(), 1u);
  // The body is the channel digit, three digits of gain, the sign and two digits of offset:
  // channel 3, gain 125, offset -07.
  EXPECT_EQ(Frames("AW")[0], "\x02?011AW3125-07CA\x03");
}

TEST_F(AnalogSetRelayTest, testAChannelSetBackToTheDefaultIsSent) {
  const auto r = program.m_analogParams.Record(2);
  // Record gives a view into the program, so this changes the stored gain, as packed digits,
  // before Load sees it.
  r[2] = 0x20;  // gain 20 stored before
  AnalogSetModel model(program);
  model.Load();
  model.channels[1] = {10, "+0"};
  model.Store();
  model.SendToRelay();
  // The channel now equals the default but is still sent, since the relay may hold the earlier
  // gain of 20.
  EXPECT_EQ(Bodies(), std::vector<std::string>{"AW2010+00"});
}

TEST_F(AnalogSetRelayTest, testTheVersionDecidesTheChannelCount) {
  for (const auto& [version, last] : std::vector<std::pair<std::string, char>>{{"1.6", '4'}, {"1.61", '8'}}) {
    program.m_strModuleVersion = version;
    AnalogSetModel model(program);
    model.Load();
    for (auto& c : model.channels) c.gain = 11;
    model.Store();
    // The relay's record grows over both passes, so only the frames added by this pass are
    // counted.
    const std::size_t before = Frames("AW").size();
    EXPECT_TRUE(model.SendToRelay().bOk);
    const std::vector<std::string> frames = Frames("AW");
    EXPECT_EQ(frames.size() - before, last == '4' ? 4u : 8u) << version;
    EXPECT_EQ(Body(frames.back())[2], last) << version;
  }
}

TEST_F(AnalogSetRelayTest, testAFailedChannelEndsTheRunAndIsNamed) {
  // Channels 1 and 2 go through and the third "AW" is answered with an error, which is why the
  // report names AW3.
  relay.Inject({RelayFault::kErrorDigit, "AW", 2, -1, '4'});
  AnalogSetModel model(program);
  model.Load();
  for (auto& c : model.channels) c.gain = 11;
  model.Store();
  const WriteReport report = model.SendToRelay();
  EXPECT_FALSE(report.bOk);
  EXPECT_EQ(report.Text(), "Write failed: AW3!");
  for (char n = '4'; n <= '8'; ++n) EXPECT_EQ(relay.CountOf(std::string("AW") + n), 0) << n;  // never sent
  // Store ran before sending, and a failed send does not undo it. 0x11 is gain 11 in packed
  // digits.
  EXPECT_EQ(program.m_analogParams.Record(8)[2], 0x11);  // all eight stay stored
}

TEST_F(AnalogSetRelayTest, testANewFbdProgramSendsEveryChannel) {
  CFBDProgram fbd(kShippedCatalogue);
  program.m_port.Close();  // the relay takes one port at a time
  ASSERT_EQ(relay.Open(fbd.m_port), CSerial::kOk);
  // The fixture linked only its own program, so the reply timeout, link flag, station number and
  // version are set here by hand.
  fbd.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  fbd.m_bLinked = 1;
  fbd.m_nStationNo = 1;
  fbd.m_strModuleVersion = "3.10";
  AnalogSetModel model(fbd);
  model.Load();
  model.Store();
  EXPECT_TRUE(model.SendToRelay().bOk);
  std::vector<std::string> expected;
  // A new FBD program's offset is "-0", which differs from the ladder default "+0", and all eight
  // channels go out unedited.
  for (char n = '1'; n <= '8'; ++n) expected.push_back(std::string("AW") + n + "010-00");
  EXPECT_EQ(Bodies(), expected);
}

TEST_F(AnalogSetRelayTest, testAnUnlinkedProgramSendsNothing) {
  program.m_bLinked = 0;
  AnalogSetModel model(program);
  model.Load();
  model.channels[0].gain = 50;
  model.Store();
  // With no link, sending nothing counts as success.
  EXPECT_TRUE(model.SendToRelay().bOk);
  EXPECT_EQ(relay.FrameCount(), 0);
}

}  // namespace
}  // namespace qm::tests
