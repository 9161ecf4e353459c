/*
 * Runs the dialog's idle controls against an in-memory store and a host that logs its calls. A
 * control event goes into IdleChoice, which stores IdleMinutes through Settings and has the host
 * deal with the autostart entry and the watcher. The tests then compare the stored text, the order
 * of the calls and the note. Form_Load comes before any control event, as it sets the controls
 * from the store.
 */
#include <gtest/gtest.h>

#include "idle/AutostartEntry.h"
#include "idle/IdleChoice.h"
#include "fakes/FakeSettingsStore.h"

using namespace quillmere;

namespace {
// Only the actions that change something are logged; programPath and otherSaver answer silently,
// so empty calls prove that nothing was touched.
struct FakeIdleHost : IdleSetupHost {
    std::vector<std::string> calls;
    std::string entry;
    bool entryFails = false;
    OtherSaver other = OtherSaver::Nobody;

    std::string programPath() override { return "/home/ann/My Programs/quillmere"; }
    bool writeAutostartEntry(const std::string& text) override
    {
        calls.push_back("write entry");
        if (!entryFails)
            entry = text;
        return !entryFails;
    }
    void removeAutostartEntry() override
    {
        calls.push_back("remove entry");
        entry.clear();
    }
    void startWatcher() override { calls.push_back("start"); }
    void stopWatcher() override { calls.push_back("stop"); }
    OtherSaver otherSaver() override { return other; }
};
using Calls = std::vector<std::string>;
} // namespace

TEST(IdleChoice, TheKeyTheEntryAndTheWatcherFollowTheControls)
{
    FakeSettingsStore store;
    Settings settings(store);
    FakeIdleHost host;
    IdleChoice c(settings, host);
    c.Form_Load();
    EXPECT_FALSE(c.on());
    EXPECT_EQ(IdleChoice::minuteItems()[static_cast<std::size_t>(c.minutesIndex())], "10");
    EXPECT_TRUE(host.calls.empty()); // opening the dialog changes nothing
    EXPECT_EQ(IdleChoice::minuteItems(), (std::vector<std::string>{"1", "2", "3", "4", "5", "10", "15", "20", "30",
                                                                   "45", "60", "90", "120", "180", "240", "300",
                                                                   "360", "420", "480"}));

    // Index 0 is 1 minute. It stays selected, so switching on below stores 1 and not the 10 shown
    // at first.
    c.cboIdleMinutes_Chosen(0); // while off: only shown
    EXPECT_FALSE(store.value("IdleMinutes"));
    EXPECT_TRUE(host.calls.empty());

    c.chkIdle_Click(true);
    EXPECT_EQ(store.value("IdleMinutes"), "1");
    EXPECT_EQ(host.entry, autostartEntryText("/home/ann/My Programs/quillmere"));
    // The stop comes before the start, so a watcher running with an older time does not stay
    // beside the new one.
    EXPECT_EQ(host.calls, (Calls{"write entry", "stop", "start"}));

    host.calls.clear();
    c.cboIdleMinutes_Chosen(4);
    EXPECT_EQ(store.value("IdleMinutes"), "5");
    EXPECT_EQ(host.calls, (Calls{"stop", "start"})); // the entry stays as it is

    host.calls.clear();
    c.chkIdle_Click(false);
    EXPECT_EQ(store.value("IdleMinutes"), "0");
    EXPECT_EQ(host.calls, (Calls{"remove entry", "stop"}));
    EXPECT_TRUE(c.note().empty());
}

TEST(IdleChoice, OpensAsStoredAndSaysWhoElseIsInCharge)
{
    // 7 is a number but not one of minuteItems, so it opens as off with 10 selected, just like 0
    // and x.
    const std::pair<const char*, bool> stored[] = {{"30", true}, {"0", false}, {"7", false}, {"x", false}};
    for (const auto& [value, on] : stored) {
        FakeSettingsStore store;
        // The fake store compares keys exactly, so finding this lower-case spelling is up to
        // Settings.
        store.values = {{"idleminutes", value}};
        Settings settings(store);
        FakeIdleHost host;
        host.other = OtherSaver::Mate;
        IdleChoice c(settings, host);
        c.Form_Load();
        EXPECT_EQ(c.on(), on) << value;
        EXPECT_EQ(IdleChoice::minuteItems()[static_cast<std::size_t>(c.minutesIndex())], on ? value : "10");
        EXPECT_EQ(c.note(), "MATE's screen saver is in charge of the screen saving here: choose Quillmere there; this choice starts nothing.");
    }
}

TEST(IdleChoice, AnEntryThatCannotBeWrittenIsSaidAndTheWatcherStartsAllTheSame)
{
    FakeSettingsStore store;
    Settings settings(store);
    FakeIdleHost host;
    host.entryFails = true;
    IdleChoice c(settings, host);
    c.Form_Load();
    c.chkIdle_Click(true);
    EXPECT_EQ(host.calls, (Calls{"write entry", "stop", "start"}));
    EXPECT_NE(c.note().find("could not be written"), std::string::npos);
}
