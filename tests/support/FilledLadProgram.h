#ifndef QM_TESTS_SUPPORT_FILLEDLADPROGRAM_H
#define QM_TESTS_SUPPORT_FILLEDLADPROGRAM_H

#include <core/model/CLADProgram.h>

#include <memory>
#include <string>

namespace qm::tests {

/**
 * @brief A ladder program with every part of its body filled: a full grid with
 *        links, comment rows and lines, every parameter table, HMI/Text
 *        screens, notes, title block, glyphs, simulation rules, retained
 *        values, system and network settings.
 *
 * Its model is set through the catalogue, so the model code is the one a load
 * derives again; no bytes trigger a load repair. Uses qmcore only, so tests,
 * benchmarks and fuzz seed makers share it.
 */
std::unique_ptr<CLADProgram> MakeFilledLadProgram(const std::string& catalogueFolder, bool current,
                                                  bool fiveContact, int seed = 1);

}  // namespace qm::tests

#endif
