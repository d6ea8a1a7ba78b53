#ifndef QM_TESTS_SUPPORT_LOOPBACKMAILACCOUNT_H
#define QM_TESTS_SUPPORT_LOOPBACKMAILACCOUNT_H

#include <core/model/CProgramBase.h>

namespace qm::tests {

/// The user's own mail account on a loopback server, as both program kinds
/// keep it: server address, port 587, sender, authorization code, receiver.
inline void SetLoopbackMailAccount(CProgramBase& p) {
  p.m_bEmailEnabled = 1;
  p.m_smtpServer.m_nMode = 0;
  p.m_smtpUser.m_strServerIp = "127.1.2.3";
  p.m_smtpUser.m_abServerIp = {127, 1, 2, 3};
  p.m_smtpUser.m_nPort = 587;
  p.m_smtpUser.m_strSender = "plant@example.cn";
  p.m_smtpUser.m_strAuthCode = "code123";
  p.m_smtpUser.m_strReceiver = "desk@example.cn";
}

}  // namespace qm::tests

#endif
