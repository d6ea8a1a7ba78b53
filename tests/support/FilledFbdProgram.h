#ifndef QM_TESTS_SUPPORT_FILLEDFBDPROGRAM_H
#define QM_TESTS_SUPPORT_FILLEDFBDPROGRAM_H

#include <core/model/CFBDProgram.h>

#include <memory>
#include <string>

namespace qm::tests {

/**
 * @brief An FBD program with every part of its body filled: one block of every
 *        kind the type table makes (own fields set away from their defaults),
 *        wires between them, pins, notes, simulation rules, titles, glyphs and
 *        the module and network settings.
 *
 * current chooses the generation (false: the previous one, written as 3.6).
 * Uses qmcore only, so tests, benchmarks and fuzz seed makers share it.
 */
std::unique_ptr<CFBDProgram> MakeFilledFbdProgram(const std::string& catalogueFolder, bool current);

}  // namespace qm::tests

#endif
