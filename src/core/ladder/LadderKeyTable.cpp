/*
 * Turns a letter key into the tool it arms, from the letter, the column kind and the row type.
 * Letters whose meaning depends on the position are settled first; the others come from a table
 * with a contact tool and an optional coil tool. A result of 0 arms nothing.
 */
#include "LadderKeyTable.h"

#include "LadderCommands.h"

#include <core/model/ElementTypes.h>

namespace qm {

namespace {

/// A letter's tool on a contact column and on the coil column (0: the same).
struct LetterRow {
  char letter;
  int contact;
  int coil;
};

constexpr LetterRow kElementLetters[] = {
    {'C', ElemType::C, 0},  {'D', ElemType::D, ElemType::MD}, {'E', ElemType::DR, 0}, {'F', ElemType::F, 0},
    {'G', ElemType::G, 0},  {'H', ElemType::H, 0},            {'I', ElemType::I, ElemType::PI},
    {'J', ElemType::J, 0},  {'K', ElemType::K, 0},            {'M', ElemType::M, 0},  {'N', ElemType::N, 0},
    {'O', ElemType::LG, 0}, {'P', ElemType::P, 0},            {'Q', ElemType::Q, 0},  {'R', ElemType::R, 0},
    {'S', ElemType::AS, 0}, {'T', ElemType::T, 0},            {'U', ElemType::MU, 0}, {'V', ElemType::MV, 0},
    {'X', ElemType::X, ElemType::MX}, {'Y', ElemType::Y, 0},  {'Z', ElemType::Z, 0},
};

}  // namespace

int ToolOfLetter(char letter, LadderColumnKind column, bool commentRow, bool shiftDown) noexcept {
  const bool coil = column == LadderColumnKind::Coil;
  const bool link = column == LadderColumnKind::Link;
  if (letter == 'W') return LadderTool::Comment;
  // Only a new comment row goes onto a comment row.
  if (commentRow) return 0;
  switch (letter) {
    case 'A':
      if (link) return 0;
      return coil ? ElemType::AR : LadderTool::HLine;
    case 'L':
      if (coil) return ElemType::L;
      return link ? LadderTool::VLink : 0;
    // Plain S breaks out to the table and gives AS on contact and coil columns alike; only Shift
    // on the coil column gives S.
    case 'S':
      if (shiftDown && coil) return ElemType::S;
      break;
    default: break;
  }
  if (link) return 0;
  for (const LetterRow& row : kElementLetters) {
    // A coil entry of 0 falls back to the contact tool: on the coil column D gives MD, while C
    // still gives C.
    if (row.letter == letter) return coil && row.coil != 0 ? row.coil : row.contact;
  }
  return 0;
}

}  // namespace qm
