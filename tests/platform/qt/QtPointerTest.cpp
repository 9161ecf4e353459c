// Qt's mouse events as the saver window and the covers get them, turned into
// the core's pointer events: each kind of event its action, and every
// position measured from the saver window's corner, whichever window the
// event came to.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "QtPointer.h"

using namespace quillmere;

class QtPointerTest : public QObject {
    Q_OBJECT
private slots:
    void mouseEventsBecomePointerEventsInTheSaversPixels()
    {
        QWidget saver;
        saver.setGeometry(1024, 0, 640, 480);
        struct Case {
            const char* what;
            QEvent::Type type;
            PointerAction action;
        } cases[] = {
            {"move", QEvent::MouseMove, PointerAction::Move},
            {"press", QEvent::MouseButtonPress, PointerAction::Press},
            {"release", QEvent::MouseButtonRelease, PointerAction::Release},
            {"double click", QEvent::MouseButtonDblClick, PointerAction::DoubleClick},
        };
        for (const auto& c : cases) {
            // On a cover on the monitor to the left of the saver's.
            const QMouseEvent e(c.type, QPointF(20, 30), QPointF(1000.5, 30), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
            const auto event = pointerEvent(e, PointerWindow::Cover, saver);
            QVERIFY2(event, c.what);
            QVERIFY2(event->action == c.action, c.what);
            QVERIFY2(event->window == PointerWindow::Cover, c.what);
            QCOMPARE(event->at, (PointerPosition{-23.5, 30}));
        }
        const QMouseEvent onSaver(QEvent::MouseMove, QPointF(5, 6), QPointF(1029, 6), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
        QCOMPARE(pointerEvent(onSaver, PointerWindow::Saver, saver)->at, (PointerPosition{5, 6}));

        const QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QVERIFY(!pointerEvent(key, PointerWindow::Saver, saver));
        QVERIFY(!pointerAction(QEvent::Wheel));
        QVERIFY(!pointerAction(QEvent::Enter));
    }
};

QTEST_MAIN(QtPointerTest)
#include "QtPointerTest.moc"
