#ifndef QM_TESTS_CORE_SIM_LADSIMFIXTURE_H
#define QM_TESTS_CORE_SIM_LADSIMFIXTURE_H

// A 3-contact ladder program, a hand-set clock, a host that records what the
// simulator asks for, and a simulator over them, with helpers that write
// rungs and parameter bytes the way the element layouts count them.

#include <core/model/CLADProgram.h>
#include <support/TestPaths.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Clock.h>
#include <core/sim/LadSimHost.h>
#include <core/sim/LadLinkElements.h>
#include <core/sim/LadderSimulator.h>
#include <support/ManualClock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {

/// Records the frame timers asked for and the panel's page choices.
class RecordingSimHost final : public LadSimHost {
public:
  void SetFrameTimer(int id, int periodMs) override { timers[id] = periodMs; }
  void OnHmiPageChoice(const HmiPageChoice& choice) override { choices.push_back(choice); }
  void Repaint() override { ++repaints; }

  std::map<int, int> timers;  ///< last period per timer id (0 = stopped)
  std::vector<HmiPageChoice> choices;
  int repaints = 0;
};

class LadSimFixture {
public:
  LadSimFixture() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    sim = std::make_unique<LadderSimulator>(*prog, clock, host);
  }

  // Grid

  /// Contact cells of a line: "I01" normally open, "i01" closed, "-" a line,
  /// "" blank, "D00"/"d00" rising and falling edges.
  void Contacts(int line, std::initializer_list<std::string_view> cells) {
    int column = 0;
    for (std::string_view text : cells) {
      LadderCell cell{' ', ' ', ' ', 0};
      if (text == "-") {
        cell = {'-', ' ', ' ', 0};
      } else if (!text.empty()) {
        cell = {static_cast<std::uint8_t>(text[0]), static_cast<std::uint8_t>(text[1]),
                static_cast<std::uint8_t>(text[2]), 0};
      }
      std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + Offset(line, column++));
    }
  }
  /// A coil of a single-letter element ("Q01") with a prefix.
  void Coil(int line, std::string_view text, std::uint8_t prefix = CoilPrefix::Normal) {
    const LadderCell cell = {prefix, static_cast<std::uint8_t>(text[0]), static_cast<std::uint8_t>(text[1]),
                             static_cast<std::uint8_t>(text[2])};
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + Offset(line, 3));
  }
  /// A coil of a two-letter element ("AS", 1).
  void PairCoil(int line, std::string_view letters, int number) {
    const LadderCell cell = TwoLetterCoilCell(letters, number);
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + Offset(line, 3));
  }
  /// A rung: one contact, two lines, the coil.
  void Rung(int line, std::string_view contact, std::string_view coil, std::uint8_t prefix = CoilPrefix::Normal) {
    Contacts(line, {contact, "-", "-"});
    Coil(line, coil, prefix);
  }
  void PairRung(int line, std::string_view contact, std::string_view letters, int number) {
    Contacts(line, {contact, "-", "-"});
    PairCoil(line, letters, number);
  }
  /// Joins a line to the line above at the right side of a contact column (from 0).
  void Link(int line, int column) { prog->m_linkArea[static_cast<std::size_t>(Offset(line, column) + 2)] = 3; }

  // Parameter records, bytes counted from 1 (the number byte)

  template <class Table>
  void SetBytes(Table& table, int number, int firstByte, std::initializer_list<std::uint8_t> bytes) {
    auto record = table.Record(number);
    ASSERT_FALSE(record.empty());
    std::copy(bytes.begin(), bytes.end(), record.begin() + (firstByte - 1));
  }

  // Run

  void Start() { sim->Start(); }
  void Scan(int times = 1) {
    for (int k = 0; k < times; ++k) sim->Scan();
  }
  void Tick(int times = 1) {
    for (int k = 0; k < times; ++k) sim->TimerTick();
  }
  /// One pulse of an input: ON for a scan, then OFF for a scan.
  void Pulse(int& input) {
    input = 1;
    Scan();
    input = 0;
    Scan();
  }

  // Operands (numbers from 1)
  ElementStates& S() { return prog->m_elemStates; }
  int& I(int n) { return S().anI[static_cast<std::size_t>(n - 1)]; }
  int& Q(int n) { return S().anQ[static_cast<std::size_t>(n - 1)]; }
  int& M(int n) { return S().anM[static_cast<std::size_t>(n - 1)]; }
  int& N(int n) { return S().anN[static_cast<std::size_t>(n - 1)]; }
  int& DR(int n) { return prog->m_dataRegisterValues[static_cast<std::size_t>(n - 1)][0]; }

  std::unique_ptr<CLADProgram> prog;
  ManualClock clock;
  RecordingSimHost host;
  std::unique_ptr<LadderSimulator> sim;

private:
  int Offset(int line, int column) const { return line * prog->m_bytesPerLine + column * kCellBytes; }
};

}  // namespace qm::tests

#endif
