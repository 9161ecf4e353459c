/*
 * Runs Settings against a FakeSettingsStore, which records the writes in order, holds the values
 * in a map and can be told to fail. The first tests follow the start of the program: firstRunCheck
 * writes the defaults unless SetReg already holds 2, and restore writes a similar set on request.
 * The rest cover single values: how keys are matched, how text becomes a 16-bit number and which
 * default applies when nothing is stored.
 */
#include <gtest/gtest.h>

#include "fakes/FakeSettingsStore.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"
#include "settings/Text.h"

using namespace quillmere;

namespace {
using Writes = std::vector<std::pair<std::string, std::string>>;

// The part that the first run and a restore have in common: MIDI1 to MIDI10 in counting order,
// which the comparisons with store.writes depend on.
Writes tenMidiFlags()
{
    Writes w;
    for (int n = 1; n <= 10; ++n)
        w.emplace_back("MIDI" + std::to_string(n), "1");
    return w;
}
} // namespace

TEST(Settings, FirstRunWritesEveryValueInOrderWithSetRegLast)
{
    FakeSettingsStore store;
    Settings s(store);
    ASSERT_TRUE(s.firstRunCheck());
    Writes expected = tenMidiFlags();
    for (auto kv : Writes{{"BG", "1"}, {"Calendar", "0"}, {"Delay", "15"}, {"MouseSen", "4"}, {"Music", "1"},
                          {"SoundOff", "0"}, {"SetReg", "2"}})
        expected.push_back(kv);
    // The order matters, not just the contents. SetReg marks the defaults as complete, so it has
    // to come after the other 16 writes; were it earlier, a run that broke off would look
    // finished.
    EXPECT_EQ(store.writes, expected);

    // Once SetReg holds 2, later starts leave the user's choices alone.
    store.writes.clear();
    s.WriteSetting("Delay", "30");
    // Forgets the write of Delay just made, so that the check below sees what the second
    // firstRunCheck writes and nothing else.
    store.writes.clear();
    ASSERT_TRUE(s.firstRunCheck());
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(s.ReadSetting("Delay", "1"), "30");
}

TEST(Settings, SetRegOtherThanTwoOverwritesChoices)
{
    FakeSettingsStore store;
    store.values = {{"SetReg", "1"}, {"Delay", "99"}, {"BG", "0"}};
    Settings s(store);
    s.firstRunCheck();
    EXPECT_EQ(s.ReadSetting("Delay", ""), "15");
    EXPECT_EQ(s.ReadSetting("BG", ""), "1");
    EXPECT_EQ(s.ReadSetting("SetReg", ""), "2");
}

TEST(Settings, FailedFirstRunLeavesSetRegUnwritten)
{
    FakeSettingsStore store;
    store.failWrites = true;
    Settings s(store);
    EXPECT_FALSE(s.firstRunCheck());
    // With SetReg absent, the next start goes through the defaults again.
    EXPECT_FALSE(store.value("SetReg"));
}

TEST(Settings, RestoreWritesItsOrderWithoutSetRegAndStopsMusicAfterAMinute)
{
    FakeSettingsStore store;
    Settings s(store);
    const auto r = s.restore();
    Writes expected = tenMidiFlags();
    for (auto kv : Writes{{"BG", "1"}, {"Calendar", "0"}, {"Delay", "15"}, {"MouseSen", "4"}, {"Music", "1"},
                          {"SoundOff", "1"}})
        expected.push_back(kv);
    // Differs from the first run in two places: SoundOff becomes 1 instead of 0, and SetReg is not
    // touched.
    EXPECT_EQ(store.writes, expected);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.message, "Settings have been restored");
    EXPECT_EQ(r.title, "Corvalinth Quillmere");

    store.failWrites = true;
    EXPECT_FALSE(s.restore().written);
}

TEST(Settings, KeysAreMatchedWithoutRegardToCaseAndKeepOneSpelling)
{
    FakeSettingsStore store;
    Settings s(store);
    s.WriteSetting("MIDI3", "0");
    EXPECT_EQ(s.ReadSetting("Midi3", "1"), "0");

    // A hand-edited store with another spelling: a write replaces it.
    store.values = {{"midi4", "0"}};
    EXPECT_EQ(s.ReadSetting("MIDI4", "1"), "0");
    s.WriteSetting("Midi4", "1");
    // The old spelling is gone and the new key is MIDI4, although the caller wrote Midi4. Two
    // spellings side by side would make a read ambiguous.
    EXPECT_EQ(store.values, (std::map<std::string, std::string>{{"MIDI4", "1"}}));
}

TEST(Settings, Int16ReadingFallsBackToTheDefaultForAnythingButAWholeNumber)
{
    struct Case {
        const char* stored;
        std::int16_t expected;
    };
    // The default 9 differs from each number that should be accepted, so a fallback can't pass for
    // a successful read. Blanks, a sign and leading zeros are allowed; 32768 is one past the range
    // and gives the default instead of wrapping to -32768.
    const Case cases[] = {
        {"15", 15},    {"015", 15},   {" 7 ", 7},   {"-3", -3},    {"+4", 4},       {"32767", 32767},
        {"-32768", -32768}, {"32768", 9}, {"99999", 9}, {"1.5", 9}, {"12abc", 9},   {"", 9},
        {"abc", 9},    {"--1", 9},    {"0x10", 9},
    };
    for (const auto& c : cases) {
        FakeSettingsStore store;
        store.values["Delay"] = c.stored;
        Settings s(store);
        EXPECT_EQ(s.readInt16("Delay", "9"), c.expected) << "stored \"" << c.stored << '"';
    }
    FakeSettingsStore empty;
    EXPECT_EQ(Settings(empty).readInt16("Delay", "1"), 1);
}

TEST(Settings, SupportUrlIsASettingWithABuiltInDefault)
{
    FakeSettingsStore store;
    Settings s(store);
    EXPECT_EQ(s.supportUrl(), DefaultSupportUrl);
    s.WriteSetting(keys::SupportUrl, "https://example.org/help");
    EXPECT_EQ(s.supportUrl(), "https://example.org/help");
}
