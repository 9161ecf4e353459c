#include "platform/fluidsynth/FluidSynthPlayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/fluidsynth/SynthSetup.h"
#include "settings/DataFolder.h"

namespace quillmere {

namespace {

// One synthesiser with one audio driver, loaded on a worker thread; one
// FluidSynth player per song, because a player cannot be restarted cleanly.
//
// Threads: the UI thread calls PlayFile/StopPlay/IsPlaying, the worker thread
// publishes the loaded synthesiser once, and FluidSynth's audio thread renders
// through render(). m_mutex is held by render() for the whole of each block,
// so a player is never deleted while the audio thread is inside it.
class FluidSynthPlayer final : public MidiPlayer {
public:
    // Nothing is opened or loaded until the first song is asked for: a saver
    // whose music is off, or a dialog whose test buttons stay untouched,
    // never pays for the audio device or the SoundFont.
    explicit FluidSynthPlayer(FluidSynthOptions options) : m_options(std::move(options)) {}

    ~FluidSynthPlayer() override
    {
        m_closing = true;
        if (m_worker.joinable())
            m_worker.join();
        closeDevice();
        {
            std::lock_guard lock(m_mutex);
            dropSong();
        }
        if (m_synth)
            synth::fl().delete_fluid_synth(m_synth);
        if (m_settings)
            synth::fl().delete_fluid_settings(m_settings);
    }

    void PlayFile(const std::string& path, std::int32_t, std::int32_t) override
    {
        std::lock_guard lock(m_mutex);
        switch (m_state) {
        case State::Idle:
            m_state = State::Loading;
            m_pending = path;
            m_worker = std::thread([this] { load(); });
            break;
        case State::Loading:
            // Played as soon as the synthesiser is ready; a later call wins.
            m_pending = path;
            break;
        case State::Ready:
            startSong(path);
            break;
        case State::Off:
            break;
        }
    }

    void StopPlay() override
    {
        std::lock_guard lock(m_mutex);
        m_pending.reset();
        dropSong();
    }

    bool IsPlaying() override
    {
        std::lock_guard lock(m_mutex);
        if (m_state == State::Loading)
            return m_pending.has_value();
        if (m_state != State::Ready || !m_player)
            return false;
        return synth::fl().fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
    }

private:
    enum class State { Idle, Loading, Ready, Off };

    // The device is opened before the SoundFont is read: with no device no
    // note can play, and the SoundFont is never loaded.
    void load()
    {
        if (!synth::fluid())
            return goOff();
        synth::quietLogging();
        auto soundFont = findSoundFont(m_options.soundFonts);
        if (!soundFont) {
            std::fprintf(stderr, "quillmere: no General MIDI SoundFont found (install timgm6mb-soundfont); "
                                 "music is off\n");
            return goOff();
        }
        m_settings = synth::newSettings();
        if (!m_settings)
            return goOff();
        // Samples are read when a song selects an instrument, not all at
        // once: a large General MIDI SoundFont then costs a few megabytes.
        synth::fl().fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
        for (const auto& [name, value] : m_options.driverSettings)
            synth::fl().fluid_settings_setstr(m_settings, name.c_str(), value.c_str());
        // Made before any driver opens: render() uses it from the first block.
        m_synth = synth::fl().new_fluid_synth(m_settings);
        if (!m_synth)
            return goOff();
        m_programs.emplace(m_synth);
        fluid_audio_driver_t* driver = nullptr;
        std::string tried;
        for (const auto& name : m_options.audioDrivers) {
            if (m_closing)
                return goOff();
            if (name == "null") {
                startNullDevice();
                break;
            }
            synth::fl().fluid_settings_setstr(m_settings, "audio.driver", name.c_str());
            driver = synth::fl().new_fluid_audio_driver2(m_settings, &FluidSynthPlayer::render, this);
            if (driver)
                break;
            tried += (tried.empty() ? "" : ", ") + name;
        }
        if (!driver && !m_nullRunning) {
            std::fprintf(stderr, "quillmere: no audio device could be opened (tried %s); music is off\n",
                         tried.c_str());
            return goOff();
        }
        m_driver = driver;
        if (m_closing || m_programs->loadSoundFont(*soundFont) == FLUID_FAILED) {
            if (!m_closing)
                std::fprintf(stderr, "quillmere: the SoundFont %s could not be loaded; music is off\n",
                             soundFont->c_str());
            closeDevice();
            return goOff();
        }
        std::lock_guard lock(m_mutex);
        m_state = State::Ready;
        if (m_pending) {
            startSong(*m_pending);
            m_pending.reset();
        }
    }

