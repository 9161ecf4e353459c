/*
 * Drives the setup dialog's logic through its event handlers, with fakes standing in for the
 * settings store, the host's windows, the MIDI player and the file replacer, so no real window or
 * sound is needed. A test usually fills the store and the picture list first, queues the answers
 * and chosen files on the host, calls open(), fires handlers, and then checks the recorded writes,
 * message boxes, player calls and the bytes of the list file. The fakes outlive each dialog, which
 * lets a test close over one dialog, open another and see what was kept. Because they also keep
 * their records, tests clear them at the point from which they want to count. A few plain tests at
 * the side check web addresses and window placement without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "setup/FolderPictures.h"
#include "setup/SelectedFiles.h"
#include "setup/Setup.h"
#include "fakes/FakeFileReplacer.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/FakeMidiPlayer.h"
#include "fakes/FakeSetupHost.h"
#include "settings/PictureList.h"
#include "settings/SettingsKeys.h"
#include "support/FileBytes.h"
#include "support/OfferedTypes.h"
#include "support/TempFolder.h"

using namespace quillmere;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Writes = std::vector<std::pair<std::string, std::string>>;
namespace fs = std::filesystem;
using Dialog = quillmere::Setup; // gtest's Test has a member of that name

namespace {

// Owns one temporary folder, the fakes and at most one dialog. gtest builds a new fixture for each
// test, so nothing is shared between tests, but several dialogs opened inside one test do share
// the same store, host, player and list file.
class SetupTest : public ::testing::Test {
protected:
    // The list and songs live in a subfolder, apart from the pictures that picture() puts straight
    // into dir.
    void SetUp() override
    {
        data = dir / "data";
        fs::create_directories(data);
    }

    Dialog& open(const DataFolder& folder)
    {
        // Assigning here destroys the dialog from the previous open(), so a reference returned
        // earlier dangles from this point on. Tests that open twice must take what they need from
        // the first dialog before the second call.
        setup = std::make_unique<Dialog>(store, host, player, files, folder, names,
                                         quillmere::testsupport::classicPictureTypes());
        // Loading is a separate step after construction, and it may already write to the store and
        // show boxes. A test that prepares the store or makes it fail must do so before open().
        setup->Form_Load();
        return *setup;
    }
    Dialog& open() { return open(DataFolder::at(data.string())); }

    // A store as the first run leaves it, so loading writes nothing back
    // except where a test changes a value.
    void initialisedStore()
    {
        // Filling the store is itself logged as writes, so the log is emptied afterwards and holds
        // just what the dialog does from then on.
        Settings(store).SetRegistry();
        store.writes.clear();
    }

    // Makes a file of the given length and returns its path as text. The content is just the
    // letter x, so this serves tests of names and sizes, not of decoding; a length of 0 gives the
    // zero-byte file the dialog asks about.
    std::string picture(const std::string& name, std::size_t bytes = 10)
    {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
        return p.string();
    }
    // Compares raw bytes, so quotes and the CR LF line ends count as well as the paths.
    std::string listBytes() const
    {
        return quillmere::testsupport::fileBytes(data / "List.txt");
    }
    bool listExists() const { return fs::exists(data / "List.txt"); }
    void writeList(const std::vector<std::string>& entries)
    {
        // Writes through the same fake replacer as the dialog, so a test that counts replacer
        // calls must reset the counter after this. An ASSERT in a helper leaves just the helper:
        // the test itself goes on after a failure here.
        ASSERT_TRUE(WritePictureList(files, (data / "List.txt").string(), entries));
    }

    // Order matters in this block. dir is initialised from tmp, so tmp must come first, and setup
    // comes last so that the dialog is destroyed before the fakes it was given.
    quillmere::testsupport::TempFolder tmp{"setup-test"};
    fs::path dir = tmp.path, data;
    FakeFileReplacer files;
    DotFileNames names;
    FakeSettingsStore store;
    FakeSetupHost host;
    FakeMidiPlayer player;
    std::unique_ptr<Dialog> setup;
};

// ---- loading ---------------------------------------------------------------

TEST_F(SetupTest, LoadOnAnEmptyStoreShowsAndWritesTheDialogsDefaultsInLoadOrder)
{
    const Dialog& s = open();
    // Compared as one sequence, so order counts too: BG, Delay, Music, MIDI1 to MIDI10 and
    // Calendar, 14 writes in all. An added, dropped or moved write-back during loading fails here.
    Writes expected = {{"BG", "1"}, {"Delay", "1"}, {"Music", "1"}};
    for (int n = 1; n <= 10; ++n)
        expected.emplace_back("MIDI" + std::to_string(n), "1");
    expected.emplace_back("Calendar", "1");
    EXPECT_EQ(store.writes, expected); // no MouseSen, no SoundOff, no SetReg

    const SetupControls& c = s.controls();
    EXPECT_EQ(c.OptBG, 1);
    // The label keeps the plural for a single second.
    EXPECT_EQ(c.lblDelay, "1 seconds");
    // MouseSen reads 1, below the scroll bar: shown as 2, not written.
    EXPECT_EQ(c.hsbMouseS, 2);
    EXPECT_EQ(c.txtMouseS, "2");
    EXPECT_EQ(c.cboSoundOff, "Never");
    EXPECT_EQ(c.chkCalendar, 1);
    EXPECT_EQ(c.chkMusic, 1);
    EXPECT_THAT(c.List1, IsEmpty());
    // The count label stays blank when there is no list file; it becomes "0" once the dialog has
    // emptied or put back a list.
    EXPECT_EQ(c.lblNum, "");
    EXPECT_EQ(c.ListIndex, -1);
    EXPECT_THAT(host.boxes, IsEmpty());
    ASSERT_FALSE(player.calls.empty());
    EXPECT_EQ(player.calls.front(), "hide");
}

TEST_F(SetupTest, LoadWritesBackOnlyValuesThatChangeAControl)
{
    // key, stored text, what load writes back under that key ("" nothing),
    // and how the control shows it.
    struct Case {
        // One row is one stored value. Delay "015" reads as 15, moves the bar and is written back
        // as "15"; "500" is shown as 300 but the store keeps "500". MouseSen "2" equals the bar's
        // lowest position, so nothing changes: the text box stays blank and nothing is written.
        const char* key;
        const char* stored;
        const char* writtenBack;
        std::function<void(const SetupControls&)> check;
    } cases[] = {
        {"Delay", "0", "", [](auto& c) { EXPECT_EQ(c.lblDelay, "0"); }},
        {"Delay", "015", "15", [](auto& c) { EXPECT_EQ(c.lblDelay, "15 seconds"); }},
        {"Delay", "500", "", [](auto& c) { EXPECT_EQ(c.hsbDelay, 300); EXPECT_EQ(c.lblDelay, "300 seconds"); }},
        {"Delay", "-3", "", [](auto& c) { EXPECT_EQ(c.hsbDelay, 0); EXPECT_EQ(c.lblDelay, "0 seconds"); }},
        {"MouseSen", "2", "", [](auto& c) { EXPECT_EQ(c.txtMouseS, ""); }},
        {"MouseSen", "07", "7", [](auto& c) { EXPECT_EQ(c.txtMouseS, "7"); }},
        {"MouseSen", "25", "", [](auto& c) { EXPECT_EQ(c.hsbMouseS, 20); EXPECT_EQ(c.txtMouseS, "20"); }},
        {"BG", "0", "0", [](auto& c) { EXPECT_EQ(c.OptBG, 0); }},
        {"BG", "7", "", [](auto& c) { EXPECT_EQ(c.OptBG, 1); }},
        {"Calendar", "0", "", [](auto& c) { EXPECT_EQ(c.chkCalendar, 0); }},
        {"Calendar", "2", "", [](auto& c) { EXPECT_EQ(c.chkCalendar, 0); }},
        {"MIDI3", "0", "", [](auto& c) { EXPECT_EQ(c.chkMidi[2], 0); }},
        {"MIDI3", "5", "", [](auto& c) { EXPECT_EQ(c.chkMidi[2], 0); }},
        {"SoundOff", "45", "", [](auto& c) { EXPECT_EQ(c.cboSoundOff, "45"); }},
        {"SoundOff", "1", "", [](auto& c) { EXPECT_EQ(c.cboSoundOff, "1"); }},
        {"SoundOff", "0", "", [](auto& c) { EXPECT_EQ(c.cboSoundOff, "Never"); }},
        {"SoundOff", "00", "", [](auto& c) { EXPECT_EQ(c.cboSoundOff, "Never"); }},
        {"SoundOff", "", "", [](auto& c) { EXPECT_EQ(c.cboSoundOff, "Never"); }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.key) + "=" + tc.stored);
        // Each row starts from a fully initialised store, otherwise the value set by the row
        // before would still be there. The row's value then goes directly into the map, which
        // leaves no entry in the write log.
        store.values.clear();
        initialisedStore();
        store.values[tc.key] = tc.stored;
        const Dialog& s = open();
        std::string written;
        for (const auto& [k, v] : store.writes) {
            // Takes the last write under the key. An empty result means no write, so a write of an
            // empty string would not be told apart from none.
            if (k == tc.key)
                written = v;
        }
        EXPECT_EQ(written, tc.writtenBack);
        tc.check(s.controls());
    }
}

TEST_F(SetupTest, MusicFlagsAreFoundUnderAnySpelling)
{
    initialisedStore();
    // The usual spelling has to go first, or the store would hold both keys and the lookup would
    // prove nothing.
    store.values.erase("MIDI3");
    store.values["midi3"] = "0";
    const Dialog& s = open();
    // Control indexes start at 0 and key numbers at 1: index 2 is MIDI3, the flag stored as "0",
    // and index 3 is MIDI4, which shows that its neighbour is untouched.
    EXPECT_EQ(s.controls().chkMidi[2], 0);
    EXPECT_EQ(s.controls().chkMidi[3], 1);
    // MIDI3 is absent from the sequence because a flag that loads as off changes no control. Delay
    // 15 and MouseSen 4 are the values the initialised store holds.
    EXPECT_THAT(store.writes, ElementsAre(std::pair<std::string, std::string>("BG", "1"),
                                          std::pair<std::string, std::string>("Delay", "15"),
                                          std::pair<std::string, std::string>("MouseSen", "4"),
                                          std::pair<std::string, std::string>("Music", "1"),
                                          std::pair<std::string, std::string>("MIDI1", "1"),
                                          std::pair<std::string, std::string>("MIDI2", "1"),
                                          std::pair<std::string, std::string>("MIDI4", "1"),
                                          std::pair<std::string, std::string>("MIDI5", "1"),
                                          std::pair<std::string, std::string>("MIDI6", "1"),
                                          std::pair<std::string, std::string>("MIDI7", "1"),
                                          std::pair<std::string, std::string>("MIDI8", "1"),
                                          std::pair<std::string, std::string>("MIDI9", "1"),
                                          std::pair<std::string, std::string>("MIDI10", "1")));
}

TEST_F(SetupTest, LoadShowsTheListInFileOrderWithItsCountAndNothingSelected)
{
    // The same path stands twice on purpose: duplicates are kept and counted, so three entries
    // show as "3". The space in the second name must survive the reading too.
    writeList({"/p/a.jpg", "/p/b c.jpg", "/p/a.jpg"});
    const Dialog& s = open();
    EXPECT_THAT(s.controls().List1, ElementsAre("/p/a.jpg", "/p/b c.jpg", "/p/a.jpg"));
    EXPECT_EQ(s.controls().lblNum, "3");
    EXPECT_EQ(s.controls().ListIndex, -1);
}

// ---- controls --------------------------------------------------------------

TEST_F(SetupTest, EachControlWritesItsKeyTheMomentItChanges)
{
    initialisedStore();
    Dialog& s = open();
    // Drops the write-backs made by loading, leaving the handlers' own writes.
    store.writes.clear();
    // Two moves in a row give two writes; they are not gathered into one for the final position.
    s.hsbDelay_Change(16);
    s.hsbDelay_Change(17);
    s.hsbMouseS_Change(9);
    s.OptBG_Click(2);
    s.chkCalendar_Click(1);
    s.chkMusic_Click(0);
    // Index 2 is written under MIDI3, as the key number is the index plus one.
    s.chkMidi_Click(2, 0);
    // The item text is stored as it stands, except "Never", which is stored as "0".
    s.cboSoundOff_Click("Never");
    s.cboSoundOff_Click("45");
    EXPECT_EQ(store.writes, (Writes{{"Delay", "16"},
                                    {"Delay", "17"},
                                    {"MouseSen", "9"},
                                    {"BG", "2"},
                                    {"Calendar", "1"},
                                    {"Music", "0"},
                                    {"MIDI3", "0"},
                                    {"SoundOff", "0"},
                                    {"SoundOff", "45"}}));
    EXPECT_EQ(s.controls().lblDelay, "17 seconds");
    EXPECT_EQ(s.controls().txtMouseS, "9");
}

TEST_F(SetupTest, TheSaversFurtherChoicesLoadFromTheStoreAndWriteTheirKeysAtOnce)
{
    initialisedStore();
    store.values["Shuffle"] = "1";
    store.values["FitSmall"] = "7"; // no box value: shown unchecked, not written back
    Dialog& s = open();
    EXPECT_EQ(s.shown(*formControl("chkShuffle")).value, 1);
    EXPECT_EQ(s.shown(*formControl("chkFitSmall")).value, 0);
    EXPECT_EQ(s.shown(*formControl("chkEveryMonitor")).value, 0);
    // A choice that loads as checked is written back, while an unreadable one such as FitSmall "7"
    // leaves the stored text alone.
    EXPECT_THAT(store.writes, ::testing::Contains(std::pair{"Shuffle"s, "1"s}));
    EXPECT_THAT(store.writes, ::testing::Not(::testing::Contains(::testing::Key("FitSmall"s))));

    store.writes.clear();
    s.changed(*formControl("chkFitSmall"), 1);
    s.changed(*formControl("chkEveryMonitor"), 1);
    s.changed(*formControl("chkShuffle"), 0);
    EXPECT_EQ(store.writes, (Writes{{"FitSmall", "1"}, {"EveryMonitor", "1"}, {"Shuffle", "0"}}));
    // Restore does not reset these three keys, so each keeps the value just written by its click.
    s.cmdRestore_Click();
    EXPECT_EQ(store.values["FitSmall"], "1");
    EXPECT_EQ(store.values["EveryMonitor"], "1");
    EXPECT_EQ(store.values["Shuffle"], "0");
}

TEST_F(SetupTest, TheCaptionChoiceLoadsFromTheStoreAndWritesCaptionAtOnce)
{
    // Collects the four option buttons in index order, so {0, 0, 1, 0} means that button 2 is on.
    // Comparing the whole group also catches two buttons on at once.
    auto chosen = [](Dialog& d) {
        std::vector<int> on;
        for (int i = 0; i < 4; ++i)
            on.push_back(d.shown(*formControl("optCaption", i)).value);
        return on;
    };
    initialisedStore();
    Dialog& none = open();
    EXPECT_EQ(chosen(none), (std::vector<int>{1, 0, 0, 0})) << "absent: none";
    EXPECT_THAT(store.writes, ::testing::Not(::testing::Contains(::testing::Key("Caption"s))));

    // Loading reads the key afresh, so the next open() picks this up. That open() also ends the
    // dialog behind the reference none, which is not used again.
    store.values["Caption"] = "2";
    EXPECT_EQ(chosen(open()), (std::vector<int>{0, 0, 1, 0}));
    store.values["Caption"] = "9"; // the saver shows none: so does the dialog, writing nothing
    store.writes.clear();
    Dialog& s = open();
    EXPECT_EQ(chosen(s), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_THAT(store.writes, ::testing::Not(::testing::Contains(::testing::Key("Caption"s))));

    store.writes.clear();
    // Turning button 3 on writes "3", button 0 going off writes nothing, and button 1 going on
    // writes "1". That leaves two writes and button 1 alone lit.
    s.changed(*formControl("optCaption", 3), 1);
    s.changed(*formControl("optCaption", 0), 0); // the one switched off by the group does nothing
    s.changed(*formControl("optCaption", 1), 1);
    EXPECT_EQ(store.writes, (Writes{{"Caption", "3"}, {"Caption", "1"}}));
    EXPECT_EQ(chosen(s), (std::vector<int>{0, 1, 0, 0}));
    s.cmdRestore_Click();
    EXPECT_EQ(store.values["Caption"], "1") << "Restore leaves it alone";
}

TEST_F(SetupTest, ChosenSoundOffReopensAsChosen)
{
    // The store is not reset between rounds, so each choice has to replace the one before it.
    for (const std::string item : {"Never", "45", "1"}) {
        Dialog& s = open();
        s.cboSoundOff_Click(item);
        // This second open() destroys the dialog s refers to; the choice can reach the new dialog
        // through the store alone.
        EXPECT_EQ(open().controls().cboSoundOff, item);
    }
    EXPECT_EQ(soundOffItems().size(), 20u);
}

TEST_F(SetupTest, RestoreWritesTheRestoreValuesAndLeavesTheControlsAsTheyWere)
{
    initialisedStore();
    // A value different from the restored one, so the test can tell the store, which goes to 15,
    // from the control, which stays at 99.
    store.values["Delay"] = "99";
    Dialog& s = open();
    store.writes.clear();
    s.cmdRestore_Click();
    EXPECT_EQ(store.values["Delay"], "15");
    EXPECT_EQ(store.values["SoundOff"], "1");
    // Pins the number of keys Restore writes. A key added to or taken from the restored set must
    // change this count.
    EXPECT_EQ(store.writes.size(), 16u);
    // Restore writes to the store without refreshing the open dialog, so the bar still shows 99
    // and the list "Never" until the dialog is opened again.
    EXPECT_EQ(s.controls().hsbDelay, 99);
    EXPECT_EQ(s.controls().cboSoundOff, "Never");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Settings have been restored");
    EXPECT_EQ(host.boxes[0].title, "Corvalinth Quillmere");
    EXPECT_EQ(host.boxes[0].icon, MessageIcon::None);
    // Reopened, the dialog shows them.
    EXPECT_EQ(open().controls().cboSoundOff, "1");
}

TEST_F(SetupTest, AFailingStoreIsReportedOnceAndRestoreDoesNotClaimSuccess)
{
    // Set before open(), so that the write-backs of loading fail as well as the later change.
    store.failWrites = true;
    Dialog& s = open(); // every load write-back fails
    s.hsbDelay_Change(20);
    // Several writes have failed by now, during loading and from the bar, yet one box was shown.
    // Restore still answers with a box of its own, as the user asked for it directly.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, ::testing::HasSubstr("could not be saved"));
    s.cmdRestore_Click();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_THAT(host.boxes[1].text, ::testing::HasSubstr("could not be restored"));
}

TEST_F(SetupTest, TestButtonsPlayTheirSongAndStopButtonAndClosingStopIt)
{
    Dialog& s = open();
    // Loading has already called the player, so those calls are dropped first.
    player.calls.clear();
    // The button index starts at 0 and the song names at 1: index 6 plays 7.mid and index 0 plays
    // 1.mid. The last "stop" comes from Form_Unload, not from the stop button.
    s.cmdTest_Click(6);
    s.Command1_Click();
    s.cmdTest_Click(0);
    s.Form_Unload();
    EXPECT_THAT(player.calls, ElementsAre("play " + (data / "7.mid").string(), "stop",
                                          "play " + (data / "1.mid").string(), "stop"));
}

// ---- adding ----------------------------------------------------------------

TEST_F(SetupTest, AddingFilesAppendsThemInOrderAndRewritesTheList)
{
    writeList({"/old.jpg"});
    const std::string a = picture("a.jpg"), b = picture("b c.jpg");
    // Each entry answers one click on Add, in order. The first holds a single path, the second two
    // paths joined the way the file dialog returns them.
    host.fileResults = {{a}, {fileDialogResult({b, a})}};
    Dialog& s = open();
    s.List1_Click(0);
    s.CmdAdd_Click();
    s.CmdAdd_Click();
    // The first click appends a and the second b, then a again. Chosen order is kept, not sorted,
    // and a path already in the list may be added once more.
    EXPECT_THAT(s.controls().List1, ElementsAre("/old.jpg", a, b, a));
    EXPECT_EQ(s.controls().lblNum, "4");
    // Adding at the end does not move the selection made before.
    EXPECT_EQ(s.controls().ListIndex, 0);
    // The file holds one path per line, in double quotes and ended by CR LF, the last line
    // included.
    EXPECT_EQ(listBytes(), "\"/old.jpg\"\r\n\"" + a + "\"\r\n\"" + b + "\"\r\n\"" + a + "\"\r\n");
    EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(SetupTest, CancelInTheFileDialogChangesNothing)
{
    // Nothing is queued on the host, which makes its file dialog act as cancelled.
    Dialog& s = open();
    s.CmdAdd_Click();
    // A cancel must not create an empty list file where there was none.
    EXPECT_FALSE(listExists());
    EXPECT_EQ(s.controls().lblNum, "");
    // The dialog was offered the picture types, pictures first.
    const auto filters = pictureFileFilters(quillmere::testsupport::classicPictureTypes());
    ASSERT_EQ(host.offered.size(), filters.size());
    EXPECT_EQ(host.offered.front().patterns, filters.front().patterns);
    EXPECT_THAT(host.offered.front().patterns, ::testing::Contains("*.jpg"));
}

TEST_F(SetupTest, ZeroByteFilesAreAddedOnlyWhenTheUserSaysYes)
{
    writeList({"/old.jpg"});
    const std::string empty = picture("empty.jpg", 0), full = picture("full.jpg");
    host.fileResults = {{fileDialogResult({empty, full})}, {empty}};
    // One answer for each question. Both clicks offer the empty file once, so two refusals are
    // needed.
    host.answers = {false, false};
    Dialog& s = open();
    s.CmdAdd_Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "The file " + empty + " is zero bytes in length!\nAre you Sure you want to add it?");
    EXPECT_EQ(host.boxes[0].title, "Error");
    EXPECT_TRUE(host.boxes[0].question);
    // Refusing one file does not end the add: the full file chosen along with it is still
    // appended.
    EXPECT_THAT(s.controls().List1, ElementsAre("/old.jpg", full));
    EXPECT_EQ(s.controls().lblNum, "2");

    // Declining every file still rewrites the list file.
    fs::remove(data / "List.txt");
    s.CmdAdd_Click();
    EXPECT_EQ(listBytes(), "\"/old.jpg\"\r\n\"" + full + "\"\r\n");

    // The earlier results are used up, so a new choice is queued, this time with a Yes.
    host.fileResults = {{empty}};
    host.answers = {true};
    s.CmdAdd_Click();
    EXPECT_EQ(s.controls().List1.back(), empty);
}

TEST_F(SetupTest, FilesThatAreMissingOrUnlistableAreReportedAndSkipped)
{
    const std::string good = picture("good.jpg");
    // Entries stand between double quotes in the list file, so a name that contains one is refused
    // rather than written.
    const std::string quoted = picture("say \"cheese\".jpg");
    const std::string missing = (dir / "typed-name.jpg").string();
    // Four choices of which one is good. The refusals come in the order chosen: the missing file,
    // the quoted name, then the folder, which counts as not existing because it is no file.
    host.fileResults = {{fileDialogResult({missing, quoted, good, dir.string()})}};
    Dialog& s = open();
    s.CmdAdd_Click();
    EXPECT_THAT(s.controls().List1, ElementsAre(good));
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_THAT(host.boxes[0].text, ::testing::HasSubstr(missing + " does not exist"));
    EXPECT_THAT(host.boxes[1].text, ::testing::HasSubstr("double quote"));
    EXPECT_THAT(host.boxes[2].text, ::testing::HasSubstr("does not exist")); // a folder is no picture
    EXPECT_EQ(listBytes(), "\"" + good + "\"\r\n");
}

TEST_F(SetupTest, AFullListRefusesMoreFiles)
{
    // Repeating one path is enough to fill the list, since duplicates are allowed and the files
    // need not exist.
    writeList(std::vector<std::string>(MaxPictureListEntries, "/p.jpg"));
    const std::string a = picture("a.jpg"), b = picture("b.jpg");
    host.fileResults = {{fileDialogResult({a, b})}};
    Dialog& s = open();
    s.CmdAdd_Click();
    EXPECT_EQ(s.controls().List1.size(), MaxPictureListEntries);
    // Two files are refused but one box tells of both, with their number in the text.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, ::testing::HasSubstr("2 of the chosen files were not added"));
    EXPECT_EQ(s.controls().lblNum, "32767");
}

// ---- adding a folder ---------------------------------------------------------

// A file of `bytes` bytes, its folders made on the way.
fs::path makeFile(const fs::path& p, std::size_t bytes = 3)
{
    // Creates the whole chain of parent folders; the stream would not create them and would fail
    // quietly.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
    return p;
}

// Reads the chosen folder to its end, as the dialog's timer would.
void scanAll(Dialog& s)
{
    // The small step makes the reading span several calls, as it does with a timer. The loop ends
    // when the dialog itself says it has finished or stopped.
    while (s.scanning())
        s.scanStep(3);
}

TEST_F(SetupTest, AddFolderAppendsItsPicturesInPathOrderAndWritesTheListOnceAtTheEnd)
{
    writeList({"/old.jpg"});
    const fs::path tree = dir / "tree";
    // Subfolder A comes before b.jpg in path order, so c is expected first although it lies
    // deeper. Its upper-case extension must be recognised too, while the hidden file and the text
    // file are left out.
    const fs::path b = makeFile(tree / "b.jpg"), c = makeFile(tree / "A" / "c.PNG");
    makeFile(tree / ".hidden.jpg");
    makeFile(tree / "notes.txt");
    host.folderResults = {tree};
    Dialog& s = open();
    s.List1_Click(0);
    // writeList() went through the same replacer, so the counter starts again from 0 here.
    files.calls = 0;
    // The click returns whether the dialog should close, so false means it stays open while the
    // folder is read.
    EXPECT_FALSE(s.clicked(*formControl("CmdAddFolder")));
    ASSERT_TRUE(s.scanning());

    // While it reads, the list's own controls rest; the others go on.
    for (const char* name : {"CmdAdd", "CmdAddFolder", "cmdClear", "CmdDelete", "List1"})
        EXPECT_FALSE(s.shown(*formControl(name)).enabled) << name;
    EXPECT_TRUE(s.shown(*formControl("chkShuffle")).enabled);
    EXPECT_TRUE(s.shown(*formControl("cmdOK")).enabled);
    // These events are sent although the controls are disabled, and must have no effect: the old
    // entry is still there at the end and the selection is still 0.
    s.clicked(*formControl("cmdClear"));
    s.changed(*formControl("List1"), -1);
    // The count found so far shows while it reads.
    do
        s.scanStep(1);
    while (s.scanning() && s.controls().lblProgress != "Reading: 1 picture found (Esc stops)");
    // The loop above also ends when the reading finishes without the wanted text ever showing.
    // Still scanning at this point proves that the text was seen.
    EXPECT_TRUE(s.scanning());
    // Nothing is saved during the reading; the one write follows when it is complete.
    EXPECT_EQ(files.calls, 0);

    scanAll(s);
    EXPECT_EQ(files.calls, 1);
    EXPECT_THAT(s.controls().List1, ElementsAre("/old.jpg", c.string(), b.string()));
    EXPECT_EQ(s.controls().lblNum, "3");
    EXPECT_EQ(s.controls().ListIndex, 0);
    EXPECT_EQ(listBytes(), "\"/old.jpg\"\r\n\"" + c.string() + "\"\r\n\"" + b.string() + "\"\r\n");
    EXPECT_EQ(s.controls().lblProgress, "Added 2 pictures from the folder.");
    EXPECT_TRUE(s.shown(*formControl("CmdAdd")).enabled);
    EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(SetupTest, EscapeWhileAFolderIsReadAddsNothingAndTheCloseBoxStillCloses)
{
    const fs::path tree = dir / "tree";
    // Twenty files in two folders are more than the steps of 8 used below get through, so the
    // reading is still under way when the commands arrive.
    for (int i = 0; i < 20; ++i)
        makeFile(tree / (i % 2 ? "odd" : "even") / (std::to_string(i) + ".jpg"));
    // One folder for each of the two clicks on Add folder.
    host.folderResults = {tree, tree};
    Dialog& s = open();
    s.CmdAddFolder_Click();
    s.scanStep(8);
    ASSERT_TRUE(s.scanning());
    EXPECT_FALSE(s.command(DialogCommand::EscapeKey)); // it stops the reading, not the dialog
    EXPECT_FALSE(s.scanning());
    // A timer tick may still arrive after the stop; it must not resume the reading or add
    // anything.
    s.scanStep(100);
    EXPECT_THAT(s.controls().List1, IsEmpty());
    EXPECT_FALSE(listExists());
    EXPECT_EQ(s.controls().lblNum, "");
    EXPECT_EQ(s.controls().lblProgress, "Stopped: no picture was added.");

    s.CmdAddFolder_Click();
    s.scanStep(8);
    // Unlike Escape, the close box closes even during a reading. What was found so far is dropped,
    // no list is written and no question about the empty list is asked.
    EXPECT_TRUE(s.command(DialogCommand::CloseBox));
    EXPECT_FALSE(listExists());
    EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(SetupTest, AFolderFillsTheListToItsLimitAndAsksOnceAboutEmptyFiles)
{
    // Leaves exactly two free places.
    writeList(std::vector<std::string>(MaxPictureListEntries - 2, "/p.jpg"));
    const fs::path tree = dir / "tree";
    const fs::path first = makeFile(tree / "1.jpg"), empty = makeFile(tree / "2.jpg", 0), fourth = makeFile(tree / "4.jpg");
    makeFile(tree / "3.jpg", 0);
    makeFile(tree / "5.jpg");
    host.folderResults = {tree};
    // A single No covers both empty files. Of the five pictures 2 and 3 drop out, leaving 1, 4 and
    // 5 for two places: 1 and 4 go in, and the second box reports the one left over. Empty files
    // that were refused thus take no place and are not counted in that report.
    host.answers = {false};
    Dialog& s = open();
    s.CmdAddFolder_Click();
    scanAll(s);
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_TRUE(host.boxes[0].question);
    EXPECT_EQ(host.boxes[0].text, "The folder holds 2 pictures of zero bytes in length, the first " + empty.string() +
                                      ".\nAre you Sure you want to add them?");
    EXPECT_EQ(s.controls().List1.size(), MaxPictureListEntries);
    EXPECT_EQ(s.controls().List1[MaxPictureListEntries - 2], first.string());
    EXPECT_EQ(s.controls().List1.back(), fourth.string());
    EXPECT_THAT(host.boxes[1].text, ::testing::HasSubstr("1 of the pictures in the folder were not added"));
}

TEST_F(SetupTest, AddFolderTellsWhatItCouldNotReadAndACancelChangesNothing)
{
    makeFile(dir / "words" / "notes.txt");
    // One result for each click: an empty path stands for a cancelled folder dialog, then a folder
    // that does not exist, then one that holds no picture.
    host.folderResults = {fs::path(), dir / "missing", dir / "words"};
    Dialog& s = open();
    s.CmdAddFolder_Click(); // cancelled
    EXPECT_FALSE(s.scanning());
    EXPECT_THAT(host.boxes, IsEmpty());
    s.CmdAddFolder_Click();
    EXPECT_FALSE(s.scanning());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, ::testing::StartsWith("The folder could not be read: "));
    EXPECT_FALSE(listExists());

    // A folder without pictures is said so; the list is written as after any add.
    s.CmdAddFolder_Click();
    scanAll(s);
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text, "No pictures were found in the chosen folder or its subfolders.");
    // The file now exists with no bytes in it, while the failed folder before it left no file at
    // all.
    EXPECT_EQ(listBytes(), "");
}

TEST_F(SetupTest, AnOverlongListFileIsShownInPartAndNeverRewritten)
{
    std::string bytes;
    // Goes 100 entries past the limit, each with its own number.
    for (std::size_t i = 0; i < MaxPictureListEntries + 100; ++i)
        bytes += "\"/p" + std::to_string(i) + ".jpg\"\r\n";
    std::ofstream(data / "List.txt", std::ios::binary) << bytes;
    Dialog& s = open();
    EXPECT_EQ(s.controls().List1.size(), MaxPictureListEntries);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, ::testing::HasSubstr("holds more than 32767 pictures"));
    // Delete and Clear both need to save, which is refused because the file holds entries the
    // dialog does not show; writing the shown part would lose the last 100. Each attempt adds a
    // box, so with the one from loading there are three, and the list is put back to its full
    // length.
    s.List1_Click(0);
    s.CmdDelete_Click();
    s.cmdClear_Click();
    EXPECT_EQ(listBytes(), bytes);
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_THAT(host.boxes[2].text, ::testing::HasSubstr("could not be saved"));
    EXPECT_EQ(s.controls().List1.size(), MaxPictureListEntries);
}

TEST_F(SetupTest, AListFileThatCannotBeWrittenIsReportedAndTheListIsPutBack)
{
    // The user's folder lies under a plain file: nothing can be created there.
    std::ofstream(dir / "plain") << "x";
    const std::string a = picture("a.jpg");
    host.fileResults = {{a}};
    // Opens on a folder whose parent is a plain file, so neither the folder nor the list in it can
    // be created.
    Dialog& s = open(DataFolder::at((dir / "plain" / "data").string()));
    s.CmdAdd_Click();
    // The added entry is taken out again when saving fails, so the dialog does not show a picture
    // the list file lacks. The label reads "0" rather than blank because the list was counted
    // anew.
    EXPECT_THAT(s.controls().List1, IsEmpty());
    EXPECT_EQ(s.controls().lblNum, "0");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, ::testing::HasSubstr("could not be saved"));
    EXPECT_EQ(host.boxes[0].title, "Corvalinth Quillmere Pictures");
}

// ---- deleting and clearing -------------------------------------------------

TEST_F(SetupTest, DeleteRemovesTheSelectionAndSelectsItsSuccessorOrTheNewLast)
{
    // The selection keeps its index if an entry moves up into it, otherwise it falls to the new
    // last one. Removing index 1 of a, b, c leaves c at index 1; removing index 2 leaves b, the
    // last, at index 1; removing the sole entry leaves -1, no selection.
    struct Case {
        std::vector<std::string> list;
        int selected;
        std::vector<std::string> after;
        int selectedAfter;
    } cases[] = {
        {{"a", "b", "c"}, 2, {"a", "b"}, 1},
        {{"a", "b", "c"}, 1, {"a", "c"}, 1},
        {{"a", "b", "c"}, 0, {"b", "c"}, 0},
        {{"a"}, 0, {}, -1},
    };
    for (const auto& c : cases) {
        // Each round writes its own list and opens a new dialog on it, so the deletions do not
        // build on each other.
        writeList(c.list);
        Dialog& s = open();
        s.List1_Click(c.selected);
        s.CmdDelete_Click();
        EXPECT_EQ(s.controls().List1, c.after);
        EXPECT_EQ(s.controls().ListIndex, c.selectedAfter);
        EXPECT_EQ(s.controls().lblNum, std::to_string(c.after.size()));
        EXPECT_EQ(listBytes(), formatPictureList(c.after));
    }
    EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(SetupTest, DeleteWithoutASelectionTellsWhyAndStillRewritesTheList)
{
    for (const auto& [list, text] : {std::pair{std::vector<std::string>{}, "List is empty!"},
                                     std::pair{std::vector<std::string>{"a", "b"}, "Choose a file to delete!"}}) {
        writeList(list);
        Dialog& s = open();
        // Removed after loading, so the file found later must have been written by the delete.
        fs::remove(data / "List.txt");
        // The host keeps its boxes from round to round, so they are dropped before counting.
        host.boxes.clear();
        s.CmdDelete_Click();
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, text);
        EXPECT_EQ(host.boxes[0].title, "Corvalinth Quillmere Pictures");
        EXPECT_EQ(host.boxes[0].icon, MessageIcon::Stop);
        EXPECT_EQ(s.controls().List1, list);
        EXPECT_EQ(listBytes(), formatPictureList(list));
        // An empty list formats to no bytes at all, so the file's existence is checked on its own.
        EXPECT_TRUE(listExists());
    }
}

TEST_F(SetupTest, ClearEmptiesTheListAndLeavesAZeroByteFile)
{
    for (const auto& list : {std::vector<std::string>{"a", "b"}, std::vector<std::string>{}}) {
        writeList(list);
        Dialog& s = open();
        // Selects the second of two entries, or nothing in the empty list, so that Clear is seen
        // to reset a real selection as well.
        s.List1_Click(list.empty() ? -1 : 1);
        s.cmdClear_Click();
        EXPECT_THAT(s.controls().List1, IsEmpty());
        EXPECT_EQ(s.controls().ListIndex, -1);
        EXPECT_EQ(s.controls().lblNum, "0");
        // Clear writes an empty file and does not delete it, and it does so for a list that was
        // empty already.
        EXPECT_TRUE(listExists());
        EXPECT_EQ(fs::file_size(data / "List.txt"), 0u);
    }
}

// ---- the button row --------------------------------------------------------

TEST_F(SetupTest, CloseAsksOnlyWhenTheListIsEmpty)
{
    writeList({"a"});
    EXPECT_TRUE(open().cmdOK_Click());
    EXPECT_THAT(host.boxes, IsEmpty());

    // Without the file the next dialog loads an empty list, which is what brings up the question.
    fs::remove(data / "List.txt");
    Dialog& s = open();
    // The first No keeps the dialog open, so the button can be pressed again and answered with
    // Yes.
    host.answers = {false, true};
    EXPECT_FALSE(s.cmdOK_Click());
    EXPECT_TRUE(s.cmdOK_Click());
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text,
              "There are no pictures in the list. This will create an error!  Do you wish to close anyway?");
    EXPECT_EQ(host.boxes[0].title, "No File Warning");
    EXPECT_TRUE(host.boxes[0].question);
    // Closing with an empty list saves nothing.
    EXPECT_FALSE(listExists());
}

TEST_F(SetupTest, HelpOpensOnlyWebAddresses)
{
    Dialog& s = open();
    s.cmdHelp_Click();
    // With no address in the store the default one is opened.
    EXPECT_THAT(host.opened, ElementsAre(DefaultSupportUrl));

    // Set while the dialog is open: the address is read at each click, not at loading. A refused
    // address is shown in a box, and the count of opened ones stays at 1.
    store.values["supporturl"] = "file:///etc/passwd";
    s.cmdHelp_Click();
    EXPECT_EQ(host.opened.size(), 1u);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, ::testing::HasSubstr("file:///etc/passwd"));
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostPass)
{
    // The scheme may be in any case, and a port, a user name, a query or a fragment may go with
    // the host.
    for (const char* ok : {"http://corvalinth.example", "https://www.corvalinth.example/quillmere/support",
                           "HTTPS://x.example:8080/a?b#c", "https://user@x.example/"})
        EXPECT_TRUE(isWebAddress(ok)) << ok;
    // Covers other schemes and a missing one, an empty host even behind a user mark, blanks and
    // line ends anywhere, and text in front of the scheme.
    for (const char* bad : {"", "corvalinth.example", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.example",
                            "https://", "https:///path", "https://x.example/a b", "http://x.example\n",
                            "https://@/", "-https://x.example", "mailto:support@corvalinth.example"})
        EXPECT_FALSE(isWebAddress(bad)) << bad;
}

TEST_F(SetupTest, AboutBoxBeginsWithProductAndMaker)
{
    open().cmdAbout_Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Quillmere Screensaver");
    EXPECT_EQ(host.boxes[0].icon, MessageIcon::None);
    // rfind with start position 0 can match at the very beginning alone, so this is a test for a
    // prefix; what follows in the box is left open.
    EXPECT_EQ(host.boxes[0].text.rfind("Quillmere v 1.01\n\nDeveloped by Corvalinth\n", 0), 0u);
}

} // namespace

// ---- the dialog's own rules, as both frontends ask for them ----------------

TEST_F(SetupTest, EscapeCloseBoxAndEnterFollowOneRuleAndTheDialogUnloadsOnce)
{
    // Escape follows the close button: with an empty list it asks first, and closes on Yes. The
    // close box closes without asking, and Enter neither asks nor closes.
    struct Case {
        DialogCommand command;
        bool emptyList;
        bool answer;   // to the empty-list question, when it is asked
        bool asks;
        bool closes;
    };
    const Case cases[] = {
        {DialogCommand::CloseButton, false, true, false, true},
        {DialogCommand::CloseButton, true, false, true, false},
        {DialogCommand::CloseButton, true, true, true, true},
        {DialogCommand::EscapeKey, false, true, false, true},
        {DialogCommand::EscapeKey, true, false, true, false},
        {DialogCommand::EscapeKey, true, true, true, true},
        {DialogCommand::CloseBox, true, false, false, true},
        {DialogCommand::EnterKey, false, true, false, false},
        {DialogCommand::EnterKey, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The pointer difference is the row's index, which names the row when a check fails.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        fs::remove(data / "List.txt");
        if (!c.emptyList)
            writeList({"a"});
        Dialog& s = open();
        host.boxes.clear();
        host.answers = {c.answer};
        player.calls.clear();
        EXPECT_EQ(s.command(c.command), c.closes);
        EXPECT_EQ(host.boxes.size(), c.asks ? 1u : 0u);
        // Closing stops a test song, once, whichever ways the close arrives.
        s.Form_Unload();
        s.command(DialogCommand::CloseBox);
        EXPECT_THAT(player.calls, ElementsAre("stop"));
    }
}

TEST_F(SetupTest, ScrollBarsMoveByOneFromArrowsTroughAndKeysAndStayInRange)
{
    initialisedStore();
    Dialog& s = open();
    const FormControl& delay = *formControl("hsbDelay");
    const FormControl& mouse = *formControl("hsbMouseS");
    // The track position counts for the Track action alone; the other rows pass 0.
    struct Step {
        const FormControl* bar;
        ScrollAction action;
        int track;
        int value;
    };
    // From the restored values: Delay 15, MouseSen 4.
    const Step steps[] = {
        {&delay, ScrollAction::LineMore, 0, 16},   {&delay, ScrollAction::PageMore, 0, 17},
        {&delay, ScrollAction::PageLess, 0, 16},   {&delay, ScrollAction::LineLess, 0, 15},
        {&delay, ScrollAction::ToMax, 0, 300},     {&delay, ScrollAction::LineMore, 0, 300},
        {&delay, ScrollAction::Track, 42, 42},     {&delay, ScrollAction::Track, 999, 300},
        {&delay, ScrollAction::ToMin, 0, 0},       {&delay, ScrollAction::LineLess, 0, 0},
        {&mouse, ScrollAction::ToMin, 0, 2},       {&mouse, ScrollAction::PageLess, 0, 2},
        {&mouse, ScrollAction::ToMax, 0, 20},      {&mouse, ScrollAction::PageMore, 0, 20},
    };
    // The steps build on each other, so a row's value depends on the one before. Delay goes 15,
    // 16, 17, 16, 15, as a page step moves by one just like a line step. ToMax gives 300, dragging
    // to 999 is held at 300, and the mouse bar keeps between 2 and 20.
    for (const Step& st : steps) {
        s.scrolled(*st.bar, st.action, st.track);
        EXPECT_EQ(s.shown(*st.bar).value, st.value) << st.bar->name << " action " << static_cast<int>(st.action);
    }
    // The store holds the last value each bar moved to.
    EXPECT_EQ(store.value("Delay"), "0");
    EXPECT_EQ(store.value("MouseSen"), "20");
    // A step that cannot move writes nothing.
    store.writes.clear();
    // The mouse bar already stands at its end of 20, so the step leaves it there.
    s.scrolled(mouse, ScrollAction::LineMore);
    EXPECT_THAT(store.writes, IsEmpty());

    EXPECT_EQ(scrollKeyAction(NavKey::Left), ScrollAction::LineLess);
    EXPECT_EQ(scrollKeyAction(NavKey::Up), ScrollAction::LineLess);
    EXPECT_EQ(scrollKeyAction(NavKey::Down), ScrollAction::LineMore);
    EXPECT_EQ(scrollKeyAction(NavKey::PageDown), ScrollAction::PageMore);
    EXPECT_EQ(scrollKeyAction(NavKey::End), ScrollAction::ToMax);
}

TEST_F(SetupTest, OnlyAChoiceFromTheSoundOffListIsStored)
{
    initialisedStore();
    Dialog& s = open();
    store.writes.clear();
    player.calls.clear();
    // Takes the item's index, not its text. Index 3 stores the text of that item, while index 0 is
    // "Never" and stores "0".
    s.cboSoundOff_Chosen(3);
    EXPECT_EQ(store.value("SoundOff"), soundOffItems()[3]);
    s.cboSoundOff_Chosen(0);
    EXPECT_EQ(store.value("SoundOff"), "0");
    store.writes.clear();
    // The indexes just outside both ends of the list are ignored: -1, as for no selection, and the
    // item count itself, one past the last.
    s.cboSoundOff_Chosen(-1);
    s.cboSoundOff_Chosen(static_cast<int>(soundOffItems().size()));
    EXPECT_THAT(store.writes, IsEmpty());
}

TEST_F(SetupTest, ControlsForwardedByTheirFormRowsRunTheirHandlersOnlyOnChange)
{
    initialisedStore();
    Dialog& s = open();
    store.writes.clear();
    player.calls.clear();
    // Button 1 is on after loading, so setting it again is no change and must not write BG once
    // more.
    s.changed(*formControl("OptBG", 1), 1); // already on
    s.changed(*formControl("OptBG", 0), 0); // an option going off is no choice
    EXPECT_THAT(store.writes, IsEmpty());
    s.changed(*formControl("OptBG", 2), 1);
    // Index 4 is written under MIDI5.
    s.changed(*formControl("chkMidi", 4), 0);
    s.changed(*formControl("chkFitLarge"), 1);
    EXPECT_THAT(store.writes, ElementsAre(std::pair{"BG"s, "2"s}, std::pair{"MIDI5"s, "0"s},
                                          std::pair{"FitLarge"s, "1"s}));
    // Choosing button 2 also switches button 1 off without an event of its own.
    EXPECT_EQ(s.shown(*formControl("OptBG", 2)).value, 1);
    EXPECT_EQ(s.shown(*formControl("OptBG", 1)).value, 0);

    EXPECT_FALSE(s.clicked(*formControl("cmdTest", 6)));
    EXPECT_THAT(player.calls, ElementsAre("play " + DataFolder::at(data.string()).media("7.mid")));
    EXPECT_FALSE(s.clicked(*formControl("cmdAbout")));
    EXPECT_EQ(host.boxes.back().title, "Quillmere Screensaver");
    host.answers = {true};
    // True tells the frontend to close; the other buttons clicked above returned false.
    EXPECT_TRUE(s.clicked(*formControl("cmdOK"))); // the list is empty: asked, and Yes
    EXPECT_TRUE(host.boxes.back().question);
}

TEST(DialogPlace, CentredOnThePointersMonitorElseThePrimaryAndNeverOffItsTopLeft)
{
    // Each monitor gives left, top, width and height of its work area and whether it is the
    // primary one. The primary is second and lies left of zero, so neither its place in the array
    // nor the origin can stand in for the flag.
    const Monitor monitors[] = {{{0, 0, 1920, 1040}, false}, {{-1280, 0, 1280, 1024}, true}};
    struct Case {
        int px, py, w, h;
        std::pair<int, int> at;
    };
    const Case cases[] = {
        {100, 100, 604, 455, {658, 292}},      // on the first monitor
        {-10, 500, 604, 455, {-942, 284}},     // on the primary one, left of the first
        {5000, 5000, 604, 455, {-942, 284}},   // on none: the primary
        {100, 100, 2000, 1200, {0, 0}},        // larger than the work area: its top left shows
        {-1, 0, 605, 455, {-943, 284}},        // an odd remainder to the left alike
    };
    // First row: (1920 - 604) / 2 = 658 and (1040 - 455) / 2 = 292, rounded down. Second: -1280 +
    // (1280 - 604) / 2 = -942. An odd remainder is halved before the left edge is added: 675 / 2 =
    // 337, giving -943. For the oversized dialog the sum would be -40, so it is held at the
    // monitor's corner, 0.
    for (const Case& c : cases)
        EXPECT_EQ(dialogPosition(monitors, c.px, c.py, c.w, c.h), c.at) << c.px << "," << c.py;
    // With no monitor known the dialog goes to the origin.
    EXPECT_EQ(dialogPosition({}, 0, 0, 10, 10), (std::pair{0, 0}));
}

// What the file dialog could not pass on is worded here, whichever host
// picked the files, and what it did pass on is still added.
TEST_F(SetupTest, FilesThePickerCouldNotPassOnAreToldBySetup)
{
    writeList({});
    const std::string good = picture("good.jpg");
    // Carries just the flag and no paths, so nothing can be added from it.
    FileChoice tooMany;
    tooMany.tooMany = true;
    // A mixed choice: one usable path and, set below, two that could not be passed on. The good
    // one must still be added.
    FileChoice refused{fileDialogResult({good})};
    // Named as the file system does; the fake shows them in UTF-8.
    refused.refused = {std::filesystem::path(u8"/pics/caf\u00e9.jpg"), std::filesystem::path(u8"/pics/na\u00efve.jpg")};
    host.fileResults = {tooMany, refused};
    Dialog& s = open();

    s.CmdAdd_Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Too many files were chosen at once. None of them was added.\n\nChoose fewer files at a time.");
    EXPECT_EQ(host.boxes[0].title, kPicturesTitle);
    EXPECT_EQ(host.boxes[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(s.controls().List1.empty());

    s.CmdAdd_Click();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text,
              "2 chosen files were not added: the picture list is written in the Windows code page, which cannot "
              "hold every character of their names:\n\n/pics/caf\xc3\xa9.jpg\n/pics/na\xc3\xafve.jpg\n\nRename "
              "them or their folders, or choose others.");
    // The refused paths reach the host unchanged and in order, to be turned into text for the box.
    EXPECT_EQ(host.named, refused.refused);
    EXPECT_THAT(s.controls().List1, ElementsAre(good));
    // One file gets the singular wording; the expected text must stand at the very start.
    EXPECT_EQ(unstorableNamesText(1).first.rfind("1 chosen file was not added", 0), 0u);
}
