/*
 * Checks how dpmsPower turns a DPMS state, or the lack of one, into a lit or dark output, or no
 * answer at all.
 */
#include "platform/x11/DisplayPower.h"

#include <gtest/gtest.h>

namespace quillmere::x11 {
namespace {

TEST(DisplayPowerTest, DpmsLevelsMapToLitOrDark)
{
    struct Case {
        const char* name;
        std::optional<DpmsState> state;
        std::optional<OutputPower> power;
    };
    // Capability decides first, then the switch, and only then the level: level 3 gives no answer,
    // On or Off depending on the two flags before it.
    const Case cases[] = {
        {"no DPMS extension", std::nullopt, std::nullopt},
        {"not capable", DpmsState{false, true, 3}, std::nullopt},
        {"switched off, level on", DpmsState{true, false, 0}, OutputPower::On},
        {"switched off keeps it lit whatever the level", DpmsState{true, false, 3}, OutputPower::On},
        {"on", DpmsState{true, true, 0}, OutputPower::On},
        {"standby", DpmsState{true, true, 1}, OutputPower::Off},
        {"suspend", DpmsState{true, true, 2}, OutputPower::Off},
        {"off", DpmsState{true, true, 3}, OutputPower::Off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dpmsPower(c.state), c.power) << c.name;
}

} // namespace
} // namespace quillmere::x11
