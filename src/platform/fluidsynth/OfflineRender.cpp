/*
 * Plays a song through a synthesiser with no audio driver and measures the loudness of the result.
 * Setup runs as a chain in which each step needs the one before, and a failure leaves the result
 * at its defaults with `loaded` false. Rendering itself moves the song forward, block by block.
 */
#include "platform/fluidsynth/OfflineRender.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/fluidsynth/SynthSetup.h"

namespace quillmere {

OfflineRender renderMidiOffline(const std::string& soundFont, const std::string& midiPath, double maxSeconds,
                                bool keepSamples)
{
    OfflineRender r;
    if (!synth::fluid())
        return r;
    synth::quietLogging();
    auto song = synth::readSong(midiPath);
    fluid_settings_t* settings = synth::newSettings();
    fluid_synth_t* fs = settings ? synth::fl().new_fluid_synth(settings) : nullptr;
    fluid_player_t* player = nullptr;
    std::optional<synth::DeferredPrograms> programs;
    if (fs)
        programs.emplace(fs);
    if (fs && song && programs->loadSoundFont(soundFont) != FLUID_FAILED) {
        player = synth::fl().new_fluid_player(fs);
        // Attached before play starts: loading selected no programs, so the callback must see the
        // first note to choose one.
        if (player)
            programs->attach(player);
        if (player && synth::fl().fluid_player_add_mem(player, song->data(), song->size()) == FLUID_OK
            && synth::fl().fluid_player_play(player) == FLUID_OK)
            r.loaded = true;
    }
    if (r.loaded) {
        double rate = 0;
        synth::fl().fluid_settings_getnum(settings, "synth.sample-rate", &rate);
        r.sampleRate = rate;
        constexpr int kBlock = 4096;
        std::vector<std::int16_t> buf(2 * kBlock);
        // Checked only between blocks, so the length is rounded up: 1 second at 44100 Hz renders
        // 11 blocks, 45056 frames.
        const auto maxFrames = static_cast<std::size_t>(maxSeconds * rate);
        double sumSquares = 0;
        int peak = 0;
        while (synth::fl().fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && r.frames < maxFrames) {
            // Offsets 0 and 1 with stride 2 interleave left and right in one buffer.
            synth::fl().fluid_synth_write_s16(fs, kBlock, buf.data(), 0, 2, buf.data(), 1, 2);
            for (std::int16_t v : buf) {
                sumSquares += static_cast<double>(v) * v;
                // Widened to int first, because 32768, the magnitude of the lowest sample, does
                // not fit in 16 bits.
                peak = std::max(peak, std::abs(static_cast<int>(v)));
            }
            if (keepSamples)
                r.samples.insert(r.samples.end(), buf.begin(), buf.end());
            r.frames += kBlock;
        }
        if (r.frames > 0)
            r.rms = std::sqrt(sumSquares / (2.0 * static_cast<double>(r.frames))) / 32768.0;
        r.peak = peak / 32768.0;
    }
    // Freed in reverse order of creation, since the player uses the synthesiser and that uses the
    // settings.
    if (player)
        synth::fl().delete_fluid_player(player);
    if (fs)
        synth::fl().delete_fluid_synth(fs);
    if (settings)
        synth::fl().delete_fluid_settings(settings);
    return r;
}

} // namespace quillmere
