// The covers over the monitors other than the primary, on an offscreen
// desktop of three monitors: the primary on the right, another on its left
// and a mirror of the primary. Input on a cover reaches the owner's handlers.
#include "support/PrivateFolders.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MonitorCovers.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
fs::path g_root;
}

class MonitorCoversTest : public QObject {
    Q_OBJECT
private slots:
    void everyOtherMonitorIsCoveredInTheBackgroundColour()
    {
        QCOMPARE(QGuiApplication::screens().size(), 3);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(1024, 0, 1280, 720));

        int moves = 0, ups = 0, doubles = 0;
        std::vector<int> keys;
        MonitorCovers covers(Qt::black, {[&] { ++moves; }, [&] { ++ups; }, [&] { ++doubles; },
                                         [&](QKeyEvent& e) { keys.push_back(e.key()); }});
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
        QVERIFY(moves >= 1);
        QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(ups, 1);
        QTest::mouseDClick(cover, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(doubles >= 1);
        QTest::keyClick(cover, Qt::Key_X);
        QCOMPARE(keys, std::vector<int>{Qt::Key_X});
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