    // Without the lock: closing waits for the audio thread, which may be
    // waiting for the lock in render().
    void closeDevice()
    {
        if (m_driver)
            synth::fl().delete_fluid_audio_driver(m_driver);
        m_driver = nullptr;
        m_nullRunning = false;
        if (m_nullDevice.joinable())
            m_nullDevice.join();
    }

    void goOff()
    {
        std::lock_guard lock(m_mutex);
        m_state = State::Off;
        m_pending.reset();
    }

    // Called with m_mutex held.
    void startSong(const std::string& path)
    {
        dropSong();
        // A missing or damaged file plays nothing and reads as not playing.
        auto song = synth::readSong(path);
        if (!song)
            return;
        m_player = synth::fl().new_fluid_player(m_synth);
        if (!m_player)
            return;
        m_programs->attach(m_player);
        if (synth::fl().fluid_player_add_mem(m_player, song->data(), song->size()) != FLUID_OK
            || synth::fl().fluid_player_play(m_player) != FLUID_OK)
            dropSong();
    }

    // Called with m_mutex held. fluid_player_stop only pauses a player, and
    // its notes would ring on: delete it and silence every channel.
    void dropSong()
    {
        if (!m_player)
            return;
        synth::fl().fluid_player_stop(m_player);
        synth::fl().delete_fluid_player(m_player);
        m_player = nullptr;
        synth::fl().fluid_synth_all_sounds_off(m_synth, -1);
    }

    // Pulls audio like a sound card would, in blocks of 10 ms of wall time.
    void startNullDevice()
    {
        m_nullRunning = true;
        m_nullDevice = std::thread([this] {
            constexpr int kFrames = static_cast<int>(synth::kSampleRate / 100);
            std::vector<float> left(kFrames), right(kFrames);
            auto next = std::chrono::steady_clock::now();
            while (m_nullRunning) {
                std::fill(left.begin(), left.end(), 0.0f);
                std::fill(right.begin(), right.end(), 0.0f);
                float* out[2] = {left.data(), right.data()};
                render(this, kFrames, 0, nullptr, 2, out);
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
            }
        });
    }

    static int render(void* data, int len, int nfx, float* fx[], int nout, float* out[])
    {
        auto* self = static_cast<FluidSynthPlayer*>(data);
        std::lock_guard lock(self->m_mutex);
        if (nfx == 0) {
            // Drivers without effect buffers: mix reverb and chorus into the dry signal.
            float* fxb[4] = {out[0], out[1], out[0], out[1]};
            return synth::fl().fluid_synth_process(self->m_synth, len, 4, fxb, nout, out);
        }
        return synth::fl().fluid_synth_process(self->m_synth, len, nfx, fx, nout, out);
    }

    FluidSynthOptions m_options;
    std::thread m_worker;
    std::atomic<bool> m_closing{false};
    std::thread m_nullDevice;
    std::atomic<bool> m_nullRunning{false};

    // Made by the worker before it publishes Ready, deleted after it ended.
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    std::optional<synth::DeferredPrograms> m_programs;
    fluid_audio_driver_t* m_driver = nullptr;

    std::mutex m_mutex; // guards everything below
    State m_state = State::Idle;
    std::optional<std::string> m_pending;
    fluid_player_t* m_player = nullptr;
};

} // namespace

std::vector<std::string> defaultSoundFonts()
{
    return {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/soundfonts/TimGM6mb.sf2",
    };
}

std::vector<std::string> defaultAudioDrivers()
{
    return {"pipewire", "pulseaudio", "alsa"};
}

std::optional<std::string> findSoundFont(const std::vector<std::string>& candidates)
{
    for (const auto& c : candidates) {
        if (FileExists(c))
            return c;
    }
    return std::nullopt;
}

std::unique_ptr<MidiPlayer> createMidiPlayer()
{
    return createMidiPlayer({defaultSoundFonts(), defaultAudioDrivers(), {}});
}

std::unique_ptr<MidiPlayer> createMidiPlayer(FluidSynthOptions options)
{
    return std::make_unique<FluidSynthPlayer>(std::move(options));
}

} // namespace quillmere
