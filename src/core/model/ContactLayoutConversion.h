#ifndef QM_CORE_MODEL_CONTACTLAYOUTCONVERSION_H
#define QM_CORE_MODEL_CONTACTLAYOUTCONVERSION_H

#include <core/model/LadderLayout.h>

namespace qm {

class CLADProgram;

/**
 * @brief Converts a ladder program between the 3- and the 5-contact layout
 *        without losing an element.
 *
 * To 3 contacts: refused unless the fourth and fifth contact columns of every
 * program line hold nothing but horizontal lines and no vertical link leads
 * into them; the coil moves next to the third contact. To 5 contacts: refused
 * unless every program line beyond the 5-contact line count is empty (lines
 * counted in the grid, so comment rows never shift the check); the coil moves
 * to the last column and, on every line with a coil, the two new contact cells
 * become horizontal lines so that the rung still reaches its coil. Either way
 * the comment rows stay and the dimensions follow; the conversions the user
 * asks for empty the undo ring, the one a relay's layout asks for is one step
 * of it.
 */
class ContactLayoutConversion final {
public:
  enum class Result { kConverted, kRefused, kNotApplicable };
  static constexpr int kThreeRefusedText = 62489;
  static constexpr int kFiveRefusedText = 62490;

  ContactLayoutConversion() = delete;

  static bool CanConvertToThree(const CLADProgram& program) noexcept;
  static bool CanConvertToFive(const CLADProgram& program) noexcept;
  /// marks (optional): the view's cursor mark in a dropped column moves to
  /// the coil column.
  static Result ToThreeContact(CLADProgram& program, CursorMarks* marks = nullptr);
  /// marks (optional): a mark on a dropped line goes to row 0, column 0.
  static Result ToFiveContact(CLADProgram& program, CursorMarks* marks = nullptr);
  /// The layout a linked relay reports (fiveContact: 5 contacts) for the
  /// program: kNotApplicable when it is the program's already, kRefused (the
  /// program unchanged) when the program does not fit it, else kConverted as
  /// one step of the undo ring: the state before is the ring's current slot
  /// (taken now when the ring is empty), and the caller takes the converted
  /// state's snapshot as after every edit. marks as above.
  static Result FollowRelay(CLADProgram& program, bool fiveContact, CursorMarks* marks = nullptr);

  /// Whether a program line holds no element and no vertical link.
  static bool IsProgramLineEmpty(const CLADProgram& program, int line) noexcept;

private:
  /// The conversions themselves; the undo ring is left to the callers.
  static Result ConvertToThree(CLADProgram& program, CursorMarks* marks);
  static Result ConvertToFive(CLADProgram& program, CursorMarks* marks);
};

}  // namespace qm

#endif
