// Which key presses reach Pic as character keys, and with which code: the
// platform the saver is written for gives Delete and Alt combinations no
// character, Ctrl+letter its control code.
#include <gtest/gtest.h>

#include <string>

#include "saver/CharacterKey.h"

namespace quillmere {
namespace {

// Feeds hand-built KeyPress values to characterKeyCode and compares the optional code that comes
// back with the one in the table. Each row starts from typed(), for a key told by its symbol, or
// named(), for one told by its NamedKey, and with() lays modifiers over the result where a row
// needs them. A code of std::nullopt means that the press gives no character, which is not the
// same as a code of 0. The row's text is printed only when its comparison fails.
struct Case {
    const char* what;
    KeyPress key;
    std::optional<int> code;
};

// The symbol is kept apart from the text so that a row can make them disagree: Ctrl+z has the text
// "z" and must still give 26, the low five bits of 'Z' (0x5A).
KeyPress typed(std::u32string_view text, char symbol = 0)
{
    KeyPress k;
    k.text = text;
    k.keySymbol = symbol;
    return k;
}
KeyPress named(NamedKey n, std::u32string_view text = {})
{
    KeyPress k;
    k.named = n;
    k.text = text;
    return k;
}
// Sets all three modifiers, so whatever k carried is overwritten: with(k, false, true) is Alt
// alone.
KeyPress with(KeyPress k, bool ctrl, bool alt = false, bool meta = false)
{
    k.ctrl = ctrl;
    k.alt = alt;
    k.meta = meta;
    return k;
}

TEST(CharacterKey, DecidesAsTheSaversPlatformDoes)
{
    // One text can give several results: Enter's "\r" is 13 alone, 10 with Ctrl and nothing with
    // Alt. Alt also wins over Ctrl, so Ctrl+Alt+q does not give 17.
    const Case cases[] = {
        {"letter", typed(U"x", 'X'), 'x'},
        {"capital", typed(U"N", 'N'), 'N'},
        {"digit", typed(U"7", '7'), '7'},
        {"non-ASCII letter", typed(U"\u00e9"), 0xe9},
        {"composed text gives its first character", typed(U"\u00eaa"), 0xea},
        {"space", named(NamedKey::Space, U" "), 32},
        {"Ctrl+space", with(named(NamedKey::Space, U" "), true), 32},
        {"Enter", named(NamedKey::Enter, U"\r"), 13},
        {"Ctrl+Enter", with(named(NamedKey::Enter, U"\r"), true), 10},
        {"Escape", named(NamedKey::Escape, U"\x1b"), 27},
        {"Tab", named(NamedKey::Tab, U"\t"), 9},
        {"Shift+Tab types no text on X11", named(NamedKey::Backtab), 9},
        {"Backspace", named(NamedKey::Backspace, U"\b"), 8},
        {"Ctrl+Backspace", with(named(NamedKey::Backspace, U"\b"), true), 127},
        {"Delete types 127 on X11", named(NamedKey::Delete, U"\x7f"), std::nullopt},
        {"Ctrl+A", with(typed(U"\x01", 'A'), true), 1},
        {"Ctrl+z whatever the typed text", with(typed(U"z", 'Z'), true), 26},
        {"Ctrl+[", with(typed(U"\x1b", '['), true), 27},
        {"Ctrl+]", with(typed(U"\x1d", ']'), true), 29},
        {"Ctrl+digit", with(typed(U"5", '5'), true), std::nullopt},
        {"Ctrl+@ would be NUL", with(typed(U"", '@'), true), std::nullopt},
        {"Ctrl+Tab", with(named(NamedKey::Tab, U"\t"), true), std::nullopt},
        {"Alt+x", with(typed(U"x", 'X'), false, true), std::nullopt},
        {"Alt+n is no music key", with(typed(U"n", 'N'), false, true), std::nullopt},
        {"Alt+space", with(named(NamedKey::Space, U" "), false, true), std::nullopt},
        {"Alt+Enter", with(named(NamedKey::Enter, U"\r"), false, true), std::nullopt},
        {"Ctrl+Alt+q", with(typed(U"q", 'Q'), true, true), std::nullopt},
        {"logo+s", with(typed(U"s", 'S'), false, false, true), std::nullopt},
        {"arrow, Shift, F1: no text", typed(U""), std::nullopt},
        {"a stray control character", typed(U"\x02"), std::nullopt},
        {"a C1 control", typed(U"\u0085"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterKeyCode(c.key), c.code) << c.what;
}

} // namespace
} // namespace quillmere
