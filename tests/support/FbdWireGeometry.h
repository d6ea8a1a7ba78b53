#ifndef QM_TESTS_SUPPORT_FBDWIREGEOMETRY_H
#define QM_TESTS_SUPPORT_FBDWIREGEOMETRY_H

#include <core/model/CFBDProgram.h>

#include <string>

namespace qm::tests {

/// The first place where a reader could take a wire for joined to what it is
/// not joined to, described; empty when there is none. A drawn segment (pin,
/// corners, pin) must not pass within 8 units of a pin other than its wire's
/// two, nor within 10 of the centre of another net's junction dot; it must not
/// run beside another net's segment closer than 8 where the two overlap, nor on
/// the same line as one, less than 100 away, with nothing drawn in the gap
/// between them; and it
/// must not cross a block that is not its own, nor any block's name, label or
/// value text.
std::string FbdWiresReadAsJoined(const CFBDProgram& program);

}  // namespace qm::tests

#endif
