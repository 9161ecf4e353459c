/*
 * Keeps the dialog's state in m_c and turns user events into changes of that state and writes to
 * the settings store. Events arrive by control name: clicked, changed and shown find a row through
 * controlRow, and the row runs the handler, which updates m_c first and then calls writeSetting.
 * scrolled works out a value and hands it to changed. Form_Load fills m_c from the store, partly
 * through the same handlers. The picture buttons pass to the list editor, which edits the same
 * m_c. Closing runs through command, which may ask about an empty list, then unloads and answers
 * true.
 */
#include "setup/Setup.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Version.h"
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
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), digits);
    // from_chars leaves digits at 0 both when it finds none and when the number overflows, so
    // overflow has to be told apart by ec. The cap of 1000000 keeps the cast within a 32-bit long:
    // "15 min" gives 15, "-3" gives -3, a thirty-digit number gives 1000000.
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
    int SetupControls::*value;
};
// Form_Load, optionBox_Click and controlRow all work from this table, so an option listed here is
// loaded, written and shown without a case of its own in any of them.
constexpr OptionBox kOptionBoxes[] = {
    {"chkFitLarge", keys::FitLarge, &SetupControls::chkFitLarge},
    {"chkFitSmall", keys::FitSmall, &SetupControls::chkFitSmall},
    {"chkShuffle", keys::Shuffle, &SetupControls::chkShuffle},
    {"chkEveryMonitor", keys::EveryMonitor, &SetupControls::chkEveryMonitor},
    {"chkBlurFill", keys::BlurFill, &SetupControls::chkBlurFill},
};

// The pointer leads into the constant table, so it stays valid and may be kept; null means the
// name is not one of these options.
const OptionBox* optionBox(std::string_view name)
{
    for (const OptionBox& box : kOptionBoxes) {
        if (box.name == name)
            return &box;
    }
    return nullptr;
}

} // namespace

// Built on the first call and shared from then on. cboSoundOff_Chosen uses positions in this list
// as indexes, so "Never" has to stay at 0 and a frontend has to show the items in this order.
const std::vector<std::string>& soundOffItems()
{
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
    // Reading the bytes as unsigned matters: as signed chars, those from 0x80 up would compare
    // below 0x20 and a UTF-8 address would be refused.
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
    // An all-zero range makes scrolledValue and changed clamp whatever they are given to 0.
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
    // End leaves the switch for the return below it, so the function returns a value on every
    // path.
    case NavKey::End: break;
    }
    return ScrollAction::ToMax;
}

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
    // One clamp serves every action, so the steps above may overshoot: LineMore at 300 on a 0 to
    // 300 bar makes 301 and comes back as 300. A thumb position outside the range is pulled in the
    // same way.
    return std::clamp(value, range.min, range.max);
}

