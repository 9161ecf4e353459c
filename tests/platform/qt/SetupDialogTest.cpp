// The configuration dialog's widgets, driven by objectName on the offscreen
// platform against a real settings file and a real List.txt in a private
// folder. Boxes and the file dialog are answered by a scripted host.
#include "support/PrivateFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PictureDecoder.h"
#include "QtEnvironment.h"
#include "QtSettingsStore.h"
#include "QtSetupHost.h"
#include "SetupDialog.h"
#include "fakes/FakeMidiPlayer.h"
#include "fakes/FakeSetupHost.h"
#include "platform/posix/PosixFileReplacer.h"
#include "saver/PictureFile.h"
#include "settings/PictureList.h"
#include "support/FileBytes.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
// Nothing here assigns this; main hands it to runWithPrivateFolders, which has to set it before
// the first slot runs. The slots build their paths under its "case" subfolder, which init deletes,
// so nothing that must outlast one test belongs there.
fs::path g_root;

using quillmere::testsupport::fileBytes;
} // namespace

// The fixture owns what the dialog works on: the settings store, the list's folder, the player and
// the scripted host. A slot prepares files, stored values or host answers first, then calls
// open(), drives the widgets by name, and checks the store, List.txt and the calls the fakes
// recorded.
class SetupDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtSettingsStore> store;
    // Scripted before an action and read after it: `answers`, `fileResults` and `folderResults`
    // feed the dialog, while `boxes` and `opened` record what it asked for.
    FakeSetupHost host;
    FakeMidiPlayer player;
    PosixFileReplacer files;
    // A placeholder path, since the class needs some value at construction; init points it at the
    // test's own data folder.
    DataFolder folder = DataFolder::at("/nonexistent");

    // Needs init to have made the store. The dialog is handed the fixture's own objects, so it
    // must be gone before init replaces the store; keeping the result in a local variable of the
    // slot sees to that. It is shown at once because later checks ask whether it is visible.
    std::unique_ptr<SetupDialog> open()
    {
        auto d = std::make_unique<SetupDialog>(*store, player, files, folder, &host);
        d->show();
        return d;
    }
    // A missing control ends the whole run through qFatal, so callers use the result without
    // checking it for null. A control of another class than W counts as missing too.
    template <class W> static W* find(SetupDialog& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // The marker tells a key that was never written from one holding an empty value, which several
    // tests rely on to show that merely opening the dialog stores nothing for a key.
    std::string stored(const char* key) { return store->value(key).value_or("<absent>"); }

private slots:
    // Qt Test runs this before each test function. The old folder is removed before the new one is
    // made, so a test starts with no settings file and no List.txt, and with no boxes, answers or
    // player calls left from the test before.
    void init()
    {
        fs::remove_all(g_root / "case");
        fs::create_directories(g_root / "case" / "data");
        store = std::make_unique<QtSettingsStore>(QString::fromStdString((g_root / "case" / "Quillmere.conf").string()));
        folder = DataFolder::at((g_root / "case" / "data").string());
        host = FakeSetupHost();
        player = FakeMidiPlayer();
    }

    void theWindowAndItsControlsAreAsNamed()
    {
        auto d = open();
        QCOMPARE(d->size(), QSize(604, 455));
        QVERIFY(!(d->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* tabs = find<QTabWidget>(*d, "SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Options"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Music"));

        struct Button {
            const char* name;
            const char* caption;
            const char* tip;
        } buttons[] = {
            {"cmdAbout", "&About", ""},
            {"cmdHelp", "&Help", "An Internet connection must be made first"},
            {"cmdOK", "&Close", "Exit"},
            {"cmdRestore", "&Restore Settings", ""},
            {"CmdAdd", "&Add Files", "Add your pictures"},
            {"cmdClear", "&Clear All", "Clear the entire list"},
            {"CmdDelete", "&Delete File", "Highlight a picture file and then click DELETE FILE button"},
            {"Command1", "Stop MIDI Test", ""},
        };
        for (const auto& b : buttons) {
            // The text is compared with its "&", which marks the Alt shortcut letter, so a changed
            // shortcut fails as well. An empty tip in the table demands that the button has no
            // tooltip.
            auto* w = find<QPushButton>(*d, b.name);
            QCOMPARE(w->text(), QString::fromLatin1(b.caption));
            QCOMPARE(w->toolTip(), QString::fromLatin1(b.tip));
        }
        // Object names count from 0 and captions from 1: chkMidi0 reads "MIDI 1" and chkMidi9
        // reads "MIDI 10".
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(find<QCheckBox>(*d, ("chkMidi" + std::to_string(i)).c_str())->text(), QStringLiteral("MIDI %1").arg(i + 1));
            QCOMPARE(find<QPushButton>(*d, ("cmdTest" + std::to_string(i)).c_str())->text(), QStringLiteral("Test MIDI"));
        }
        QCOMPARE(find<QRadioButton>(*d, "OptBG2")->text(), QStringLiteral("Gray"));
        QCOMPARE(find<QCheckBox>(*d, "chkMusic")->toolTip(), QStringLiteral("Turn the music on or off"));
        auto* list = find<QListWidget>(*d, "List1");
        QCOMPARE(list->palette().color(QPalette::Base), QColor(0, 0, 128));
        QCOMPARE(list->palette().color(QPalette::Text), QColor(255, 255, 0));
        QCOMPARE(find<QLineEdit>(*d, "txtMouseS")->palette().color(QPalette::Text), QColor(255, 192, 255));
        QCOMPARE(find<QComboBox>(*d, "cboSoundOff")->count(), 20);

        // Nothing on a page reaches past its edge.
        for (const char* page : {"Picture1", "Picture2"}) {
            QWidget* p = find<QWidget>(*d, page);
            // A widget's geometry is measured from its parent, so only direct children can be
            // compared with the page's own rectangle. Deeper widgets have another origin.
            for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(p->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    void loadShowsTheListAndTheStoredValues()
    {
        // The list and the two values are written before open(), because the dialog reads them as
        // it loads. The same path stands in the list twice and must be shown twice, hence the
        // count of 3.
        WritePictureList(files, folder.listFile(), {"/p/a.jpg", "/p/b c.jpg", "/p/a.jpg"});
        store->write("MouseSen", "7", {});
        store->write("SoundOff", "45", {});
        auto d = open();
        auto* list = find<QListWidget>(*d, "List1");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QStringLiteral("/p/b c.jpg"));
        // Loading highlights no entry, so a delete straight after opening has nothing to act on.
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(find<QLabel>(*d, "lblNum")->text(), QStringLiteral("3"));
        QCOMPARE(find<QScrollBar>(*d, "hsbMouseS")->value(), 7);
        QCOMPARE(find<QLineEdit>(*d, "txtMouseS")->text(), QStringLiteral("7"));
        QCOMPARE(find<QComboBox>(*d, "cboSoundOff")->currentText(), QStringLiteral("45"));
        // No BG was stored above, so this is the choice the dialog falls back on.
        QVERIFY(find<QRadioButton>(*d, "OptBG1")->isChecked());
        QCOMPARE(stored("BG"), std::string("1")); // written back as the dialog set it
    }

    void controlsWriteTheStoreAsTheyChange()
    {
        auto d = open();
        auto* delay = find<QScrollBar>(*d, "hsbDelay");
        delay->triggerAction(QAbstractSlider::SliderSingleStepAdd); // 1 -> 2
        QCOMPARE(stored("Delay"), std::string("2"));
        delay->setValue(42);
        QCOMPARE(stored("Delay"), std::string("42"));
        QCOMPARE(find<QLabel>(*d, "lblDelay")->text(), QStringLiteral("42 seconds"));

        auto* mouse = find<QScrollBar>(*d, "hsbMouseS");
        // 20 is the maximum, so the single step that follows is held there by the scroll bar's
        // range and the stored value must not become 21.
        mouse->setValue(20);
        mouse->triggerAction(QAbstractSlider::SliderSingleStepAdd); // stays at 20
        QCOMPARE(stored("MouseSen"), std::string("20"));

        // Control names count from 0 and keys from 1, so chkMidi2 writes MIDI3. The box starts
        // checked with nothing stored; one click therefore stores 0.
        find<QCheckBox>(*d, "chkMidi2")->click();
        QCOMPARE(stored("MIDI3"), std::string("0"));
        find<QCheckBox>(*d, "chkCalendar")->click();
        QCOMPARE(stored("Calendar"), std::string("0"));
        find<QRadioButton>(*d, "OptBG2")->click();
        QCOMPARE(stored("BG"), std::string("2"));

        auto* combo = find<QComboBox>(*d, "cboSoundOff");
        // Emitting the signal by hand does not move the combo's current entry, so the stored 45
        // can only come from the index the signal carries. Entry 0 is stored as "0".
        emit combo->activated(combo->findText("45"));
        QCOMPARE(stored("SoundOff"), std::string("45"));
        emit combo->activated(0);
        QCOMPARE(stored("SoundOff"), std::string("0"));
        // Typed text is not stored.
        combo->lineEdit()->setText("7");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(stored("SoundOff"), std::string("0"));

        // Restoring writes the store but leaves the open dialog's controls alone: Delay becomes 15
        // while the scroll bar still shows 42.
        find<QPushButton>(*d, "cmdRestore")->click();
        QCOMPARE(stored("Delay"), std::string("15"));
        QCOMPARE(delay->value(), 42);
        QCOMPARE(host.boxes.back().text, std::string("Settings have been restored"));
    }

    void scrollBarsAreReachedByTabAndMoveByKeyboard()
    {
        auto d = open();
        // Keyboard focus needs an active window. Without this and the wait below, focusWidget()
        // could be null or the Tab keys could go nowhere.
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        find<QRadioButton>(*d, "OptBG0")->setFocus();
        auto* delay = find<QScrollBar>(*d, "hsbDelay");
        auto* mouse = find<QScrollBar>(*d, "hsbMouseS");
        bool reachedDelay = false, reachedMouse = false;
        // The limit of 40 turns an unreachable scroll bar into a failed check instead of an
        // endless loop. The flags only collect what was reached, so the order of the tab stops is
        // left open.
        for (int i = 0; i < 40 && !(reachedDelay && reachedMouse); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reachedDelay |= QApplication::focusWidget() == delay;
            reachedMouse |= QApplication::focusWidget() == mouse;
        }
        QVERIFY(reachedDelay);
        QVERIFY(reachedMouse);

        // Each key press writes its step, as a mouse change does.
        struct Step {
            Qt::Key key;
            const char* stored;
        };
        // Right and Page Down move towards the maximum, Left and Page Up back.
        const Step delaySteps[] = {{Qt::Key_Right, "2"}, {Qt::Key_PageDown, "3"}, {Qt::Key_Down, "4"},
                                   {Qt::Key_Left, "3"},  {Qt::Key_PageUp, "2"},   {Qt::Key_Up, "1"},
                                   {Qt::Key_End, "300"}, {Qt::Key_Home, "0"}};
        // With nothing stored the mouse bar starts at 2, its minimum, so Right gives 3. End and
        // Home show the range 2 to 20.
        const Step mouseSteps[] = {{Qt::Key_Right, "3"}, {Qt::Key_End, "20"}, {Qt::Key_PageUp, "19"},
                                   {Qt::Key_Home, "2"}};
        delay->setFocus();
        // The steps build on each other, so their order matters. From 1, Right, Page Down and Down
        // give 2, 3 and 4, which shows that a page is one second too; the three opposite keys lead
        // back to 1. End and Home then show the range 0 to 300.
        for (const auto& s : delaySteps) {
            QTest::keyClick(delay, s.key);
            QVERIFY2(stored("Delay") == s.stored, (std::to_string(s.key) + " gave " + stored("Delay")).c_str());
        }
        QCOMPARE(find<QLabel>(*d, "lblDelay")->text(), QStringLiteral("0 seconds"));
        mouse->setFocus();
        for (const auto& s : mouseSteps) {
            QTest::keyClick(mouse, s.key);
            QCOMPARE(stored("MouseSen"), std::string(s.stored));
        }
        QCOMPARE(find<QLineEdit>(*d, "txtMouseS")->text(), QStringLiteral("2"));
    }

    void ctrlClickTakingTheHighlightAwayLeavesNothingToDelete()
    {
        WritePictureList(files, folder.listFile(), {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"});
        auto d = open();
        auto* list = find<QListWidget>(*d, "List1");
        // visualItemRect gives viewport coordinates, so the clicks must go to the viewport and not
        // to the list widget itself.
        const QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        // The second click, with Ctrl, toggles the selection off. Qt can keep an item as the
        // current row after it is deselected, so the delete button has to go by the selection;
        // going by the current row would remove b.jpg here.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
        QVERIFY(list->selectedItems().isEmpty());

        find<QPushButton>(*d, "CmdDelete")->click();
        QCOMPARE(host.boxes.back().text, std::string("Choose a file to delete!"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(ReadPictureList(folder.listFile()).size(), std::size_t(3));
    }

    void typedSoundOffTextIsNeverStored()
    {
        auto d = open();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // The combo box lies on the Music page, and a widget on a hidden page cannot take the
        // focus.
        find<QTabWidget>(*d, "SSTab1")->setCurrentIndex(1);
        auto* combo = find<QComboBox>(*d, "cboSoundOff");
        QLineEdit* edit = combo->lineEdit();
        // Keys go where a user's keys go: to the widget holding the focus.
        auto type = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
        auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        combo->setFocus();
        edit->clear();
        type("nev"); // completed to "never", which Enter matches to "Never"
        key(Qt::Key_Return);
        QCOMPARE(stored("SoundOff"), std::string("<absent>"));

        edit->clear();
        type("45");
        // 45 is also an entry of the list, so text that matches an entry must still not count as a
        // choice when the focus leaves the box.
        find<QCheckBox>(*d, "chkMusic")->setFocus(); // leaving the box
        QVERIFY(!combo->hasFocus());
        QCOMPARE(stored("SoundOff"), std::string("<absent>"));

        // The arrow keys choose from the list, and that choice is stored.
        combo->setCurrentIndex(0);
        combo->setFocus();
        // Down moves from entry 0 to entry 1, which is stored as "1". Setting the index in code
        // beforehand is no user choice and only fixes the starting point.
        key(Qt::Key_Down);
        QCOMPARE(stored("SoundOff"), std::string("1"));
    }

    void fitLargeIsAnOptionOfItsOwn()
    {
        auto d = open();
        auto* fit = find<QCheckBox>(*d, "chkFitLarge");
        QVERIFY(!fit->isChecked());
        // Opening writes no FitLarge, unlike BG, which is stored as soon as the dialog loads.
        QCOMPARE(stored("FitLarge"), std::string("<absent>"));
        QCOMPARE(fit->text(), QStringLiteral("Fit &large pictures to the screen"));
        // Beside the other fit, on the Display tab; the tab's note names no other tab.
        auto* small = find<QCheckBox>(*d, "chkFitSmall");
        QCOMPARE(fit->parentWidget(), find<QWidget>(*d, "Picture4"));
        // The same parent is established first because x, y and geometry are relative to it; the
        // position checks below would mean nothing between different parents.
        QCOMPARE(fit->parentWidget(), small->parentWidget());
        QCOMPARE(fit->y(), small->y());
        QVERIFY(fit->x() > small->x() + small->width());
        QVERIFY(!find<QLabel>(*d, "lblFitSmallHint")->text().contains(QStringLiteral("tab")));
        for (QWidget* w : fit->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != fit)
                QVERIFY2(!w->geometry().intersects(fit->geometry()), qPrintable(w->objectName()));
        }

        fit->click();
        QCOMPARE(stored("FitLarge"), std::string("1"));
        // Restoring settings does not touch FitLarge: the 1 stored by the click stays.
        find<QPushButton>(*d, "cmdRestore")->click();
        QCOMPARE(stored("FitLarge"), std::string("1"));
        // The first dialog is destroyed so that the next one has to take the checked state from
        // the store.
        d.reset();
        // The temporary dialog lives until the end of this full expression, so the pointer find()
        // returns is still valid when isChecked() is called.
        QVERIFY(find<QCheckBox>(*open(), "chkFitLarge")->isChecked());
        auto again = open();
        // Unchecking writes "0"; the key is not removed.
        find<QCheckBox>(*again, "chkFitLarge")->click();
        QCOMPARE(stored("FitLarge"), std::string("0"));
    }

    void addDeleteAndClearFollowTheListFile()
    {
        const fs::path pic = g_root / "case" / "pic one.jpg";
        // The content is no picture, yet the file is added: adding does not depend on decoding it.
        std::ofstream(pic) << "not really a picture";
        // One result for each of the two clicks on Add. Both name the same file, and the list
        // keeps both entries.
        host.fileResults = {{pic.string()}, {pic.string()}};
        auto d = open();
        auto* list = find<QListWidget>(*d, "List1");
        find<QPushButton>(*d, "CmdAdd")->click();
        find<QPushButton>(*d, "CmdAdd")->click();
        QCOMPARE(list->count(), 2);
        QCOMPARE(find<QLabel>(*d, "lblNum")->text(), QStringLiteral("2"));
        // Paths are stored in quotes with CR LF after each, so the space in "pic one.jpg" needs no
        // special care.
        const std::string line = "\"" + pic.string() + "\"\r\n";
        QCOMPARE(fileBytes(folder.listFile()), line + line);

        // Both rows hold the same path, so this shows that deletion goes by row: one of the two
        // equal lines must remain. The highlight then moves to row 0, the last one left.
        list->setCurrentRow(1);
        find<QPushButton>(*d, "CmdDelete")->click();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(fileBytes(folder.listFile()), line);

        find<QPushButton>(*d, "cmdClear")->click();
        QCOMPARE(list->count(), 0);
        QCOMPARE(find<QLabel>(*d, "lblNum")->text(), QStringLiteral("0"));
        QCOMPARE(fileBytes(folder.listFile()), std::string());
    }

    void displayTabHoldsTheSaversFurtherChoices()
    {
        auto d = open();
        auto* tabs = find<QTabWidget>(*d, "SSTab1");
        QCOMPARE(tabs->tabText(2), QStringLiteral("Display"));
        const std::pair<const char*, const char*> boxes[] = {
            {"chkShuffle", "Shuffle"}, {"chkFitSmall", "FitSmall"}, {"chkEveryMonitor", "EveryMonitor"},
            {"chkBlurFill", "BlurFill"}};
        for (const auto& [name, key] : boxes) {
            auto* box = find<QCheckBox>(*d, name);
            QVERIFY(!box->toolTip().isEmpty());
            QVERIFY(!box->isChecked());
            QCOMPARE(stored(key), std::string("<absent>"));
            QVERIFY(!box->isVisible()); // on its own page until that page is chosen
        }
        // Until now the boxes were hidden with their page; choosing the page first lets the clicks
        // below act on visible widgets.
        tabs->setCurrentIndex(2);
        for (const auto& [name, key] : boxes) {
            find<QCheckBox>(*d, name)->click();
            QCOMPARE(stored(key), std::string("1"));
        }
        find<QCheckBox>(*d, "chkShuffle")->click();
        QCOMPARE(stored("Shuffle"), std::string("0"));
        // The caption choice, at the tab's bottom: each of the four writes Caption.
        for (int i : {3, 1, 2, 0}) {
            auto* option = find<QRadioButton>(*d, ("optCaption" + std::to_string(i)).c_str());
            QVERIFY(!option->toolTip().isEmpty());
            option->click();
            QCOMPARE(stored("Caption"), std::to_string(i));
        }
        QCOMPARE(find<QPushButton>(*d, "CmdAddFolder")->text(), QStringLiteral("Add Fo&lder"));
        QVERIFY(!find<QPushButton>(*d, "CmdAddFolder")->toolTip().isEmpty());
    }

    void addFolderReadsWhileTheDialogRunsAndEscapeStopsIt()
    {
        const fs::path tree = g_root / "case" / "tree";
        // Of the four files only b.jpg and A/c.png may be added. A/.d.png has a name starting with
        // a dot and .e/f.jpg lies in a folder with such a name, so both are passed over.
        for (const char* f : {"b.jpg", "A/c.png", "A/.d.png", ".e/f.jpg"}) {
            fs::create_directories((tree / f).parent_path());
            std::ofstream(tree / f) << "xyz";
        }
        // One result for each of the two clicks: the first reading is stopped, the second runs to
        // its end.
        host.folderResults = {tree, tree};
        auto d = open();
        auto* add = find<QPushButton>(*d, "CmdAddFolder");
        auto* progress = find<QLabel>(*d, "lblProgress");

        // Escape while it reads: nothing is added and the dialog stays.
        add->click();
        // The click returns while the reading is still going on, which is what leaves room for
        // Escape. Adding files and using the list are disabled meanwhile.
        QVERIFY(d->logic().scanning());
        QVERIFY(!find<QPushButton>(*d, "CmdAdd")->isEnabled());
        QVERIFY(!find<QListWidget>(*d, "List1")->isEnabled());
        // During a reading Escape only stops it. At other times it acts like the Close button,
        // which would bring up the warning about an empty list.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QVERIFY(!d->logic().scanning());
        QVERIFY(d->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("Stopped: no picture was added."));
        QVERIFY(find<QPushButton>(*d, "CmdAdd")->isEnabled());
        // Runs the event loop for a while, so that a reading step still queued after the stop
        // would show itself by writing List.txt.
        QTest::qWait(50);
        QVERIFY(!fs::exists(folder.listFile()));

        // Left alone, it reads the tree on the event loop and adds it.
        add->click();
        // Keeps the event loop running until the reading is over, and fails if that takes longer
        // than Qt Test's timeout.
        QTRY_VERIFY(!d->logic().scanning());
        auto* list = find<QListWidget>(*d, "List1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(find<QLabel>(*d, "lblNum")->text(), QStringLiteral("2"));
        QCOMPARE(progress->text(), QStringLiteral("Added 2 pictures from the folder."));
        // The order is part of the check: the picture in folder A comes before b.jpg, although
        // b.jpg was created first.
        QCOMPARE(fileBytes(folder.listFile()),
                 "\"" + (tree / "A" / "c.png").string() + "\"\r\n\"" + (tree / "b.jpg").string() + "\"\r\n");
    }

    void closeAsksOnAnEmptyListAndStopsATestSong()
    {
        auto d = open();
        // The button counts from 0 and the song files from 1, so cmdTest6 plays 7.mid.
        find<QPushButton>(*d, "cmdTest6")->click();
        QCOMPARE(player.calls.back(), "play " + folder.media("7.mid"));
        find<QPushButton>(*d, "Command1")->click();
        QCOMPARE(player.calls.back(), std::string("stop"));
        // Starts a song again after the stop. Otherwise the last call would already be "stop" and
        // the check after closing would prove nothing.
        find<QPushButton>(*d, "cmdTest0")->click();

        // Taken in order: the first Close is refused and the dialog stays, the second is accepted.
        // The question comes up because the test has no pictures listed, and closing must not
        // create List.txt either.
        host.answers = {false, true};
        find<QPushButton>(*d, "cmdOK")->click();
        QVERIFY(d->isVisible());
        QCOMPARE(host.boxes.back().title, std::string("No File Warning"));
        find<QPushButton>(*d, "cmdOK")->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(player.calls.back(), std::string("stop"));
        QVERIFY(!fs::exists(folder.listFile()));
    }

    void escapeAsksLikeCloseEnterPressesNothingAndTheCloseBoxClosesAtOnce()
    {
        auto d = open();
        // Only one question is expected in this test. The box count must therefore stay at 1
        // through Return, which presses no button, and through close(), which does not ask.
        host.answers = {false};
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QCOMPARE(host.boxes.size(), std::size_t(1));
        QCOMPARE(host.boxes.back().title, std::string("No File Warning"));
        QTest::keyClick(d.get(), Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(host.boxes.size(), std::size_t(1));
        QVERIFY(d->close());
        QVERIFY(!d->isVisible());
        QCOMPARE(host.boxes.size(), std::size_t(1));
        // No song was started here, so this "stop" comes from closing the dialog itself.
        QCOMPARE(player.calls.back(), std::string("stop"));
    }

    void helpAndAboutGoThroughTheHost()
    {
        auto d = open();
        find<QPushButton>(*d, "cmdHelp")->click();
        QCOMPARE(host.opened.size(), std::size_t(1));
        find<QPushButton>(*d, "cmdAbout")->click();
        QCOMPARE(host.boxes.back().title, std::string("Quillmere Screensaver"));
    }

    // The file dialog offers the core's two choices, pictures first; Qt gets
    // the patterns space-separated and shows the descriptions.
    void fileDialogOffersTheCoresPictureTypes()
    {
        QWidget parent;
        QtSetupHost dialogHost(&parent);
        QStringList shown, filters, matching;
        QString selected;
        // chooseFiles blocks while its dialog is open, so the inspection is queued beforehand and
        // runs inside the dialog's own event loop. It copies what it needs into the locals above
        // and then rejects the dialog, which lets chooseFiles return.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            filters = dlg->nameFilters();
            selected = dlg->selectedNameFilter();
            // The model and the combo box are parts of Qt's own file dialog. If either is not
            // found its list stays empty, and the comparisons below fail.
            if (auto* model = dlg->findChild<QFileSystemModel*>())
                matching = model->nameFilters();
            if (auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < combo->count(); ++i)
                    shown << combo->itemText(i);
            dlg->reject();
        });
        // What this system's readers decode, in the core's one form.
        const PictureTypes types(linuxPictureEndings());
        // A rejected dialog gives an empty file string. This call also fills the lists, so the
        // checks on them must come after it.
        QCOMPARE(dialogHost.chooseFiles(pictureFileFilters(types)).files, std::string());
        QCOMPARE(filters.size(), 2);
        QCOMPARE(shown, (QStringList{QString::fromStdString(types.fileFilter().front().description),
                                     QStringLiteral("All (*.*)")}));
        QVERIFY(shown.front().startsWith(QStringLiteral("Pictures (*.avif;*.bmp;")));
        QVERIFY(shown.front().contains(QStringLiteral(";*.heic;*.heif;")));
        QVERIFY(shown.front().contains(QStringLiteral(";*.jxl;")));
        QVERIFY(shown.front().contains(QStringLiteral(";*.webp")));
        QCOMPARE(selected, shown.front());
        QStringList patterns;
        for (const std::string& p : types.patterns())
            patterns << QString::fromStdString(p);
        // The model holds the patterns in force for the selected filter, so this shows that Qt
        // split the first filter into exactly the core's patterns, in the same order.
        QCOMPARE(matching, patterns);
    }
};

int main(int argc, char** argv)
{
    return quillmere::testsupport::runWithPrivateFolders<SetupDialogTest>(argc, argv, "setup-widgets", g_root);
}

#include "SetupDialogTest.moc"
