// The Qt saver window offscreen: placement, the date strip, the flipped
// frame path and the forwarding of input to the exit rules.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "QtClock.h"
#include "SaverWindow.h"
#include "overlay/DateLine.h"
#include "platform/posix/PosixFileReplacer.h"
#include "saver/frmMain.h"
#include "settings/PictureList.h"

namespace quillmere {
namespace {

TEST(QtLocaleNamesTest, EnglishUsTextMatchesTheReference)
{
    QtLocaleNames en(QLocale(QStringLiteral("en_US")));
    // The fields run year, month from 1, day, weekday with Tuesday as 2, then hour, minute,
    // second. So 15, 4, 5 must come out as 3:04:05 PM in the twelve-hour English form.
    EXPECT_EQ(dateLineText(LocalDateTime{2003, 2, 25, 2, 15, 4, 5, 0}, en), "Tuesday, Feb 25 2003 --- 3:04:05 PM");
    QtLocaleNames de(QLocale(QStringLiteral("de_DE")));
    // Weekday, month name with its dot and the 24-hour clock come from the locale; the order of
    // the parts and the dashes stay as in English.
    EXPECT_EQ(dateLineText(LocalDateTime{2003, 2, 25, 2, 15, 4, 5, 0}, de), "Dienstag, Feb. 25 2003 --- 15:04:05");
}

// Gives each test its own settings and data folders in a temporary directory. A test writes
// settings() and a list first and calls window() after, since the window takes both up as it
// loads.
class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // These variables belong to the whole process and stay set after a test; the next SetUp
        // points them at its own directory.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
        m_data = m_dir.path() + "/data/Corvalinth/Quillmere/";
        // QFile creates a file but not its folders, so both folders must be there before
        // settings() and list() write.
        QDir().mkpath(m_data);
        QDir().mkpath(m_dir.path() + "/config/Corvalinth");
    }

    // `extra` lands after the defaults, still inside [Config], and each of its lines needs its own
    // newline. A key may then stand twice: with "Calendar=1" the file holds Calendar=0 and later
    // Calendar=1, and the date strip test needs the later one to count. A second call replaces the
    // whole file.
    void settings(const QString& extra)
    {
        QFile f(m_dir.path() + "/config/Corvalinth/Quillmere.conf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Config]\nSetReg=2\nBG=1\nDelay=15\nMouseSen=4\nMusic=0\nSoundOff=0\nCalendar=0\n" + extra).toUtf8());
    }

    // A picture whose four corners have their own colours.
    QString picture(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(10, 20, 30));
        img.setPixel(0, 0, qRgb(255, 0, 0));
        img.setPixel(w - 1, 0, qRgb(0, 255, 0));
        img.setPixel(0, h - 1, qRgb(0, 0, 255));
        img.setPixel(w - 1, h - 1, qRgb(255, 255, 255));
        const QString path = m_dir.path() + "/pic.png";
        // PNG loses nothing, so tests may compare the corner colours exactly.
        img.save(path);
        list(path);
        return path;
    }

    // List.txt naming only `path`.
    void list(const QString& path)
    {
        PosixFileReplacer files;
        EXPECT_TRUE(WritePictureList(files, (m_data + "List.txt").toStdString(), {path.toStdString()}));
    }

    // Returns a window already loaded and started. Its end callback holds `this`, so the window
    // must be gone before the fixture is; tests keep it in a local variable.
    std::unique_ptr<SaverWindow> window()
    {
        SaverWindow::Options o;
        o.music = false;
        // Counts the request to end instead of ending the process, which would take the test run
        // with it.
        o.endProcess = [this] { ++m_ends; };
        auto w = std::make_unique<SaverWindow>(o);
        w->load();
        w->start();
        return w;
    }

    QTemporaryDir m_dir;
    QString m_data;
    // Starts at 0 for every test, as GoogleTest builds a new fixture each time; a test that opens
    // a second window resets it itself.
    int m_ends = 0;
};

