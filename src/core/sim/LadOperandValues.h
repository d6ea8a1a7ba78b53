#ifndef QM_CORE_SIM_LADOPERANDVALUES_H
#define QM_CORE_SIM_LADOPERANDVALUES_H

#include <core/sim/SimRecord.h>

#include <cstdint>

namespace qm {

class CLADProgram;

/// The simulated relay's analog outputs (AQ) and analog inputs (A/V).
inline constexpr int kLadAnalogOutputs = 4;
inline constexpr int kLadAnalogInputs = 8;

/**
 * @brief Operand states and parameter values of a simulated ladder program:
 *        what an element input reads, what a 3-byte parameter is worth and
 *        where a value written through a parameter goes.
 *
 * Parameters come in two encodings. The BCD one (presets of timers,
 * counters, PWM and filters, the comparator's target) holds a packed BCD
 * constant below 0xA0 and a reference above. The nibble one (operands of the
 * analog function elements) selects a kind by a nibble of its first byte.
 * Values live in the program's run-time image; this class only reads and
 * writes them.
 *
 * Every operand number is bounded: a number outside its family reads 0 and
 * is never written. Analog outputs whose value parameters refer to each other
 * in a ring read 0 instead of recursing.
 */
class LadOperandValues final {
public:
  // Types
  /// What a parameter names.
  enum class Kind { None, Constant, V, A, T, C, AT, AQ, DR, AS, MD, PI, MX, AR, NI, NQ, F, CV };
  struct Ref {
    Kind kind = Kind::None;
    int number = 0;  ///< the operand number (from 1), or the constant's value
  };

  // Constructors / Destructor
  explicit LadOperandValues(CLADProgram& program) noexcept : m_program(program) {}
  LadOperandValues(const LadOperandValues&) = delete;
  LadOperandValues& operator=(const LadOperandValues&) = delete;

  // Bit operands
  /// ON/OFF state (1 or 0) of a bit operand: upper case the state, lower case
  /// its inverse, for C F G I J K M N Q R T X Y Z; every other letter 0.
  int GetOperandState(char letter, int index) const noexcept;
  /// Sets a bit operand (upper case I, X, Q, Y, M, N, K); false, nothing
  /// written, for another letter or a number outside the family.
  bool SetOperandState(char letter, int index, int state) noexcept;
  /// Switches an element's error output: kind 1 names marker M, kind 2
  /// marker N, the number from 1; any other kind switches nothing.
  void SetErrorOutput(std::uint8_t kind, std::uint8_t number, bool on) noexcept;

  // Nibble encoding
  static Ref ResolveNibble(const Param3& p) noexcept;
  /// The value of a nibble-encoded parameter.
  int DecodeParam(const Param3& p) noexcept;
  /// Stores a value into the operand the parameter names, within that
  /// operand's limits. Returns the constant of a constant parameter, else the
  /// value passed.
  int WriteParamTarget(const Param3& p, int value) noexcept;

  // The analog comparator's own operand form (its Ax and Ay)
  /// A source byte below 0xA0 holds the integer digits of a constant dd.dd
  /// (read as four digits), the low byte its decimals; from 0xA0 the source
  /// byte's low nibble names the kind (0 CV, 1 F, 2 V to 15 NQ, as the
  /// comparator's page and the panel write it) and the low byte the number.
  static Ref ResolveCompareOperand(std::uint8_t source, std::uint8_t low) noexcept;
  int DecodeCompareOperand(std::uint8_t source, std::uint8_t low) noexcept;

  // BCD encoding (width 2: four digits, width 3: six)
  static Ref ResolveBcd(const Param3& p, int width) noexcept;
  /// The value of a BCD-encoded parameter, limited above to 9999 or 999999.
  int DecodeBcdParam(const Param3& p, int width) noexcept;
  /// Limits the value above by the width and stores it into the referenced
  /// operand. Returns 1 for a non-zero constant or a non-zero analog input,
  /// else 0.
  int WriteBcdParamTarget(const Param3& p, int width, int value) noexcept;

  // Analog inputs
  /// V n: the scaled analog value of input n from its voltage, gain and
  /// offset; stored limited to +-999999, returned unlimited.
  int ScaledAnalogValue(int number) noexcept;
  /// A n: the voltage in hundredths.
  int AnalogInputValue(int number) const noexcept;

  // Static Methods
  /// A timer's elapsed time (0.1 s units) in its time base: minutes for time
  /// base 4 (0 below 6 s), seconds otherwise.
  static float ElapsedInTimeBase(float elapsed, int timeBase) noexcept;

private:
  // Types
  enum class Encoding { Nibble, Bcd };

  // Methods
  int Read(const Ref& ref, Encoding encoding) noexcept;
  void Write(const Ref& ref, int value, Encoding encoding) noexcept;
  /// The value slot of a referenced element (T, C, AT, DR, AS, MD, PI, MX,
  /// AR, F, CV); none for another kind or a number outside the family.
  int* ValueSlot(Kind kind, int number) noexcept;
  int AnalogOutputParam(int number) noexcept;

  // Data
  CLADProgram& m_program;
  int m_aqDepth = 0;  ///< analog outputs being decoded inside each other
};

}  // namespace qm

#endif
