// FluidSynth's functions, looked up in its library when music is first
// wanted instead of bound by the loader at process start: linked in, the
// library and the forty-odd libraries it brings (audio servers, codecs,
// SDL) cost every start of the program some 20 ms before main() runs,
// though most runs of the saver and the dialog never play a note.
#pragma once

#include <fluidsynth.h>

namespace quillmere::synth {

#define QUILLMERE_FLUID_FUNCTIONS(X)                                                                                   \
    X(fluid_set_log_function)                                                                                          \
    X(new_fluid_settings)                                                                                              \
    X(delete_fluid_settings)                                                                                           \
    X(fluid_settings_setint)                                                                                           \
    X(fluid_settings_setnum)                                                                                           \
    X(fluid_settings_setstr)                                                                                           \
    X(fluid_settings_getnum)                                                                                           \
    X(new_fluid_synth)                                                                                                 \
    X(delete_fluid_synth)                                                                                              \
    X(fluid_synth_sfload)                                                                                              \
    X(fluid_synth_process)                                                                                             \
    X(fluid_synth_write_s16)                                                                                           \
    X(fluid_synth_all_sounds_off)                                                                                      \
    X(fluid_synth_bank_select)                                                                                         \
    X(fluid_synth_program_change)                                                                                      \
    X(fluid_synth_get_program)                                                                                         \
    X(fluid_synth_get_channel_preset)                                                                                  \
    X(fluid_synth_count_midi_channels)                                                                                 \
    X(fluid_synth_handle_midi_event)                                                                                   \
    X(new_fluid_player)                                                                                                \
    X(delete_fluid_player)                                                                                             \
    X(fluid_player_add_mem)                                                                                            \
    X(fluid_player_play)                                                                                               \
    X(fluid_player_stop)                                                                                               \
    X(fluid_player_get_status)                                                                                         \
    X(fluid_player_set_playback_callback)                                                                              \
    X(fluid_midi_event_get_type)                                                                                       \
    X(fluid_midi_event_get_channel)                                                                                    \
    X(fluid_midi_event_get_velocity)                                                                                   \
    X(new_fluid_audio_driver2)                                                                                         \
    X(delete_fluid_audio_driver)

struct FluidApi {
#define QUILLMERE_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    QUILLMERE_FLUID_FUNCTIONS(QUILLMERE_FLUID_POINTER)
#undef QUILLMERE_FLUID_POINTER
};

// The library's functions, loaded by the first call on any thread and kept
// for the process's life; nullptr (and one line on standard error) when the
// library or one of them cannot be found.
const FluidApi* fluid();

// The functions, once fluid() has answered with them.
inline const FluidApi& fl()
{
    return *fluid();
}

} // namespace quillmere::synth