TEST_F(SaverWindowTest, PictureIsCentredUprightAndDateStripSitsNearTheBottom)
{
    settings("Calendar=1\n");
    // Odd sides on an even screen put the centred corner on a half pixel, which is the rounding
    // case looked at below.
    picture(201, 101);
    auto w = window();
    const QSize screen = w->size();
    ASSERT_GT(screen.width(), 0);
    auto* pic = w->findChild<QWidget*>(QStringLiteral("Pic"));
    ASSERT_NE(pic, nullptr);
    // Half pixels go to the even neighbour.
    const double left = screen.width() / 2.0 - 100.5, top = screen.height() / 2.0 - 50.5;
    // nearbyint rounds halves to even by default: on a screen 802 wide, left is 401 - 100.5 =
    // 300.5 and becomes 300, where rounding up would give 301.
    EXPECT_EQ(pic->geometry(), QRect(int(std::nearbyint(left)), int(std::nearbyint(top)), 201, 101));

    const QImage shot = w->grab().toImage();
    const QPoint o = pic->pos();
    // Four different corners tell the mistakes apart: a picture upside down would show blue here,
    // one mirrored sideways green. Offsets 200 and 100 are the last column and row of 201 x 101.
    EXPECT_EQ(QColor(shot.pixel(o)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(200, 0))), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(0, 100))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(200, 100))), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::black));

    auto* strip = w->findChild<QWidget*>(QStringLiteral("picCal"));
    auto* label = w->findChild<QLabel*>(QStringLiteral("lblCal"));
    ASSERT_TRUE(strip && label);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->geometry(), QRect(1, dateLineTop(screen.height()), 271, 25));
    EXPECT_EQ(label->geometry(), QRect(3, 2, 261, 17));
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    // 9.75 points at 96 dpi, as the core sizes it; the text centred in the label.
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_TRUE(w->timerActive(SaverTimer::TimerCal));
    EXPECT_FALSE(w->timerActive(SaverTimer::Timer4)); // one picture
    EXPECT_TRUE(w->timerActive(SaverTimer::Timer1));
}

// Qt's reader gives "@2x" files a device pixel ratio; the saver shows their
// pixels one for one all the same, transparent or not.
TEST_F(SaverWindowTest, AnAt2xNameChangesNothing)
{
    settings("");
    QImage img(60, 40, QImage::Format_ARGB32);
    img.fill(QColor(10, 20, 30));
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(59, 39, qRgb(255, 255, 255));
    const QString path = m_dir.path() + "/icon@2x.png";
    ASSERT_TRUE(img.save(path));
    list(path);
    auto w = window();
    auto* pic = w->findChild<QWidget*>(QStringLiteral("Pic"));
    // With the ratio of 2 kept, the picture would be laid out as 30 x 20.
    EXPECT_EQ(pic->size(), QSize(60, 40));
    const QImage shot = w->grab().toImage();
    const QPoint o = pic->pos();
    EXPECT_EQ(QColor(shot.pixel(o)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(30, 20))), QColor(10, 20, 30));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(59, 39))), QColor(255, 255, 255));
}

