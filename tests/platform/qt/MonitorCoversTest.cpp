// The covers over the monitors other than the primary, and the saver window
// on the primary, on an offscreen desktop of three monitors: the primary on
// the right, another on its left and a mirror of the primary.
#include "support/PrivateFolders.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "MonitorCovers.h"
#include "QtPointer.h"
#include "SaverWindow.h"
#include "platform/posix/PosixFileReplacer.h"
#include "settings/PictureList.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
fs::path g_root;
}

struct OneColour {
    const char* name;
    Qt::GlobalColor colour;
    QSize size;
};

class MonitorCoversTest : public QObject {
    Q_OBJECT
    // The settings (white background, the date line on, `extra` keys) and
    // List.txt with these one-colour pictures.
    static void writeSaverFiles(const char* extra, const std::vector<OneColour>& pictures)
    {
        const fs::path data = g_root / "share" / "Corvalinth" / "Quillmere";
        fs::create_directories(data);
        fs::create_directories(g_root / "config" / "Corvalinth");
        std::ofstream(g_root / "config" / "Corvalinth" / "Quillmere.conf")
            << "[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=15\nMouseSen=4\nMusic=0\nSoundOff=0\n" << extra;
        std::vector<std::string> paths;
        for (const OneColour& p : pictures) {
            QImage image(p.size, QImage::Format_RGB32);
            image.fill(p.colour);
            paths.push_back((g_root / p.name).string());
            QVERIFY(image.save(QString::fromStdString(paths.back())));
        }
        PosixFileReplacer files;
        QVERIFY(WritePictureList(files, (data / "List.txt").string(), paths));
    }
    // A saver on the screen, whose end is counted in `ends`.
    SaverWindow& startSaver(int& ends)
    {
        SaverWindow::Options options;
        options.music = false;
        options.endProcess = [&ends] { ++ends; };
        m_saver = std::make_unique<SaverWindow>(options);
        m_saver->load();
        m_saver->start();
        return *m_saver;
    }
    std::unique_ptr<SaverWindow> m_saver;

private slots:
    void cleanup() { m_saver.reset(); }

    void everyOtherMonitorIsCoveredInTheBackgroundColour()
    {
        QCOMPARE(QGuiApplication::screens().size(), 3);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(1024, 0, 1280, 720));

        // Every mouse event and key goes on to the saver window.
        std::vector<PointerAction> actions;
        std::vector<int> keys;
        MonitorCovers covers(Qt::black, {[&](const QEvent& e) {
                                             if (const auto a = pointerAction(e.type()))
                                                 actions.push_back(*a);
                                         },
                                         [&](QKeyEvent& e) { keys.push_back(e.key()); }});
        const auto count = [&](PointerAction a) { return std::count(actions.begin(), actions.end(), a); };
        covers.start();
        const auto shown = covers.covers();
        QCOMPARE(shown.size(), std::size_t(1)); // the mirror needs none
        QWidget* cover = shown.front();
        QVERIFY(QTest::qWaitForWindowExposed(cover));
        QCOMPARE(cover->geometry(), QRect(0, 0, 1024, 768));
        QVERIFY(cover->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(cover->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(cover->grab().toImage().pixelColor(500, 700), QColor(Qt::black));
        covers.setBackground(Qt::white);
        QCOMPARE(cover->grab().toImage().pixelColor(10, 10), QColor(Qt::white));

        QTest::mouseMove(cover, QPoint(100, 100));
        QTest::mouseMove(cover, QPoint(120, 100));
        QVERIFY(count(PointerAction::Move) >= 1);
        QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(count(PointerAction::Press), 1);
        QCOMPARE(count(PointerAction::Release), 1);
        QTest::mouseDClick(cover, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(count(PointerAction::DoubleClick) >= 1);
        QTest::keyClick(cover, Qt::Key_X);
        QCOMPARE(keys, std::vector<int>{Qt::Key_X});
    }

    // The saver's own window takes the primary monitor where it lies; the
    // picture and the date strip follow it, and the other monitor's cover
    // ends the saver on a click as the background does.
    void theSaverTakesThePrimaryAndTheCoversTheRest()
    {
        writeSaverFiles("", {{"red.png", Qt::red, QSize(64, 48)}});
        int ends = 0;
        SaverWindow& saver = startSaver(ends);
        QCOMPARE(saver.geometry(), QRect(1024, 0, 1280, 720));
        QCOMPARE(saver.findChild<QWidget*>("Pic")->geometry(), QRect(608, 336, 64, 48));
        QCOMPARE(saver.findChild<QWidget*>("picCal")->geometry(), QRect(1, 664, 271, 25));

        QList<QWidget*> covers;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("MonitorCover") && w->isVisible())
                covers << w;
        }
        QCOMPARE(covers.size(), 1);
        QCOMPARE(covers.front()->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(covers.front()->palette().color(QPalette::Window), QColor(Qt::white));
        QTest::keyClick(covers.front(), Qt::Key_Delete);
        QCOMPARE(ends, 0);
        QTest::mouseClick(covers.front(), Qt::LeftButton);
        QCOMPARE(ends, 1);
    }

    // EveryMonitor: the other monitor's window shows the next entry centred
    // on it, painted through Qt as on any server, and still ends the saver
    // on a click.
    void everyMonitorGivesTheOtherMonitorAPictureOfItsOwn()
    {
        writeSaverFiles("EveryMonitor=1\n", {{"red.png", Qt::red, QSize(64, 48)}, {"blue.png", Qt::blue, QSize(100, 50)}});
        int ends = 0;
        SaverWindow& saver = startSaver(ends);
        QWidget* pane = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("MonitorPane") && w->isVisible())
                pane = w;
        }
        QVERIFY(pane);
        QCOMPARE(pane->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(pane->findChild<QWidget*>("Pic")->geometry(), QRect(462, 359, 100, 50));
        QVERIFY(!pane->findChild<QWidget*>("picCal") || !pane->findChild<QWidget*>("picCal")->isVisible());
        const QImage shown = pane->grab().toImage();
        QCOMPARE(shown.pixelColor(470, 365), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(460, 365), QColor(Qt::white));
        QCOMPARE(saver.logic().paneCount(), std::size_t(1));
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, QPoint(470, 365));
        QCOMPARE(ends, 1);
    }
};

int main(int argc, char** argv)
{
    // Three monitors; Qt's offscreen desktop takes them in the order of their
    // names, and the first is the primary.
    const fs::path config = fs::temp_directory_path() / ("quillmere-covers-" + std::to_string(getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [
        {"name": "b-left", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 1},
        {"name": "a-primary", "x": 1024, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "dpr": 1},
        {"name": "c-mirror", "x": 1024, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    const int rc = quillmere::testsupport::runWithPrivateFolders<MonitorCoversTest>(argc, argv, "covers", g_root);
    fs::remove(config);
    return rc;
}

#include "MonitorCoversTest.moc"
