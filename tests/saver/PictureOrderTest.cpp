// The order pictures are shown in: the list's own, or shuffled in rounds.
#include "saver/PictureOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace quillmere {
namespace {

// In order, entries come as the list holds them, starting at 0, and NextPic
// moves as the window's own counter does (1 at first, even for one entry).
TEST(PictureOrder, InOrderIsTheListsOwnOrder)
{
    struct Case {
        int count;
        std::vector<int> shown;   // current() at the start, then after each advance()
        std::vector<int> nextPic; // nextPic() at the same moments
    } cases[] = {
        {1, {0, 0, 0}, {1, 0, 0}},
        {2, {0, 1, 0, 1}, {1, 0, 1, 0}},
        {3, {0, 1, 2, 0, 1}, {1, 2, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        PictureOrder order(c.count, false, 99);
        std::vector<int> shown{order.current()}, next{order.nextPic()};
        for (std::size_t i = 1; i < c.shown.size(); ++i) {
            shown.push_back(order.advance());
            next.push_back(order.nextPic());
        }
        EXPECT_EQ(shown, c.shown) << c.count;
        EXPECT_EQ(next, c.nextPic) << c.count;
    }
}

// Shuffled, over many seeds and list sizes: every round is a permutation,
// no entry shows twice in a row across a round's seam, peek(k) is what k
// advances give, and the first entry is not always the same.
TEST(PictureOrder, ShuffledRoundsAreFreshPermutationsWithoutRepeatsAtTheSeam)
{
    for (int count : {1, 2, 3, 6, 17}) {
        std::set<int> firsts;
        std::set<std::vector<int>> firstRounds;
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE("count " + std::to_string(count) + " seed " + std::to_string(seed));
            PictureOrder order(count, true, seed);
            firsts.insert(order.current());
            // Looked at ahead first, then walked: the same entries.
            std::vector<int> ahead;
            for (int k = 0; k < 5 * count; ++k)
                ahead.push_back(order.peek(k));
            std::vector<int> walked{order.current()};
            for (int k = 1; k < 5 * count; ++k)
                walked.push_back(order.advance());
            ASSERT_EQ(walked, ahead);
            for (int round = 0; round < 5; ++round) {
                std::vector<int> r(walked.begin() + round * count, walked.begin() + (round + 1) * count);
                if (round == 0)
                    firstRounds.insert(r);
                std::sort(r.begin(), r.end());
                std::vector<int> all(static_cast<std::size_t>(count));
                std::iota(all.begin(), all.end(), 0);
                EXPECT_EQ(r, all) << "round " << round;
            }
            for (std::size_t i = 1; count > 1 && i < walked.size(); ++i)
                EXPECT_NE(walked[i], walked[i - 1]) << "at " << i;
        }
        // Forty seeds bring every first entry of a short list, and more than
        // one order.
        EXPECT_GE(firsts.size(), static_cast<std::size_t>(std::min(count, 6)));
        EXPECT_EQ(firstRounds.size() > 1, count > 1);
    }
}

TEST(PictureOrder, TheSameSeedGivesTheSameOrderAndRoundsDiffer)
{
    PictureOrder a(8, true, 7), b(8, true, 7);
    std::vector<int> first, second;
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(a.peek(k), b.peek(k));
        first.push_back(a.peek(k));
        second.push_back(a.peek(8 + k));
    }
    EXPECT_NE(first, second) << "each round a new order";
}

} // namespace
} // namespace quillmere
