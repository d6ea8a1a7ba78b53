#ifndef QM_CORE_MODEL_CWIRE_H
#define QM_CORE_MODEL_CWIRE_H

#include <core/platform/DrawContext.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qm {

class CPinList;

/**
 * @brief One connection line of an FBD diagram, from an output pin (source) to an
 *        input pin (target), through its corner points.
 *
 * A wire names its blocks and its pins by id; every use looks the pins up in the
 * pin table again. Drawing is FbdWirePainter's.
 */
class CWire {
public:
  // Constructors / Destructor
  CWire() = default;
  CWire(const CWire&) = default;
  CWire& operator=(const CWire&) = default;
  virtual ~CWire();

  // General methods
  /// Empties the path and clears the selection and both pin ids.
  void ClearPath() noexcept;
  /// Whether the diagram point lies on the wire; no when a pin is missing.
  bool HitTest(Point pt, const CPinList& pins) const;
  /// Whether the wire's box lies inside the rectangle; no when a pin is missing.
  bool HitRect(const Rect& rc, const CPinList& pins) const;
  /// The segment test: inside the segment's box grown by 3 (right and bottom edges
  /// out) and close to the line through it.
  static bool HitSegment(Point pt, Point p1, Point p2) noexcept;

  // Data, in field order
  std::string m_strSource;
  std::string m_strTarget;
  int m_bSelected = 0;
  int m_nReserved = 0;
  Point m_ptSavedSource;
  Point m_ptSavedTarget;
  int m_nSourcePinId = 0;
  int m_nTargetPinId = 0;
  std::vector<Point> m_aPath;  // a vector: the undo history keeps a copy of every wire
  std::array<Point, 2> m_aptSavedPath{};
  int m_nPrintPage = 0;
  int m_nSourcePage = 0;
  int m_nTargetPage = 0;
  int m_bPrinting = 0;
  Size m_szPage;
  /// Printing: the pages 1..64 (entry p - 1) the wire's path crosses.
  std::array<std::uint8_t, 64> m_anPageMark{};
  int m_nSignal = 0;
  int m_bSimulate = 0;
  int m_bMonitor = 0;
  std::string m_strSpare;
};

/**
 * @brief The wires of an FBD program in the order they were added; m_nCount
 *        equals the size of m_aWires (Append and EraseAt keep it so).
 */
class CWireList {
public:
  CWireList() = default;
  CWireList(const CWireList&) = default;
  CWireList& operator=(const CWireList&) = default;
  CWireList(CWireList&&) noexcept = default;
  CWireList& operator=(CWireList&&) noexcept = default;
  virtual ~CWireList();

  /// The index of the last wire the point lies on; -1 for none.
  int HitTest(Point pt, const CPinList& pins) const;
  void Append(CWire wire);
  void EraseAt(int index);
  /// The index of the first wire that starts or ends at the pin id; -1 for none.
  int FirstAtPin(int pinId) const noexcept;

  int m_nCount = 0;
  std::deque<CWire> m_aWires;
};

}  // namespace qm

#endif
