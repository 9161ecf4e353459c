// The real MIDI player: FluidSynth with a General MIDI SoundFont from the
// system's shared SoundFont folders. The audio device and then the SoundFont
// are opened on a worker thread when the first song is asked for, never on
// the caller's. Owns the synthesiser and its audio thread; knows nothing of
// playlists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "music/MidiPlayer.h"

namespace quillmere {

struct FluidSynthOptions {
    // SoundFonts tried in order; the first that exists is loaded.
    std::vector<std::string> soundFonts;
    // FluidSynth audio drivers tried in order; the first that opens is used.
    // "null" is our own silent device: it renders in real time and discards
    // the sound, for runs of the real player on machines without a sound card.
    std::vector<std::string> audioDrivers;
    // Extra FluidSynth string settings applied before the drivers are tried.
    std::vector<std::pair<std::string, std::string>> driverSettings;
};

// Larger General MIDI SoundFonts first, then Debian's default and the small
// one the program depends on.
std::vector<std::string> defaultSoundFonts();
// pipewire, pulseaudio, alsa.
std::vector<std::string> defaultAudioDrivers();
// The first existing file among `candidates`.
std::optional<std::string> findSoundFont(const std::vector<std::string>& candidates);

// A player for the saver or the dialog. With no audio device (or no
// SoundFont) it stays silent: IsPlaying reads false and one line goes to
// standard error.
std::unique_ptr<MidiPlayer> createMidiPlayer();
std::unique_ptr<MidiPlayer> createMidiPlayer(FluidSynthOptions options);

} // namespace quillmere
