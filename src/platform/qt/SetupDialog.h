// The configuration dialog's widgets: builds every control with the names,
// captions, tooltips, colours and places the dialog is known by, forwards
// each user event to the Setup logic and redraws from its state. No rule of
// the dialog lives here.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "config/Setup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace quillmere {

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    // Without a host the dialog answers through Qt's own message boxes and
    // file dialog. Form_Load runs here, before the dialog is shown.
    SetupDialog(SettingsStore& store, MidiPlayer& player, FileReplacer& files, DataFolder folder,
                SetupHost* host = nullptr, QWidget* parent = nullptr);
    ~SetupDialog() override;

    Setup& logic() { return *m_setup; }

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildOptions(QWidget* page);
    void buildMusic(QWidget* page);
    void buildButtonRow(QWidget* row);
    // Runs a handler of the logic, then shows the state it left.
    template <class F> void forward(F handler);
    void refresh();
    void closeFromButton();

    std::unique_ptr<SetupHost> m_ownHost;
    std::unique_ptr<Setup> m_setup;
    bool m_unloaded = false;
    unsigned m_shownListVersion = ~0u;
    std::string m_shownSoundOff;
    // True while cboSoundOff's edit field commits typed text.
    bool m_soundOffTyped = false;

    QTabWidget* SSTab1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* lblNum = nullptr;
    QLabel* lblDelay = nullptr;
    QLineEdit* txtMouseS = nullptr;
    QScrollBar* hsbDelay = nullptr;
    QScrollBar* hsbMouseS = nullptr;
    std::array<QRadioButton*, 3> OptBG{};
    QCheckBox* chkCalendar = nullptr;
    QCheckBox* chkFitLarge = nullptr;
    QCheckBox* chkMusic = nullptr;
    std::array<QCheckBox*, 10> chkMidi{};
    QComboBox* cboSoundOff = nullptr;
};

} // namespace quillmere
