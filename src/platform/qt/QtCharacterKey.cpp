/*
 * Copies a Qt key event's key, text and modifiers into a KeyPress and returns what the core's
 * characterKeyCode makes of it.
 */
#include "QtCharacterKey.h"

#include <QKeyEvent>

#include <string>

#include "saver/CharacterKey.h"

namespace quillmere {

namespace {

NamedKey namedKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return NamedKey::Enter;
    case Qt::Key_Escape: return NamedKey::Escape;
    case Qt::Key_Tab: return NamedKey::Tab;
    case Qt::Key_Backtab: return NamedKey::Backtab;
    case Qt::Key_Backspace: return NamedKey::Backspace;
    case Qt::Key_Delete: return NamedKey::Delete;
    case Qt::Key_Space: return NamedKey::Space;
    default: return NamedKey::None;
    }
}

// Qt names the printable ASCII keys by their code (letters upper case).
char keySymbol(int key)
{
    // Both ends are excluded: Qt::Key_A (0x41) gives 'A', while space (0x20) gives 0 and is
    // reported by namedKey() instead. Escape, far above 0x7f, also gives 0.
    return key > 0x20 && key < 0x7f ? static_cast<char>(key) : 0;
}

} // namespace

std::optional<int> characterKeyCode(const QKeyEvent& event)
{
    const std::u32string text = event.text().toStdU32String();
    KeyPress key;
    key.named = namedKey(event.key());
    key.keySymbol = keySymbol(event.key());
    key.text = text;
    const Qt::KeyboardModifiers mods = event.modifiers();
    key.ctrl = mods.testFlag(Qt::ControlModifier);
    key.alt = mods.testFlag(Qt::AltModifier);
    key.meta = mods.testFlag(Qt::MetaModifier);
    // The KeyPress argument selects the core's overload, so this does not call itself.
    return quillmere::characterKeyCode(key);
}

} // namespace quillmere
