#ifndef QM_CORE_UI_CCHARSETBEHAVIOUR_H
#define QM_CORE_UI_CCHARSETBEHAVIOUR_H

#include "CEditBehaviour.h"

#include <string>

namespace qm {

/**
 * @brief Free text of at most a maximum length (0 = unlimited) without the
 * characters of a refused set. A refused character gives the warning beep; a
 * full field overwrites.
 */
class CCharSetBehaviour : public CEditBehaviour {
public:
  CCharSetBehaviour(MaskedEditModel& owner, int maxLength, std::string charSet);

  const std::string& GetCharSet() const noexcept { return mCharSet; }
  void SetMaxLength(int maxLength);
  int GetMaxLength() const noexcept { return mMaxLength; }

  std::string MakeValidText() override;
  void HandleChar(char ch) override;

private:
  bool isRefused(char ch) const noexcept;

  int mMaxLength;
  std::string mCharSet;
};

}  // namespace qm

#endif