std::pair<int, int> dialogPosition(std::span<const Monitor> monitors, int pointerX, int pointerY, int w, int h)
{
    const Monitor* chosen = nullptr;
    for (const Monitor& m : monitors) {
        if (m.work.contains(pointerX, pointerY)) {
            chosen = &m;
            break;
        }
        // The primary monitor is only a fallback, so the loop goes on after noting it: a later
        // monitor holding the pointer still replaces it.
        if (m.primary && !chosen)
            chosen = &m;
    }
    // No monitor holds the pointer and none is marked primary: the first one listed serves.
    if (!chosen && !monitors.empty())
        chosen = &monitors.front();
    if (!chosen)
        return {0, 0};
    const PixelRect& r = chosen->work;
    // Halves round down alike on both sides of zero, so a monitor left of
    // the primary one centres as one to its right does.
    const auto half = [](int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
    // The max matters for a window larger than the work area. With left 100 and width 1000, a
    // window 600 wide opens at 100 + 200 = 300; one 1200 wide would open at 0, off the work area,
    // and is held at 100.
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

std::pair<std::string, std::string> unstorableNamesText(std::size_t n)
{
    // The verb travels with the noun into countOf so that both agree with n: one name gives "1
    // chosen file was", three give "3 chosen files were". The later choices between "its" and
    // "their" follow the same n.
    return {countOf(n, "chosen file was", "chosen files were") +
                " not added: the picture list is written in the Windows code page, which cannot hold every "
                "character of " + (n == 1 ? "its name" : "their names") + ":\r\n\r\n",
            "\r\nRename " + std::string(n == 1 ? "the file or its folder" : "them or their folders") +
                ", or choose others."};
}

std::string aboutText()
{
    // The version macro is joined to the text by literal concatenation, so it must expand to a
    // string literal, not a number or a variable.
    return std::string(kProductName) + " v " QUILLMERE_VERSION "\r\n"
           "\r\n"
           "Developed by Corvalinth\r\n"
           "Web: https://www.corvalinth.example\r\n"
           "Support: support@corvalinth.example";
}

// m_list keeps references to m_c, m_host, m_files, m_folder and m_names, so it must stay declared
// after those it is built from. It is given the member m_folder because the parameter `folder` has
// been moved from by then.
Setup::Setup(SettingsStore& store, SetupHost& host, MidiPlayer& player, FileReplacer& files, DataFolder folder,
             const FileNames& names, PictureTypes types)
    : m_settings(store), m_host(host), m_player(player), m_files(files), m_folder(std::move(folder)), m_names(names),
      m_list(m_c, m_host, m_files, m_folder, m_names, std::move(types))
{
}

// Destruction does not run Form_Unload, so a test song is stopped only if the dialog was closed
// through command or unloaded directly.
Setup::~Setup() = default;

void Setup::Form_Load()
{
    m_player.hide();

    m_list.load();

    // Each control takes its stored value; only a change runs its handler, so
    // a value already equal to the design value writes nothing. A value the
    // control cannot hold is shown as the nearest it can (for the option and
    // check boxes: what the saver makes of it) and not written back.
    const int bg = m_settings.dialogInt16(keys::BG);
    if (bg >= 0 && bg <= 2) {
        // OptBG starts at -1, which differs from every valid choice, so the first load runs the
        // handler for any stored 0 to 2 and writes that same value back.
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
        // The members are set directly because hsbDelay_Change would also write the clamped
        // number. A stored 400 shows as "300 seconds" while the store keeps 400 until the user
        // moves the bar.
        m_c.hsbDelay = std::clamp(delay, DelayMin, DelayMax);
        m_c.lblDelay = std::to_string(m_c.hsbDelay) + " seconds";
    }

    const int mouse = m_settings.dialogInt16(keys::MouseSen);
    if (mouse >= MouseSenMin && mouse <= MouseSenMax) {
        if (mouse != m_c.hsbMouseS)
            hsbMouseS_Change(mouse);
    } else {
        // Handled like the delay: a stored 50 shows as 20, and the store is left alone.
        m_c.hsbMouseS = std::clamp(mouse, MouseSenMin, MouseSenMax);
        m_c.txtMouseS = std::to_string(m_c.hsbMouseS);
    }

    // The saver acts on a flag only when it is exactly 1; anything else shows
    // as unchecked, which the design value already is.
    auto loadCheck = [](int stored, int current, auto handler) {
        if (isCheckValue(stored) && stored != current)
            handler(stored);
    };
    loadCheck(m_settings.dialogInt16(keys::Music), m_c.chkMusic, [this](int v) { chkMusic_Click(v); });
    for (int i = 0; i < 10; ++i) {
        // Keys count from 1 and the array from 0, so chkMidi[0] belongs to key number 1.
        // chkMidi_Click takes the array index and adds the 1 itself.
        loadCheck(m_settings.dialogInt16(midiKey(i + 1, "Midi")), m_c.chkMidi[i],
                  [this, i](int v) { chkMidi_Click(i, v); });
    }
    loadCheck(m_settings.dialogInt16(keys::Calendar), m_c.chkCalendar, [this](int v) { chkCalendar_Click(v); });
    for (const OptionBox& box : kOptionBoxes) {
        loadCheck(m_settings.dialogInt16(box.key), m_c.*box.value,
                  [this, &box](int v) { optionBox_Click(box.name, v); });
    }

    // Any other value shows no caption in the saver, as "None" says.
    const int caption = m_settings.dialogInt16(keys::Caption);
    if (caption >= 1 && caption <= 3 && caption != m_c.optCaption)
        optCaption_Click(caption);

    // Setting the combo's text is not a choice from its list: nothing is written.
    const std::string soundOff = m_settings.dialogSetting(keys::SoundOff);
    // Text with no leading number counts as 0, so both "0" and "abc" show as "Never". Other text
    // is shown as stored, even when it is not among the list's items.
    m_c.cboSoundOff = leadingNumber(soundOff) == 0 ? "Never" : soundOff;
}

void Setup::writeSetting(const std::string& key, const std::string& text)
{
    // The write stands first in the condition so that it is tried on every change, even after a
    // failure has been told. The flag silences only the message, and nothing sets it back, so the
    // user sees it once per dialog.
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

void Setup::optCaption_Click(int index)
{
    m_c.optCaption = index;
    writeSetting(keys::Caption, std::to_string(index));
}

void Setup::hsbDelay_Change(int value)
{
    // The bar's value and its label are set together, before the write, so the dialog shows the
    // user's choice even when the store refuses it. changed compares against this value to decide
    // whether a later event is news.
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

void Setup::optionBox_Click(std::string_view name, int value)
{
    const OptionBox* box = optionBox(name);
    // A name outside the table is ignored: no control changes and nothing is written.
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
    // at() throws for an index outside 0 to 9, before any key is written.
    m_c.chkMidi.at(static_cast<std::size_t>(index)) = value;
    writeSetting(midiKey(index + 1, "MIDI"), value ? "1" : "0");
}

void Setup::cboSoundOff_Click(const std::string& itemText)
{
    m_c.cboSoundOff = itemText;
    // "Never" is stored as "0", which Form_Load turns back into "Never"; the other items are
    // stored as the text shown.
    writeSetting(keys::SoundOff, itemText == "Never" ? "0" : itemText);
}

void Setup::List1_Click(int index)
{
    // The selection is part of the dialog's state only; no setting is written for it.
    m_c.ListIndex = static_cast<std::int16_t>(index);
}

void Setup::cmdTest_Click(int index)
{
    // Index 0 plays "1.mid", whether or not that song's check box is on. The song is stopped by
    // Command1_Click or Form_Unload.
    m_player.PlayFile(m_folder.media(std::to_string(index + 1) + ".mid"), 0, -1);
}

void Setup::Command1_Click()
{
    m_player.StopPlay();
}

void Setup::cmdRestore_Click()
{
    // Only the settings are restored here; m_c is not loaded again, so the controls go on holding
    // the values they had.
    const Settings::RestoreResult r = m_settings.restore();
    if (r.written) {
        m_host.message(r.message, r.title, MessageIcon::None);
        return;
    }
    // Setting the flag keeps the next failed writeSetting from telling the user the same thing
    // again. The message below does not depend on the flag, so each failed restore is reported.
    m_writeFailureShown = true;
    m_host.message("The settings could not be restored: the settings file cannot be written.", kProductTitle,
                   MessageIcon::Warning);
}

void Setup::CmdAdd_Click()
{
    m_list.add();
}

void Setup::CmdDelete_Click()
{
    m_list.deleteSelected();
}

void Setup::cmdClear_Click()
{
    m_list.clear();
}

void Setup::CmdAddFolder_Click()
{
    m_list.addFolder();
}

void Setup::scanStep(int entries)
{
    m_list.scanStep(entries);
}

void Setup::scanFor(std::chrono::milliseconds time)
{
    m_list.scanFor(time);
}

bool Setup::AddFiles()
{
    return m_list.write();
}

bool Setup::cmdOK_Click()
{
    // Judges the list in the dialog, not List.txt, and only answers: unloading is left to command.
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
    // The check sits here rather than in cmdHelp_Click, so no caller of Navigate can pass the host
    // an address that fails isWebAddress.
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
    if (m_unloaded)
        return;
    // Set before the player is stopped and not cleared again, so a second call returns at once.
    m_unloaded = true;
    // A test song must not outlive the dialog that started it.
    m_player.StopPlay();
}

bool Setup::command(DialogCommand command)
{
    if (scanning()) {
        // Escape stops reading a folder, and only that.
        m_list.cancelScan();
        // The first Escape during a scan ends here with the dialog still open; another is needed
        // to close it. The close commands go on below with the scan dropped, so pictures it had
        // found do not count towards the empty-list question.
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
    // Skips cmdOK_Click, so the window's close box is not held up by the question about an empty
    // list.
    case DialogCommand::CloseBox:
        break;
    }
    // Unloading comes before the answer, so a caller that gets true has only the window left to
    // close.
    Form_Unload();
    return true;
}

const Setup::ControlRow* Setup::controlRow(std::string_view name)
{
    using C = SetupControls;
    using F = FormControl;
    // The fields go by position: name, value, text, click, change, editsList, with nullptr holding
    // the place of an unused one. The lambdas capture nothing, as plain function pointers require,
    // and get the dialog and the control as arguments. Only cmdOK's click can answer true.
    static const ControlRow rows[] = {
        // Buttons.
        {"Command1", nullptr, nullptr, [](Setup& s, const F&) { s.Command1_Click(); return false; }},
        {"cmdRestore", nullptr, nullptr, [](Setup& s, const F&) { s.cmdRestore_Click(); return false; }},
        {"CmdAdd", nullptr, nullptr, [](Setup& s, const F&) { s.CmdAdd_Click(); return false; }, nullptr, true},
        {"cmdClear", nullptr, nullptr, [](Setup& s, const F&) { s.cmdClear_Click(); return false; }, nullptr, true},
        {"CmdAddFolder", nullptr, nullptr, [](Setup& s, const F&) { s.CmdAddFolder_Click(); return false; },
         nullptr, true},
        {"CmdDelete", nullptr, nullptr, [](Setup& s, const F&) { s.CmdDelete_Click(); return false; }, nullptr,
         true},
        {"cmdAbout", nullptr, nullptr, [](Setup& s, const F&) { s.cmdAbout_Click(); return false; }},
        {"cmdHelp", nullptr, nullptr, [](Setup& s, const F&) { s.cmdHelp_Click(); return false; }},
        {"cmdTest", nullptr, nullptr, [](Setup& s, const F& c) { s.cmdTest_Click(c.index); return false; }},
        {"cmdOK", nullptr, nullptr, [](Setup& s, const F&) { return s.command(DialogCommand::CloseButton); }},
        // Controls with a value.
        {"OptBG", [](const C& k, const F& c) { return k.OptBG == c.index ? 1 : 0; }, nullptr, nullptr,
         [](Setup& s, const F& c, int v) {
             // An exclusive group: only the member switched on acts.
             if (v == 1)
                 s.OptBG_Click(c.index);
         }},
        {"optCaption", [](const C& k, const F& c) { return k.optCaption == c.index ? 1 : 0; }, nullptr, nullptr,
         [](Setup& s, const F& c, int v) {
             // As with OptBG, the button being switched off may report 0 while it is still the one
             // held. Acting on that would store the old index again.
             if (v == 1)
                 s.optCaption_Click(c.index);
         }},
        {"chkMidi", [](const C& k, const F& c) { return k.chkMidi.at(static_cast<std::size_t>(c.index)); }, nullptr,
         nullptr, [](Setup& s, const F& c, int v) { s.chkMidi_Click(c.index, v); }},
        {"chkCalendar", [](const C& k, const F&) { return k.chkCalendar; }, nullptr, nullptr,
         [](Setup& s, const F&, int v) { s.chkCalendar_Click(v); }},
        {"chkMusic", [](const C& k, const F&) { return k.chkMusic; }, nullptr, nullptr,
         [](Setup& s, const F&, int v) { s.chkMusic_Click(v); }},
        {"hsbDelay", [](const C& k, const F&) { return k.hsbDelay; }, nullptr, nullptr,
         [](Setup& s, const F&, int v) { s.hsbDelay_Change(v); }},
        {"hsbMouseS", [](const C& k, const F&) { return k.hsbMouseS; }, nullptr, nullptr,
         [](Setup& s, const F&, int v) { s.hsbMouseS_Change(v); }},
        {"List1", [](const C& k, const F&) { return static_cast<int>(k.ListIndex); }, nullptr, nullptr,
         [](Setup& s, const F&, int v) { s.List1_Click(v); }, true},
        // Controls whose text the dialog sets.
        {"lblDelay", nullptr, &C::lblDelay},
        {"lblNum", nullptr, &C::lblNum},
        {"txtMouseS", nullptr, &C::txtMouseS},
        {"cboSoundOff", nullptr, &C::cboSoundOff},
        {"lblProgress", nullptr, &C::lblProgress},
    };
    // The saver's further choices: one row serves them all, by their table.
    static const ControlRow optionRow{
        "", [](const C& k, const F& c) { return k.*optionBox(c.name)->value; }, nullptr, nullptr,
        [](Setup& s, const F& c, int v) { s.optionBox_Click(c.name, v); }};
    // This test is what lets optionRow's value lambda use optionBox(c.name) without a null check:
    // the row is handed out only for names the table holds. Its own name is empty because it is
    // not found by name.
    if (optionBox(name))
        return &optionRow;
    for (const ControlRow& row : rows) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

bool Setup::clicked(const FormControl& control)
{
    const ControlRow* row = controlRow(control.name);
    // A frontend may still deliver a click on a button that shown reports as disabled, so the scan
    // is checked here too. Names without a row and controls without a click action answer false,
    // which keeps the dialog open.
    if (!row || !row->click || (scanning() && row->editsList))
        return false;
    return row->click(*this, control);
}

void Setup::changed(const FormControl& control, int value)
{
    if (control.kind == ControlKind::ScrollBar) {
        const ScrollRange range = scrollRange(control.name);
        // Clamping comes before the comparison below: with hsbDelay at 300, a reported 320 becomes
        // 300, equals the value held, and writes nothing.
        value = std::clamp(value, range.min, range.max);
    }
    const ControlRow* row = controlRow(control.name);
    // The equality test ends the echo when a frontend sets a widget from shown and the widget
    // reports the change back; without it, each refresh would write the setting again.
    if (!row || !row->change || value == shown(control).value || !shown(control).enabled)
        return;
    row->change(*this, control, value);
}

void Setup::scrolled(const FormControl& control, ScrollAction action, int track)
{
    // The step starts from the value the dialog holds, not from the widget's. A move that ends
    // where it began, such as LineLess at the minimum, is then dropped by changed.
    changed(control, scrolledValue(scrollRange(control.name), shown(control).value, action, track));
}

void Setup::cboSoundOff_Chosen(int index)
{
    const auto& items = soundOffItems();
    // Index -1, a combo's usual "nothing selected", is ignored like any other out of range. Unlike
    // changed, this does not compare with the current text, so picking the same item again writes
    // it again.
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        cboSoundOff_Click(items[static_cast<std::size_t>(index)]);
}

Setup::Shown Setup::shown(const FormControl& control) const
{
    Shown s;
    const ControlRow* row = controlRow(control.name);
    if (!row)
        return s;
    // Follows the scan's state at the moment of the call, so a frontend has to ask again when a
    // scan starts or ends.
    s.enabled = !(scanning() && row->editsList);
    if (row->value)
        s.value = row->value(m_c, control);
    // The text is left unset for a row without one, which differs from an empty string:
    // lblProgress can be shown blank, while a button keeps its caption.
    if (row->text)
        s.text = m_c.*row->text;
    return s;
}

} // namespace quillmere
