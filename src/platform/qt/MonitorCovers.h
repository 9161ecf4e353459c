// One frameless top-most window in the background colour over every monitor
// but the primary (the saver's own), or with EveryMonitor one that shows
// pictures of its own (a pane), kept in step with monitors that come, go or
// change while the saver runs. Its input goes to the owner's handlers,
// so the saver's exit rules hold on every monitor. Decides no rule itself.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

#include "CoverWindow.h"
#include "saver/SaverHost.h"

class QEvent;
class QKeyEvent;
class QScreen;
class QWidget;

namespace quillmere {

class MonitorCovers : public QObject {
    Q_OBJECT
public:
    // Where a cover's input goes: every mouse event and every key press, to
    // the saver window, whose logic decides what each means.
    using Input = CoverInput;

    MonitorCovers(QColor background, Input input, QObject* parent = nullptr);
    ~MonitorCovers() override;

    void setBackground(QColor background);
    // Hidden while the saver hides it on its own window.
    void setCursorVisible(bool visible);
    // Covers the other monitors now and from then on follows every change.
    void start();

    // EveryMonitor: each monitor gets a pane (a cover that shows pictures)
    // in place of a plain cover. Set before start().
    void setPanes(bool on) { m_panes = on; }
    // The panes, in the order the monitors are listed, and those of monitors
    // that went, kept until the saver's logic releases them.
    MonitorPaneList panes() const;
    void releasePane(PaneId id);

    // The covers shown, for tests and diagnostics.
    std::vector<QWidget*> covers() const;

signals:
    // The monitors changed and the covers now match them.
    void changed();

private:
    struct Slot {
        QPointer<QWidget> cover;
        PaneId pane = 0; // a pane's name for the saver's logic, or 0
    };
    // Makes the covers match the monitors, leaving out `gone`.
    void sync(QScreen* gone = nullptr);
    void watch(QScreen* screen);
    // Takes a cover off its monitor: a plain one goes, a pane waits for its release.
    void retire(const Slot& slot);

    QColor m_background;
    bool m_cursorVisible = false;
    Input m_input;
    bool m_started = false;
    bool m_panes = false;
    std::map<QScreen*, Slot> m_covers;
    std::map<PaneId, QPointer<QWidget>> m_gonePanes;
    PaneId m_panesMade = 0;
};

} // namespace quillmere
