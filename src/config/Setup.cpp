/*
 * Holds the logic of the settings dialog: the host passes its events to Setup, which keeps the
 * dialog's state in m_c, writes changes to the settings file or the picture list, and shows
 * messages through the host. Form_Load fills m_c before input arrives through clicked, changed,
 * scrolled, cboSoundOff_Chosen and command; shown tells the host what a control displays. User
 * edits of the list go through editList, which puts the old list back when the file cannot be
 * written. A folder is read in steps: CmdAddFolder_Click starts the scan, scanStep advances it,
 * and finishScan adds what it found.
 */
#include "config/Setup.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <utility>

#include "Version.h"
#include "config/FolderPictures.h"
#include "config/SelectedFiles.h"
#include "music/MidiPlaylist.h"
#include "saver/PictureFile.h"
#include "settings/PictureList.h"
#include "settings/Product.h"
#include "settings/SettingsKeys.h"
#include "settings/Text.h"

namespace quillmere {

namespace {

// The number a text starts with, as the combo box's "numeric value" reads it:
// blanks, an optional sign and the digits that follow; no digits gives 0.
long leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // An unsigned parse takes no second sign; a huge number stays huge.
    unsigned long digits = 0;
    // Without a digit at this point from_chars leaves digits at 0, so "abc" and "--5" both give 0,
    // while "10 min" gives 10.
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), digits);
    // A number too big for unsigned long counts as 1000000 and smaller ones are cut to the same
    // limit, so neither the cast to long nor the minus sign can overflow: "-2500000" gives
    // -1000000.
    const long value = ec == std::errc::result_out_of_range ? 1000000L : static_cast<long>(std::min(digits, 1000000UL));
    return negative ? -value : value;
}

bool isCheckValue(int v)
{
    return v == 0 || v == 1;
}

// The saver's further choices: a check box each, off while its key is absent.
struct OptionBox {
    std::string_view name;
    const char* key;
    // A pointer to the member of SetupControls that holds the box's state, so Form_Load,
    // optionBox_Click and shown can serve every row with the same code.
    int SetupControls::*value;
};
// Form_Load, changed and shown all work from this table, so a new row is enough to load, store and
// show another box. The name must be the control's name on the form, since that is what is looked
// up.
constexpr OptionBox kOptionBoxes[] = {
    {"chkFitLarge", keys::FitLarge, &SetupControls::chkFitLarge},
    {"chkFitSmall", keys::FitSmall, &SetupControls::chkFitSmall},
    {"chkShuffle", keys::Shuffle, &SetupControls::chkShuffle},
    {"chkEveryMonitor", keys::EveryMonitor, &SetupControls::chkEveryMonitor},
};

// Gives null for a control that is not in the table; changed and shown use that as the test for
// whether a control is an option box.
const OptionBox* optionBox(std::string_view name)
{
    for (const OptionBox& box : kOptionBoxes) {
        if (box.name == name)
            return &box;
    }
    return nullptr;
}

// The controls that change the list; a folder being read keeps them still.
bool editsTheList(std::string_view name)
{
    return name == "List1" || name == "CmdAdd" || name == "CmdAddFolder" || name == "cmdClear" ||
           name == "CmdDelete";
}

std::string listFullText(std::size_t notAdded, const char* what)
{
    return "The list is full: it holds at most " + std::to_string(MaxPictureListEntries) + " pictures.\r\n\r\n" +
           std::to_string(notAdded) + " of the " + what + " were not added.";
}

// Only exactly one takes the singular: 1 gives "1 picture", 0 gives "0 pictures". The words may
// carry a verb, as in "picture was" and "pictures were".
std::string count(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

const std::vector<std::string>& soundOffItems()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. "Never" is item 0; each item after it is a number of minutes, and that text is
    // what cboSoundOff_Click writes.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"Never"};
        for (const std::int16_t minutes : kSoundOffMinutes)
            v.push_back(std::to_string(minutes));
        return v;
    }();
    return items;
}

bool isWebAddress(std::string_view address)
{
    // The character is unsigned so that the bytes of a non-ASCII letter count as 128 and above; as
    // signed values they would be negative and be refused as control characters.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    std::string_view rest;
    const std::string lower = toLowerAscii(address.substr(0, 8));
    if (lower.rfind("http://", 0) == 0)
        rest = address.substr(7);
    else if (lower.rfind("https://", 0) == 0)
        rest = address.substr(8);
    else
        return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    const std::string_view host = authority.substr(0, authority.find(':'));
    return !host.empty();
}

