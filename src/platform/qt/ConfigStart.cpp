#include "ModeStarts.h"

#include <QApplication>

#include "QtEnvironment.h"
#include "QtSettingsStore.h"
#include "SetupDialog.h"
#include "platform/fluidsynth/FluidSynthPlayer.h"

namespace quillmere {

int runConfig(QApplication&)
{
    QtSettingsStore store;
    const std::unique_ptr<MidiPlayer> player = createMidiPlayer();
    SetupDialog dialog(store, *player, qtDataFolder());
    // Modal and without an owner: the invocation ends when it closes.
    dialog.exec();
    return 0;
}

} // namespace quillmere
