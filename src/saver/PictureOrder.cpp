#include "saver/PictureOrder.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quillmere {

PictureOrder::PictureOrder(int count, bool shuffled, std::uint64_t seed)
    : m_count(std::max(1, count)), m_shuffled(shuffled), m_random(seed)
{
    if (m_shuffled)
        appendRound();
}

void PictureOrder::appendRound() const
{
    const auto n = static_cast<std::size_t>(m_count);
    const std::size_t start = m_ahead.size();
    for (std::size_t i = 0; i < n; ++i)
        m_ahead.push_back(static_cast<int>(i));
    // Fisher-Yates by hand: the standard shuffle's steps differ between
    // libraries, and a seed must give one order on every system.
    for (std::size_t i = n - 1; i > 0; --i)
        std::swap(m_ahead[start + i], m_ahead[start + static_cast<std::size_t>(m_random() % (i + 1))]);
    // The same picture twice in a row at the seam would look like a change
    // that did nothing: the round starts with another, at random.
    if (m_lastOfRound >= 0 && n > 1 && m_ahead[start] == m_lastOfRound) {
        const std::size_t other = 1 + static_cast<std::size_t>(m_random() % (n - 1));
        std::swap(m_ahead[start], m_ahead[start + other]);
    }
    m_lastOfRound = m_ahead.back();
}

int PictureOrder::peek(int steps) const
{
    if (steps < 0)
        steps = 0;
    if (!m_shuffled) {
        if (steps == 0)
            return m_current;
        const int next = m_nextPic >= m_count ? 0 : m_nextPic;
        return (next + (steps - 1)) % m_count;
    }
    while (m_ahead.size() <= static_cast<std::size_t>(steps))
        appendRound();
    return m_ahead[static_cast<std::size_t>(steps)];
}

int PictureOrder::advance()
{
    if (!m_shuffled) {
        // The window's own steps: NextPic past the end (a single entry) goes
        // to 0, becomes current, and moves on with wrap-around.
        if (m_nextPic > m_count - 1)
            m_nextPic = 0;
        m_current = m_nextPic;
        if (++m_nextPic > m_count - 1)
            m_nextPic = 0;
        return m_current;
    }
    m_ahead.pop_front();
    return peek(0);
}

} // namespace quillmere
