/*
 * Builds a ladder program with its grid, comment rows, parameter tables, screens, notes and
 * settings filled by formula, so that a byte stored or read in the wrong place can be told from
 * its neighbours. Generation, header, dimensions and model come first, because the fill helpers
 * take line counts and offsets from the program. The helpers then write straight into its members,
 * and the usage count is taken once everything is in. Network settings are filled for the current
 * generation only.
 */
#include "FilledLadProgram.h"

#include <core/model/ElementTypes.h>
#include <core/model/LadProgramBody.h>
#include <core/model/LadderCell.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace qm::tests {

namespace {

/// Bytes below 0xA0, so no load repair (0xA3, 0xF2, 0xFF) is triggered.
std::uint8_t PatternByte(int seed, std::size_t i) noexcept {
  // Seed 1 gives 31, 44, 57 and so on, wrapping at 160: byte 10 is 161 % 160 = 1. As 13 shares no
  // factor with 160, a value comes back only after 160 bytes.
  return static_cast<std::uint8_t>((static_cast<std::size_t>(seed) * 31 + i * 13) % 160);
}

// Tables given different seeds differ at the same offset: the first byte is 31 for seed 1 and 62
// for seed 2.
template <class Table>
void FillTable(Table& table, int seed) {
  for (std::size_t i = 0; i < table.bytes.size(); ++i) table.bytes[i] = PatternByte(seed, i);
}

// Clears the whole field first, so nothing of an older, longer text stays behind. A text longer
// than the field is cut, and one that just fills it leaves no terminator.
void CopyText(std::span<char> field, const std::string& text) {
  std::fill(field.begin(), field.end(), '\0');
  std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

void FillGrid(CLADProgram& p, int seed) {
  static constexpr char kContacts[] = "IXZQYMNTCRGHLixzqymntcrg";
  static constexpr char kCoils[] = "QMTCRGHLSFY";
  static constexpr const char* kTwoLetters[] = {"AS", "AR", "MD", "MX", "MU", "PI", "DR", "LG", "MV", "CV"};
  // The last cell of a line is kept for the coil.
  const int contacts = p.CellsPerLine() - 1;
  for (int line = 0; line < p.m_lineCount; ++line) {
    const int base = p.LineOffset(line);
    for (int c = 0; c < contacts; ++c) {
      const char letter = kContacts[(line * 3 + c + seed) % (sizeof kContacts - 1)];
      const LadderCell cell = ContactCell(letter, 1 + (line + c) % 15, false, c % 2 ? kConnectorNext : 0);
      std::copy(cell.begin(), cell.end(), p.m_grid.begin() + base + 4 * c);
      p.m_linkArea[static_cast<std::size_t>(base + 4 * c + 3)] = static_cast<std::uint8_t>((line + c) % 3);
    }
    const LadderCell coil =
        line % 5 == 0 ? TwoLetterCoilCell(kTwoLetters[line % 10], 1 + line % 15)
                      : CoilCell(CoilPrefix::Normal, kCoils[line % (sizeof kCoils - 1)], 1 + line % 15);
    std::copy(coil.begin(), coil.end(), p.m_grid.begin() + base + p.m_bytesPerLine - 4);
  }
}

void FillComments(CLADProgram& p, std::size_t rows) {
  int count = 0;
  // Rows 3, 8, 13 and so on become comments: 300 of 1500 rows, or 160 of 800.
  for (std::size_t row = 3; row < rows; row += 5) {
    p.m_rowKind[row] = kRowComment;
    ++count;
    CommentRow& text = p.m_commentText[row];
    CopyText(text[0], "comment of row " + std::to_string(row));
    // One character short of the 52-byte field, so a single terminator remains.
    CopyText(text[1], std::string(51, static_cast<char>('a' + row % 26)));
    // A full field keeps no terminator; the body holds all 52 bytes.
    if (row % 2 == 0) CopyText(text[2], std::string(52, 'Z'));
  }
  p.m_commentLineCount = count;
  // Comment rows take up rows besides the ladder lines, so both are counted.
  p.m_rowsInUse = count + p.m_lineCount;
}

void FillNotes(CLADProgram& p) {
  for (int kind : {NoteKind::I, NoteKind::Q, NoteKind::T, NoteKind::DR, NoteKind::LG, NoteKind::MU}) {
    NoteMap& map = p.m_pElemNote->AddList(kind);
    // Keys 0, 3 up to 18 give seven notes a kind, and each text names its kind and key, so a note
    // in the wrong list shows.
    for (int key = 0; key < 20; key += 3) map.Set(key, "note " + std::to_string(kind) + "/" + std::to_string(key));
  }
}

void FillSettings(CLADProgram& p, int seed) {
  p.m_nPassword = 0x4321;
  p.m_nRemoteIoMode = 2;
  p.m_nMKeepOff = 1;
  p.m_nIoCountIndex = 3;
  p.m_nIoAlarmOff = 0;
  p.m_nCKeep = 1;
  p.m_nBacklight = 1;
  p.m_nZSet = 1;
  p.m_nLcdLanguage = 2;
  p.m_nLanguageVariant = 1;
  p.m_nDrSigned = 1;
  p.m_nRs485Mode = 2;
  p.m_nBaudIndex = 4;
  p.m_nDstMode = 2;
  p.m_anDstRules[1] = {4, 1, 2, 10, 3};
  p.m_nKeepCode = 6;
  // Position 201 with seed 1 holds 201001, so the value tells both where it belongs and which seed
  // made it.
  for (int pos = 201; pos <= 240; ++pos) p.m_dataRegisterValues[static_cast<std::size_t>(pos)][0] = pos * 1000 + seed;
  for (int i = 0; i < 3; ++i) {
    SimRule rule;
    rule.andFlag = i % 2;
    rule.input = i + 1;
    rule.status = 1;
    rule.output1 = 10 + i;
    rule.output2 = 20 + i;
    rule.status1 = 1;
    rule.delayMs = 500 * i;
    rule.text3 = "I0" + std::to_string(i + 1);
    rule.text1 = "Q0" + std::to_string(i + 1);
    rule.text2 = "M0" + std::to_string(i + 1);
    p.m_simRules.push_back(rule);
  }
  LadTitleBlock& t = p.m_titleBlock;
  CopyText(t.acTitle, "Pump station");
  CopyText(t.acCompany, "Works");
  CopyText(t.acProgrammer, "A. Programmer");
  CopyText(t.acVersion, "1.2");
  CopyText(t.acDate, "2024-05-01");
  for (auto& remark : t.acRemarks) CopyText(remark, std::string(50, 'r'));
  for (std::size_t g = 0; g < p.m_aUserGlyphs.size(); ++g) {
    // The cast keeps the low eight bits, so the bytes run from 0 to 255 and the pattern repeats
    // every eight glyphs.
    for (std::size_t i = 0; i < 32; ++i) p.m_aUserGlyphs[g][i] = static_cast<std::uint8_t>(g * 32 + i);
  }
}

void FillNetwork(CLADProgram& p) {
  p.m_nUtcSign = 0;
  p.m_nUtcEnable = 1;
  p.m_nUtcHours = 8;
  p.m_dwIpAddress = 0x0A01A8C0;
  p.m_dwGateway = 0x0101A8C0;
  // The 255 bytes of this mask lie low in the word: an address's first octet is the lowest byte,
  // in the words above as well.
  p.m_dwSubnetMask = 0x00FFFFFF;
  p.m_dwMasterIp = 0x0201A8C0;
  int n = 0;
  for (auto* table : {p.m_aNetIoNI.data(), p.m_aNetIoNQ.data(), p.m_aNetIoAI.data(), p.m_aNetIoAQ.data()}) {
    CNetIoEntry& e = table[2];
    e.m_abIp = {127, 0, 1, static_cast<std::uint8_t>(20 + n)};
    e.m_strIp = "127.0.1." + std::to_string(20 + n);
    // The counter moves on here, after the address bytes and their text have used it; moved
    // earlier, the two would disagree.
    e.m_strText = "remote " + std::to_string(n++);
    e.m_nKind = 6;
    e.m_nIndex = 9;
  }
  p.m_nModbusTcpMode = 1;
  p.m_modbusServers[1] = {502, "127.0.0.7", {127, 0, 0, 7}};
  p.m_smtpUser.m_abServerIp = {127, 0, 0, 25};
  p.m_smtpUser.m_strServerIp = "127.0.0.25";
  p.m_smtpUser.m_nPort = 25;
  p.m_smtpUser.m_strSender = "relay@example.org";
  p.m_smtpUser.m_strAuthCode = "code";
  p.m_smtpUser.m_strReceiver = "user@example.org";
  p.m_bEmailEnabled = 1;
  p.m_nNetRole = 2;
  p.m_smtpServer.m_nMode = 1;
  p.m_smtpServer.m_strServerName = "mail.example.org";
  p.m_smtpServer.m_abServerIp = {10, 0, 0, 26};
  p.m_smtpServer.m_list = {"first", "second"};
  // Must be kept equal to the number of entries in m_list.
  p.m_smtpServer.m_nCount = 2;
  p.m_nSwhValue = 5;
}

}  // namespace

std::unique_ptr<CLADProgram> MakeFilledLadProgram(const std::string& catalogueFolder, bool current,
                                                  bool fiveContact, int seed) {
  auto p = std::make_unique<CLADProgram>(catalogueFolder);
  p->m_nGeneration = current ? 0 : 1;
  p->m_bFiveContact = fiveContact ? 1 : 0;
  p->LoadModelCatalogue();
  const std::string_view header = current ? LadProgramBody::kCurrentHeader : LadProgramBody::kPreviousHeader;
  // Copies as many characters as the field holds, so both header constants must be at least that
  // long.
  std::copy_n(header.begin(), p->m_acHeader.size(), p->m_acHeader.begin());
  p->SetupDimensions();
  p->m_lineLimit = current ? 1500 : 800;
  p->SetModel(3, 7);

  FillGrid(*p, seed);
  // The same row counts as m_lineLimit above; change them together.
  FillComments(*p, current ? 1500 : 800);
  for (auto* table : {&p->m_timerParams.bytes, &p->m_counterParams.bytes, &p->m_compareParams.bytes,
                      &p->m_rtcParams.bytes, &p->m_hmiParams.bytes, &p->m_linkParams.bytes,
                      &p->m_analogParams.bytes, &p->m_filterParams.bytes}) {
    // These eight tables share one run of bytes, begun seven places into the pattern: 122 first
    // for seed 1.
    for (std::size_t i = 0; i < table->size(); ++i) (*table)[i] = PatternByte(seed, i + 7);
  }
  FillTable(p->m_pwmParams, seed);
  FillTable(p->m_asParams, seed + 1);
  FillTable(p->m_mdParams, seed + 2);
  FillTable(p->m_mxParams, seed + 3);
  FillTable(p->m_mvParams, seed + 4);
  FillTable(p->m_cvParams, seed + 5);
  FillTable(p->m_arParams, seed + 6);
  FillTable(p->m_pidParams, seed + 7);
  FillTable(p->m_shiftParams, seed + 8);
  FillTable(p->m_drParams, seed + 9);
  FillTable(p->m_aqParams, seed + 10);
  FillTable(p->m_muParams, seed + 11);
  FillTable(p->m_lgParams, seed + 12);
  FillTable(p->m_nqParams, seed + 13);
  // Slot 0 is left as it was made; screen numbers start at 1.
  for (int n = 1; n < kHmiSlots; ++n) {
    HmiScreen& s = p->m_hmiScreens[static_cast<std::size_t>(n)];
    for (int i = 0; i < kHmiCellBytes; ++i) s[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>('A' + (n + i) % 26);
    const std::uint8_t field[] = {0xF0, 'T', '0', '1', '0', '1'};
    // Written over the letters at bytes 16 to 21, so it has to follow the loop that lays them
    // down.
    std::copy(std::begin(field), std::end(field), s.begin() + 16);
  }
  FillNotes(*p);
  FillSettings(*p, seed);
  if (current) FillNetwork(*p);
  p->RecountUsage();
  return p;
}

}  // namespace qm::tests
