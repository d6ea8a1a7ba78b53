#ifndef QM_TESTS_SUPPORT_TRANSFERABLEFBDPROGRAM_H
#define QM_TESTS_SUPPORT_TRANSFERABLEFBDPROGRAM_H

#include <core/model/CFBDProgram.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::tests {

/**
 * @brief An FBD program of the current generation as a relay holds it: one
 *        function block of every kind with a record (numbered within its
 *        family, parameters away from their defaults), the operand and coil
 *        blocks of the device tables the model has, and wires between them,
 *        each kind of source an input field can name among them.
 *
 * Uses qmcore only, so the transfer tests, benchmarks and fuzz seed makers
 * share it.
 */
std::unique_ptr<CFBDProgram> MakeTransferableFbdProgram(const std::string& catalogueFolder);

/// Makes the catalogue's largest model (most operands over all families) the
/// program's, with its number pools all free.
void UseLargestModel(CFBDProgram& program);

/// The wires of a program as "source/pin>target/pin" texts, sorted.
std::vector<std::string> WireTexts(const CFBDProgram& program);

}  // namespace qm::tests

#endif
