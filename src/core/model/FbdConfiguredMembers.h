#ifndef QM_CORE_MODEL_FBDCONFIGUREDMEMBERS_H
#define QM_CORE_MODEL_FBDCONFIGUREDMEMBERS_H

#include <core/model/CItemBase.h>

#include <string>
#include <type_traits>
#include <vector>

namespace qm {

class CFBDProgram;

/// Reads and writes one int or float member of a block class through its base.
struct FbdMemberAccess {
  bool (*is)(const CItemBase&) = nullptr;
  double (*get)(const CItemBase&) = nullptr;
  void (*set)(CItemBase&, double) = nullptr;
};

namespace fbdmember {
template <class T>
struct Owner;
template <class C, class T>
struct Owner<T C::*> {
  using Class = C;
  using Type = T;
};

/// The member M as one of class C (C may derive from M's own class).
template <class C, auto M>
struct Access {
  using T = typename Owner<decltype(M)>::Type;
  static_assert(std::is_arithmetic_v<T>, "a block parameter is an int or a float");
  static bool Is(const CItemBase& b) { return dynamic_cast<const C*>(&b) != nullptr; }
  static double Get(const CItemBase& b) { return static_cast<double>(static_cast<const C&>(b).*M); }
  static void Set(CItemBase& b, double v) { static_cast<C&>(b).*M = static_cast<T>(v); }
};
}  // namespace fbdmember

/// The accessor of a member of class C, as (CAS, &CAS::m_nV1) names it.
template <class C, auto M>
inline constexpr FbdMemberAccess kMemberIn{&fbdmember::Access<C, M>::Is, &fbdmember::Access<C, M>::Get,
                                           &fbdmember::Access<C, M>::Set};
/// The accessor of a member of its own class, as &CTimer::m_fPreset names it.
template <auto M>
inline constexpr FbdMemberAccess kMemberOf = kMemberIn<typename fbdmember::Owner<decltype(M)>::Class, M>;

/**
 * @brief The configured values of the block parameters that wired inputs
 *        overwrite while the program is simulated or monitored.
 *
 * A wired value goes into its member through Write, which keeps the member's
 * configured value the first time. PutBack returns those members to their
 * configured values when the run ends, and SwapForSave exchanges them around
 * a save, so that the stored program never holds values taken from wires. A
 * member changed by anything but a wire since (a panel edit) keeps the new
 * value: it is the configured one from then on. Blocks are found by name and
 * type, never by address. User interface thread only.
 */
class FbdConfiguredMembers final {
public:
  /// Puts a wired value into the member, keeping the configured value first.
  void Write(CItemBase& block, const FbdMemberAccess& member, double value);
  template <auto M>
  void Write(CItemBase& block, double value) {
    Write(block, kMemberOf<M>, value);
  }
  /// The configured values go back into their members; nothing is kept after.
  void PutBack(CFBDProgram& program);
  /// Configured and wired values change places; twice restores the run.
  void SwapForSave(CFBDProgram& program);
  bool Empty() const noexcept { return m_entries.empty(); }

private:
  struct Entry {
    std::string block;
    int type = 0;
    FbdMemberAccess member;
    double configured = 0;
    double written = 0;
  };
  /// The block of an entry, when it is still there and of its kind.
  static CItemBase* Find(CFBDProgram& program, const Entry& entry);

  std::vector<Entry> m_entries;
};

}  // namespace qm

#endif
