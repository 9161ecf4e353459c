// Qt key events as X11 delivers them, turned into the saver's character
// keys: the translation must pass Qt's key, text and modifiers through so
// that Delete and Alt combinations, which carry a character on X11, end
// nothing.
#include <QKeyEvent>
#include <QTest>

#include "QtCharacterKey.h"

using namespace quillmere;

class QtCharacterKeyTest : public QObject {
    Q_OBJECT
private slots:
    void x11EventsBecomeTheSaversCharacterKeys()
    {
        struct Case {
            const char* what;
            int key;
            Qt::KeyboardModifiers mods;
            QString text;
            std::optional<int> code;
        } cases[] = {
            {"space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 32},
            {"n", Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), 'n'},
            {"Shift+N", Qt::Key_N, Qt::ShiftModifier, QStringLiteral("N"), 'N'},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), 13},
            {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), std::nullopt},
            {"Alt+x", Qt::Key_X, Qt::AltModifier, QStringLiteral("x"), std::nullopt},
            {"Meta+s", Qt::Key_S, Qt::MetaModifier, QStringLiteral("s"), std::nullopt},
            {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), 3},
            {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x03"), 3},
            {"Left", Qt::Key_Left, Qt::NoModifier, QString(), std::nullopt},
            {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, QString(), std::nullopt},
            {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QString(), 9},
        };
        for (const auto& c : cases) {
            const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
            QVERIFY2(characterKeyCode(e) == c.code, c.what);
        }
    }
};

QTEST_GUILESS_MAIN(QtCharacterKeyTest)
#include "QtCharacterKeyTest.moc"
