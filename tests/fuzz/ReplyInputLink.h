#ifndef QM_TESTS_FUZZ_REPLYINPUTLINK_H
#define QM_TESTS_FUZZ_REPLYINPUTLINK_H

#include <core/device/CDeviceProtocol.h>
#include <core/device/ImageLink.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm::fuzz {

/// A relay played by the fuzz input: each exchange takes a result byte (one
/// of results), a length byte and that many reply bytes after the envelope
/// and the request's letters; once the input runs out every exchange fails.
class ReplyInputLink final : public ImageLink {
public:
  ReplyInputLink(const std::uint8_t* data, std::size_t size, std::array<int, 4> results)
      : m_data(data), m_size(size), m_results(results) {}

  int Exchange(std::span<const std::uint8_t> request, int, std::span<std::uint8_t> reply) override {
    if (m_pos + 2 > m_size || reply.size() < 5) return CDeviceProtocol::kResultFailed;
    const int result = m_results[m_data[m_pos] % m_results.size()];
    const std::size_t length = std::min<std::size_t>(m_data[m_pos + 1], reply.size() - 5);
    m_pos += 2;
    std::fill(reply.begin(), reply.end(), 0);
    std::copy_n(request.begin(), std::min<std::size_t>(request.size(), 5), reply.begin());
    reply[1] = '#';
    const std::size_t n = std::min(length, m_size - m_pos);
    std::copy_n(m_data + m_pos, n, reply.begin() + 5);
    m_pos += n;
    return result;
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::array<int, 4> m_results;
  std::size_t m_pos = 0;
};

}  // namespace qm::fuzz

#endif
