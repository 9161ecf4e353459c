/*
 * Carries out the idle choice on a Linux desktop and shows it on a settings page. The host half
 * writes or removes one autostart entry, launches the program with --idle and stops whoever holds
 * the session's watcher lock. The widget half decides nothing itself: a user's change goes to
 * m_choice, and refresh() then copies the outcome from m_choice back into the widgets.
 */
#include "IdleControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <cstdlib>

#include "MutterIdleSource.h"
#include "idle/AutostartEntry.h"
#include "platform/posix/WatcherLock.h"
#include "platform/wayland/WaylandDisplay.h"
#include "platform/x11/X11IdleSource.h"

namespace quillmere {

QtIdleSetupHost::QtIdleSetupHost(std::string program) : m_program(std::move(program)) {}

std::string QtIdleSetupHost::programPath()
{
    return m_program.empty() ? QCoreApplication::applicationFilePath().toStdString() : m_program;
}

std::string QtIdleSetupHost::autostartEntryPath()
{
    // Only an absolute path counts: /tmp/c gives /tmp/c/autostart/, while an unset, empty or
    // relative value such as "conf" falls back to .config in the home directory.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const QString base = config && config[0] == '/' ? QString::fromLocal8Bit(config) : QDir::homePath() + "/.config";
    return (base + "/autostart/" + kAutostartFileName).toStdString();
}

bool QtIdleSetupHost::writeAutostartEntry(const std::string& text)
{
    const QString path = QString::fromStdString(autostartEntryPath());
    // QSaveFile creates no directories, and a new account may have no autostart directory yet. If
    // this fails, open() fails too and the caller gets false.
    QDir().mkpath(QFileInfo(path).path());
    // Replaced whole or not at all: a session never starts half an entry.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and keeps the old entry.
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

void QtIdleSetupHost::removeAutostartEntry()
{
    QFile::remove(QString::fromStdString(autostartEntryPath()));
}

void QtIdleSetupHost::startWatcher()
{
    QProcess::startDetached(QString::fromStdString(programPath()), {QStringLiteral("--idle")});
}

void QtIdleSetupHost::stopWatcher()
{
    WatcherLock::stopHolder(WatcherLock::pathForSession());
}

OtherSaver QtIdleSetupHost::otherSaver()
{
    if (mateScreensaverRuns())
        return OtherSaver::Mate;
    // On Wayland, DISPLAY leads only to Xwayland, so the X server is asked only when no Wayland
    // display is named.
    if (wayland::displayName().empty() && std::getenv("DISPLAY"))
        return x11::otherSaverRunning();
    return OtherSaver::Nobody;
}

IdleControls::IdleControls(QWidget* page, int top, SettingsStore& store, IdleSetupHost& host)
    : QObject(page), m_settings(store), m_choice(m_settings, host)
{
    // Placed as the tab's other choices are: a check box at the left margin,
    // its note indented under it.
    m_check = new QCheckBox(QStringLiteral("Start the saver af&ter"), page);
    m_check->setObjectName(QStringLiteral("chkIdle"));
    m_check->setToolTip(QStringLiteral("Start the screen saver by itself when nobody has used the computer for this long"));
    m_check->setGeometry(24, top, 136, 22);
    m_minutes = new QComboBox(page);
    m_minutes->setObjectName(QStringLiteral("cboIdleMinutes"));
    for (const std::string& item : IdleChoice::minuteItems())
        m_minutes->addItem(QString::fromStdString(item));
    m_minutes->setGeometry(162, top, 64, 24);
    auto* unit = new QLabel(QStringLiteral("minutes without input"), page);
    unit->setObjectName(QStringLiteral("lblIdleMinutes"));
    unit->setGeometry(234, top, 260, 22);
    m_note = new QLabel(page);
    m_note->setObjectName(QStringLiteral("lblIdleNote"));
    m_note->setWordWrap(true);
    m_note->setGeometry(44, top + 24, 520, 36);

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.chkIdle_Click(on);
        refresh();
    });
    connect(m_minutes, &QComboBox::activated, this, [this](int index) {
        m_choice.cboIdleMinutes_Chosen(index);
        refresh();
    });
    m_choice.Form_Load();
    refresh();
}

IdleControls::~IdleControls() = default;

void IdleControls::refresh()
{
    // setChecked() would otherwise emit toggled, and the handler would take the program's own
    // update for a click and call refresh() again.
    const QSignalBlocker a(m_check), b(m_minutes);
    m_check->setChecked(m_choice.on());
    m_minutes->setCurrentIndex(m_choice.minutesIndex());
    m_minutes->setEnabled(m_choice.on());
    m_note->setText(QString::fromStdString(m_choice.note()));
}

} // namespace quillmere
