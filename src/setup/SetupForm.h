// The settings dialog's form: every control with its name, kind, place in
// twips, caption, tooltip, font weight and colours, in tab order. Both
// frontends build their windows from this one table and copy no number of
// it; what the controls do is Setup's, not this table's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmere {

enum class ControlKind {
    Form,      // the dialog window itself: its title and client size
    Tabs,      // the tab control
    Page,      // one tab's page; its caption is the tab's
    Panel,     // a borderless area that only groups controls
    Frame,     // a captioned group box
    Label,
    Button,
    Option,    // a radio button
    Check,
    ScrollBar, // horizontal
    TextBox,
    ListBox,
    Combo,     // a drop-down list whose field can be typed in
};

enum class Align { Left, Centre, Right };

struct FormColour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const FormColour&, const FormColour&) = default;
};

inline constexpr FormColour kNavy{0, 0, 128};
inline constexpr FormColour kYellow{255, 255, 0};
inline constexpr FormColour kPalePink{255, 192, 255};
inline constexpr FormColour kLightCyan{192, 255, 255};

// A place in twips (1440 an inch), from the top left of the control's parent.
struct TwipsRect {
    int x = 0, y = 0, cx = 0, cy = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct FormControl {
    std::string_view name;   // the control's name; a control array's members share it, see index
    ControlKind kind;
    int index = -1;          // the member of a control array (OptBG, chkMidi, cmdTest); -1 none
    std::string_view parent; // the page, frame or panel holding it; "" the dialog
    TwipsRect rect;          // pages fill the tab control's display area and have none
    std::string_view caption;
    std::string_view tooltip;
    bool bold = false;
    Align align = Align::Left;
    // Text from the top, wrapping onto further lines; otherwise one line
    // centred from top to bottom.
    bool wraps = false;
    std::optional<FormColour> back;  // none: the system's colour
    std::optional<FormColour> fore;
    int dropCy = 0;           // a combo's height with its list open, in twips
    int listRows = 0;         // the items a combo's open list shows at once
};

// The font of every caption in the dialog, bold where a row says so. Its em
// height is in twips like the places, so it grows with the dialog: 12
// pixels at 96 dpi, the size the captions were measured in.
struct FormFont {
    std::string_view family;
    int emTwips = 0;
};
inline constexpr FormFont kFormFont{"Arial", 180};

// The rows in tab order: the dialog, the tab control, each page followed by
// its controls, then the button row.
std::span<const FormControl> setupForm();

// The row of `name` (with `index` for a member of a control array); nullptr
// when the form has none.
const FormControl* formControl(std::string_view name, int index = -1);

// The name a frontend gives the control: its name, with the index appended
// for a member of a control array ("OptBG0", "chkMidi9").
std::string controlName(const FormControl& c);

// The place of `c` from the top left of its page, or of the dialog for one
// of the dialog's own: the offsets of the frames and panels holding it added.
TwipsRect rectOnPage(const FormControl& c);

// The page (0 the first tab, 1 the second) holding `c`; -1 for the dialog's own.
int pageOf(const FormControl& c);

// The letter marked by "&" in a caption, in lower case; 0 when none ("&&" is a
// literal ampersand).
char accelerator(std::string_view caption);

// Twips to pixels at `dpi` (1440 twips an inch): 15 twips a pixel at 96 dpi.
// To the nearest pixel, halves to the even neighbour.
int twipsToPixels(int twips, int dpi);

} // namespace quillmere
