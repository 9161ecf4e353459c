// What the live player and the offline renderer share, so that a song renders
// offline exactly as it sounds: the synthesiser's settings, reading a song
// into memory with its sanity checks, and quieting FluidSynth's own logging.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <fluidsynth.h>

namespace quillmere::synth {

inline constexpr double kSampleRate = 44100.0;

// A new settings object with the program's synthesiser settings.
fluid_settings_t* newSettings();

// The bytes of a Standard MIDI File, or nothing when the file is missing,
// unreadable, unreasonably large or does not start like a MIDI file.
std::optional<std::vector<char>> readSong(const std::string& path);

// FluidSynth (and ALSA below it) print their errors and warnings to standard
// error by themselves; the program reports a failure in one line of its own.
void quietLogging();

} // namespace quillmere::synth
