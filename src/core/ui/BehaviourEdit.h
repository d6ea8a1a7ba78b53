#ifndef QM_CORE_UI_BEHAVIOUREDIT_H
#define QM_CORE_UI_BEHAVIOUREDIT_H

#include "MaskedEditModel.h"

#include <utility>

namespace qm {

/**
 * @brief An edit joined with one input behaviour of type B, which it contains and
 * which is built with a reference to the edit itself.
 */
template <class B>
class BehaviourEdit final : public MaskedEditModel {
public:
  template <class... Args>
  explicit BehaviourEdit(EditRouting routing, Args&&... args)
      : MaskedEditModel(routing), mBehaviour(*this, std::forward<Args>(args)...) {
    setBehaviour(&mBehaviour);
  }

  B& behaviour() noexcept { return mBehaviour; }
  const B& behaviour() const noexcept { return mBehaviour; }

private:
  B mBehaviour;
};

}  // namespace qm

#endif
