// The Win32 frontend's input adapters, under Wine: key messages in the order
// Windows sends them, turned into the saver's character keys by the core's
// rule, and mouse messages of the saver window and a cover turned into the
// core's pointer events in the saver window's pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Win32CharacterKey.h"
#include "Win32Pointer.h"

namespace quillmere::win32 {
namespace {

struct KeyMessage {
    UINT msg;
    WPARAM wp;
};

struct KeyCase {
    const char* what;
    KeyModifiers mods;
    std::vector<KeyMessage> messages; // as TranslateMessage makes them
    std::optional<int> code;          // what the last message gives Pic
};

TEST(Win32CharacterKeyTest, KeyMessagesBecomeTheSaversCharacterKeys)
{
    const KeyModifiers none{}, ctrl{true, false, false}, alt{false, true, false}, altGr{true, true, false},
        logo{false, false, true};
    const KeyCase cases[] = {
        {"space", none, {{WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '}}, 32},
        {"n", none, {{WM_KEYDOWN, 'N'}, {WM_CHAR, 'n'}}, 'n'},
        {"Shift+N", none, {{WM_KEYDOWN, 'N'}, {WM_CHAR, 'N'}}, 'N'},
        {"Enter", none, {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}}, 13},
        {"Ctrl+Enter", ctrl, {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\n'}}, 10},
        {"Escape", none, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0x1b}}, 27},
        {"Backspace", none, {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, '\b'}}, 8},
        {"Ctrl+Backspace", ctrl, {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 0x7f}}, 127},
        {"Delete (no character message)", none, {{WM_KEYDOWN, VK_DELETE}}, std::nullopt},
        {"Delete, were it to type one", none, {{WM_KEYDOWN, VK_DELETE}, {WM_CHAR, 0x7f}}, std::nullopt},
        {"Left", none, {{WM_KEYDOWN, VK_LEFT}}, std::nullopt},
        {"Alt+x", alt, {{WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}}, std::nullopt},
        {"Ctrl+C", ctrl, {{WM_KEYDOWN, 'C'}, {WM_CHAR, 0x03}}, 3},
        {"Ctrl+[", ctrl, {{WM_KEYDOWN, VK_OEM_4}, {WM_CHAR, 0x1b}}, 27},
        {"AltGr+q typing @", altGr, {{WM_KEYDOWN, 'Q'}, {WM_CHAR, '@'}}, '@'},
        {"logo+s", logo, {{WM_KEYDOWN, 'S'}, {WM_CHAR, 's'}}, std::nullopt},
        {"e acute", none, {{WM_KEYDOWN, '2'}, {WM_CHAR, 0xe9}}, 0xe9},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Win32CharacterKey keys;
        std::optional<int> last;
        for (const KeyMessage& m : c.messages)
            last = keys.message(m.msg, m.wp, c.mods);
        EXPECT_EQ(last, c.code);
    }
}

TEST(Win32PointerTest, MouseMessagesBecomePointerEventsInTheSaversPixels)
{
    // The saver on the right-hand monitor, a cover on the left-hand one.
    const POINT saver{1024, 0}, cover{0, 0};
    const struct {
        UINT msg;
        PointerAction action;
    } actions[] = {
        {WM_MOUSEMOVE, PointerAction::Move},          {WM_LBUTTONDOWN, PointerAction::Press},
        {WM_RBUTTONDOWN, PointerAction::Press},       {WM_MBUTTONUP, PointerAction::Release},
        {WM_LBUTTONUP, PointerAction::Release},       {WM_LBUTTONDBLCLK, PointerAction::DoubleClick},
        {WM_RBUTTONDBLCLK, PointerAction::DoubleClick},
    };
    for (const auto& a : actions) {
        const auto e = pointerEvent(a.msg, MAKELPARAM(1000, 30), PointerWindow::Cover, cover, saver);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->action, a.action);
        EXPECT_EQ(e->window, PointerWindow::Cover);
        EXPECT_EQ(e->at, (PointerPosition{-24, 30}));
    }
    // Client coordinates left of or above a window's corner are negative.
    const auto own = pointerEvent(WM_MOUSEMOVE, MAKELPARAM(-3, 6), PointerWindow::Saver, saver, saver);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->window, PointerWindow::Saver);
    EXPECT_EQ(own->at, (PointerPosition{-3, 6}));
    EXPECT_FALSE(pointerEvent(WM_KEYDOWN, 0, PointerWindow::Saver, saver, saver));
    EXPECT_FALSE(pointerEvent(WM_MOUSEWHEEL, 0, PointerWindow::Saver, saver, saver));
}

} // namespace
} // namespace quillmere::win32
