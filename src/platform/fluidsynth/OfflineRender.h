// Renders a MIDI file to 16-bit stereo samples without any audio device, as
// fast as the machine allows, with the same synthesiser settings as the live
// player. Used to check the shipped songs; plays nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

struct OfflineRender {
    bool loaded = false;          // SoundFont and song were accepted
    std::size_t frames = 0;       // stereo frames rendered until the song ended
    double sampleRate = 0;
    double rms = 0;               // over both channels, full scale = 1
    double peak = 0;              // full scale = 1
    std::vector<std::int16_t> samples; // interleaved, only when asked for

    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

// Stops at the song's end or after `maxSeconds`, whichever comes first.
OfflineRender renderMidiOffline(const std::string& soundFont, const std::string& midiPath, double maxSeconds,
                                bool keepSamples = false);

} // namespace quillmere
