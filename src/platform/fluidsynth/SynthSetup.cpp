#include "platform/fluidsynth/SynthSetup.h"

#include "settings/DataFolder.h"

#include <cstring>
#include <fstream>
#include <iterator>

#ifdef QUILLMERE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace quillmere::synth {

namespace {
// Far above any real background song (ours are under 10 kB); keeps a huge
// file named *.mid from being read into memory whole.
constexpr std::streamsize kMaxSongBytes = 4 * 1024 * 1024;

#ifdef QUILLMERE_HAVE_ALSA
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
} // namespace

fluid_settings_t* newSettings()
{
    fluid_settings_t* s = new_fluid_settings();
    if (!s)
        return nullptr;
    fluid_settings_setnum(s, "synth.sample-rate", kSampleRate);
    // Background music: clearly audible, with headroom for the louder songs.
    fluid_settings_setnum(s, "synth.gain", 1.0);
    fluid_settings_setint(s, "synth.reverb.active", 1);
    fluid_settings_setint(s, "synth.chorus.active", 1);
    // The player follows the synthesiser's rendered samples, not the wall
    // clock: playback keeps time with the audio, and offline renders are exact.
    fluid_settings_setstr(s, "player.timing-source", "sample");
    // Each song starts from a clean synthesiser (programs, controllers).
    fluid_settings_setint(s, "player.reset-synth", 1);
    // A failed attempt at real-time priority is harmless; don't ask for it.
    fluid_settings_setint(s, "audio.realtime-prio", 0);
    return s;
}

std::optional<std::vector<char>> readSong(const std::string& path)
{
    // A FIFO would block the open until a writer comes; a device never ends.
    if (!FileExists(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamsize size = in.tellg();
    if (size < 14 || size > kMaxSongBytes)
        return std::nullopt;
    in.seekg(0);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (!in.read(bytes.data(), size))
        return std::nullopt;
    if (std::memcmp(bytes.data(), "MThd", 4) != 0)
        return std::nullopt;
    return bytes;
}

void quietLogging()
{
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
#ifdef QUILLMERE_HAVE_ALSA
    snd_lib_error_set_handler(&quietAlsa);
#endif
}

} // namespace quillmere::synth
