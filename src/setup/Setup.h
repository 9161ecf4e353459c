// The configuration dialog's logic: the state of every control, the load
// sequence, each control's handler, the picture-list editing and the rules
// both frontends follow (closing, keys, scroll steps, where the dialog
// opens, the file types offered, every text shown). It talks to
// the screen only through SetupHost, to the music only through MidiPlayer and
// rewrites List.txt through the platform's FileReplacer; the widgets that show it hold no rules of their own.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "setup/FileNames.h"
#include "settings/FileReplace.h"
#include "base/PixelRect.h"
#include "music/MidiPlayer.h"
#include "settings/SettingsStore.h"
#include "setup/MessageLines.h"
#include "setup/PictureListEditor.h"
#include "setup/SetupForm.h"
#include "setup/SetupHost.h"
#include "saver/PictureTypes.h"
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
    int chkFitSmall = 0;
    int chkShuffle = 0;
    int chkEveryMonitor = 0;
    int chkBlurFill = 0;
    int optCaption = 0;              // the Caption choice: none, date taken, name, both
    int chkMusic = 0;
    std::array<int, 10> chkMidi{};
    std::string cboSoundOff = "Never";
    std::string lblProgress; // what reading a folder has come to; blank before
};

inline constexpr int DelayMin = 0, DelayMax = 300;
inline constexpr int MouseSenMin = 2, MouseSenMax = 20;

// The items of cboSoundOff, in order.
const std::vector<std::string>& soundOffItems();

// What reaches the dialog besides its controls' own events.
enum class DialogCommand {
    CloseButton, // cmdOK
    EscapeKey,
    EnterKey,    // with no button holding the focus
    CloseBox,    // the window's own close command
};

// What a scroll bar is asked to do, by its arrows, its trough, its thumb or a key.
enum class ScrollAction { LineLess, LineMore, PageLess, PageMore, ToMin, ToMax, Track };
enum class NavKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

struct ScrollRange {
    int min = 0, max = 0, smallStep = 1, largeStep = 1;
};

// The range and steps of the scroll bar `name`; all zero for another control.
ScrollRange scrollRange(std::string_view name);

// A key on a horizontal scroll bar as users know it: Left, Up and Page Up
// towards the minimum, Right, Down and Page Down towards the maximum, Home
// and End to the ends.
ScrollAction scrollKeyAction(NavKey key);

// The value `action` moves a scroll bar of `range` to from `value`; `track`
// is the thumb's place for Track. Always within the range.
int scrolledValue(const ScrollRange& range, int value, ScrollAction action, int track = 0);

// A monitor's work area (without task bars and panels), in desktop pixels.
struct Monitor {
    PixelRect work;
    bool primary = false;
};

// Where a window of `w` x `h` opens: centred on the work area of the monitor
// the pointer is on (the user just asked for the dialog there), or of the
// primary one when the pointer is on none; moved, if it is larger, so that
// its top left stays on that monitor. Returns the top left.
std::pair<int, int> dialogPosition(std::span<const Monitor> monitors, int pointerX, int pointerY, int w, int h);

// The file dialog's type list when pictures are added, the first chosen.
std::vector<FileFilter> pictureFileFilters(const PictureTypes& types);

// The title of the messages about the picture list.
inline constexpr const char* kPicturesTitle = "Corvalinth Quillmere Pictures";

// The message when the file dialog could not hold the names of every chosen file.
std::string tooManyFilesText();

// The message refusing `count` chosen files whose names the picture list
// cannot store unchanged (on Windows: names outside the ANSI code page): the
// text before the names, each on a line of its own, and the text after them.
std::pair<std::string, std::string> unstorableNamesText(std::size_t count);

// True for an address the Help button may hand to a browser: http or https
// (either case), a non-empty host, and no blanks or control characters.
bool isWebAddress(std::string_view address);

// The about box's text, lines joined by CR LF.
std::string aboutText();

class Setup {
public:
    // `names` says which files a folder hides and how the list stores a name;
    // `types` which files are pictures, to the file dialog and Add Folder.
    Setup(SettingsStore& store, SetupHost& host, MidiPlayer& player, FileReplacer& files, DataFolder folder,
          const FileNames& names, PictureTypes types);
    ~Setup();

