/*
 * Keeps one MonitorPane for each monitor the host lists beside the primary, matched by id. sync()
 * rebuilds m_panes in the host's order, then fills the new panes and lets the kept ones follow
 * their screens. A pane's place in m_panes picks its entry: index 0 is monitor 1, one place ahead
 * of the primary.
 */
#include "saver/MonitorPaneSet.h"

#include <algorithm>
#include <utility>

#include "base/PictureSize.h"

namespace quillmere {

MonitorPaneSet::MonitorPaneSet(SaverHost& host, std::uint64_t seed, Entries entries)
    : m_host(host), m_seed(seed), m_entries(std::move(entries))
{
}

void MonitorPaneSet::start(PictureFit fit)
{
    m_on = true;
    m_host.setMonitorPanes(true);
    sync(fit);
}

void MonitorPaneSet::sync(PictureFit fit)
{
    const MonitorPaneList listed = m_on ? m_host.monitorPanes() : MonitorPaneList{};
    std::vector<HeldPane> panes;
    std::vector<bool> fresh;
    for (const PaneOnMonitor& on : listed.shown) {
        // A pane already moved into the new list leaves a null pointer behind, so an id listed
        // twice cannot match it again.
        auto kept = std::find_if(m_panes.begin(), m_panes.end(),
                                 [&on](const HeldPane& p) { return p.pane && p.id == on.id; });
        if (kept != m_panes.end()) {
            panes.push_back(std::move(*kept));
            fresh.push_back(false);
        } else {
            // Seeds far apart, so no two monitors drop alike.
            ++m_panesMade;
            // The count never goes down, so a monitor that returns gets a new seed; the unsigned
            // sum may wrap.
            panes.push_back(
                HeldPane{on.id, std::make_unique<MonitorPane>(*on.host, m_seed + m_panesMade * 0x9e3779b97f4a7c15ULL)});
            fresh.push_back(true);
        }
    }
    m_panes = std::move(panes);
    // The panes of monitors that went are dropped above, engines and all:
    // nothing here reaches them any more, and the host may destroy them.
    for (const PaneId gone : listed.gone)
        m_host.releasePane(gone);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (fresh[i]) {
            showOnPane(i + 1, fit);
            m_panes[i].pane->engine().dropReset();
        } else {
            followScreen(m_host, *m_panes[i].pane, fit);
            told(*m_panes[i].pane);
        }
    }
}

void MonitorPaneSet::showOnPane(std::size_t k, PictureFit fit)
{
    MonitorPane& pane = *m_panes[k - 1].pane;
    auto showPath = [&](const std::string& path) { return showOn(m_host, pane, path, fit); };
    const std::string fallback = m_entries.fallback();
    // When no entry can be shown, a pane already showing the fallback keeps it without a reload;
    // it goes blank only if loading the fallback fails.
    if (!m_entries.showFirstUsable(static_cast<int>(k), showPath) && pane.shownPath() != fallback &&
        !showPath(fallback))
        pane.showNothing();
    told(pane);
}

void MonitorPaneSet::told(MonitorPane& pane)
{
    // This callback may be left empty; the other three are called unchecked.
    if (m_entries.shown)
        m_entries.shown(pane);
}

void MonitorPaneSet::changePictures(PictureFit fit)
{
    for (std::size_t k = 1; k <= m_panes.size(); ++k)
        showOnPane(k, fit);
}

void MonitorPaneSet::hintChanges(PictureFit fit)
{
    for (std::size_t k = 1; k <= m_panes.size(); ++k) {
        // A change moves the primary on by one, so pane 2, now showing 2 ahead, will need today's
        // 3 ahead.
        if (const std::optional<std::string> next = m_entries.usable(static_cast<int>(k) + 1)) {
            PictureHost& host = m_panes[k - 1].pane->host();
            host.preparePicture(*next, kMaxPicturePixels, fit.on(host));
        }
    }
}

void MonitorPaneSet::frames()
{
    for (HeldPane& held : m_panes)
        held.pane->engine().Timer1_Timer();
}

void MonitorPaneSet::dropReset()
{
    for (HeldPane& held : m_panes)
        held.pane->engine().dropReset();
}

} // namespace quillmere
