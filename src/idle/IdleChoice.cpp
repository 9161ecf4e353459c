/*
 * Keeps the state of the idle controls and carries each change to the IdleMinutes key, the
 * autostart entry and the running watcher. Form_Load sets the state from the stored key, and the
 * handlers return early when nothing changes. The key is written before the watcher starts, since
 * the watcher reads it then. Items and indices both come from kSoundOffMinutes, so one index
 * serves for both.
 */
#include "idle/IdleChoice.h"

#include <algorithm>

#include "idle/AutostartEntry.h"
#include "music/MidiPlaylist.h"
#include "settings/SettingsKeys.h"

namespace quillmere {

namespace {
// Shown while off, the first choice a user is offered.
constexpr std::int16_t kOfferedMinutes = 10;

int indexOf(std::int16_t minutes)
{
    const auto it = std::find(kSoundOffMinutes.begin(), kSoundOffMinutes.end(), minutes);
    return it == kSoundOffMinutes.end() ? -1 : static_cast<int>(it - kSoundOffMinutes.begin());
}
} // namespace

const std::vector<std::string>& IdleChoice::minuteItems()
{
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v;
        for (const std::int16_t minutes : kSoundOffMinutes)
            v.push_back(std::to_string(minutes));
        return v;
    }();
    return items;
}

void IdleChoice::Form_Load()
{
    const std::int16_t minutes = m_settings.dialogInt16(keys::IdleMinutes);
    m_on = idleThresholdMs(minutes) > 0;
    // While on, the lookup can't fail, because idleThresholdMs gives 0 for minutes outside the
    // list. kOfferedMinutes must stay in that list as well: chkIdle_Click uses m_index as a
    // subscript without checking it.
    m_index = m_on ? indexOf(minutes) : indexOf(kOfferedMinutes);
    const OtherSaver other = m_host.otherSaver();
    m_note = other == OtherSaver::Nobody
                 ? ""
                 : otherSaverName(other) + " is in charge of the screen saving here: choose Quillmere there; this choice starts nothing.";
}

void IdleChoice::chkIdle_Click(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (!on) {
        m_settings.WriteSetting(keys::IdleMinutes, "0");
        m_host.removeAutostartEntry();
        m_host.stopWatcher();
        return;
    }
    // A failed entry only sets the note; the watcher still starts for this session.
    m_settings.WriteSetting(keys::IdleMinutes, minuteItems()[static_cast<std::size_t>(m_index)]);
    // The user asked for it: an entry of theirs gives way to ours.
    if (!m_host.writeAutostartEntry(autostartEntryText(m_host.programPath())))
        m_note = "The autostart entry could not be written: the saver starts by itself only until you log out.";
    startWatcher();
}

void IdleChoice::cboIdleMinutes_Chosen(int index)
{
    if (index < 0 || index >= static_cast<int>(minuteItems().size()) || index == m_index)
        return;
    m_index = index;
    // While off, the choice lives only in m_index, and chkIdle_Click writes it when the watcher is
    // turned on.
    if (!m_on)
        return;
    m_settings.WriteSetting(keys::IdleMinutes, minuteItems()[static_cast<std::size_t>(index)]);
    startWatcher();
}

void IdleChoice::startWatcher()
{
    // A watcher reads the minutes once, as it starts.
    m_host.stopWatcher();
    m_host.startWatcher();
}

} // namespace quillmere
