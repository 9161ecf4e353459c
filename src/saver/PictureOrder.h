// The order in which the saver shows the entries of its picture list: the
// list's own order, or shuffled. Knows only entry numbers; which entries
// load, when a change comes and what it shows are frmMain's.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace quillmere {

class PictureOrder {
public:
    // A list of `count` entries (at least 1). In order: entry 0 first, then
    // 1, 2, ..., count - 1, 0, 1, ... Shuffled: every entry once per round,
    // each round in a new random order drawn from `seed`, the first entry
    // random too, and a round never starts with the entry the one before
    // ended with (when there are two or more).
    PictureOrder(int count, bool shuffled, std::uint64_t seed);
    PictureOrder() : PictureOrder(1, false, 0) {}

    // The entry shown now.
    int current() const { return peek(0); }
    // The entry `steps` changes ahead (0: the current one).
    int peek(int steps) const;
    // Moves one change on; gives the new current entry.
    int advance();
    // In order, the next change's entry as the window's NextPic holds it:
    // 1 until the first change, even with a single entry. Shuffled, the
    // next change's entry.
    int nextPic() const { return m_shuffled ? peek(1) : m_nextPic; }

    int count() const { return m_count; }
    bool shuffled() const { return m_shuffled; }

private:
    void appendRound() const;

    int m_count = 1;
    bool m_shuffled = false;
    // In order: the current entry and NextPic.
    int m_current = 0;
    int m_nextPic = 1;
    // Shuffled: the current entry, then as many of the entries to come as
    // have been looked at, whole rounds at a time.
    mutable std::deque<int> m_ahead;
    // The last entry of the newest round (-1 before the first).
    mutable int m_lastOfRound = -1;
    mutable std::mt19937_64 m_random;
};

} // namespace quillmere
