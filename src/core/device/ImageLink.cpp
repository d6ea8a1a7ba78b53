/*
 * Points the global g_pLinkProgram at this link's program, then returns the transaction's result
 * unchanged.
 */
#include "ImageLink.h"

#include <core/device/CDeviceProtocol.h>

namespace qm {

int ProtocolImageLink::Exchange(std::span<const std::uint8_t> request, int index,
                                std::span<std::uint8_t> reply) {
  g_pLinkProgram = &m_program;
  return m_protocol.Transact(request, index, reply);
}

}  // namespace qm
