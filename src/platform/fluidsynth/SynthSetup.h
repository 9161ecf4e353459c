// What the live player and the offline renderer share, so that a song renders
// offline exactly as it sounds: the synthesiser's settings, loading the
// SoundFont with its programs chosen on demand, reading a song into memory
// with its sanity checks, and quieting FluidSynth's own logging.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/fluidsynth/FluidApi.h"

namespace quillmere::synth {

inline constexpr double kSampleRate = 44100.0;

// A new settings object with the program's synthesiser settings.
fluid_settings_t* newSettings();

// The General MIDI start state (program 0 on every channel, the drum kit on
// channel 10), taken by each channel only when it first needs it. Loading a
// SoundFont the usual way selects it on all channels at once, and with
// samples loaded on demand that reads a grand piano and a drum kit (17 MB of
// FluidR3) whether or not a song ever plays them. Here the channels start
// with no program; a channel's first note, unless a program change came
// first, selects exactly what the load would have, so songs sound the same.
class DeferredPrograms {
public:
    explicit DeferredPrograms(fluid_synth_t* synth);
    // fluid_synth_sfload without selecting any program: the SoundFont's id,
    // or FLUID_FAILED.
    int loadSoundFont(const std::string& path);
    // Routes `player`'s events to the synthesiser through here. The state is
    // the synthesiser's, kept across the players of later songs.
    void attach(fluid_player_t* player);

private:
    static int handleEvent(void* self, fluid_midi_event_t* event);
    void selectStartProgram(int channel);

    fluid_synth_t* m_synth;
    // Per channel: no program has been asked for yet.
    std::vector<bool> m_pending;
};

// The bytes of a Standard MIDI File, or nothing when the file is missing,
// unreadable, unreasonably large or does not start like a MIDI file.
std::optional<std::vector<char>> readSong(const std::string& path);

// FluidSynth (and ALSA below it) print their errors and warnings to standard
// error by themselves; the program reports a failure in one line of its own.
void quietLogging();

} // namespace quillmere::synth