ScrollRange scrollRange(std::string_view name)
{
    // Small and large steps are both one: a click in the trough moves as far
    // as a click on an arrow.
    if (name == "hsbDelay")
        return {DelayMin, DelayMax, 1, 1};
    if (name == "hsbMouseS")
        return {MouseSenMin, MouseSenMax, 1, 1};
    // Any other name gets an empty range with zero steps, so scrolledValue gives 0 for it whatever
    // the action.
    return {0, 0, 0, 0};
}

ScrollAction scrollKeyAction(NavKey key)
{
    switch (key) {
    case NavKey::Left:
    case NavKey::Up: return ScrollAction::LineLess;
    case NavKey::Right:
    case NavKey::Down: return ScrollAction::LineMore;
    case NavKey::PageUp: return ScrollAction::PageLess;
    case NavKey::PageDown: return ScrollAction::PageMore;
    case NavKey::Home: return ScrollAction::ToMin;
    // End shares the return after the switch, which also gives the function a result on every
    // path.
    case NavKey::End: break;
    }
    return ScrollAction::ToMax;
}

// Works out where a scroll action leads without changing anything. The parameter track counts only
// for ScrollAction::Track, where it is the dragged position.
int scrolledValue(const ScrollRange& range, int value, ScrollAction action, int track)
{
    switch (action) {
    case ScrollAction::LineLess: value -= range.smallStep; break;
    case ScrollAction::LineMore: value += range.smallStep; break;
    case ScrollAction::PageLess: value -= range.largeStep; break;
    case ScrollAction::PageMore: value += range.largeStep; break;
    case ScrollAction::ToMin: value = range.min; break;
    case ScrollAction::ToMax: value = range.max; break;
    case ScrollAction::Track: value = track; break;
    }
    // Steps may run past either end and are brought back here: one step up from the maximum stays
    // at the maximum. std::clamp needs min to be no greater than max.
    return std::clamp(value, range.min, range.max);
}

