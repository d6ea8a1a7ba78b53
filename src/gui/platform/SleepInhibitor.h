#ifndef QM_GUI_PLATFORM_SLEEPINHIBITOR_H
#define QM_GUI_PLATFORM_SLEEPINHIBITOR_H

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <optional>

namespace qm::gui {

/**
 * @brief Keeps the desktop from blanking the screen or going to sleep while a
 *        station window keeps its relay link alive: the freedesktop screen
 *        saver's inhibit over D-Bus, asked at the first keep-alive tick and
 *        given back when the ticks have stopped for a while (the link ended or
 *        was lost) or with the object.
 *
 * Without a session bus or a screen saver service nothing happens; the link
 * works as before. The request is asynchronous, so a slow bus never holds up
 * the window's keep-alive tick.
 */
class SleepInhibitor final : public QObject {
  Q_OBJECT

public:
  /// How long a hold lasts after the last keep-alive tick.
  static constexpr int kHoldMs = 60000;

  explicit SleepInhibitor(QDBusConnection bus = QDBusConnection::sessionBus(), int holdMs = kHoldMs,
                          QObject* parent = nullptr);
  ~SleepInhibitor() override;

  /// Every keep-alive tick: asks the desktop when nothing is held or asked,
  /// and keeps the hold for another holdMs.
  void Hold();
  /// The desktop granted the request.
  bool IsHeld() const noexcept { return m_cookie.has_value(); }

private:
  /// The ticks stopped: the desktop may blank the screen again.
  void Release();
  void GiveBack(quint32 cookie);

  QDBusConnection m_bus;
  QTimer m_release;
  bool m_bAsked = false;
  /// Which request is the current one: a reply to an older one is given back.
  int m_nRequest = 0;
  std::optional<quint32> m_cookie;
};

}  // namespace qm::gui

#endif
