#ifndef QM_CORE_UI_CNUMBERBEHAVIOUR_H
#define QM_CORE_UI_CNUMBERBEHAVIOUR_H

#include "CEditBehaviour.h"
#include "EditLocale.h"

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief A number: prefix, optional negative sign, integer digits with group
 * separators, optional decimal point and decimals. The text is reformatted after
 * every edit that changes its shape; the caret keeps its place among the digits.
 */
class CNumberBehaviour : public CEditBehaviour {
public:
  /// |wholeDigits| digits before the point, the sign allowed when wholeDigits >= 0.
  CNumberBehaviour(MaskedEditModel& owner, int wholeDigits, int decimalPlaces,
                   const EditLocale& locale);

  void SetWholeDigits(int n);
  void SetDecimalPlaces(int n);
  void SetSignAllowed(bool allowed);
  void SetGroupSize(int n);
  void SetPrefix(const std::string& prefix);
  int GetWholeDigits() const noexcept { return mWholeDigits; }
  int GetDecimalPlaces() const noexcept { return mDecimalPlaces; }
  bool IsSignAllowed() const noexcept { return mSignAllowed; }
  int GetGroupSize() const noexcept { return mGroupSize; }
  const std::string& GetPrefix() const noexcept { return mPrefix; }
  char negativeSign() const noexcept { return mNegativeSign; }
  char decimalPoint() const noexcept { return mDecimalPoint; }
  char groupSeparator() const noexcept { return mGroupSeparator; }

  /// Derives every setting from a mask such as "$#,###.##".
  void SetMask(const std::string& mask);
  /// A mask equivalent to the settings.
  std::string GetMask() const;
  /// The window text's number, read in standard characters.
  double GetNumber() const;
  /// The digits, negative sign and decimal point of a text; standard writes "-" and ".".
  std::string GetNumericText(const std::string& text, bool standard) const;

  std::string MakeValidText() override;
  void HandleChar(char ch) override;
  void HandleKeyDown(EditKey key) override;

  /// The leading whole number of a text as atol reads it (blanks, sign, digits).
  static long LeadingInteger(std::string_view text) noexcept;

private:
  std::string FormatNumberText(const std::string& text) const;
  void ReformatKeepCaret(int previousSeparators);
  int countSeparators(const std::string& text) const;
  int prefixLength() const noexcept { return static_cast<int>(mPrefix.size()); }
  void handleCharInPrefix(char ch, int s, int n);

  int mWholeDigits;
  int mDecimalPlaces;
  bool mSignAllowed;
  char mNegativeSign = '-';
  char mDecimalPoint = '.';
  char mGroupSeparator = ',';
  int mGroupSize = 0;
  std::string mPrefix;
};

}  // namespace qm

#endif