std::pair<int, int> dialogPosition(std::span<const Monitor> monitors, int pointerX, int pointerY, int w, int h)
{
    // The choice falls in this order: the monitor under the pointer, the primary one, the first in
    // the list. With no monitor at all the dialog goes to 0, 0.
    const Monitor* chosen = nullptr;
    for (const Monitor& m : monitors) {
        // This wins even if the primary monitor was already chosen on an earlier pass, which is
        // why the loop goes on after finding the primary one.
        if (m.work.contains(pointerX, pointerY)) {
            chosen = &m;
            break;
        }
        if (m.primary && !chosen)
            chosen = &m;
    }
    if (!chosen && !monitors.empty())
        chosen = &monitors.front();
    if (!chosen)
        return {0, 0};
    const PixelRect& r = chosen->work;
    // Halves round down alike on both sides of zero, so a monitor left of
    // the primary one centres as one to its right does.
    const auto half = [](int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
    // Centres the dialog in the work area: with left 1920, width 1920 and a dialog 600 wide, half
    // of 1320 is 660 and the result is 2580. A dialog larger than the work area gives a negative
    // half, and max then keeps its left and top edges, with the title bar, on the monitor.
    return {std::max(r.left, r.left + half(r.width - w)), std::max(r.top, r.top + half(r.height - h))};
}

std::vector<FileFilter> pictureFileFilters(const PictureTypes& types)
{
    // The types this system decodes, with the patterns in full beside each
    // text; they match without regard to case.
    std::vector<FileFilter> filters;
    for (const FileFilterChoice& choice : types.fileFilter())
        filters.push_back({choice.description, choice.patterns});
    return filters;
}

std::string tooManyFilesText()
{
    return "Too many files were chosen at once. None of them was added.\r\n\r\nChoose fewer files at a time.";
}

std::pair<std::string, std::string> unstorableNameText()
{
    return {"The file ", " was not added: the picture list is written in the Windows code page, which cannot hold "
                         "every character of this name.\r\n\r\nRename the file or its folder, or choose another."};
}

std::string aboutText()
{
    return "Quillmere v " QUILLMERE_VERSION "\r\n"
           "\r\n"
           "Developed by Corvalinth\r\n"
           "Web: https://www.corvalinth.example\r\n"
           "Support: support@corvalinth.example";
}

Setup::Setup(SettingsStore& store, SetupHost& host, MidiPlayer& player, FileReplacer& files, DataFolder folder,
             const FileNames& names, PictureTypes types)
    : m_settings(store), m_host(host), m_player(player), m_files(files), m_folder(std::move(folder)), m_names(names),
      m_types(std::move(types))
{
}

// Defined in this file, where FolderScan is a complete type, as the unique_ptr in m_scan needs in
// order to delete it.
Setup::~Setup() = default;

// Fills the controls from the picture list and the settings. It expects m_c to hold the design
// values still, because each stored value is compared with them to decide whether a handler runs.
void Setup::Form_Load()
{
    m_player.hide();

    const std::string listFile = m_folder.listFile();
    if (FileExists(listFile)) {
        // That the file exists does not mean it can be read, so it is opened once as a test. The
        // temporary stream closes again before the list is read.
        if (!std::ifstream(listFile, std::ios::binary)) {
            // Saving over a list we could not read would lose it: keep it
            // untouched and say so.
            m_listReadable = false;
            // This text completes the sentence AddFiles builds after the file's name when it
            // refuses to save, so it has to start with a verb.
            m_listProtected = "could not be read when this dialog opened";
            m_host.message("The picture list " + listFile +
                               " could not be read.\r\n\r\nTo protect it, changes to the list will not be saved.",
                           kPicturesTitle, MessageIcon::Warning);
        }
        bool truncated = false;
        auto entries = ReadPictureList(listFile, &truncated);
        // A list that failed the test above has had its warning and keeps that reason.
        if (truncated && m_listReadable) {
            // The list box cannot hold the rest, and rewriting the file from it
            // would drop them: the file stays as it is.
            m_listReadable = false;
            m_listProtected = "holds more than " + std::to_string(MaxPictureListEntries) +
                              " pictures, which is more than this dialog can show";
            m_host.message("The picture list " + listFile + " " + m_listProtected + ". Only the first " +
                               std::to_string(MaxPictureListEntries) +
                               " are shown.\r\n\r\nTo protect the others, changes to the list will not be saved.",
                           kPicturesTitle, MessageIcon::Warning);
        }
        for (auto& entry : entries) {
            m_c.List1.push_back(std::move(entry));
            m_c.lblNum = std::to_string(m_c.List1.size());
        }
        listChanged();
    }

    // Each control takes its stored value; only a change runs its handler, so
    // a value already equal to the design value writes nothing. A value the
    // control cannot hold is shown as the nearest it can (for the option and
    // check boxes: what the saver makes of it) and not written back.
    const int bg = m_settings.dialogInt16(keys::BG);
    // The handlers called from here on write the value back as well as showing it, so they are for
    // values in range only.
    if (bg >= 0 && bg <= 2) {
        if (bg != m_c.OptBG)
            OptBG_Click(bg);
    } else {
        m_c.OptBG = 1; // the saver leaves its window black
    }

    const int delay = m_settings.dialogInt16(keys::Delay);
    if (delay >= DelayMin && delay <= DelayMax) {
        if (delay != m_c.hsbDelay)
            hsbDelay_Change(delay);
    } else {
        // The label is set by hand because hsbDelay_Change, which normally does it, would also
        // write the clamped value over the stored one.
        m_c.hsbDelay = std::clamp(delay, DelayMin, DelayMax);
        m_c.lblDelay = std::to_string(m_c.hsbDelay) + " seconds";
    }

    const int mouse = m_settings.dialogInt16(keys::MouseSen);
    if (mouse >= MouseSenMin && mouse <= MouseSenMax) {
        if (mouse != m_c.hsbMouseS)
            hsbMouseS_Change(mouse);
    } else {
        m_c.hsbMouseS = std::clamp(mouse, MouseSenMin, MouseSenMax);
        m_c.txtMouseS = std::to_string(m_c.hsbMouseS);
    }

    // The saver acts on a flag only when it is exactly 1; anything else shows
    // as unchecked, which the design value already is.
    auto loadCheck = [](int stored, int current, auto handler) {
        // With a box unchecked by design, a stored 1 runs the handler, while 0 changes nothing and
        // 2 or -1 is passed over, which leaves the box unchecked.
        if (isCheckValue(stored) && stored != current)
            handler(stored);
    };
    loadCheck(m_settings.dialogInt16(keys::Music), m_c.chkMusic, [this](int v) { chkMusic_Click(v); });
    for (int i = 0; i < 10; ++i) {
        loadCheck(m_settings.dialogInt16(midiKey(i + 1, "Midi")), m_c.chkMidi[i],
                  [this, i](int v) { chkMidi_Click(i, v); });
    }
    loadCheck(m_settings.dialogInt16(keys::Calendar), m_c.chkCalendar, [this](int v) { chkCalendar_Click(v); });
    for (const OptionBox& box : kOptionBoxes) {
        loadCheck(m_settings.dialogInt16(box.key), m_c.*box.value,
                  [this, &box](int v) { optionBox_Click(box.name, v); });
    }

    // Setting the combo's text is not a choice from its list: nothing is written.
    const std::string soundOff = m_settings.dialogSetting(keys::SoundOff);
    // Text without a leading number, such as an empty one, reads as 0 and so shows "Never", just
    // as a stored "0" does. Any other text is shown as it was stored, even if it is not one of the
    // items.
    m_c.cboSoundOff = leadingNumber(soundOff) == 0 ? "Never" : soundOff;
}

void Setup::writeSetting(const std::string& key, const std::string& text)
{
    // The write is tried every time; only the message is held back after the first failure.
    // Otherwise each step of a scroll bar would bring up another box.
    if (m_settings.WriteSetting(key, text) || m_writeFailureShown)
        return;
    m_writeFailureShown = true;
    m_host.message("Your change could not be saved: the settings file cannot be written.\r\n\r\n"
                   "Further changes will not be saved either until this is put right.",
                   kProductTitle, MessageIcon::Warning);
}

void Setup::OptBG_Click(int index)
{
    m_c.OptBG = index;
    writeSetting(keys::BG, std::to_string(index));
}

void Setup::hsbDelay_Change(int value)
{
    m_c.hsbDelay = value;
    m_c.lblDelay = std::to_string(value) + " seconds";
    writeSetting(keys::Delay, std::to_string(value));
}

void Setup::hsbMouseS_Change(int value)
{
    m_c.hsbMouseS = value;
    m_c.txtMouseS = std::to_string(value);
    writeSetting(keys::MouseSen, m_c.txtMouseS);
}

void Setup::chkCalendar_Click(int value)
{
    m_c.chkCalendar = value;
    writeSetting(keys::Calendar, value ? "1" : "0");
}

void Setup::chkFitLarge_Click(int value)
{
    optionBox_Click("chkFitLarge", value);
}

// A name outside the table is ignored, so nothing is stored under a wrong key.
void Setup::optionBox_Click(std::string_view name, int value)
{
    const OptionBox* box = optionBox(name);
    if (!box)
        return;
    m_c.*box->value = value;
    writeSetting(box->key, value ? "1" : "0");
}

void Setup::chkMusic_Click(int value)
{
    m_c.chkMusic = value;
    writeSetting(keys::Music, value ? "1" : "0");
}

void Setup::chkMidi_Click(int index, int value)
{
    m_c.chkMidi.at(static_cast<std::size_t>(index)) = value;
    writeSetting(midiKey(index + 1, "MIDI"), value ? "1" : "0");
}

void Setup::cboSoundOff_Click(const std::string& itemText)
{
    m_c.cboSoundOff = itemText;
    // "Never" is stored as 0, which Form_Load turns back into "Never".
    writeSetting(keys::SoundOff, itemText == "Never" ? "0" : itemText);
}

void Setup::List1_Click(int index)
{
    m_c.ListIndex = static_cast<std::int16_t>(index);
}

void Setup::cmdTest_Click(int index)
{
    // The buttons count from 0 and the songs from 1, so button 0 plays 1.mid.
    m_player.PlayFile(m_folder.media(std::to_string(index + 1) + ".mid"), 0, -1);
}

void Setup::Command1_Click()
{
    m_player.StopPlay();
}

void Setup::cmdRestore_Click()
{
    const Settings::RestoreResult r = m_settings.restore();
    if (r.written) {
        m_host.message(r.message, r.title, MessageIcon::None);
        return;
    }
    // Sets the same flag as writeSetting, so a later change that also fails does not repeat what
    // this message already says.
    m_writeFailureShown = true;
    m_host.message("The settings could not be restored: the settings file cannot be written.", kProductTitle,
                   MessageIcon::Warning);
}

void Setup::setCount()
{
    m_c.lblNum = std::to_string(m_c.List1.size());
}

// Makes a change to the list all or nothing: runs edit on m_c, saves the list, and restores both
// the entries and the selection if saving fails. Returns whether the list was saved. It clears
// lblProgress at the start, so a caller with something to report there must set it afterwards.
template <class Edit> bool Setup::editList(Edit edit)
{
    // A full copy, taken before edit runs, since edit may add, remove or clear entries in any way.
    std::vector<std::string> before = m_c.List1;
    const std::int16_t selectedBefore = m_c.ListIndex;
    m_c.lblProgress.clear();
    edit();
    listChanged();
    setCount();
    const bool written = AddFiles();
    if (!written) {
        m_c.List1 = std::move(before);
        m_c.ListIndex = selectedBefore;
        // The first listChanged announced the edited list, so the restored one has to be announced
        // as well.
        listChanged();
    }
    setCount();
    return written;
}

// Saves the whole list as it stands in m_c, whatever the edit was. On failure it tells the user
// why and returns false, and editList then puts the list back.
bool Setup::AddFiles()
{
    const std::string listFile = m_folder.listFile();
    std::string error;
    // Checked before any write: the file may hold entries that List1 does not, and writing would
    // lose them.
    if (!m_listReadable) {
        error = listFile + " " + m_listProtected + ", so it is not overwritten.";
    } else if (WritePictureList(m_files, listFile, m_c.List1, &error)) {
        return true;
    }
    m_host.message("The picture list could not be saved.\r\n\r\n" + error +
                       "\r\n\r\nThe list has been left as it was.",
                   kPicturesTitle, MessageIcon::Warning);
    return false;
}

void Setup::CmdAdd_Click()
{
    const std::string result = m_host.chooseFiles(pictureFileFilters(m_types));
    // Leaving here, before editList, means that a dialog closed without a choice does not rewrite
    // the list file.
    if (result.empty())
        return;

    editList([&] {
        const int count = CountSelectedFiles(result);
        // The chosen files are numbered from 1. One that is refused is skipped with its own
        // message and the rest are still tried.
        for (int n = 1; n <= count; ++n) {
            if (m_c.List1.size() >= MaxPictureListEntries) {
                // File n itself is among those left out, hence the + 1: with 5 files chosen and
                // the list full at n = 4, files 4 and 5 are not added and the message says 2.
                m_host.message(listFullText(static_cast<std::size_t>(count - n + 1), "chosen files"), kPicturesTitle,
                               MessageIcon::Warning);
                break;
            }
            const std::string path = GetSelectedFile(result, n);
            if (!isListablePath(path)) {
                m_host.message("The file " + path +
                                   " was not added: the picture list cannot hold a name that contains a double "
                                   "quote or a line break.",
                               kPicturesTitle, MessageIcon::Warning);
                continue;
            }
            std::error_code ec;
            const auto status = std::filesystem::status(path, ec);
            // The size is asked only of a regular file, since file_size is not meant for folders
            // and the like. A failure of either call ends up in ec and is handled below with the
            // missing files.
            const auto size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, ec) : 0;
            if (ec || !std::filesystem::is_regular_file(status)) {
                m_host.message("The file " + path + " does not exist. It was not added.", kPicturesTitle,
                               MessageIcon::Warning);
                continue;
            }
            // The question is asked only for an empty file, because a size above 0 settles the
            // condition first.
            if (size > 0 || m_host.askYesNo("The file " + path + " is zero bytes in length!\rAre you Sure you want "
                                                                 "to add it?",
                                            "Error"))
                m_c.List1.push_back(path);
        }
    });
}

