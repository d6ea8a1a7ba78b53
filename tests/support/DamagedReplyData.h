#ifndef QM_TESTS_SUPPORT_DAMAGEDREPLYDATA_H
#define QM_TESTS_SUPPORT_DAMAGEDREPLYDATA_H

#include <random>
#include <string>
#include <string_view>

namespace qm::tests {

/// A reply's data damaged at a fixed seed: a byte set to anything, one of the
/// characters a relay could send (`plausible`) in the wrong place, the data
/// cut short, or grown by digits.
inline void DamageReplyData(std::string& body, std::mt19937& random, std::string_view plausible) {
  if (body.empty()) return;
  switch (random() % 4) {
    case 0: body[random() % body.size()] = static_cast<char>(random()); break;
    case 1: body[random() % body.size()] = plausible[random() % plausible.size()]; break;
    case 2: body.resize(random() % body.size()); break;
    default: body.append(1 + random() % 8, static_cast<char>('0' + random() % 10)); break;
  }
}

}  // namespace qm::tests

#endif
