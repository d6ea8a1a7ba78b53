#ifndef QM_CORE_UI_MULTIMASKEDITMODEL_H
#define QM_CORE_UI_MULTIMASKEDITMODEL_H

#include "CCharSetBehaviour.h"
#include "CDateTimeBehaviour.h"
#include "CMaskBehaviour.h"
#include "CNumberBehaviour.h"
#include "MaskedEditModel.h"

#include <string>

namespace qm {

/**
 * @brief The edit of `CMultiMaskEdit`: four behaviours, of which the mask chooses
 * the current one: free text of the mask's length, a date for "##/##/####", a
 * number for masks like "###.#" or "$#,###.##", and a digit mask otherwise.
 * Until the first mask it is free text without the characters %'*"+?><:\.
 */
class MultiMaskEditModel final : public MaskedEditModel {
public:
  enum class Kind { CharSet, Number, Mask, Date };

  explicit MultiMaskEditModel(const EditLocale& locale,
                              CDateTimeBehaviour::TodayFunction today = {});

  void SetMask(const std::string& mask);
  /// The last mask given.
  const std::string& GetMask() const noexcept { return mMask.GetMask(); }
  Kind kind() const noexcept { return mKind; }

  CCharSetBehaviour& charSet() noexcept { return mCharSet; }
  CNumberBehaviour& number() noexcept { return mNumber; }
  CMaskBehaviour& digitMask() noexcept { return mMask; }
  CDateTimeBehaviour& date() noexcept { return mDate; }

private:
  void choose(Kind kind, CEditBehaviour& behaviour) noexcept;

  CCharSetBehaviour mCharSet;
  CNumberBehaviour mNumber;
  CMaskBehaviour mMask;
  CDateTimeBehaviour mDate;
  Kind mKind = Kind::CharSet;
};

}  // namespace qm

#endif
