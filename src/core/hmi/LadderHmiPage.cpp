/*
 * Links a ladder program's stored HMI/Text records to the page bytes, field widths and number
 * ranges that page readers and writers work with. A page is copied out and back whole, so edits to
 * an HmiPage reach the program only when it is stored again.
 */
#include "LadderHmiPage.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kThreeValueMode = 8;

}  // namespace

HmiPage LadderHmiPageOf(const CLADProgram& program, int page) noexcept {
  HmiPage out;
  if (page < 1 || page > HmiPage::kPageCount) return out;
  const HmiScreen& record = program.m_hmiScreens[static_cast<std::size_t>(page)];
  std::copy_n(record.begin(), HmiPage::kCells, out.bytes.begin());
  return out;
}

void StoreLadderHmiPage(CLADProgram& program, int page, const HmiPage& cells) noexcept {
  if (page < 1 || page > HmiPage::kPageCount) return;
  std::copy(cells.bytes.begin(), cells.bytes.end(), program.m_hmiScreens[static_cast<std::size_t>(page)].begin());
}

int LadderCounterMode(const CLADProgram& program, int number) noexcept { return program.m_counterParams.Mode(number); }

HmiPageWalker::WidthHook LadderHmiWidthHook(const CLADProgram& program) {
  // The hook holds a reference, so the program must outlive it; the mode is read at each call, so
  // a changed mode counts from the next one.
  return [&program](const HmiPageItem& item) {
    if (item.letter != 'C' || LadderCounterMode(program, item.number) != kThreeValueMode) return item.fullWidth;
    if (item.kind == HmiItemKind::ValueField) return 4;
    return item.item == 1 ? 5 : 6;
  };
}

bool LadderHmiNumberValid(char letter, int number) noexcept {
  // Staying 0, it rejects every number for an unlisted letter.
  int last = 0;
  switch (letter) {
    case 'T': case 'C': case 'R': case 'G': last = 31; break;
    case 'D': last = 240; break;
    case 'A': last = 8; break;
    case 'O': case 'W': case 'Z': last = 4; break;
    case 'I': case 'X': last = 12; break;
    case 'M': case 'N': last = 127; break;
    default: break;
  }
  return number >= 1 && number <= last;
}

}  // namespace qm