void Setup::CmdDelete_Click()
{
    editList([&] {
        const int idx = m_c.ListIndex;
        const int count = static_cast<int>(m_c.List1.size());
        if (idx < 0 || idx >= count) {
            m_host.message(count == 0 ? "List is empty!" : "Choose a file to delete!", kPicturesTitle,
                           MessageIcon::Stop);
            // Leaves only the lambda: editList goes on and saves the unchanged list.
            return;
        }
        m_c.List1.erase(m_c.List1.begin() + idx);
        // The last index after the removal. Deleting entry 2 of three gives last = 1 and selects
        // entry 1; deleting entry 0 keeps index 0, now the next picture; deleting the only entry
        // gives -1, which means no selection.
        const int last = count - 2;
        m_c.ListIndex = static_cast<std::int16_t>(idx > last ? last : idx);
    });
}

void Setup::cmdClear_Click()
{
    editList([&] {
        m_c.List1.clear();
        m_c.ListIndex = -1;
    });
}

// Only sets the scan up; the entries are read by later calls of scanStep or scanFor, which lets
// the dialog respond in between. Nothing is added to the list until finishScan.
void Setup::CmdAddFolder_Click()
{
    const std::filesystem::path folder = m_host.chooseFolder("Add the Pictures of a Folder");
    if (folder.empty())
        return;
    m_scan = std::make_unique<FolderScan>(folder, m_names, m_types, MaxPictureListEntries);
    if (m_scan->rootError()) {
        // A copy: the scan goes before the message is shown.
        const std::string error = *m_scan->rootError();
        m_scan.reset();
        m_host.message("The folder could not be read: " + error + "\r\n\r\nNo pictures were added.",
                       kPicturesTitle, MessageIcon::Warning);
        return;
    }
    m_c.lblProgress = "Reading the folder... (Esc stops)";
}

