#include "music/MidiPlaylist.h"

#include <algorithm>

#include "settings/SettingsKeys.h"

namespace quillmere {

namespace {
constexpr int kSongs = 10;
// The count never holds more than this after a tick; past it, it starts from 0.
constexpr std::int32_t kCountWrap = 86398;
} // namespace

MidiPlaylist::MidiPlaylist(MidiPlayer& player, Settings& settings, const DataFolder& folder)
    : m_player(player), m_settings(settings), m_folder(folder)
{
}

void MidiPlaylist::hidePlayer()
{
    m_player.hide();
}

void MidiPlaylist::resetTrack()
{
    m_midiTrack = 0;
}

void MidiPlaylist::readMusic()
{
    m_music = m_settings.saverInt16(keys::Music);
}

void MidiPlaylist::readMidiFlags()
{
    readFlags("Midi");
}

void MidiPlaylist::readSoundOff()
{
    m_soundOffMinutes = m_settings.saverInt16(keys::SoundOff);
    if (m_soundOffMinutes != 0)
        SoundOff();
}

void MidiPlaylist::readFlags(const char* prefix)
{
    for (int n = 1; n <= kSongs; ++n)
        m_midiOn[static_cast<std::size_t>(n)] = m_settings.saverInt16(midiKey(n, prefix));
}

void MidiPlaylist::clearFlags()
{
    for (int n = 1; n <= kSongs; ++n)
        m_midiOn[static_cast<std::size_t>(n)] = 0;
}

std::string MidiPlaylist::songPath(int n) const
{
    return m_folder.media(std::to_string(n) + ".mid");
}

bool MidiPlaylist::MidiSoundsCheckedNext()
{
    int p = m_midiTrack;
    for (int i = 0; i < kSongs; ++i) {
        p = p % kSongs + 1;
        if (m_midiOn[static_cast<std::size_t>(p)] == 1) {
            m_midiTrack = static_cast<std::int16_t>(p);
            return true;
        }
    }
    return false;
}

void MidiPlaylist::MidiSounds()
{
    if (m_midiTrack == 0)
        m_player.PlayFile(songPath(1), 0, -1);
    else if (m_midiTrack >= 1 && m_midiTrack <= kSongs && m_midiOn[static_cast<std::size_t>(m_midiTrack)] == 1)
        m_player.PlayFile(songPath(m_midiTrack), 0, -1);
    m_timerMidiEnabled = true;
}

void MidiPlaylist::TimerMIDI_Timer()
{
    if (!m_timerMidiEnabled || !autoPlayAllowed())
        return;
    if (m_player.IsPlaying())
        return;
    if (MidiSoundsCheckedNext())
        MidiSounds();
}

void MidiPlaylist::SoundOff()
{
    if (std::find(kSoundOffMinutes.begin(), kSoundOffMinutes.end(), m_soundOffMinutes) != kSoundOffMinutes.end())
        m_soundOffLimit = static_cast<std::int16_t>(60 * m_soundOffMinutes);
}

void MidiPlaylist::Timer3_Timer()
{
    if (m_soundOffMinutes == 0)
        return;
    ++m_soundOffCount;
    // Repeats on every tick while the count stays at or above the limit, so
    // music started again with "s" lasts at most until the next tick.
    if (m_soundOffCount >= static_cast<std::int32_t>(m_soundOffLimit)) {
        m_player.StopPlay();
        m_timerMidiEnabled = false;
        clearFlags();
    }
    if (m_soundOffCount > kCountWrap)
        m_soundOffCount = 0;
}

bool MidiPlaylist::musicKey(char c)
{
    switch (c) {
    case 'n':
        // The playlist timer is still on; its next tick starts the next song.
        m_player.StopPlay();
        return true;
    case 'q':
        m_player.StopPlay();
        clearFlags(); // in memory only: the store keeps the user's choice
        return true;
    case 's':
        // The flags may have changed in the dialog since the saver started.
        readFlags("MIDI");
        // An explicit request for music: it plays, and the playlist goes on
        // with it, even when "PLAY MUSIC" is unchecked.
        m_userStarted = true;
        MidiSounds();
        return true;
    default:
        return false;
    }
}

void MidiPlaylist::StopPlay()
{
    m_player.StopPlay();
}

} // namespace quillmere
