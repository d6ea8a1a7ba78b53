#ifndef QM_CORE_MODEL_CITEMBASE_H
#define QM_CORE_MODEL_CITEMBASE_H

#include <core/platform/DrawContext.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qm {

/// Size of one page cell of the FBD diagram, in diagram units; the diagram is
/// cut into these for page numbers and printing.
inline constexpr int g_nPageCellWidth = 1090;
inline constexpr int g_nPageCellHeight = 680;

/**
 * @brief The base of every FBD block: type code, three labels, position, page
 *        cells, output state and the display flags that steer its picture.
 *
 * A block is drawn by FbdBlockPainter; it holds no picture of its own. Blocks are
 * owned by their list (CItemList) through std::unique_ptr and copied only by
 * Clone(), which keeps the identity and parameters and starts unselected and off.
 */
class CItemBase {
public:
  // Constructors / Destructor
  CItemBase() = default;
  CItemBase(const CItemBase&) = delete;
  CItemBase& operator=(const CItemBase&) = delete;
  virtual ~CItemBase();

  // Virtual operations
  /// A new block of the same class with the base set and the class's parameters;
  /// the base itself has no class of its own to copy and answers none.
  virtual std::unique_ptr<CItemBase> Clone() const;
  virtual void SetName(std::string name) { m_strName = std::move(name); }
  virtual void SetLabel2(std::string label) { m_strLabel2 = std::move(label); }
  virtual void SetLabel3(std::string label) { m_strLabel3 = std::move(label); }
  /// The mode by which the block chooses among its picture sets (a split point's
  /// direction); 0 for every block with one set.
  virtual int PictureMode() const noexcept { return 0; }
  /// The editor's pending block hears of a tool change; nothing to do here.
  void OnToolChanged() noexcept {}

  // Geometry, in diagram units
  /// Where the name and the symbol label stand over a block (a split point shows
  /// its label alone): their offsets above m_ptPos, the width they are centred
  /// over and the width of one character.
  static constexpr int kNameAbove = 16;
  static constexpr int kLabelAbove = 32;
  static constexpr int kSplitLabelAbove = 16;
  static constexpr int kLabelWidth = 60;
  static constexpr int kSplitLabelWidth = 48;
  static constexpr int kLabelAdvance = 8;
  /// The x of a label of `length` characters centred over the block.
  int LabelX(std::size_t length) const noexcept;
  /// The picture with the name and the symbol label over it and its value and
  /// parameter text below (FbdTextRoom).
  Rect DrawnRect() const noexcept;
  /// The picture's extent from m_ptPos: 48 x 24 for a split point, 60 x 120 for the
  /// tall blocks (PID, multiplexer, ramp, value conversion), else 60 x 60.
  Size Footprint() const noexcept;
  /// The click rectangle (relative to m_ptPos it starts 6 units in on the square blocks).
  Rect ClickRect() const noexcept;
  /// The rubber-band rectangle: the whole footprint.
  Rect BandRect() const noexcept;
  /// Whether a click at the diagram point hits the block.
  bool HitTest(int x, int y) const noexcept;
  /// Whether any part of the diagram rectangle lies on the block.
  bool HitRect(const Rect& rect) const noexcept;

  // Page cells
  /// Number of the page cell (column, row) with R page rows: column x R + row + 1.
  static int PageCellNumber(int column, int row, int pageRows) noexcept;
  /// Recomputes m_nPage and the neighbour cells that the footprint crosses into;
  /// a neighbour the footprint does not reach is 0, so a moved block is never
  /// printed on a page it left.
  void UpdatePageCells(int pageRows) noexcept;

  /// The number a user sees for a 0-based index (a mode, an entry): index + 1, with
  /// the 32-bit wrap of the relay's own arithmetic for a damaged index from a file.
  static int OneBased(int index) noexcept {
    return static_cast<int>(static_cast<unsigned>(index) + 1u);
  }

  /// The mode number a user sees for a stored mode: 0 for the coil mode, the mode
  /// itself from `firstKept` to `lastKept`, else OneBased(mode).
  static int ShownModeNumber(int mode, int coilMode, int firstKept, int lastKept) noexcept {
    if (mode == coilMode) return 0;
    if (mode >= firstKept && mode <= lastKept) return mode;
    return OneBased(mode);
  }

  /// The entry of a mode in a block's table of mode names (string numbers);
  /// 0 for a mode outside it.
  static int ModeNameIdIn(std::span<const int> names, int mode) noexcept {
    return mode >= 0 && static_cast<std::size_t>(mode) < names.size() ? names[static_cast<std::size_t>(mode)] : 0;
  }

  // Names
  /// The channel a value block's name carries in its last two characters, read as
  /// hexadecimal up to the first other character; 0 when there is none.
  int ChannelNumber() const noexcept;

  // Data, in the order the program body and the editor know them
  int m_bPlaced = 0;
  float m_fZoom = 1.0f;
  int m_bSelected = 0;
  int m_nType = 0;
  std::string m_strName;
  std::string m_strLabel2;
  std::string m_strLabel3;
  Point m_ptPos{0, 20};
  int m_nPrevState = 0;
  int m_nState = 0;
  int m_bEvaluated = 0;
  int m_bHeld = 0;
  int m_nPinCount = 0;
  int m_nSpare = 16;
  Point m_ptScreen;
  int m_nPage = 0;
  int m_nPageBelow = 0;
  int m_nPrintPage = 0;
  int m_nPageRight = 0;
  int m_nPageBelowRight = 0;
  int m_bPrinting = 0;
  Size m_szPage;
  int m_bSimulate = 0;
  int m_bMonitor = 0;

  /// What a changed copy taking this block's place keeps of it: the selection
  /// and what the simulator or the monitor gave it (the output states, the
  /// one-scan hold, the display flags, the class's working values). A copy
  /// changed in a dialog while the program runs goes on showing and running
  /// where this block stood.
  void HandOverTo(CItemBase& successor) const;

protected:
  /// Copies what every clone keeps: zoom, pin count, type, position and labels.
  void CopyBaseTo(CItemBase& to) const;

private:
  /// The working values the simulator carries from tick to tick, to a
  /// successor of the same class; the base has none.
  virtual void HandOverWorkTo(CItemBase& successor) const { (void)successor; }
};

/**
 * @brief The clone shape of every block class: a new D from its constructor, the
 *        base set, then D::CopyParamsTo for the class's own fields.
 */
template <class D>
class CItemBlock : public CItemBase {
public:
  std::unique_ptr<CItemBase> Clone() const override {
    auto copy = std::make_unique<D>();
    CopyBaseTo(*copy);
    static_cast<const D&>(*this).CopyParamsTo(*copy);
    return copy;
  }

protected:
  /// Classes with fields of their own hide this with theirs.
  void CopyParamsTo(D& to) const noexcept { (void)to; }
  /// Classes whose simulation keeps values from tick to tick hide this with theirs.
  void CopyWorkTo(D& to) const noexcept { (void)to; }

private:
  void HandOverWorkTo(CItemBase& successor) const override {
    if (auto* same = dynamic_cast<D*>(&successor)) static_cast<const D&>(*this).CopyWorkTo(*same);
  }
};

}  // namespace qm

#endif
