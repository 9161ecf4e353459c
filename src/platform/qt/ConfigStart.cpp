#include "ModeStarts.h"

#include <QApplication>

#include "QtEnvironment.h"
#include "QtSettingsStore.h"
#include "SetupDialog.h"
#include "platform/fluidsynth/FluidSynthPlayer.h"
#include "platform/posix/PosixFileReplacer.h"

namespace quillmere {

int runConfig(QApplication&)
{
    QtSettingsStore store;
    const std::unique_ptr<MidiPlayer> player = createMidiPlayer();
    PosixFileReplacer files;
    SetupDialog dialog(store, *player, files, qtDataFolder());
    // Modal and without an owner: the invocation ends when it closes.
    dialog.exec();
    return 0;
}

} // namespace quillmere
