#ifndef QM_GUI_PLATFORM_SLEEPINHIBITOR_H
#define QM_GUI_PLATFORM_SLEEPINHIBITOR_H

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace qm::gui {

/**
 * @brief Keeps the desktop from blanking the screen or going to sleep while a
 *        station window keeps its relay link alive: the freedesktop screen
 *        saver's inhibit over D-Bus, asked once and given back with the object.
 *
 * Without a session bus or a screen saver service nothing happens; the link
 * works as before. The request is asynchronous, so a slow bus never holds up
 * the window's keep-alive tick.
 */
class SleepInhibitor final : public QObject {
  Q_OBJECT

public:
  explicit SleepInhibitor(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
  ~SleepInhibitor() override;

  /// Asks the desktop once; later calls cost nothing.
  void Hold();
  /// The desktop granted the request.
  bool IsHeld() const noexcept { return m_cookie.has_value(); }

private:
  QDBusConnection m_bus;
  bool m_bAsked = false;
  std::optional<quint32> m_cookie;
};

}  // namespace qm::gui

#endif
