#ifndef QM_CORE_MODEL_CELEMNOTE_H
#define QM_CORE_MODEL_CELEMNOTE_H

#include <core/model/NoteMap.h>
#include <core/platform/Archive.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// Comment-table kind (NoteKind) of an operand prefix, by its first character
/// (and the second for the two-letter kinds); 0 when none. Lower-case letters
/// are normally closed contacts of the same operand.
int OperandTypeFromPrefix(char c0, char c1) noexcept;

/// Prefix of a comment-table kind: I..L for 1..14, AS..DR for 20..26, and "I"
/// for every other value.
std::string OperandPrefixFromType(int kind);

/**
 * @brief The operand comment table of one ladder program: one note map per
 *        operand kind, in the order the maps were added.
 *
 * Maps are added only through AddList after FindList failed, so there is at
 * most one per kind, except after LoadNotes into a table that already had maps
 * (an import into an existing station), where FindList keeps returning the
 * earlier map of a kind.
 */
class CElemNote final {
public:
  // Constructors / Destructor
  CElemNote() = default;
  CElemNote(const CElemNote& other) = delete;
  CElemNote& operator=(const CElemNote& other) = delete;
  ~CElemNote() = default;

  // Getters
  const std::vector<std::unique_ptr<NoteMap>>& Lists() const noexcept { return m_lists; }
  /// The first map of the kind in list order; none when absent.
  NoteMap* FindList(int kind) noexcept;
  const NoteMap* FindList(int kind) const noexcept;
  /// The comment of an operand key text ("I01", "i01", "II01", "DRF0"); empty
  /// when it names no kind, its last two characters are no hex number, or it has
  /// no comment.
  std::string GetNoteByText(std::string_view text) const;

  // General Methods
  /// Appends a new empty map of the kind and returns it.
  NoteMap& AddList(int kind);
  /// Deletes every map.
  void RemoveAll() noexcept { m_lists.clear(); }

  /// int32 map count, then each map's record.
  void SaveNotes(Archive::Writer& ar) const;
  /// Appends the stored maps. False when the stored form is damaged (the reader
  /// holds the error); the maps read before the damage stay.
  bool LoadNotes(Archive::Reader& ar);

private:
  // Data
  std::vector<std::unique_ptr<NoteMap>> m_lists;
};

}  // namespace qm

#endif
