#ifndef QM_CORE_PANEL_LADDER_TWOPAGEBLOCKVALUES_H
#define QM_CORE_PANEL_LADDER_TWOPAGEBLOCKVALUES_H

namespace qm {

class CLADProgram;
class LcdFieldWriter;

/**
 * @brief The value columns of the PID and ramp pages, shared by their
 *        PARAMETER screens and their block screens: the parameters, or while
 *        running the values the simulator and the monitor fill.
 *
 * Numbers are block numbers 1..15 (the caller has checked them).
 */
class TwoPageBlockValues final {
public:
  TwoPageBlockValues(LcdFieldWriter& out, const CLADProgram& program, bool live) noexcept
      : m_out(out), m_program(program), m_live(live) {}

  void Pid(int n, bool secondPage);
  void Ramp(int n, bool secondPage);

private:
  void RampSecondPage(int n, int mode);

  LcdFieldWriter& m_out;
  const CLADProgram& m_program;
  bool m_live;
};

}  // namespace qm

#endif
