#ifndef QM_CORE_MODEL_MESSAGETEXT_H
#define QM_CORE_MODEL_MESSAGETEXT_H

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

/// One argument of a message text: a number or a text.
using MessageArg = std::variant<long long, std::string>;

/**
 * @brief Fills the printf-style fields of a string-table text with typed
 *        arguments, without handing the text to printf.
 *
 * String-table texts can come from an edition file, so they are never used as
 * a format string. Fields understood: %s, %c, %d, %X and %x with the flags '-'
 * and '0', a width and a precision ("%.2X", "%04X"), and %%. A text argument
 * in a %c field is inserted as it stands; a number in a %s field is written in
 * decimal. A field without an argument is kept as written. Numbers use the C
 * locale.
 */
std::string FormatMessageText(std::string_view format, std::initializer_list<MessageArg> args);

/// A single character as a message argument (for %c fields).
inline MessageArg CharArg(char c) { return std::string(1, c); }

}  // namespace qm

#endif
