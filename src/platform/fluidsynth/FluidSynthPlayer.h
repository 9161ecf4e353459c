// The real MIDI player: FluidSynth with a General MIDI SoundFont from the
// system's shared SoundFont folder. Creating it never blocks the caller on
// loading the SoundFont.
#pragma once

#include <memory>

#include "platform/MidiPlayer.h"

namespace quillmere {

// A player for the saver or the dialog. With no audio device (or no
// SoundFont) it stays silent: IsPlaying reads false and one line goes to
// standard error.
std::unique_ptr<MidiPlayer> createMidiPlayer();

} // namespace quillmere
