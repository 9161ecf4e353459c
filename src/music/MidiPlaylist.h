// The saver's background music: the playlist of the ten songs, the music keys
// and the sound-off countdown, driven by two one-second timer ticks.
// Owns only the music state; plays through the MidiPlayer interface and reads
// the store through Settings. Knows no toolkit and no synthesiser.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "music/MidiPlayer.h"
#include "settings/DataFolder.h"
#include "settings/Settings.h"

namespace quillmere {

// The minutes after which the music may stop (SoundOff); any other value
// never stops it. The dialog offers exactly these.
inline constexpr std::array<std::int16_t, 19> kSoundOffMinutes{1,  2,  3,  4,   5,   10,  15,  20,  30, 45,
                                                               60, 90, 120, 180, 240, 300, 360, 420, 480};

class MidiPlaylist {
public:
    MidiPlaylist(MidiPlayer& player, Settings& settings, const DataFolder& folder);

    // Load steps, called by the saver window in its load order.
    void hidePlayer();     // the player never shows anything
    void resetTrack();     // MidiTrack := 0
    void readMusic();      // Music := "Music", default "1"
    void readMidiFlags();  // MidiOn(1..10) from "Midi1".."Midi10", default "1"
    void readSoundOff();   // SoundOffMinutes from "SoundOff", default "1"; SoundOff() when not 0

    // The playlist timer: only call while timerMidiEnabled().
    void TimerMIDI_Timer();
    // The sound-off timer: runs for the whole life of the window.
    void Timer3_Timer();
    bool timerMidiEnabled() const { return m_timerMidiEnabled; }

    // "n", "q" and "s". Returns true when the key was a music key and was
    // handled; any other key is the window's business.
    bool musicKey(char c);
    // For the keys that end the saver.
    void StopPlay();

    // Moves MidiTrack to the next position whose flag is set, cyclically;
    // false (and MidiTrack unchanged) when no flag is set.
    bool MidiSoundsCheckedNext();
    // Plays the song of MidiTrack (song 1 while MidiTrack is 0) and turns the
    // playlist timer on.
    void MidiSounds();
    // SoundOffMinutes turned into SoundOffLimit seconds by the minute table.
    void SoundOff();

    std::int16_t MidiTrack() const { return m_midiTrack; }
    std::int16_t MidiOn(int n) const { return m_midiOn.at(static_cast<std::size_t>(n)); }
    std::int16_t Music() const { return m_music; }
    std::int16_t SoundOffMinutes() const { return m_soundOffMinutes; }
    std::int16_t SoundOffLimit() const { return m_soundOffLimit; }
    std::int32_t SoundOffCount() const { return m_soundOffCount; }

    // Full path of the song at position n (1..10).
    std::string songPath(int n) const;

private:
    void clearFlags();
    void readFlags(const char* prefix);
    // The playlist starts songs on its own only while this holds: "PLAY MUSIC"
    // is checked, or the user asked for music with "s" during this run.
    bool autoPlayAllowed() const { return m_music != 0 || m_userStarted; }

    MidiPlayer& m_player;
    Settings& m_settings;
    const DataFolder& m_folder;

    std::array<std::int16_t, 11> m_midiOn{}; // position 0 is never used
    std::int16_t m_midiTrack = 0;
    std::int16_t m_music = 1;
    std::int16_t m_soundOffMinutes = 0;
    std::int16_t m_soundOffLimit = 0;
    std::int32_t m_soundOffCount = 0;
    bool m_timerMidiEnabled = true; // on from the window's creation
    bool m_userStarted = false;
};

} // namespace quillmere