    const SetupControls& controls() const { return m_c; }
    // Grows by one at every change of List1, so a view knows when to redraw it.
    unsigned listVersion() const { return m_list.version(); }

    // The load sequence: the list from List.txt, then every control from the
    // store; a control whose value changes runs its handler.
    void Form_Load();

    // Handlers of user changes; each takes the control's new value.
    void OptBG_Click(int index);
    void hsbDelay_Change(int value);
    void hsbMouseS_Change(int value);
    void chkCalendar_Click(int value);
    // A check box of the saver's further options (chkFitLarge, chkFitSmall,
    // chkShuffle, chkEveryMonitor, chkBlurFill): writes its key at once.
    void optionBox_Click(std::string_view name, int value);
    // The caption choice (0 none .. 3 both): writes Caption at once.
    void optCaption_Click(int index);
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
    // Adds every picture in a chosen folder and its subfolders, as if each had
    // been chosen with CmdAdd. The folder is read by scanStep, a slice at a
    // time, while the dialog goes on; List.txt is written once, at the end.
    void CmdAddFolder_Click();
    bool scanning() const { return m_list.scanning(); }
    // Reads a slice of the folder (at most `entries` entries); at the end
    // adds what was found, writes List.txt and says what was left out.
    void scanStep(int entries = 256);
    // Slices for about `time`, for a frontend's timer tick: long enough to
    // read quickly, short enough that input and painting never wait long.
    static constexpr std::chrono::milliseconds kScanTick{30};
    void scanFor(std::chrono::milliseconds time = kScanTick);
    // Rewrites List.txt from List1. False (the user told) when it could not.
    bool AddFiles();

    // True when the dialog may close.
    bool cmdOK_Click();
    void cmdHelp_Click();
    void cmdAbout_Click();
    // The support page through the host; only web addresses are opened.
    void Navigate(const std::string& WebPageURL);
    // The dialog is going away, by Close or by the window's close command.
    // Runs once, however many ways the dialog is closed.
    void Form_Unload();

    // The dialog's answer to `command`: true when it is to close now, and it
    // has then unloaded. Escape is the Close button (an empty list is still
    // asked about); the close box closes at once; Enter presses nothing.
    bool command(DialogCommand command);

    // The form's controls, for a frontend that forwards by table row.
    // A click on a button; true when the dialog is to close now.
    bool clicked(const FormControl& control);
    // A check box, option button, scroll bar or the list changed to `value`
    // (an option button: 1 when it is switched on). Runs the control's
    // handler only when the value differs from the one the dialog holds.
    void changed(const FormControl& control, int value);
    // A scroll bar's action; the value follows scrolledValue.
    void scrolled(const FormControl& control, ScrollAction action, int track = 0);
    // An item picked from cboSoundOff's list (not typed): its index.
    void cboSoundOff_Chosen(int index);

    // What a control shows now: its text for a label or field whose text
    // the dialog sets (nullopt: the caption stays), its value for a check
    // box, option button or scroll bar.
    struct Shown {
        std::optional<std::string> text;
        int value = 0;
        // False for the list's own controls while a folder is read.
        bool enabled = true;
    };
    Shown shown(const FormControl& control) const;

private:
    // One row per control name: what the control shows and what the user's
    // act on it runs. clicked, changed and shown all read it.
    struct ControlRow {
        std::string_view name;
        // Its value (a check box, option button, scroll bar, the list), or
        // the member holding its text (a label or field the dialog sets).
        int (*value)(const SetupControls&, const FormControl&) = nullptr;
        const std::string SetupControls::*text = nullptr;
        // A click on it; true when the dialog is to close.
        bool (*click)(Setup&, const FormControl&) = nullptr;
        // Its value changed to `value`, which differs from the one shown.
        void (*change)(Setup&, const FormControl&, int value) = nullptr;
        // It changes the picture list: still while a folder is read.
        bool editsList = false;
    };
    static const ControlRow* controlRow(std::string_view name);

    void writeSetting(const std::string& key, const std::string& text);

    Settings m_settings;
    // Every message reaches the host with "\n" line breaks.
    MessageLines m_host;
    MidiPlayer& m_player;
    FileReplacer& m_files;
    DataFolder m_folder;
    const FileNames& m_names;
    SetupControls m_c;
    PictureListEditor m_list;
    bool m_writeFailureShown = false;
    bool m_unloaded = false;
};

} // namespace quillmere
