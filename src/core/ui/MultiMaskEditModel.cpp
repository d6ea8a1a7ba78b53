/*
 * Chooses one of the four behaviours from the mask's shape and makes it the current one. SetMask
 * first records the mask in mMask, whichever behaviour is chosen, because GetMask reads it from
 * there. The tests run from narrow to general, so the date mask must be caught before the number
 * test, which would otherwise decide on it.
 */
#include "MultiMaskEditModel.h"

#include <algorithm>
#include <utility>

namespace qm {

MultiMaskEditModel::MultiMaskEditModel(const EditLocale& locale,
                                       CDateTimeBehaviour::TodayFunction today)
    : mCharSet(*this, 0, "%'*\"+?><:\\"),
      mNumber(*this, 9, 4, locale),
      mMask(*this, ""),
      mDate(*this, locale, std::move(today)) {
  setBehaviour(&mCharSet);
}

void MultiMaskEditModel::choose(Kind kind, CEditBehaviour& behaviour) noexcept {
  mKind = kind;
  setBehaviour(&behaviour);
}

void MultiMaskEditModel::SetMask(const std::string& mask) {
  mMask.storeMask(mask);
  const auto firstDigit = mask.find('#');
  if (firstDigit == std::string::npos) {
    choose(Kind::CharSet, mCharSet);
    mCharSet.SetMaxLength(static_cast<int>(mask.size()));
    return;
  }
  if (mask == "##/##/####") {
    choose(Kind::Date, mDate);
    Revalidate();
    return;
  }
  // Text before the first '#' is not tested: with '.' and ',' as separators, "$#,###.##" leaves
  // ",###.##", a number, while "##-##" fails on '-'.
  const std::string rest = mask.substr(firstDigit + 1);
  const bool numberShape =
      std::all_of(rest.begin(), rest.end(),
                  [this](char c) {
                    return c == '#' || c == mNumber.decimalPoint() ||
                           c == mNumber.groupSeparator();
                  }) &&
      (rest.empty() || rest.back() == '#');
  if (!numberShape) {
    choose(Kind::Mask, mMask);
    // Emptied first, so that setting it always revalidates.
    mMask.storeMask({});
    mMask.SetMask(mask);
    return;
  }
  choose(Kind::Number, mNumber);
  mNumber.SetMask(mask);
}

}  // namespace qm
