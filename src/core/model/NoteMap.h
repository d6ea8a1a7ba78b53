#ifndef QM_CORE_MODEL_NOTEMAP_H
#define QM_CORE_MODEL_NOTEMAP_H

#include <core/platform/Archive.h>

#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief One sorted key-to-text map of operand comments of one operand kind.
 *
 * The key of an operand is its element number minus 1. Entries are kept sorted
 * by key, at most one per key, never with an empty text. A text holds at most
 * kMaxTextLength bytes (GB2312), the longest a stored map may carry; longer
 * texts are cut when they are set, so that every map stored reads back.
 */
class NoteMap final {
public:
  // Types
  struct Entry {
    int key = 0;
    std::string text;
    bool operator==(const Entry&) const = default;
  };
  static constexpr int kMaxTextLength = 1999;

  // Constructors / Destructor
  explicit NoteMap(int kind) noexcept : m_nKind(kind) {}

  // Getters
  int Kind() const noexcept { return m_nKind; }
  const std::vector<Entry>& Entries() const noexcept { return m_entries; }
  /// The text of a key; empty when absent.
  std::string Get(int key) const;

  // General Methods
  /// An empty text removes the key and gives 0; otherwise replaces the text of
  /// the key or inserts it in key order, and gives 1.
  int Set(int key, std::string_view text);
  /// Erases the key; nothing when absent.
  void Remove(int key);

  /// int32 entry count, int32 kind, per entry int32 key, int32 length, bytes.
  void Save(Archive::Writer& ar) const;
  /// Reads that record: takes the stored kind and inserts each entry through
  /// Set. False when the record is cut short, a count is negative or a text is
  /// longer than kMaxTextLength; the reader then holds the error.
  bool Load(Archive::Reader& ar);

private:
  // Methods
  std::vector<Entry>::iterator LowerBound(int key);
  std::vector<Entry>::const_iterator LowerBound(int key) const;

  // Data
  int m_nKind;
  std::vector<Entry> m_entries;
};

}  // namespace qm

#endif
