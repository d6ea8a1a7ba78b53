#ifndef QM_CORE_DEVICE_IMAGELINK_H
#define QM_CORE_DEVICE_IMAGELINK_H

#include <cstdint>
#include <span>

namespace qm {

class CDeviceProtocol;
class CProgramBase;

/**
 * @brief The exchange a transfer makes for each frame: the protocol
 *        transaction with its results (3 good reply, 1 empty data reply, 11
 *        block reply of unexpected length, 0 failure).
 */
class ImageLink {
 public:
  virtual ~ImageLink() = default;
  /// Sends a sealed request of a command index and receives its reply.
  virtual int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) = 0;
};

/**
 * @brief The transaction of a protocol object on behalf of a program: sets the
 *        link program to the program right before every exchange, so the
 *        transaction takes that program's port and flags.
 */
class ProtocolImageLink final : public ImageLink {
 public:
  ProtocolImageLink(CDeviceProtocol& protocol, CProgramBase& program) noexcept
      : m_protocol(protocol), m_program(program) {}

  int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) override;

 private:
  CDeviceProtocol& m_protocol;
  CProgramBase& m_program;
};

}  // namespace qm

#endif
