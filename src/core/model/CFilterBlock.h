#ifndef QM_CORE_MODEL_CFILTERBLOCK_H
#define QM_CORE_MODEL_CFILTERBLOCK_H

#include <core/model/CItemBase.h>

#include <vector>

namespace qm {

/**
 * @brief The analog filter block: a smoothed value (mode 1), an average over a
 *        set time (mode 2), the running maximum (3) or minimum (4).
 *
 * The simulator fills three windows of trimmed means; each holds five zeros from
 * construction on, so the first means of a run include them.
 */
class CFilterBlock final : public CItemBlock<CFilterBlock> {
public:
  static constexpr int kType = 59;
  static constexpr int kWindow = 5;

  CFilterBlock();
  ~CFilterBlock() override;

  /// Picture set: 1 for the average mode 2, 0 for the others.
  int PictureMode() const noexcept override { return m_nMode == 2 ? 1 : 0; }

  // Data
  int m_nCurValue = 0;    ///< current (filtered) value
  int m_nPreset = 0;      ///< preset of the data source
  int m_nSampleTime = 0;  ///< Sn of mode 2, in steps of the time base
  int m_nInput = 0;       ///< the input sampled in the current tick
  int m_nMode = 1;        ///< 1..4
  int m_nFilterNo = 1;    ///< filter number
  int m_nCurSource = 0;   ///< the dialog's current value of the data source
  int m_nCurSn = 0;       ///< the dialog's current Sn
  int m_nTimeBase = 1;    ///< mode 2: 1 = 0.01 s, 2 = 0.1 s, 3 = 1 s, 4 = 1 min
  int m_nSamples = 1;     ///< mode 1: 1, 5 or 25 samples (1, 2, 3)
  int m_nStage1Count = 0;
  int m_nStage2Count = 0;
  int m_nStage1Result = 0;
  int m_nStage2Result = 0;
  int m_nStage3Result = 0;
  std::vector<int> m_aWindow1 = std::vector<int>(kWindow);  ///< the latest input samples
  std::vector<int> m_aWindow2 = std::vector<int>(kWindow);  ///< the latest first-stage results
  std::vector<int> m_aWindow3 = std::vector<int>(kWindow);  ///< the latest second-stage results

private:
  friend class CItemBlock<CFilterBlock>;
  /// Keeps the stored settings and the current value; the windows and the
  /// simulator's counts restart.
  void CopyParamsTo(CFilterBlock& to) const;
  /// The sample, the windows and the stage counts go on with a successor.
  void CopyWorkTo(CFilterBlock& to) const;
};

}  // namespace qm

#endif
