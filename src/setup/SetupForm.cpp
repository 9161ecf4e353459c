/*
 * Keeps the settings dialog as one constant array of rows and answers lookups on it. The constexpr
 * helpers take a row by value, change a field or two and return it, so they can be nested around a
 * call to row in any order. Rows refer to their parents by name, and rectOnPage and pageOf follow
 * those names upwards through formControl until they reach the level they need. Nothing here
 * changes at run time, so spans and row pointers handed out stay valid as long as the program
 * runs.
 */
#include "setup/SetupForm.h"

#include <array>
#include <cmath>

#include "settings/Text.h"

namespace quillmere {

namespace {

using K = ControlKind;

// Fields without a parameter here keep the defaults of FormControl: index -1, left aligned, one
// line of text, no colours. The wrappers below set those.
constexpr FormControl row(std::string_view name, K kind, std::string_view parent, TwipsRect rect,
                          std::string_view caption = {}, std::string_view tooltip = {})
{
    // The braces give kind a value too; it is the one plain field without a default in the struct.
    FormControl c{};
    c.name = name;
    c.kind = kind;
    c.parent = parent;
    c.rect = rect;
    c.caption = caption;
    c.tooltip = tooltip;
    return c;
}

// Marks the row as one of several sharing a name. From then on it is found only with its index:
// formControl("OptBG", 1) gives the "Black" row, while formControl("OptBG") looks for index -1 and
// gives nullptr.
constexpr FormControl member(FormControl c, int index)
{
    c.index = index;
    return c;
}

constexpr FormControl bold(FormControl c)
{
    c.bold = true;
    return c;
}

constexpr FormControl aligned(FormControl c, Align a)
{
    c.align = a;
    return c;
}

constexpr FormControl wrapping(FormControl c)
{
    c.wraps = true;
    return c;
}

// Leaving out fore stores no text colour, so the system's applies, as for the cyan buttons; the
// list and the text box set both.
constexpr FormControl coloured(FormControl c, FormColour back, std::optional<FormColour> fore = std::nullopt)
{
    c.back = back;
    c.fore = fore;
    return c;
}

// The open height is kept apart from rect.cy, which stays the height of the closed field:
// cboSoundOff is 390 twips high closed and 4950 with its list open.
constexpr FormControl dropping(FormControl c, int dropCy, int rows)
{
    c.dropCy = dropCy;
    c.listRows = rows;
    return c;
}

// The music page's two columns of five: a check box and its test button.
constexpr int midiX(int i)
{
    return i < 5 ? 360 : 3360;
}

constexpr int midiY(int i)
{
    // The remainder starts the second column at the top again. Song 7 lands at x 3360, y 720 + 2 *
    // 540 = 1800, level with song 2. The lowest buttons end at 2880 + 420 = 3300, above the stop
    // button at 3510.
    return 720 + (i % 5) * 540;
}

constexpr FormControl midiCheck(int i, std::string_view caption)
{
    // The 45 twips centre the 330 high check box on its 420 high button: (420 - 330) / 2 = 45.
    return member(row("chkMidi", K::Check, "Picture2", {midiX(i), midiY(i) + 45, 1200, 330}, caption), i);
}

constexpr FormControl midiTest(int i)
{
    // Starts 60 twips after the 1200 wide check box. The left column's buttons end at 360 + 1260 +
    // 1350 = 2970, clear of the right column at 3360.
    return member(row("cmdTest", K::Button, "Picture2", {midiX(i) + 1260, midiY(i), 1350, 420}, "Test MIDI"), i);
}

constexpr std::string_view kCaptionTip = "Show a line at the lower right of each picture with its date or name";

// The order of rows carries meaning: it is the tab order, and pageOf numbers the pages by counting
// Page rows from the top, so moving a page renumbers it. Each pair of name and index must be
// unique, as formControl returns the first match. A parent must be spelt exactly like the name of
// its row, or the climb through the parents ends early and offsets or the page are lost. The
// array's length is deduced, so a new row needs no count changed.
constexpr std::array kForm{
    row("Setup", K::Form, "", {0, 0, 9060, 6825}, "Quillmere Setup"),
    row("SSTab1", K::Tabs, "", {60, 60, 8955, 6105}),

    // "Options": back colour and calendar on the left, delay and mouse in
    // the middle, restore and the saver's key on the right, the list below.
    row("Picture1", K::Page, "SSTab1", {}, "Options"),
    row("Frame1", K::Frame, "Picture1", {120, 90, 2550, 1500}, " BACK COLOR ",
        "If your picture file does not fill the entire screen this color will serve as the background"),
    member(row("OptBG", K::Option, "Frame1", {210, 330, 2100, 330}, "White"), 0),
    member(row("OptBG", K::Option, "Frame1", {210, 690, 2100, 330}, "Black"), 1),
    member(row("OptBG", K::Option, "Frame1", {210, 1050, 2100, 330}, "Gray"), 2),
    row("Frame6", K::Frame, "Picture1", {120, 1710, 2550, 810}, "CALENDAR / CLOCK"),
    row("chkCalendar", K::Check, "Frame6", {210, 360, 2100, 330}, "Show"),
    bold(aligned(row("lblDelayTitle", K::Label, "Picture1", {2940, 120, 3060, 300}, "DELAY TIMER (seconds)",
                     "Timer a picture will stay on the screen before the next picture is painted"),
                 Align::Centre)),
    row("hsbDelay", K::ScrollBar, "Picture1", {2940, 450, 3060, 270}),
    aligned(row("lblDelay", K::Label, "Picture1", {2940, 750, 3060, 300}, "0"), Align::Centre),
    aligned(row("lblTimeBetween", K::Label, "Picture1", {2940, 1050, 3060, 300}, "Time between pictures"),
            Align::Centre),
    bold(aligned(row("lblMouseTitle", K::Label, "Picture1", {2940, 1500, 3060, 300}, "MOUSE SENSITIVITY",
                     "How hard or soft you move the mouse to end the screensaver"),
                 Align::Centre)),
    row("hsbMouseS", K::ScrollBar, "Picture1", {2940, 1830, 3060, 270}),
    row("lblLight", K::Label, "Picture1", {2940, 2190, 1140, 330}, "Light Touch"),
    coloured(aligned(row("txtMouseS", K::TextBox, "Picture1", {4110, 2175, 720, 360}), Align::Centre), kNavy,
             kPalePink),
    aligned(row("lblHeavy", K::Label, "Picture1", {4860, 2190, 1140, 330}, "HeavyTouch"), Align::Right),
    row("cmdRestore", K::Button, "Picture1", {6300, 120, 2400, 450}, "&Restore Settings"),
    bold(wrapping(row("lblRunning", K::Label, "Picture1", {6300, 780, 2400, 540}, "While the screensaver is running"))),
    wrapping(row("lblSpacebar", K::Label, "Picture1", {6300, 1380, 2400, 540},
                 "Press the SPACEBAR to advance to the next picture")),
    coloured(row("List1", K::ListBox, "Picture1", {120, 2670, 8610, 2220}, {},
                 "Add your pictures here. Click the ADD FILES button below"),
             kNavy, kYellow),
    row("CmdAdd", K::Button, "Picture1", {120, 5010, 1500, 420}, "&Add Files", "Add your pictures"),
    row("cmdClear", K::Button, "Picture1", {1740, 5010, 1500, 420}, "&Clear All", "Clear the entire list"),
    row("CmdDelete", K::Button, "Picture1", {3360, 5010, 1500, 420}, "&Delete File",
        "Highlight a picture file and then click DELETE FILE button"),
    bold(aligned(row("lblNum", K::Label, "Picture1", {5100, 5010, 840, 420}), Align::Right)),
    // Narrow enough to leave the row's end, under the list's right edge, to
    // the folder button.
    row("lblFilesInList", K::Label, "Picture1", {6030, 5010, 1140, 420}, "Files in List"),
    row("CmdAddFolder", K::Button, "Picture1", {7290, 5010, 1440, 420}, "Add Fo&lder",
        "Add every picture in a folder and all its subfolders"),

    // "Music": the switch, ten songs in two columns, the stop button and the
    // sound-off time; the saver's keys on the right.
    row("Picture2", K::Page, "SSTab1", {}, "Music"),
    bold(row("chkMusic", K::Check, "Picture2", {180, 150, 2400, 360}, "PLAY MUSIC", "Turn the music on or off")),
    midiCheck(0, "MIDI 1"), midiTest(0), midiCheck(1, "MIDI 2"), midiTest(1), midiCheck(2, "MIDI 3"), midiTest(2),
    midiCheck(3, "MIDI 4"), midiTest(3), midiCheck(4, "MIDI 5"), midiTest(4), midiCheck(5, "MIDI 6"), midiTest(5),
    midiCheck(6, "MIDI 7"), midiTest(6), midiCheck(7, "MIDI 8"), midiTest(7), midiCheck(8, "MIDI 9"), midiTest(8),
    midiCheck(9, "MIDI 10"), midiTest(9),
    row("Command1", K::Button, "Picture2", {1620, 3510, 4350, 420}, "Stop MIDI Test"),
    row("lblStopSound", K::Label, "Picture2", {360, 4500, 1650, 390}, "Stop sound after:"),
    dropping(coloured(row("cboSoundOff", K::Combo, "Picture2", {2040, 4500, 1140, 390}), kNavy, kPalePink), 4950,
             20),
    row("lblMinutes", K::Label, "Picture2", {3270, 4500, 1200, 390}, "minute(s)"),
    bold(wrapping(
        row("lblMusicRunning", K::Label, "Picture2", {6360, 720, 2400, 540}, "While the screensaver is running:"))),
    row("lblKeyQ", K::Label, "Picture2", {6360, 1380, 2460, 330}, "\"Q\" Key: Stops the Music"),
    row("lblKeyN", K::Label, "Picture2", {6360, 1770, 2460, 330}, "\"N\" Key: Next Song"),
    row("lblKeyS", K::Label, "Picture2", {6360, 2160, 2460, 330}, "\"S\" Key: Start the Music"),

    // "Display": the saver's further choices, each off until chosen, with a
    // line under each saying what it does.
    row("Picture4", K::Page, "SSTab1", {}, "Display"),
    bold(row("lblDisplayTitle", K::Label, "Picture4", {360, 240, 8100, 300}, "HOW THE PICTURES ARE SHOWN")),
    row("chkShuffle", K::Check, "Picture4", {360, 660, 8100, 330}, "&Shuffle the pictures",
        "Show the pictures in a new random order each time through the list"),
    row("lblShuffleHint", K::Label, "Picture4", {660, 990, 7800, 300},
        "Every picture once per round, each round in a new order."),
    // The two fits side by side, one line under both.
    row("chkFitSmall", K::Check, "Picture4", {360, 1440, 3960, 330}, "&Enlarge small pictures to fit the screen",
        "Enlarge pictures smaller than the screen to the largest size that fits"),
    row("chkFitLarge", K::Check, "Picture4", {4500, 1440, 3960, 330}, "Fit &large pictures to the screen",
        "Shrink pictures larger than the screen to the largest size that fits"),
    row("lblFitSmallHint", K::Label, "Picture4", {660, 1770, 7800, 300},
        "Smoothly, keeping each picture's shape, until it meets the edge of the screen."),
    row("chkEveryMonitor", K::Check, "Picture4", {360, 2220, 8100, 330}, "Pictures on every &monitor",
        "Give each monitor its own picture and water drops"),
    wrapping(row("lblEveryMonitorHint", K::Label, "Picture4", {660, 2550, 7800, 540},
                 "Each other monitor shows the next pictures of the list, with drops of its own. Off, the other "
                 "monitors show the background color.")),
    row("chkBlurFill", K::Check, "Picture4", {360, 3240, 8100, 330}, "&Fill the background with the picture, blurred",
        "Around a picture that leaves part of the screen free, show the same picture enlarged and blurred"),
    row("lblBlurFillHint", K::Label, "Picture4", {660, 3570, 7800, 300},
        "The picture stays whole and sharp; off, the background color fills the space around it."),
    // The caption: one choice of four in a row, its note under it.
    row("lblCaption", K::Label, "Picture4", {360, 3990, 1140, 330}, "Caption:"),
    row("pnlCaption", K::Panel, "Picture4", {1500, 3990, 6960, 330}),
    member(row("optCaption", K::Option, "pnlCaption", {0, 0, 1260, 330}, "N&one", kCaptionTip), 0),
    member(row("optCaption", K::Option, "pnlCaption", {1320, 0, 1860, 330}, "Date ta&ken", kCaptionTip), 1),
    member(row("optCaption", K::Option, "pnlCaption", {3240, 0, 1260, 330}, "&Name", kCaptionTip), 2),
    member(row("optCaption", K::Option, "pnlCaption", {4560, 0, 1260, 330}, "&Both", kCaptionTip), 3),
    row("lblCaptionHint", K::Label, "Picture4", {660, 4320, 7800, 300},
        "At the lower right: the day the photo was taken (else the file's date), its name, or both."),

    // The button row under the tabs, drawn in light cyan.
    row("Picture3", K::Panel, "", {0, 6105, 9060, 720}),
    coloured(row("cmdAbout", K::Button, "Picture3", {1485, 150, 1140, 420}, "&About"), kLightCyan),
    // How reading a folder goes, seen from either page.
    row("lblProgress", K::Label, "Picture3", {2745, 150, 3900, 420}),
    bold(coloured(row("cmdHelp", K::Button, "Picture3", {6765, 150, 990, 420}, "&Help",
                      "An Internet connection must be made first"),
                  kLightCyan)),
    bold(coloured(row("cmdOK", K::Button, "Picture3", {7815, 150, 1140, 420}, "&Close", "Exit"), kLightCyan)),
};

} // namespace

// The span looks straight into kForm without copying, so the rows callers see have the same
// addresses that pageOf compares.
std::span<const FormControl> setupForm()
{
    return kForm;
}

// Searches from the top for an exact, case-sensitive match of both name and index. Parents are
// looked up with the default index -1, so a member of a control array cannot serve as a parent.
// The nullptr for an unknown name is also what ends the climbs below.
const FormControl* formControl(std::string_view name, int index)
{
    for (const FormControl& c : kForm) {
        if (c.name == name && c.index == index)
            return &c;
    }
    return nullptr;
}

std::string controlName(const FormControl& c)
{
    std::string name(c.name);
    // Index 0 is a real member, so only negative values mean that there is no number to append.
    if (c.index >= 0)
        name += std::to_string(c.index);
    return name;
}

TwipsRect rectOnPage(const FormControl& c)
{
    TwipsRect r = c.rect;
    // Adds the position of each enclosing frame or panel and stops at the first parent of another
    // kind, normally the page. "Black" lies at 210, 690 in Frame1, which lies at 120, 90, giving
    // 330, 780. The width and height stay those of the control itself. For cmdOK the panel
    // Picture3 adds 6105, giving 7815, 6255 in the dialog.
    for (const FormControl* p = formControl(c.parent); p && (p->kind == K::Frame || p->kind == K::Panel);
         p = formControl(p->parent)) {
        r.x += p->rect.x;
        r.y += p->rect.y;
    }
    return r;
}

int pageOf(const FormControl& c)
{
    // The climb starts at the control itself, so a Page row yields its own number.
    const FormControl* page = &c;
    while (page && page->kind != K::Page)
        page = formControl(page->parent);
    int n = 0;
    for (const FormControl& row : kForm) {
        // Compares addresses, not contents, so a Page row passed in must be the one in the table
        // and not a copy; other rows may be copies, as their page is looked up. For optCaption the
        // climb goes through pnlCaption to Picture4, and two Page rows counted before it give 2.
        // When no page was found the pointer is null, no row matches and the result is -1.
        if (&row == page)
            return n;
        n += row.kind == K::Page ? 1 : 0;
    }
    return -1;
}

char accelerator(std::string_view caption)
{
    // Stopping one short of the end means a "&" always has a character after it to read. Writing i
    // + 1 on the left also keeps an empty caption from wrapping size() - 1 round to a huge number.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // The first single "&" decides: "Add Fo&lder" gives 'l', and later marks are not looked
        // at.
        if (caption[i + 1] != '&')
            return toLowerAscii(caption.substr(i + 1, 1))[0];
        // Steps over the second half of "&&", which would otherwise be taken as a mark for the
        // letter after it. In "A&&B&C" the pair is skipped and the result is 'c'.
        ++i;
    }
    return 0;
}

// Multiplies as double before dividing, so the product cannot overflow an int and the fraction is
// kept until the single rounding. At 144 dpi a pixel is 10 twips: 45 twips make 4.5 and become 4,
// while 15 make 1.5 and become 2.
int twipsToPixels(int twips, int dpi)
{
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(twips * static_cast<double>(dpi) / 1440.0));
}

} // namespace quillmere
