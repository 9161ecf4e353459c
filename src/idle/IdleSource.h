// The port through which the idle watcher hears how long the user has been
// away: one desktop's own idle signal (a Wayland idle protocol, the X
// server's screen-saver timer), which also honours what holds blanking off
// there. Each backend implements it; the watcher's event loop watches fd().
#pragma once

#include "idle/IdleWatch.h"

namespace quillmere {

class IdleEvents {
public:
    virtual ~IdleEvents() = default;
    virtual void idle() = 0;   // the chosen time has passed without input
    virtual void active() = 0; // input again after idle()
};

class IdleSource {
public:
    virtual ~IdleSource() = default;
    // What the source is, for the watcher's messages ("X11", ...).
    virtual const char* name() const = 0;
    // The connection to watch for reading; -1 for a source that is only
    // ticked.
    virtual int fd() const = 0;
    // Reads what has arrived and reports it. False: the connection has gone,
    // which is the end of the session.
    virtual bool dispatch(IdleEvents& events) = 0;
    // A screen-saver daemon this source can see running the screen saving.
    virtual OtherSaver otherSaver() { return OtherSaver::Nobody; }
    // Called every nextTickMs(): a source that asks for the idle time, keeps
    // something up to date on the desktop's side, or checks for a change it
    // may not have been told of, does it here. False: the session has gone.
    virtual bool tick(IdleEvents&) { return true; }
    virtual int nextTickMs() const { return 1000; }
    // The idle time passed and the watcher starts nothing: take back what
    // the desktop itself shows for it.
    virtual void dismiss() {}
};

} // namespace quillmere
