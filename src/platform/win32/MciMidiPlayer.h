// The MIDI player on Windows: the system's sequencer through MCI command
// strings. It opens one song at a time, plays it and polls the device's mode
// to see its end. The device is reached through MciDevice so that the logic
// of a song's end, which Wine cannot show, is tested with a scripted device.
#pragma once

#include <memory>
#include <string>

#include "music/MidiPlayer.h"

namespace quillmere::win32 {

// What the player needs of the system. Text is in the ANSI code page.
class MciDevice {
public:
    virtual ~MciDevice() = default;
    // True when the system has a MIDI output at all.
    virtual bool hasMidiOutput() = 0;
    // Sends one MCI command string; true on success, with the reply text.
    virtual bool send(const std::string& command, std::string& reply) = 0;
    // Tells the user something about the music, once per condition.
    virtual void notice(const std::string& text) = 0;
};

class MciMidiPlayer : public MidiPlayer {
public:
    explicit MciMidiPlayer(MciDevice& device) : m_device(device) {}
    ~MciMidiPlayer() override;

    void PlayFile(const std::string& path, std::int32_t a = 0, std::int32_t b = -1) override;
    void StopPlay() override;
    // Asks the device for its mode; a song that has stopped by itself is
    // closed here, so the next PlayFile starts from a clean device.
    bool IsPlaying() override;

private:
    void close();

    MciDevice& m_device;
    bool m_open = false;
    bool m_playing = false;
    bool m_toldNoDevice = false;
};

// The player over the system's real MCI sequencer.
std::unique_ptr<MidiPlayer> createMciMidiPlayer();

} // namespace quillmere::win32
