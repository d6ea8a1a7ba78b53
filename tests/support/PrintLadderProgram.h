#ifndef QM_TESTS_SUPPORT_PRINTLADDERPROGRAM_H
#define QM_TESTS_SUPPORT_PRINTLADDERPROGRAM_H

// Ladder programs for the print tests: cells, records, comment rows and links
// written straight into the program's tables.

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace qm::tests {

inline std::unique_ptr<CLADProgram> MakePrintProgram(bool fiveContact = false) {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(ShippedCatalogueDir());
  if (fiveContact) {
    p->m_bFiveContact = 1;
    p->SetupDimensions();
  }
  return p;
}

inline void PutCell(CLADProgram& p, int line, int cell, const LadderCell& bytes) {
  std::copy(bytes.begin(), bytes.end(), p.m_grid.begin() + line * p.m_bytesPerLine + cell * kCellBytes);
}

inline void PutCoil(CLADProgram& p, int line, const LadderCell& bytes) {
  PutCell(p, line, p.CellsPerLine() - 1, bytes);
}

/// Record bytes from byte 1 on (byte 0 is the record's own number).
template <class Table>
void PutRecord(Table& table, int n, std::initializer_list<int> bytes) {
  auto record = table.Record(n);
  std::size_t at = 1;
  for (int b : bytes) record[at++] = static_cast<std::uint8_t>(b);
}

inline void MakeCommentRow(CLADProgram& p, int row, const char* text) {
  p.m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
  std::strncpy(p.m_commentText[static_cast<std::size_t>(row)][0].data(), text, kCommentLineBytes - 1);
}

/// A vertical link below contact column c of a program line.
inline void PutLink(CLADProgram& p, int line, int column) {
  p.m_linkArea[static_cast<std::size_t>(line * p.m_bytesPerLine + column * kCellBytes + 2)] = 3;
}

/// 25 display rows: comment rows 1 and 14, contacts with symbols, T, C and AR
/// coils, a link, the last row a program line.
inline std::unique_ptr<CLADProgram> MakeTwentyFiveRowProgram(bool fiveContact) {
  auto p = MakePrintProgram(fiveContact);
  p->m_rowsInUse = 25;
  MakeCommentRow(*p, 0, "Pump start");
  MakeCommentRow(*p, 13, "Alarm lamp");
  for (int line = 0; line < 23; ++line) {
    PutCell(*p, line, 0, ContactCell('I', line % 8 + 1, line % 2 == 1));
    PutCoil(*p, line, CoilCell(CoilPrefix::Normal, 'Q', line % 4 + 1));
  }
  PutCoil(*p, 2, CoilCell(CoilPrefix::Normal, 'T', 1));
  PutRecord(p->m_timerParams, 1, {0x21, 0x12, 0x34, 'L', 0, 0});
  PutCoil(*p, 3, CoilCell(CoilPrefix::Normal, 'C', 2));
  PutRecord(p->m_counterParams, 2, {0x10, 0x00, 0x12, 'I', 1, 'I', 2, 0x34});
  PutCoil(*p, 4, TwoLetterCoilCell("AR", 1));
  PutRecord(p->m_arParams, 1, {0x10});
  PutLink(*p, 5, 0);
  // HMI/Text screens H01 and H03; H01 ends with user glyph 0, a framed square.
  const auto put = [&p](int screen, int cell, std::string_view text) {
    std::copy(text.begin(), text.end(), p->m_hmiScreens[static_cast<std::size_t>(screen)].begin() + cell);
  };
  put(1, 0, "PUMP 1 RUNNING");
  put(1, 16, "LEVEL OK");
  put(1, 48, "SERVICE \xFE\x05");
  put(3, 0, "ALARM: LOW LEVEL");
  for (int row = 0; row < 16; ++row) {
    const bool edge = row == 0 || row == 15;
    p->m_aUserGlyphs[0][static_cast<std::size_t>(2 * row)] = edge ? 0xFF : 0x80;
    p->m_aUserGlyphs[0][static_cast<std::size_t>(2 * row + 1)] = edge ? 0xFF : 0x01;
  }
  const std::uint8_t record[4] = {'I', 'I', '0', '1'};
  LadOperandNotes::SetElementNote(*p, LadOperandNotes::ElementRecord(record), "START");
  return p;
}

}  // namespace qm::tests

#endif
