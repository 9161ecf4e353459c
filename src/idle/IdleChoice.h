// The Display tab's "Start the saver after N minutes without input" (Linux
// only): what its controls show, and what turning it on or off or choosing
// other minutes does to the IdleMinutes key, the autostart entry and the
// running watcher. The platform does the file and process work through
// IdleSetupHost; this class decides. Knows no widget.
#pragma once

#include <string>
#include <vector>

#include "idle/IdleWatch.h"
#include "settings/Settings.h"

namespace quillmere {

class IdleSetupHost {
public:
    virtual ~IdleSetupHost() = default;
    // The absolute path of this program, for the autostart entry.
    virtual std::string programPath() = 0;
    // Writes the user's autostart entry, replacing any; false when it failed.
    virtual bool writeAutostartEntry(const std::string& text) = 0;
    virtual void removeAutostartEntry() = 0;
    // The session's watcher: started now, or stopped (and gone) on return.
    virtual void startWatcher() = 0;
    virtual void stopWatcher() = 0;
    // A screen-saver daemon in charge of this session, if any.
    virtual OtherSaver otherSaver() = 0;
};

class IdleChoice {
public:
    IdleChoice(Settings& settings, IdleSetupHost& host) : m_settings(settings), m_host(host) {}

    // The combo box's items: the same minutes as the sound-off list's.
    static const std::vector<std::string>& minuteItems();

    // Reads the key: on with its minutes, or off.
    void Form_Load();
    // The check box: on writes the shown minutes, the entry and starts the
    // watcher; off writes 0, removes the entry and stops the watcher.
    void chkIdle_Click(bool on);
    // Minutes picked from the list (only while on): written at once, and
    // the watcher started again with them. The entry holds no minutes and
    // stays as it is.
    void cboIdleMinutes_Chosen(int index);

    bool on() const { return m_on; }
    int minutesIndex() const { return m_index; }
    // A line under the controls: which daemon is in charge instead, or why
    // the entry could not be written; empty otherwise.
    const std::string& note() const { return m_note; }

private:
    void startWatcher();

    Settings& m_settings;
    IdleSetupHost& m_host;
    bool m_on = false;
    int m_index = 0;
    std::string m_note;
};

} // namespace quillmere
