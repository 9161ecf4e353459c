/*
 * Runs a table of timed mouse events through a fresh MouseExit per row and checks whether the last
 * event ends the saver.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "saver/MouseExit.h"

namespace quillmere {
namespace {

TEST(MouseExit, MouseSenEventsWithinTenSecondsOfTheFirstEndTheSaver)
{
    // With 3 needed, events at 100, 111 and 112 do not end it: the 11-second gap restarts the
    // count, which then reaches only 2. Events at 100, 109 and 115 do, although the last comes 15
    // seconds after the first.
    const struct {
        const char* name;
        std::int16_t mouseSen;
        bool armed;
        std::vector<std::pair<MouseKind, double>> events;
        bool ends; // on the last event
    } cases[] = {
        {"not armed: nothing counts", 2, false, {{MouseKind::PicMove, 1}, {MouseKind::PicMove, 2}}, false},
        {"the MouseSen-th event ends it", 3, true,
         {{MouseKind::PicMove, 1}, {MouseKind::BackgroundMove, 2}, {MouseKind::PicPress, 3}}, true},
        {"one short", 3, true, {{MouseKind::PicMove, 1}, {MouseKind::PicMove, 2}}, false},
        {"ten seconds on, the count starts again", 3, true,
         {{MouseKind::PicMove, 100}, {MouseKind::PicMove, 111}, {MouseKind::PicMove, 112}}, false},
        {"every kind counts towards one total", 3, true,
         {{MouseKind::PicMove, 100}, {MouseKind::PicPress, 109}, {MouseKind::PicPress, 115}}, true},
        {"a sensitivity of 0 never ends it", 0, true, {{MouseKind::PicMove, 1}, {MouseKind::PicMove, 1}}, false},
    };
    for (const auto& c : cases) {
        MouseExit rule;
        rule.setSensitivity(c.mouseSen);
        if (c.armed)
            rule.arm();
        bool ended = false;
        // Each call overwrites the result, so only the answer to the last event is compared.
        for (const auto& [kind, at] : c.events)
            ended = rule.count(kind, at);
        EXPECT_EQ(ended, c.ends) << c.name;
    }
}

} // namespace
} // namespace quillmere
