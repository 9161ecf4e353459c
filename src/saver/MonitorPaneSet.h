// EveryMonitor's panes, one per monitor beside the primary: kept in step with
// the panes the host lists, each showing the entry its place gives it, told
// the next one ahead of a change, and let go of once its monitor has gone.
// Which entry comes next and which failed before are frmMain's; the set asks
// for them through Entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "saver/MonitorPane.h"
#include "saver/SaverHost.h"

namespace quillmere {

class MonitorPaneSet {
public:
    // The entries as frmMain shows them: `ahead` places ahead of the
    // primary's current one (monitor k shows ahead = k).
    struct Entries {
        // The skip rule: of the entries ahead, ahead + 1, ... the first that
        // `show` shows, passing over those that failed; false when none can
        // be shown.
        std::function<bool(int ahead, const std::function<bool(const std::string&)>& show)> showFirstUsable;
        // The entry `ahead` places on, or nothing when it failed before.
        std::function<std::optional<std::string>(int ahead)> usable;
        // The installed picture, shown where no entry can be.
        std::function<std::string()> fallback;
        // Told each time a pane's picture changed, nothing is shown on it, or
        // it followed its monitor: what is drawn over the picture follows.
        std::function<void(MonitorPane&)> shown;
    };

    // `seed` is the saver's: each pane's drops are seeded from it, far apart.
    MonitorPaneSet(SaverHost& host, std::uint64_t seed, Entries entries);

    // EveryMonitor on: the host gives each monitor beside the primary a pane,
    // and the set fills them.
    void start(PictureFit fit);
    // Makes the panes match the host's, keeping those that stay (they follow
    // their monitors' sizes), filling new ones, and releasing the panes of
    // monitors that went once nothing here holds them.
    void sync(PictureFit fit);
    // Every monitor shows its entry, or the next that can be shown, or the
    // installed picture.
    void changePictures(PictureFit fit);
    // Names to each pane's host the entry it will show after the next change.
    void hintChanges(PictureFit fit);
    // A frame of every pane's drops; their frames never yield, so the set
    // cannot change under them.
    void frames();
    void dropReset();

    std::size_t size() const { return m_panes.size(); }
    const MonitorPane& pane(std::size_t i) const { return *m_panes[i].pane; }

private:
    // Monitor k (1 for the first pane) shows its entry, or the next that can
    // be shown, or the installed picture.
    void showOnPane(std::size_t k, PictureFit fit);
    void told(MonitorPane& pane);

    SaverHost& m_host;
    std::uint64_t m_seed;
    Entries m_entries;
    bool m_on = false;
    // Each pane with the host's name for it, which says whether a pane the
    // host lists is one held here.
    struct HeldPane {
        PaneId id = 0;
        std::unique_ptr<MonitorPane> pane;
    };
    std::vector<HeldPane> m_panes;
    // Panes made so far: each gets drops of its own from its own seed.
    std::uint64_t m_panesMade = 0;
};

} // namespace quillmere
