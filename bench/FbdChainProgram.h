#ifndef QM_BENCH_FBDCHAINPROGRAM_H
#define QM_BENCH_FBDCHAINPROGRAM_H

// FBD programs of the benchmarks: chains of an input, gates and an output.

#include <core/model/CFBDProgram.h>
#include <support/FbdTestDiagram.h>

#include "support/TestPaths.h"
#include "Numbered.h"

#include <memory>
#include <string>

namespace qm {

/// chains of an input, `gates` gates and an output; blocks start scattered.
inline std::unique_ptr<CFBDProgram> ChainProgram(int chains, int gates) {
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  int block = 0;
  const auto add = [&](int type, const std::string& name) {
    tests::AddFbdBlock(*program, type, name, {(block * 97) % 8000, (block * 61) % 5000});
    ++block;
  };
  const auto wire = [&](const std::string& from, const std::string& to) {
    program->ConnectPins(tests::FbdPin(*program, from, "0", 1), tests::FbdPin(*program, to, "1", 0), 1);
  };
  for (int c = 0; c < chains; ++c) {
    std::string previous = Numbered("I%.2X", c);
    add(2, previous);
    for (int g = 0; g < gates; ++g) {
      const std::string name = Numbered("B%.3d", c * gates + g + 1);
      add(24, name);
      wire(previous, name);
      previous = name;
    }
    const std::string output = Numbered("Q%.2X", c);
    add(5, output);
    wire(previous, output);
  }
  return program;
}

}  // namespace qm

#endif
