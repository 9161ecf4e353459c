// The configuration dialog's widgets: made from the core's form table with
// its names, captions, tooltips, colours and places, each user event
// forwarded to the Setup logic and every control redrawn from its state.
// No rule of the dialog lives here.
#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "setup/ComboEcho.h"
#include "setup/FolderPictures.h"
#include "setup/Setup.h"

class QComboBox;
class QListWidget;

namespace quillmere {

class IdleControls;
class IdleSetupHost;

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    // Without a host the dialog answers through Qt's own message boxes and
    // file dialog. Form_Load runs here, before the dialog is shown.
    SetupDialog(SettingsStore& store, MidiPlayer& player, FileReplacer& files, DataFolder folder,
                SetupHost* host = nullptr, QWidget* parent = nullptr, IdleSetupHost* idleHost = nullptr);
    ~SetupDialog() override;

    Setup& logic() { return *m_setup; }

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* create(const FormControl& c, QWidget* parent);
    void connectControl(const FormControl& c, QWidget* w);
    // Runs a handler of the logic, then shows the state it left.
    template <class F> void forward(F handler);
    void refresh();
    void refreshList();
    void placeOnScreen();

    // Reads a chosen folder a slice at a time while the dialog goes on.
    void followScan();

    DotFileNames m_names;
    QTimer m_scanTimer;
    std::unique_ptr<SetupHost> m_ownHost;
    std::unique_ptr<Setup> m_setup;
    // Every control made from the form, with its row.
    std::vector<std::pair<const FormControl*, QWidget*>> m_controls;
    unsigned m_shownListVersion = ~0u;
    ComboEcho m_soundOffEcho;
    // True while cboSoundOff's edit field commits typed text.
    bool m_soundOffTyped = false;

    QListWidget* m_list = nullptr;
    QComboBox* m_soundOff = nullptr;

    // Linux's own choice on the Display tab: starting the saver when idle.
    std::unique_ptr<IdleSetupHost> m_idleHost;
    IdleControls* m_idle = nullptr;
};

} // namespace quillmere
