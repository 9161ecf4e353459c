// The Display tab's "Start the saver after N minutes without input", on
// Linux: the widgets, made beside the form's own controls and forwarding to
// IdleChoice, and the host that writes the autostart entry and starts and
// stops the session's watcher.
#pragma once

#include <QObject>

#include <memory>
#include <string>

#include "idle/IdleChoice.h"
#include "settings/SettingsStore.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace quillmere {

class QtIdleSetupHost : public IdleSetupHost {
public:
    // `program`: the path the entry and the watcher run; empty for this
    // program's own.
    explicit QtIdleSetupHost(std::string program = {});
    std::string programPath() override;
    bool writeAutostartEntry(const std::string& text) override;
    void removeAutostartEntry() override;
    void startWatcher() override;
    void stopWatcher() override;
    OtherSaver otherSaver() override;

    // $XDG_CONFIG_HOME/autostart/quillmere-idle.desktop.
    static std::string autostartEntryPath();

private:
    std::string m_program;
};

class IdleControls : public QObject {
    Q_OBJECT
public:
    // Makes the controls on `page` at the given top (in pixels), reads the key.
    IdleControls(QWidget* page, int top, SettingsStore& store, IdleSetupHost& host);
    ~IdleControls() override;

private:
    void refresh();

    Settings m_settings;
    IdleChoice m_choice;
    QCheckBox* m_check = nullptr;
    QComboBox* m_minutes = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace quillmere