// Does one slice of the folder and refreshes the progress line. The call that finds nothing more
// to read also runs finishScan, so it may show messages and save the list before it returns.
// Without a scan it does nothing.
void Setup::scanStep(int entries)
{
    if (!m_scan)
        return;
    if (m_scan->step(entries)) {
        m_c.lblProgress = "Reading: " + count(m_scan->found(), "picture", "pictures") + " found (Esc stops)";
        return;
    }
    finishScan();
}

void Setup::scanFor(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    // At least one step is made even for a time of zero, so repeated calls always get on. The test
    // of m_scan ends the loop once scanStep has finished the scan.
    do {
        scanStep();
    } while (m_scan && std::chrono::steady_clock::now() < end);
}

void Setup::cancelScan()
{
    if (!m_scan)
        return;
    // What was found so far lives only in the scan, so dropping it leaves the list and its file
    // untouched.
    m_scan.reset();
    m_c.lblProgress = "Stopped: no picture was added.";
}

void Setup::finishScan()
{
    // Takes the scan out of m_scan at once, so the dialog no longer has a scan in progress while
    // the messages below are shown. The local owner keeps the pictures that found and firstEmpty
    // refer to alive until the end.
    const std::unique_ptr<FolderScan> scan = std::move(m_scan);
    const std::vector<FolderPicture>& found = scan->pictures();
    // Empty files are asked about once for the whole folder, not file by file.
    std::size_t empty = scan->beyondEmpty();
    // Stays null when the only empty files are among those beyond the limit, which are counted but
    // not in found; the question then names no file.
    const FolderPicture* firstEmpty = nullptr;
    for (const FolderPicture& p : found) {
        if (p.empty) {
            ++empty;
            firstEmpty = firstEmpty ? firstEmpty : &p;
        }
    }
    bool addEmpty = true;
    if (empty > 0) {
        addEmpty = m_host.askYesNo(
            "The folder holds " + count(empty, "picture", "pictures") + " of zero bytes in length" +
                (firstEmpty ? ", the first " + firstEmpty->entry : std::string()) +
                ".\rAre you Sure you want to add " + (empty == 1 ? "it?" : "them?"),
            "Error");
    }

    // Starts with the pictures the scan itself had no room for, less the empty ones if the user
    // declined them: 3 beyond, 1 of them empty and declined, gives 2. The loop adds those that do
    // not fit because the list already held entries.
    std::size_t added = 0, left = scan->beyond() - (addEmpty ? 0 : scan->beyondEmpty());
    const bool written = editList([&] {
        for (const FolderPicture& p : found) {
            if (p.empty && !addEmpty)
                continue;
            if (m_c.List1.size() < MaxPictureListEntries) {
                m_c.List1.push_back(p.entry);
                ++added;
            } else {
                ++left;
            }
        }
    });
    if (!written) {
        // The list was put back, and the user told why.
        m_c.lblProgress = "No picture was added.";
        return;
    }
    // Set after editList, which clears this line.
    m_c.lblProgress = "Added " + count(added, "picture", "pictures") + " from the folder.";

    if (left > 0)
        m_host.message(listFullText(left, "pictures in the folder"), kPicturesTitle, MessageIcon::Warning);
    const auto skipped = [&](const SkippedNames& names, const std::string& why) {
        if (names.count == 0)
            return;
        std::string more;
        // Only some of the names may have been kept, while count covers them all: 12 names with 5
        // kept ends in "... and 7 more".
        if (names.count > names.first.size())
            more = "\r\n... and " + std::to_string(names.count - names.first.size()) + " more";
        m_host.messageNaming(count(names.count, "picture was", "pictures were") + " not added: " + why +
                                 "\r\n\r\n",
                             names.first, more + "\r\n\r\nRename them or their folders to add them.",
                             kPicturesTitle, MessageIcon::Warning);
    };
    skipped(scan->notInCodePage(), "the picture list is written in the Windows code page, which cannot hold every "
                                   "character of their names.");
    skipped(scan->unlistable(), "the picture list cannot hold a name that contains a double quote or a line break.");
    if (scan->unreadableFolders() > 0) {
        m_host.message(count(scan->unreadableFolders(), "folder", "folders") +
                           " in the chosen folder could not be read. The pictures in " +
                           (scan->unreadableFolders() == 1 ? "it were" : "them were") + " not added.",
                       kPicturesTitle, MessageIcon::Warning);
    }
    // Said only when nothing was found at all; if names were refused, the messages above have
    // already explained why nothing was added.
    if (scan->found() == 0 && scan->notInCodePage().count == 0 && scan->unlistable().count == 0)
        m_host.message("No pictures were found in the chosen folder or its subfolders.", kPicturesTitle,
                       MessageIcon::None);
}

