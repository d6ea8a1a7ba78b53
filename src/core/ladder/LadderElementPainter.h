#ifndef QM_CORE_LADDER_LADDERELEMENTPAINTER_H
#define QM_CORE_LADDER_LADDERELEMENTPAINTER_H

#include "LadderGeometry.h"
#include "LadderPaintInput.h"

#include <cstdint>

namespace qm {

class DrawContext;
struct LadderFonts;

/**
 * @brief Paints what stands in the ladder's cells: the marked line range, the
 *        cursor and mark flags, operand names and symbols, comment rows, and the
 *        contact, coil and link symbols of every program line, coloured by the
 *        cells' ON states while monitoring or simulating.
 *
 * Only rows that meet the visible area are visited, and the program rows just
 * below it whose vertical links reach up into it. Cell bytes outside the letter
 * ranges draw nothing; a malformed cell never stops the paint.
 */
class LadderElementPainter final {
public:
  // Constructors
  LadderElementPainter(DrawContext& dc, const LadderPaintInput& input, const LadderGeometry& geometry,
      const LadderFonts& fonts) noexcept;
  LadderElementPainter(const LadderElementPainter&) = delete;
  LadderElementPainter& operator=(const LadderElementPainter&) = delete;

  // General methods
  void Paint();

private:
  // Types
  /// A program row being painted.
  struct Line {
    int row;               ///< display row
    int line;              ///< program line
    int base;              ///< grid offset of the line
    int commentsDirectlyAbove;
  };

  // Methods
  void DrawMarkedLines();
  void DrawMarks();
  template <class Visit>
  void ForEachLine(RowRange rows, Visit&& visit) const;
  void DrawNames(const Line& l);
  void DrawSymbols(const Line& l);
  void DrawComment(int row);
  void DrawContacts(const Line& l);
  void DrawCoil(const Line& l);
  void DrawLinks(const Line& l);
  /// Pens of a contact's strokes: the lead-in, the symbol and the lead-out.
  struct Pens {
    Pen in;
    Pen body;
    Pen out;
  };
  void DrawContactShape(int p, int top, int leftEnd, int rightEnd, bool closed, const Pens& pens);
  void DrawCoilShape(int p, int top, std::uint8_t prefix, std::uint8_t letter);
  /// Pen of an element by an ON-state word: magenta while monitoring, green while simulating.
  Pen StatePen(int onState) const noexcept;
  /// Pen of a stroke that carries the power left of cell g of a line.
  Pen PowerPen(const Line& l, int g, Pen otherwise) const noexcept;
  std::uint8_t GridByte(int offset) const noexcept;

  // Data
  DrawContext& mDc;
  const LadderPaintInput& mIn;
  const LadderGeometry& mGeo;
  const LadderFonts& mFonts;
  int mRows;
  RowRange mVisibleRows;
  bool mMonitoring;
  bool mSimulating;
};

}  // namespace qm

#endif
