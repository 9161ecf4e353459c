#include "IdleWatcherStart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "MutterIdleSource.h"
#include "QtSettingsStore.h"
#include "idle/IdleSource.h"
#include "idle/IdleWatch.h"
#include "platform/posix/WatcherLock.h"
#include "platform/wayland/WaylandDisplay.h"
#include "platform/wayland/WaylandIdleSource.h"
#include "platform/x11/X11IdleSource.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"

namespace quillmere {

namespace {

int g_stopPipe[2] = {-1, -1};

void stopRequested(int)
{
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(g_stopPipe[1], &c, 1);
}

void say(const std::string& text)
{
    std::fprintf(stderr, "quillmere: %s\n", text.c_str());
}

// The desktop's own idle signal, in the order that prefers the most direct.
std::unique_ptr<IdleSource> openSource(int seconds, std::string& why)
{
    // Under a Wayland compositor an X server is only Xwayland, which sees
    // none of the input that goes to Wayland clients.
    // GNOME's mutter speaks no idle protocol, on Wayland or on X11.
    std::string waylandWhy;
    if (!wayland::displayName().empty()) {
        if (auto s = wayland::makeIdleSource(seconds, waylandWhy))
            return s;
    }
    if (auto s = makeMutterIdleSource(seconds, why))
        return s;
    if (!wayland::displayName().empty()) {
        why = waylandWhy + ", and " + why;
        return nullptr;
    }
    if (const char* x = std::getenv("DISPLAY"); x && *x)
        return x11::makeIdleSource(seconds, why);
    why = "no desktop to watch: neither WAYLAND_DISPLAY nor DISPLAY is set";
    return nullptr;
}

class Watcher final : public IdleEvents {
public:
    Watcher(QCoreApplication& app, IdleSource& source) : m_app(app), m_source(source) {}

    void idle() override
    {
        const OtherSaver other = otherSaver();
        tell(other);
        if (!m_watch.idle(other)) {
            if (other != OtherSaver::Nobody)
                m_source.dismiss();
            return;
        }
        // Never deleted: a saver still running when the watcher ends lives on.
        auto* saver = new QProcess;
        QObject::connect(saver, &QProcess::finished, &m_app, [this, saver] {
            m_watch.saverEnded();
            saver->deleteLater();
        });
        QObject::connect(saver, &QProcess::errorOccurred, &m_app, [this, saver](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) {
                say("cannot start the saver: " + saver->errorString().toStdString());
                m_watch.saverEnded();
            }
        });
        saver->setProcessChannelMode(QProcess::ForwardedChannels);
        saver->start(QCoreApplication::applicationFilePath(), {QStringLiteral("/s")});
    }
    void active() override { m_watch.active(); }

    bool tick()
    {
        const bool on = m_source.tick(*this);
        tell(otherSaver());
        return on;
    }

    OtherSaver otherSaver()
    {
        const OtherSaver seen = m_source.otherSaver();
        if (seen == OtherSaver::Nobody && mateScreensaverRuns())
            return OtherSaver::Mate;
        return seen;
    }

    // Says once when another daemon takes the screen saving over.
    void tell(OtherSaver other)
    {
        if (other != m_toldOther && other != OtherSaver::Nobody)
            say(otherSaverName(other) + " is in charge of the screen saving here: the watcher starts nothing");
        m_toldOther = other;
    }

private:
    QCoreApplication& m_app;
    IdleSource& m_source;
    IdleWatch m_watch;
    OtherSaver m_toldOther = OtherSaver::Nobody;
};

} // namespace

int runIdleWatcher(int& argc, char** argv, int seconds)
{
    if (seconds == 0) {
        QtSettingsStore store;
        Settings settings(store);
        const std::int64_t ms = idleThresholdMs(settings.saverInt16(keys::IdleMinutes));
        if (ms == 0) {
            say("starting the saver after minutes without input is off (IdleMinutes): nothing to watch");
            return 0;
        }
        seconds = static_cast<int>(ms / 1000);
    }

    WatcherLock lock(WatcherLock::pathForSession());
    if (!lock.acquire())
        return 0; // this session's watcher runs already

    QCoreApplication app(argc, argv);
    std::string why;
    const std::unique_ptr<IdleSource> source = openSource(seconds, why);
    if (!source) {
        say("the idle watcher cannot run: " + why);
        return 1;
    }

    // Stopped (by the dialog, or by the session's end): leave the desktop's
    // settings as they were, which the source does as it goes.
    // Neither end goes to the saver the watcher starts; a signal handler
    // never waits on a full pipe.
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    std::signal(SIGTERM, stopRequested);
    std::signal(SIGINT, stopRequested);
    std::signal(SIGHUP, stopRequested);
    QSocketNotifier stop(g_stopPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, [&app] { app.exit(0); });

    say(std::string("the idle watcher starts the saver after ") + std::to_string(seconds) +
        " s without input, as " + source->name() + " tells");
    Watcher watcher(app, *source);
    QTimer ticks;
    ticks.setSingleShot(true);
    QObject::connect(&ticks, &QTimer::timeout, &app, [&] {
        if (!watcher.tick()) {
            app.exit(0);
            return;
        }
        ticks.start(source->nextTickMs());
    });
    ticks.start(0);
    std::unique_ptr<QSocketNotifier> readable;
    if (source->fd() >= 0) {
        readable = std::make_unique<QSocketNotifier>(source->fd(), QSocketNotifier::Read);
        QObject::connect(readable.get(), &QSocketNotifier::activated, &app, [&] {
            if (!source->dispatch(watcher))
                app.exit(0);
        });
        // Events may have been read already while the source was set up.
        if (!source->dispatch(watcher))
            return 0;
    }
    return app.exec();
}

} // namespace quillmere
