/*
 * Turns idle times polled over D-Bus into idle and active events. The factory hands out a source
 * only when the monitor's name is registered; from then on nextTickMs gives the wait and tick
 * takes one sample. IdlePoll keeps the threshold and the state between samples, and decides when
 * an edge has been crossed. There is no descriptor to watch, so dispatch has nothing to do.
 */
#include "MutterIdleSource.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>

namespace quillmere {

namespace {

const QString kMutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kMonitorPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kSession = QStringLiteral("org.gnome.SessionManager");
// The session manager's inhibition flag for "the session is idle".
constexpr unsigned kInhibitIdle = 8;

class MutterIdleSource final : public IdleSource {
public:
    // The clock must run before the first tick, since elapsed() means nothing on a timer never
    // started.
    explicit MutterIdleSource(std::int64_t thresholdMs) : m_poll(thresholdMs) { m_clock.start(); }

    const char* name() const override { return "org.gnome.Mutter.IdleMonitor"; }
    int fd() const override { return -1; }
    bool dispatch(IdleEvents&) override { return true; }
    int nextTickMs() const override { return static_cast<int>(m_poll.nextSampleInMs()); }

    bool tick(IdleEvents& events) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage ask = QDBusMessage::createMethodCall(kMutter, kMonitorPath, kMutter, QStringLiteral("GetIdletime"));
        // Holds the calling thread for up to two seconds, and the inhibition query below can add
        // two more.
        const QDBusReply<quint64> idle = bus.call(ask, QDBus::Block, 2000);
        if (!idle.isValid())
            return false; // mutter has gone: the session is over
        // Inhibition is asked anew for each sample. A sample that crosses no edge raises no event,
        // yet tick still returns true.
        const IdlePoll::Edge edge = m_poll.sample(m_clock.elapsed(), static_cast<std::int64_t>(idle.value()), inhibited(bus));
        if (edge == IdlePoll::Edge::Idle)
            events.idle();
        else if (edge == IdlePoll::Edge::Active)
            events.active();
        return true;
    }

private:
    static bool inhibited(QDBusConnection& bus)
    {
        QDBusMessage ask = QDBusMessage::createMethodCall(kSession, QStringLiteral("/org/gnome/SessionManager"), kSession,
                                                          QStringLiteral("IsInhibited"));
        // Sent as an unsigned int, since D-Bus matches arguments by exact type.
        ask << kInhibitIdle;
        // No session manager, nobody to hold it off.
        const QDBusReply<bool> held = bus.call(ask, QDBus::Block, 2000);
        // A timeout or error reply also counts as not inhibited, so it never ends the source as a
        // failed idle query does.
        return held.isValid() && held.value();
    }

    IdlePoll m_poll;
    QElapsedTimer m_clock;
};

} // namespace

std::unique_ptr<IdleSource> makeMutterIdleSource(int seconds, std::string& why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection is tested first, so interface() is not used without a bus.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMutter)) {
        why = "nobody answers as org.gnome.Mutter.IdleMonitor on the session bus";
        return nullptr;
    }
    // Widened before multiplying: 3,000,000 seconds make 3,000,000,000 ms, too many for a 32-bit
    // int.
    return std::make_unique<MutterIdleSource>(std::int64_t{seconds} * 1000);
}

bool mateScreensaverRuns()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.mate.ScreenSaver"));
}

} // namespace quillmere