// A photo twice the screen's width in four coloured quarters: off, the
// middle is cropped as before; on, the whole photo shows, scaled with
// smooth filtering, centred, with rings moving over it.
TEST_F(SaverWindowTest, FitLargeShowsTheWholePictureScaledAndCentred)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Half size makes the photo exactly as wide as the screen and 100 pixels less high, so the
    // width decides the fit. On an 800 x 800 screen, 1600 x 1400 becomes 800 x 700 with 50 black
    // rows above and below.
    const QSize photo(screen.width() * 2, screen.height() * 2 - 200);
    QImage img(photo, QImage::Format_RGB32);
    const int hw = photo.width() / 2, hh = photo.height() / 2;
    QPainter p(&img);
    p.fillRect(0, 0, hw, hh, Qt::red);
    p.fillRect(hw, 0, hw, hh, Qt::green);
    p.fillRect(0, hh, hw, hh, Qt::blue);
    p.fillRect(hw, hh, hw, hh, Qt::white);
    // One-pixel stripes at the white quarter's middle: halved with good
    // filtering they turn grey, where picking pixels would keep one colour.
    for (int x = 0; x < 40; x += 2)
        p.fillRect(hw + hw / 2 - 20 + x, hh + hh / 2 - 20, 1, 40, Qt::black);
    p.end();
    const QString path = m_dir.path() + "/photo.png";
    ASSERT_TRUE(img.save(path));
    list(path);

    settings("FitLarge=0\n");
    {
        auto w = window();
        auto* pic = w->findChild<QWidget*>(QStringLiteral("Pic"));
        // Uncropped geometry reaches past the screen on all sides: for 1600 x 1400 on 800 x 800
        // the corner is at -400, -300.
        EXPECT_EQ(pic->geometry(), QRect(QPoint(-photo.width() / 4, -(photo.height() - screen.height()) / 2), photo));
    }
    settings("FitLarge=1\n");
    auto w = window();
    auto* pic = w->findChild<QWidget*>(QStringLiteral("Pic"));
    const QSize fitted(screen.width(), photo.height() / 2);
    EXPECT_EQ(pic->geometry(), QRect(QPoint(0, (screen.height() - fitted.height()) / 2), fitted));
    EXPECT_EQ(w->logic().engine().width(), fitted.width());
    EXPECT_EQ(w->logic().engine().height(), fitted.height());
    QImage shot = w->grab().toImage();
    const QPoint o = pic->pos();
    const int qx = fitted.width() / 4, qy = fitted.height() / 4;
    // A quarter and three quarters of the fitted size are the middles of the coloured quarters,
    // far from the edges where filtering mixes colours.
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(qx, qy))), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(3 * qx, qy))), QColor(Qt::green));
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(qx, 3 * qy))), QColor(Qt::blue));
    // The striped block is 40 pixels wide in the photo and 20 when halved, so it reaches 10 from
    // the middle; 15 away is plain white again.
    EXPECT_EQ(QColor(shot.pixel(o + QPoint(3 * qx - 15, 3 * qy - 15))), QColor(Qt::white));
    const QColor stripes(shot.pixel(o + QPoint(3 * qx, 3 * qy)));
    // Equal parts black and white average to about 128; taking single pixels would give 0 or 255.
    EXPECT_TRUE(stripes.red() > 100 && stripes.red() < 160) << stripes.name().toStdString();

    // Looked at after every frame: the window's own timers run inside each
    // frame's yield, and on a slow machine the two-second drop reset may
    // fall on any frame, the last one too.
    bool rings = false;
    // Calendar=0 keeps the date strip out of the grab, so a ticking clock cannot pass for a ring.
    // The loop stops at the first frame that differs from the still picture.
    for (int i = 0; i < 40 && !rings; ++i) {
        w->logic().Timer1_Timer();
        rings = w->grab().toImage() != shot;
    }
    EXPECT_TRUE(rings) << "no rings over the fitted picture";
}

TEST_F(SaverWindowTest, InputReachesTheExitRules)
{
    settings("");
    picture(50, 40);
    {
        auto w = window();
        auto* pic = w->findChild<QWidget*>(QStringLiteral("Pic"));
        QTest::keyClick(pic, Qt::Key_Shift);
        QTest::keyClick(pic, Qt::Key_Space);
        QTest::keyClick(pic, Qt::Key_Left);
        // X11 gives Delete and Alt+x a character; they are no character keys.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        // Built by hand, because the text has to be the one X11 sends along with the key.
        // sendEvent delivers at once, so m_ends is up to date on return.
        QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
        QApplication::sendEvent(pic, &del);
        QApplication::sendEvent(pic, &altX);
        EXPECT_EQ(m_ends, 0);
        // A click is a press and a release; a count of exactly 1 shows that the release does not
        // end the saver a second time.
        QTest::keyClick(pic, Qt::Key_X);
        EXPECT_EQ(m_ends, 1);
    }
    {
        m_ends = 0;
        auto w = window();
        auto* pic = w->findChild<QWidget*>(QStringLiteral("Pic"));
        QTest::mouseClick(pic, Qt::LeftButton); // a press over Pic only counts
        EXPECT_EQ(m_ends, 0);
        // The corner lies outside the centred 50 x 40 picture, so the window itself gets this
        // press.
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(m_ends, 1);
    }
}

