#ifndef QM_TESTS_SUPPORT_EDITSCRIPT_H
#define QM_TESTS_SUPPORT_EDITSCRIPT_H

#include <core/ui/MaskedEditModel.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {

/// One input to an edit: a typed character, a key, or a paste.
struct EditInput {
  enum class Type { Char, Key, Paste };
  Type type = Type::Char;
  char ch = 0;
  EditKey key = EditKey::Delete;
  std::string text;
};

/**
 * Parses an edit script: characters are typed as they stand, "\b" is Backspace,
 * and braces name keys and pastes: {Del} {Left} {Right} {Home} {End} {Up} {Down}
 * {Paste:text}.
 */
std::vector<EditInput> parseEditScript(std::string_view script);

/// Feeds the script to the edit, as its window would route the events.
void runEditScript(MaskedEditModel& edit, std::string_view script);

/// Gives the edit a text and selection exactly as stated, without validation.
void setEditState(MaskedEditModel& edit, std::string_view text, int start, int end);

/// One row of an edit table: start state, script, expected end state.
struct EditCase {
  std::string text;
  int start = 0;
  int end = 0;
  std::string script;
  std::string expectedText;
  int expectedStart = 0;
  int expectedEnd = 0;
};

/// Test names show the row as its start text and script.
void PrintTo(const EditCase& c, std::ostream* os);

/// Runs the row on the edit and checks the text and the selection.
void expectEditCase(MaskedEditModel& edit, const EditCase& c);

/// A row of an edit table whose edit is built for a mask ("##.##", "$#,###.##").
struct MaskCase {
  const char* mask;
  EditCase edit;
};

/// Test names show the row as its mask, start text and script.
void PrintTo(const MaskCase& c, std::ostream* os);

}  // namespace qm::tests

#endif
