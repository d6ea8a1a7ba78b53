#ifndef QM_CORE_FBD_FBDUPLOADREBUILD_H
#define QM_CORE_FBD_FBDUPLOADREBUILD_H

#include <core/platform/DrawContext.h>

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <unordered_set>

namespace qm {

class CFBDProgram;
class CItemBase;
class CPinRecord;

/**
 * @brief Turns the bare blocks of an upload into a wired diagram: the pins of
 *        every uploaded block with their sources read from the record's input
 *        fields, the operand blocks the records only name, the output blocks
 *        read somewhere but not uploaded as coils, and the wires.
 *
 * The input fields are read at the places the download writes them
 * (CFBDProgram::InputFieldOf), so one table serves both ways. Block names,
 * pending operands and output pins are kept in sets and maps beside the
 * program, so every pass is linear in the pins. An operand whose number lies
 * outside its family's pool makes no block (its inputs stay unwired); a
 * high-speed input without a free number sets ElementUnavailable().
 */
class FbdUploadRebuild final {
public:
  /// Entries of the AQ and NQ constants: AQ n at n, NQ n at n + 4.
  static constexpr int kConstants = 20;

  explicit FbdUploadRebuild(CFBDProgram& program);

  /// A block made by the upload was appended to the program: its pins, each
  /// input with the source its field names (fillIndex: the command index the
  /// download fills the block's fields for).
  void RebuildBlockWiring(CItemBase& block, std::span<const std::uint8_t> record, int fillIndex);
  /// Appends an input pin fed by a constant: "HHH" High001, else Low001.
  void AddConstantPin(CPinRecord pin, const std::string& operand);
  /// Notes an operand the creation of output blocks may need (not timers,
  /// counters, analog or network inputs; each text once).
  void NoteUploadedOperand(const std::string& text);
  /// Wires each input read in the three-character form of a function block
  /// ("B05", a filter's first input) to the read block whose number ends in
  /// those digits, the lowest such number first; an input whose form names
  /// no read block is left unwired.
  void ResolveShortBlockNames();
  /// The operand blocks that input sources name but no block bears.
  void CreateUploadedSourceBlocks();
  /// Q, M, N and Y blocks for noted operands that no block bears.
  void CreateUploadedOutputBlocks();
  /// Empties the wire list and wires every sourced input to its source's output.
  void ConnectUploadedWires();

  /// Takes number n of the family (and names it, unless name is empty) for a
  /// block the upload makes; false, nothing taken, when n lies outside the
  /// family. A family below 0 has no pool: always true.
  bool TakeNumber(int family, int n, const std::string& name);
  /// An AQ (1..4) or NQ (5..19) constant read from the tables.
  void SetOutputConstant(int entry, int value) noexcept;
  int OutputConstant(int entry) const noexcept;
  bool ElementUnavailable() const noexcept { return m_bElementUnavailable; }
  const std::deque<std::string>& PendingOperands() const noexcept { return m_PendingOperands; }

private:
  struct PinRead {
    std::string operand;  ///< empty: no source
    bool constant = false;
  };

  PinRead ReadField(std::span<const std::uint8_t> r, const CItemBase& block, int fillIndex, int input) const;
  /// A new operand block named name of the type at the point, its pins appended.
  CItemBase& AddOperandBlock(int type, const std::string& name, Point at, int pinCount);
  bool HasBlock(const std::string& name) const { return m_names.count(name) != 0; }
  /// The first output pin of the owner with the number; -1 for none.
  int OutputPin(const std::string& owner, const std::string& number) const;

  CFBDProgram& m_program;
  std::deque<std::string> m_PendingOperands;
  std::unordered_set<std::string> m_pending;
  std::unordered_set<std::string> m_names;
  std::array<int, kConstants> m_AQConstant{};
  bool m_bElementUnavailable = false;
  CItemBase* m_pCurBlock = nullptr;
};

}  // namespace qm

#endif
