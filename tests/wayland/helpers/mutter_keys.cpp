// Keys for tests on mutter, whose headless seat has no keyboard: through
// mutter's remote-desktop service on the session bus, a session that types
// each key given (an X keysym, in hex). Must run as the session bus's user.
// Usage: mutter_keys KEYSYM...
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    QDBusInterface desktop(service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                           QStringLiteral("org.gnome.Mutter.RemoteDesktop"), QDBusConnection::sessionBus());
    const QDBusReply<QDBusObjectPath> session = desktop.call(QStringLiteral("CreateSession"));
    if (!session.isValid()) {
        std::fprintf(stderr, "mutter_keys: no session: %s\n", qPrintable(session.error().message()));
        return 1;
    }
    QDBusInterface keys(service, session.value().path(), QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
                        QDBusConnection::sessionBus());
    const QDBusMessage started = keys.call(QStringLiteral("Start"));
    if (started.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "mutter_keys: cannot start: %s\n", qPrintable(started.errorMessage()));
        return 1;
    }
    auto type = [&](uint keysym) {
        for (const bool down : {true, false}) {
            const QDBusMessage sent = keys.call(QStringLiteral("NotifyKeyboardKeysym"), keysym, down);
            if (sent.type() == QDBusMessage::ErrorMessage) {
                std::fprintf(stderr, "mutter_keys: %s\n", qPrintable(sent.errorMessage()));
                return false;
            }
        }
        return true;
    };
    // The session's keyboard comes with its first key, which is lost to a
    // client that has not bound it yet: a Shift, which types nothing, first.
    if (!type(0xffe1))
        return 1;
    QThread::msleep(1500);
    for (int i = 1; i < argc; ++i) {
        if (!type(QString::fromLatin1(argv[i]).toUInt(nullptr, 16)))
            return 1;
    }
    keys.call(QStringLiteral("Stop"));
    return 0;
}