// Returns whether the dialog may close. Only an empty list raises the question, and the user may
// still say yes.
bool Setup::cmdOK_Click()
{
    if (!m_c.List1.empty())
        return true;
    return m_host.askYesNo(
        "There are no pictures in the list. This will create an error!  Do you wish to close anyway?",
        "No File Warning");
}

void Setup::cmdHelp_Click()
{
    Navigate(m_settings.supportUrl());
}

void Setup::Navigate(const std::string& WebPageURL)
{
    // The support address comes from the settings, so it is checked before the system is asked to
    // open it; other schemes, such as file:, end in the message below.
    if (isWebAddress(WebPageURL)) {
        m_host.openUrl(WebPageURL);
        return;
    }
    m_host.message("The support address \"" + WebPageURL +
                       "\" is not a web page address (http or https), so it was not opened.",
                   kProductTitle, MessageIcon::Warning);
}

void Setup::cmdAbout_Click()
{
    m_host.message(aboutText(), std::string(kProductName) + " Screensaver", MessageIcon::None);
}

void Setup::Form_Unload()
{
    // Makes a second call harmless, so the host may report the unload after command has already
    // done it.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A test song must not outlive the dialog that started it.
    m_player.StopPlay();
}

// Returns true when the dialog is to close, and by then Form_Unload has run. Closing during a
// folder scan drops the scan first, so no half-read folder is added.
bool Setup::command(DialogCommand command)
{
    if (scanning()) {
        // Escape stops reading a folder, and only that.
        cancelScan();
        if (command == DialogCommand::EscapeKey)
            return false;
    }
    switch (command) {
    case DialogCommand::EnterKey:
        return false;
    case DialogCommand::CloseButton:
    case DialogCommand::EscapeKey:
        if (!cmdOK_Click())
            return false;
        break;
    // The close box skips the question about an empty list that the button and Escape ask.
    case DialogCommand::CloseBox:
        break;
    }
    Form_Unload();
    return true;
}