TEST_F(SaverWindowTest, PicturesLoadAtNaturalSizeUprightOnBlackOrFailCleanly)
{
    settings("");
    picture(8, 8);
    SaverWindow::Options o;
    o.music = false;
    o.endProcess = [] {};
    // Neither loaded nor started: the test calls loadPicture itself, with its own limits.
    SaverWindow w(o);
    const QString dir = m_dir.path();

    QImageWriter rotated(dir + "/rotated.jpg", "jpeg");
    // The pixels are stored as 64 x 48 with a turn noted beside them, so a reader that applies it
    // gets 48 x 64.
    rotated.setTransformation(QImageIOHandler::TransformationRotate90);
    QImage wide(64, 48, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(rotated.write(wide));
    QImage(40, 30, QImage::Format_RGB32).save(dir + "/small.webp", "webp");
    QImage clear(10, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(9, 0, qRgba(255, 0, 0, 255));
    clear.save(dir + "/clear.png");
    QFile junk(dir + "/junk.jpg");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();

    struct Case {
        const char* file;
        // The limit is inclusive of nothing beyond it: small.webp has 40 * 30 = 1200 pixels, loads
        // under 1 << 20 and is refused at 1199.
        long long maxPixels;
        int width; // 0: fails
        int height;
    };
    for (const Case& c : {Case{"rotated.jpg", 1 << 20, 48, 64}, Case{"small.webp", 1 << 20, 40, 30},
                          Case{"clear.png", 1 << 20, 10, 10}, Case{"junk.jpg", 1 << 20, 0, 0},
                          Case{"missing.png", 1 << 20, 0, 0}, Case{"small.webp", 1199, 0, 0}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto size = w.loadPicture((dir + "/" + c.file).toStdString(), c.maxPixels, FitRule{}, &error);
        if (c.width == 0) {
            EXPECT_FALSE(size);
            // A failed load returns no size and must also say why.
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
    }

    // Transparent parts read black; buffer rows run bottom-up.
    ASSERT_TRUE(w.loadPicture((dir + "/clear.png").toStdString(), 1 << 20, FitRule{}, nullptr));
    std::vector<Pixel> px(100);
    ASSERT_TRUE(w.surface().readPicture(px.data(), 10, 10));
    // The one opaque pixel is at the top right, x 9, y 0. Bottom-up, the top row is row 9, so it
    // sits at 9 * 10 + 9 = 99. Pixel lists blue, green, red, so red is the third value.
    EXPECT_EQ((px[9 * 10 + 9]), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ((px[0]), (Pixel{0, 0, 0, 255}));

    // A plain photo decodes straight into the pixels handed over, bottom row
    // first; a size other than the picture's is refused and keeps PicBack.
    QImage halves(32, 32, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(halves.save(dir + "/halves.jpg", "jpeg", 100));
    ASSERT_TRUE(w.loadPicture((dir + "/halves.jpg").toStdString(), 1 << 20, FitRule{}, nullptr));
    std::vector<Pixel> taken;
    // The refusal must leave the picture in place, or the call with the right size after it would
    // fail.
    EXPECT_FALSE(w.surface().takePicture(taken, 32, 31));
    ASSERT_TRUE(w.surface().takePicture(taken, 32, 32));
    ASSERT_EQ(taken.size(), 32u * 32u);
    // JPEG is lossy even at quality 100, so colours are compared within 7 levels.
    auto near = [](Pixel p, int r, int g, int b) {
        return std::abs(p.red - r) < 8 && std::abs(p.green - g) < 8 && std::abs(p.blue - b) < 8;
    };
    // Buffer row 4 counts from the bottom and is image row 27, in the blue half; row 28 is image
    // row 3, in the red.
    EXPECT_TRUE(near(taken[4 * 32 + 4], 0, 0, 255));  // bottom half blue
    EXPECT_TRUE(near(taken[28 * 32 + 4], 255, 0, 0)); // top half red
    EXPECT_FALSE(w.surface().takePicture(taken, 32, 32)) << "handed over once";
}

} // namespace
} // namespace quillmere

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed; the
    // tests then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets and fonts need this object, so it is made before the tests and outlives them all.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
