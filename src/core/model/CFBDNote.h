#ifndef QM_CORE_MODEL_CFBDNOTE_H
#define QM_CORE_MODEL_CFBDNOTE_H

#include <core/platform/DrawContext.h>

#include <array>
#include <deque>
#include <string>

namespace qm {

/**
 * @brief A free text note on an FBD diagram, with the geometry of its last paint
 *        (FbdNotePainter), from which its hit tests work.
 *
 * Before its first paint a note's area is empty, so it is never hit. Assignment
 * copies the note's content and selection only: the page, zoom and screen fields
 * of the target stay as they were.
 */
class CFBDNote {
public:
  // Constructors / Destructor
  CFBDNote() = default;
  CFBDNote(const CFBDNote&) = default;
  CFBDNote& operator=(const CFBDNote& other);
  virtual ~CFBDNote();

  // General methods
  /// The note's area in diagram units: the text as last drawn, brought back to zoom 1.
  Rect Area() const noexcept;
  /// Whether the diagram point lies on the note (left and top edges inside).
  bool HitTest(int x, int y) const noexcept;
  /// Whether the diagram rectangle meets the note.
  bool RectHit(const Rect& rect) const noexcept;

  // Data, in field order
  int m_bSelected = 0;
  Point m_ptPos;
  std::string m_strText;  ///< as the program stores it (GB2312)
  Rect m_rcText;
  int m_nReserved1 = 0;
  int m_nReserved2 = 0;
  int m_nFontSize = 16;
  int m_nReserved3 = 0;
  int m_nReserved4 = 0;
  int m_nPage = 0;
  std::array<int, 4> m_anPageSpare{};
  float m_fZoom = 1.0f;
  Point m_ptScreen;
  int m_bPrinting = 0;
  Size m_szPage;
};

/// The notes of an FBD program in their order of creation; m_nCount is their number.
class CFBDNoteList {
public:
  CFBDNoteList() = default;
  CFBDNoteList(const CFBDNoteList&) = default;
  CFBDNoteList& operator=(const CFBDNoteList&) = default;
  CFBDNoteList(CFBDNoteList&&) noexcept = default;
  CFBDNoteList& operator=(CFBDNoteList&&) noexcept = default;
  virtual ~CFBDNoteList();

  /// The index of the last note the point lies on (the one drawn on top); -1 for none.
  int HitTest(int x, int y) const noexcept;
  void Append(CFBDNote note);
  void EraseAt(int index);

  int m_nCount = 0;
  std::deque<CFBDNote> m_aNotes;
};

}  // namespace qm

#endif
