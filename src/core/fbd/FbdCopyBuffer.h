#ifndef QM_CORE_FBD_FBDCOPYBUFFER_H
#define QM_CORE_FBD_FBDCOPYBUFFER_H

#include "FbdPastedPages.h"

#include <core/model/CFBDNote.h>
#include <core/model/CItemList.h>
#include <core/model/CPinList.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CWire.h>
#include <core/model/LcdGlyphs.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CHMI;

/// What a paste needs of a program's resources: numbers per pool, and the
/// function-block count, memory use and high-speed counters it reaches.
struct FbdPasteTally {
  std::array<int, CSymbolTable::kFamilyCount> needed{};
  int functionBlocks = 0;
  int memoryUse = 0;
  int highSpeedCounters = 0;
};

/**
 * @brief The FBD copy buffer: one per process, shared by every FBD view and
 *        frame, so that blocks copied in one FBD program can be pasted into
 *        another. The system clipboard is not used.
 *
 * Copy and Cut fill it from a selection; Paste inserts it with new numbers,
 * names and pin ids. A paste is checked against the program's pools and limits
 * before anything changes: refused, the program is exactly as it was (notes
 * included). Pasted items end within the eight pages the grid allows each way.
 */
class FbdCopyBuffer final {
public:
  /// The selection to copy, as lists of indexes of the program's lists.
  struct Selection {
    std::deque<int> blocks;
    std::deque<int> notes;
    std::deque<int> links;
  };
  enum class PasteResult { Nothing, Pasted, Refused };
  /// What a paste added, as indexes of the program's lists; the caller selects them.
  struct Pasted {
    std::vector<int> blocks;
    std::vector<int> notes;
    std::vector<int> links;
  };
  /// "Block over range!": the model cannot take the pasted blocks.
  static constexpr int kMsgOverRange = 62449;
  /// "Cannot paste: the HMI texts show more user glyphs than the program has free."
  static constexpr int kMsgNoGlyphRoom = 65492;
  /// The frame's paste steps down and right by this much each time.
  static constexpr int kFrameStep = 50;
  static constexpr int kMaxFunctionBlocks = 500;
  static constexpr int kMaxMemory = 6000;
  static constexpr int kMaxHighSpeedCounters = 2;
  /// The page grid's reach either way, in pages.
  static constexpr int kPageLimit = 8;

  FbdCopyBuffer() = default;
  FbdCopyBuffer(const FbdCopyBuffer&) = delete;
  FbdCopyBuffer& operator=(const FbdCopyBuffer&) = delete;

  /// The process's buffer.
  static FbdCopyBuffer& Instance();

  // Commands
  /// Fills the buffer from the selection (the user glyph table with the blocks);
  /// the program is not changed.
  void Copy(const CFBDProgram& program, const Selection& selection);
  /// As Copy; deleting the selection is the caller's (it gives numbers back).
  void Cut(const CFBDProgram& program, const Selection& selection) { Copy(program, selection); }
  /// Moves the buffer by (dx, dy) and inserts it; the pasted items are listed in
  /// `pasted`. Pasted HMI texts keep their user glyphs and the blocks pasted
  /// with them (FbdPastedPages); refused when the program lacks the room.
  /// Pasted: the page grid covers everything and an undo entry is pushed.
  PasteResult Paste(CFBDProgram& program, int dx, int dy, Pasted* pasted = nullptr);
  /// The view's paste: the buffer's top-left corner goes to the page point.
  PasteResult PasteAt(CFBDProgram& program, Point at, Pasted* pasted = nullptr);
  /// The text that tells why the last paste was refused.
  int RefusedText() const noexcept { return m_nRefusedText; }

  // The resource check
  /// The program's counts with the buffer's blocks added.
  static FbdPasteTally Tally(const CFBDProgram& program, const CItemList& blocks);
  /// Whether the program's pools and limits take the tally.
  static bool Fits(const CFBDProgram& program, const FbdPasteTally& tally);

  // Helpers under the view's names
  bool IsInCopyBuffer(const std::string& name) const;
  bool CopyBufferHasLinkAt(const std::string& name, bool asSource) const;
  bool CopyBufferHasSplitChain(int index) const;
  bool CopyBufferHasLinkEnds(int index) const;
  /// Moves every buffered item by (dx, dy), reduced so that the items stay
  /// within the page grid's reach and never go left of or above 0.
  void OffsetCopyBuffer(int dx, int dy);
  void PastePinsOfBlock(CFBDProgram& program, const std::string& oldName, const std::string& newName);
  void RenamePastedLinkEnds(int count, int oldId, int newId, const std::string& newName);
  void RenamePastedBlocks(CFBDProgram& program, int count, Pasted& pasted);

  // Data
  CItemList copyBlocks;
  int copyBlockCount = 0;
  CPinList copyPins;
  CFBDNoteList copyNotes;
  int copyNotesCount = 0;
  CWireList copyLinks;
  int copyLinkCount = 0;
  std::deque<int> copyChainPoints;
  std::deque<int> copyPasteLinks;
  std::array<UserGlyph, 60> copyGlyphs{};
  int copyHasContent = 0;

private:
  const CItemBase* BufferedBlock(const std::string& name) const;
  int BufferIndexOf(const std::string& name) const;
  void PasteBlocks(CFBDProgram& program, Pasted& pasted);
  void PasteLinks(CFBDProgram& program, Pasted& pasted);
  static std::vector<CHMI*> PastedPages(CFBDProgram& program, const Pasted& pasted);
  static void RefitPageGrid(CFBDProgram& program);

  // Working copies of one paste
  CWireList m_pasteLinks;
  CItemList m_pasteBlocks;
  std::vector<FbdPastedPages::Renumber> m_renumbers;
  int m_nRefusedText = kMsgOverRange;
};

}  // namespace qm

#endif