// Returns true only when the click closes the dialog, which only cmdOK can do. A name that is not
// known here does nothing.
bool Setup::clicked(const FormControl& control)
{
    using Click = void (Setup::*)();
    // The buttons whose handlers take no argument. cmdTest is handled apart because its handler
    // needs the index of the button.
    static const std::pair<std::string_view, Click> buttons[] = {
        {"Command1", &Setup::Command1_Click}, {"cmdRestore", &Setup::cmdRestore_Click},
        {"CmdAdd", &Setup::CmdAdd_Click},     {"cmdClear", &Setup::cmdClear_Click},
        {"CmdAddFolder", &Setup::CmdAddFolder_Click},
        {"CmdDelete", &Setup::CmdDelete_Click}, {"cmdAbout", &Setup::cmdAbout_Click},
        {"cmdHelp", &Setup::cmdHelp_Click}};
    if (control.name == "cmdOK")
        return command(DialogCommand::CloseButton);
    if (scanning() && editsTheList(control.name))
        return false;
    if (control.name == "cmdTest") {
        cmdTest_Click(control.index);
        return false;
    }
    for (const auto& [name, click] : buttons) {
        if (control.name == name)
            (this->*click)();
    }
    return false;
}

void Setup::changed(const FormControl& control, int value)
{
    const std::string_view name = control.name;
    if (control.kind == ControlKind::ScrollBar) {
        const ScrollRange range = scrollRange(name);
        // The handlers store what they are given, so a position outside the range is corrected
        // before it can reach the settings.
        value = std::clamp(value, range.min, range.max);
    }
    // A toolkit may report a value that was set by the program rather than the user. Ignoring a
    // value already shown keeps such a report from writing to the settings, and ignoring a
    // disabled control keeps the selection still during a scan.
    if (value == shown(control).value || !shown(control).enabled)
        return;
    if (optionBox(name)) {
        optionBox_Click(name, value);
    } else if (name == "OptBG") {
        // Moving from option 1 to option 2 can bring two reports, 0 for the old button and 1 for
        // the new one. Only the 1 carries the choice, so OptBG_Click(2) runs once.
        if (value == 1)
            OptBG_Click(control.index);
    } else if (name == "chkMidi") {
        chkMidi_Click(control.index, value);
    } else if (name == "chkCalendar") {
        chkCalendar_Click(value);
    } else if (name == "chkMusic") {
        chkMusic_Click(value);
    } else if (name == "hsbDelay") {
        hsbDelay_Change(value);
    } else if (name == "hsbMouseS") {
        hsbMouseS_Change(value);
    } else if (name == "List1") {
        List1_Click(value);
    }
}

