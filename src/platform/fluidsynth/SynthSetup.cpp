#include "platform/fluidsynth/SynthSetup.h"

#include "settings/DataFolder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#ifdef QUILLMERE_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#endif

namespace quillmere::synth {

namespace {
// Far above any real background song (ours are under 10 kB); keeps a huge
// file named *.mid from being read into memory whole.
constexpr std::streamsize kMaxSongBytes = 4 * 1024 * 1024;

// MIDI status bytes, without the channel.
constexpr int kNoteOn = 0x90;
constexpr int kProgramChange = 0xc0;

#ifdef QUILLMERE_HAVE_ALSA
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
} // namespace

fluid_settings_t* newSettings()
{
    fluid_settings_t* s = fl().new_fluid_settings();
    if (!s)
        return nullptr;
    fl().fluid_settings_setnum(s, "synth.sample-rate", kSampleRate);
    // Background music: clearly audible, with headroom for the louder songs.
    fl().fluid_settings_setnum(s, "synth.gain", 1.0);
    fl().fluid_settings_setint(s, "synth.reverb.active", 1);
    fl().fluid_settings_setint(s, "synth.chorus.active", 1);
    // The player follows the synthesiser's rendered samples, not the wall
    // clock: playback keeps time with the audio, and offline renders are exact.
    fl().fluid_settings_setstr(s, "player.timing-source", "sample");
    // Each song starts from a clean synthesiser (programs, controllers).
    fl().fluid_settings_setint(s, "player.reset-synth", 1);
    // A failed attempt at real-time priority is harmless; don't ask for it.
    fl().fluid_settings_setint(s, "audio.realtime-prio", 0);
    return s;
}

DeferredPrograms::DeferredPrograms(fluid_synth_t* synth)
    : m_synth(synth), m_pending(static_cast<std::size_t>(std::max(0, fl().fluid_synth_count_midi_channels(synth))), true)
{
}

int DeferredPrograms::loadSoundFont(const std::string& path)
{
    return fl().fluid_synth_sfload(m_synth, path.c_str(), 0);
}

void DeferredPrograms::attach(fluid_player_t* player)
{
    fl().fluid_player_set_playback_callback(player, &DeferredPrograms::handleEvent, this);
}

int DeferredPrograms::handleEvent(void* self, fluid_midi_event_t* event)
{
    auto* me = static_cast<DeferredPrograms*>(self);
    const int channel = fl().fluid_midi_event_get_channel(event);
    if (channel >= 0 && static_cast<std::size_t>(channel) < me->m_pending.size() && me->m_pending[channel]) {
        const int type = fl().fluid_midi_event_get_type(event);
        if (type == kProgramChange) {
            me->m_pending[channel] = false;
        } else if (type == kNoteOn && fl().fluid_midi_event_get_velocity(event) > 0) {
            me->m_pending[channel] = false;
            // A reset by the song itself (a GM System On) has already chosen.
            if (!fl().fluid_synth_get_channel_preset(me->m_synth, channel))
                me->selectStartProgram(channel);
        }
    }
    return fl().fluid_synth_handle_midi_event(me->m_synth, event);
}

void DeferredPrograms::selectStartProgram(int channel)
{
    // The load would have chosen program 0 of bank 0 (the drum channel takes
    // its kit whatever the bank); a bank the song has selected since then
    // only counts from its next program change, so it is kept, not used.
    int sfont = 0, bank = 0, program = 0;
    fl().fluid_synth_get_program(m_synth, channel, &sfont, &bank, &program);
    fl().fluid_synth_bank_select(m_synth, channel, 0);
    fl().fluid_synth_program_change(m_synth, channel, 0);
    fl().fluid_synth_bank_select(m_synth, channel, bank);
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
    fl().fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fl().fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fl().fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fl().fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
#ifdef QUILLMERE_HAVE_ALSA
    // The ALSA that FluidSynth brought in, if it did; never loaded for this.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD)) {
        if (auto set = reinterpret_cast<decltype(&::snd_lib_error_set_handler)>(
                ::dlsym(alsa, "snd_lib_error_set_handler")))
            set(&quietAlsa);
        ::dlclose(alsa);
    }
#endif
}

} // namespace quillmere::synth
