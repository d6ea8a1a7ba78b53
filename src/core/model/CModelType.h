#ifndef QM_CORE_MODEL_CMODELTYPE_H
#define QM_CORE_MODEL_CMODELTYPE_H

#include <memory>
#include <string>

namespace qm {

/**
 * @brief One relay model's resource counts, as the model catalogue gives them.
 *
 * Every limit that editors, dialogs, simulator and transfers apply to the number of
 * elements of a kind comes from the current model's record. A default record has an
 * empty name and every count 0.
 */
class CModelType {
public:
  // Constructors / Destructor
  CModelType() = default;
  CModelType(const CModelType& other) = default;
  CModelType& operator=(const CModelType& other) = default;
  virtual ~CModelType() = default;

  // General Methods
  /// A copy of the name and every count, except that Z is always 4 in the copy and
  /// the catalogue index is left 0: the caller sets it to the model number it cloned.
  std::unique_ptr<CModelType> Clone() const;

  // Operators
  bool operator==(const CModelType& other) const = default;

  // Data, in catalogue field order
  std::string m_strName;      ///< "Mode": the model name, at most 19 characters
  int m_nInputs = 0;          ///< "Input": I
  int m_nAnalogInputs = 0;    ///< "Analog input"
  int m_nOutputs = 0;         ///< "Output": Q
  int m_nX = 0;               ///< "X"
  int m_nY = 0;               ///< "Y"
  int m_nZ = 0;               ///< "Z"
  int m_nL = 0;               ///< "L": I/O link
  int m_nH = 0;               ///< "H"
  int m_nMarkers = 0;         ///< "Marker": M
  int m_nNMarkers = 0;        ///< "N Marker": N
  int m_nPwm = 0;             ///< "PWM": P
  int m_nShift = 0;           ///< "Shift": S
  int m_nRtc = 0;             ///< "RTC": R
  int m_nTimers = 0;          ///< "Timer": T
  int m_nCounters = 0;        ///< "Counter": C
  int m_nComparators = 0;     ///< "Comparator Analog": G
  int m_nFastInputs = 0;      ///< "1KHz Input"
  int m_nCatalogueIndex = 0;  ///< position in the catalogue, 0-based
  int m_nAs = 0;              ///< "AS"
  int m_nMd = 0;              ///< "MD"
  int m_nPid = 0;             ///< "PID"
  int m_nMx = 0;              ///< "MX"
  int m_nMu = 0;              ///< derived by the reader
  int m_nAr = 0;              ///< "AR"
  int m_nAt = 0;              ///< "AT"
  int m_nAq = 0;              ///< "AQ": analog outputs
  int m_nDr = 0;              ///< "DR": data registers
  int m_nF = 0;               ///< derived
  int m_nJ = 0;               ///< derived
  int m_nK = 0;               ///< derived
  int m_nLg = 0;              ///< derived
  int m_nNi = 0;              ///< derived
  int m_nNq = 0;              ///< derived
  int m_nMv = 0;              ///< derived
  int m_nCv = 0;              ///< derived
};

}  // namespace qm

#endif