void Setup::scrolled(const FormControl& control, ScrollAction action, int track)
{
    // Starts from the value Setup holds, not from the position of the toolkit's own bar, and
    // leaves it to changed to drop a step that leads nowhere, such as one past the end.
    changed(control, scrolledValue(scrollRange(control.name), shown(control).value, action, track));
}

void Setup::cboSoundOff_Chosen(int index)
{
    const auto& items = soundOffItems();
    // An index of -1, a usual sign for no selection, is stopped here before the cast would turn it
    // into a huge one.
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        cboSoundOff_Click(items[static_cast<std::size_t>(index)]);
}

void Setup::cboSoundOff_Change(const std::string&)
{
    // The combo box's text only becomes the setting when chosen from its list.
}

// The single source for what a control displays: value for boxes, bars and the list's selection,
// text for labels and the combo box. A control not named below keeps the defaults of Shown, apart
// from enabled.
Setup::Shown Setup::shown(const FormControl& control) const
{
    const std::string_view name = control.name;
    Shown s;
    // The controls that edit the list are off only while a folder is being read; clicked and
    // changed apply the same rule to input that still arrives.
    s.enabled = !(scanning() && editsTheList(name));
    if (const OptionBox* box = optionBox(name))
        s.value = m_c.*box->value;
    else if (name == "OptBG")
        s.value = m_c.OptBG == control.index ? 1 : 0;
    else if (name == "chkMidi")
        s.value = m_c.chkMidi.at(static_cast<std::size_t>(control.index));
    else if (name == "chkCalendar")
        s.value = m_c.chkCalendar;
    else if (name == "chkMusic")
        s.value = m_c.chkMusic;
    else if (name == "hsbDelay")
        s.value = m_c.hsbDelay;
    else if (name == "hsbMouseS")
        s.value = m_c.hsbMouseS;
    else if (name == "List1")
        s.value = m_c.ListIndex;
    else if (name == "lblDelay")
        s.text = m_c.lblDelay;
    else if (name == "lblNum")
        s.text = m_c.lblNum;
    else if (name == "txtMouseS")
        s.text = m_c.txtMouseS;
    else if (name == "cboSoundOff")
        s.text = m_c.cboSoundOff;
    else if (name == "lblProgress")
        s.text = m_c.lblProgress;
    return s;
}

} // namespace quillmere
