/*
 * Runs rows of an edit table against a masked edit: the start state is set, the script is turned
 * into inputs, the inputs are fed to the model one by one, and the text and selection are compared
 * at the end. The whole script is parsed before its first input is fed, so a malformed script
 * throws before any typing.
 */
#include "EditScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qm::tests {

namespace {
EditKey keyNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    EditKey key;
  };
  static constexpr Named kKeys[] = {
      {"Del", EditKey::Delete}, {"Left", EditKey::Left}, {"Right", EditKey::Right},
      {"Home", EditKey::Home},  {"End", EditKey::End},   {"Up", EditKey::Up},
      {"Down", EditKey::Down}};
  for (const auto& k : kKeys) {
    if (k.name == name) return k.key;
  }
  // Names must match exactly, case included; throwing keeps a misspelt key from being skipped
  // silently.
  throw std::invalid_argument("unknown key in edit script: " + std::string(name));
}
}  // namespace

std::vector<EditInput> parseEditScript(std::string_view script) {
  std::vector<EditInput> inputs;
  for (std::size_t i = 0; i < script.size(); ++i) {
    EditInput input;
    if (script[i] == '{') {
      // The first closing brace ends the token, so a pasted text cannot contain one.
      const auto close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed brace");
      const std::string_view token = script.substr(i + 1, close - i - 1);
      if (token.starts_with("Paste:")) {
        input.type = EditInput::Type::Paste;
        // Skips the six characters of "Paste:", so {Paste:12.5} pastes "12.5" and {Paste:} pastes
        // an empty text.
        input.text = token.substr(6);
      } else {
        input.type = EditInput::Type::Key;
        input.key = keyNamed(token);
      }
      // Stops on the closing brace; the loop's increment then steps past it.
      i = close;
    } else {
      input.ch = script[i];
    }
    inputs.push_back(std::move(input));
  }
  return inputs;
}

void runEditScript(MaskedEditModel& edit, std::string_view script) {
  for (const auto& input : parseEditScript(script)) {
    switch (input.type) {
      case EditInput::Type::Char:
        edit.typeChar(input.ch);
        break;
      case EditInput::Type::Key:
        edit.keyDown(input.key);
        break;
      case EditInput::Type::Paste:
        edit.paste(input.text);
        break;
    }
  }
}

void setEditState(MaskedEditModel& edit, std::string_view text, int start, int end) {
  // The text goes first because the selection's positions refer to it.
  edit.setTextUnchecked(text);
  edit.setSel(start, end);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" + \"" << c.script << '"';
}

void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.mask << ' ';
  PrintTo(c.edit, os);
}

void expectEditCase(MaskedEditModel& edit, const EditCase& c) {
  setEditState(edit, c.text, c.start, c.end);
  runEditScript(edit, c.script);
  EXPECT_EQ(edit.GetText(), c.expectedText)
      << "from \"" << c.text << "\" typing \"" << c.script << "\"";
  EXPECT_EQ(edit.selStart(), c.expectedStart) << "script \"" << c.script << "\"";
  EXPECT_EQ(edit.selEnd(), c.expectedEnd) << "script \"" << c.script << "\"";
}

}  // namespace qm::tests
