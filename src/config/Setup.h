// The configuration dialog's logic: the state of every control, the load
// sequence, each control's handler and the picture-list editing. It talks to
// the screen only through SetupHost, to the music only through MidiPlayer and
// rewrites List.txt through the platform's FileReplacer; the widgets that show it hold no rules of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileReplace.h"
#include "platform/MidiPlayer.h"
#include "platform/SettingsStore.h"
#include "platform/SetupHost.h"
#include "settings/DataFolder.h"
#include "settings/Settings.h"

namespace quillmere {

// The values the dialog's controls hold, starting at their design values.
struct SetupControls {
    std::vector<std::string> List1;  // the picture list, in order
    std::int16_t ListIndex = -1;     // List1's selection; -1 none
    std::string lblNum;              // blank until a count is shown
    int OptBG = -1;                  // selected background option; -1 none
    int hsbDelay = 0;
    std::string lblDelay = "0";
    int hsbMouseS = 2;
    std::string txtMouseS;
    int chkCalendar = 0;
    int chkFitLarge = 0;
    int chkMusic = 0;
    std::array<int, 10> chkMidi{};
    std::string cboSoundOff = "Never";
};

inline constexpr int DelayMin = 0, DelayMax = 300;
inline constexpr int MouseSenMin = 2, MouseSenMax = 20;

// The items of cboSoundOff, in order.
const std::vector<std::string>& soundOffItems();

// True for an address the Help button may hand to a browser: http or https
// (either case), a non-empty host, and no blanks or control characters.
bool isWebAddress(std::string_view address);

// The about box's text, lines joined by CR LF.
std::string aboutText();

class Setup {
public:
    Setup(SettingsStore& store, SetupHost& host, MidiPlayer& player, FileReplacer& files, DataFolder folder);

    const SetupControls& controls() const { return m_c; }
    // Grows by one at every change of List1, so a view knows when to redraw it.
    unsigned listVersion() const { return m_listVersion; }

    // The load sequence: the list from List.txt, then every control from the
    // store; a control whose value changes runs its handler.
    void Form_Load();

    // Handlers of user changes; each takes the control's new value.
    void OptBG_Click(int index);
    void hsbDelay_Change(int value);
    void hsbMouseS_Change(int value);
    void chkCalendar_Click(int value);
    void chkFitLarge_Click(int value);
    void chkMusic_Click(int value);
    void chkMidi_Click(int index, int value);
    void cboSoundOff_Click(const std::string& itemText);
    void List1_Click(int index);

    void cmdTest_Click(int index);
    void Command1_Click();
    void cmdRestore_Click();

    void CmdAdd_Click();
    void CmdDelete_Click();
    void cmdClear_Click();
    // Rewrites List.txt from List1. False (the user told) when it could not.
    bool AddFiles();

    // True when the dialog may close.
    bool cmdOK_Click();
    void cmdHelp_Click();
    void cmdAbout_Click();
    // The support page through the host; only web addresses are opened.
    void Navigate(const std::string& WebPageURL);
    // The dialog is going away, by Close or by the window's close command.
    void Form_Unload();

private:
    void writeSetting(const std::string& key, const std::string& text);
    void setCount();
    void listChanged() { ++m_listVersion; }
    // Runs `edit` on List1; when List.txt cannot follow, puts the list and
    // its selection back so that the file and the list never disagree.
    template <class Edit> void editList(Edit edit);

    Settings m_settings;
    SetupHost& m_host;
    MidiPlayer& m_player;
    FileReplacer& m_files;
    DataFolder m_folder;
    SetupControls m_c;
    unsigned m_listVersion = 0;
    bool m_listReadable = true;
    // Why List.txt is left alone when m_listReadable is false.
    std::string m_listProtected;
    bool m_writeFailureShown = false;
};

} // namespace quillmere
