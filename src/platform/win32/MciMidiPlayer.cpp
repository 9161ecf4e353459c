#include "MciMidiPlayer.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>

#include "AnsiText.h"

namespace quillmere::win32 {

namespace {

// The alias every command names the open song by; one song per player.
const char* const kAlias = "quillmere_song";

class SystemMciDevice : public MciDevice {
public:
    bool hasMidiOutput() override { return midiOutGetNumDevs() > 0; }

    bool send(const std::string& command, std::string& reply) override
    {
        wchar_t text[128] = {};
        const MCIERROR error = mciSendStringW(widen(command).c_str(), text, 128, nullptr);
        reply = narrow(text);
        return error == 0;
    }

    void notice(const std::string& text) override
    {
        const std::string line = "quillmere: " + text + "\n";
        std::fputs(line.c_str(), stderr);
        // A windowed program's standard error is a file or a pipe, buffered
        // until exit unless flushed.
        std::fflush(stderr);
        OutputDebugStringW(widen(line).c_str());
    }
};

class OwningMciMidiPlayer : public MciMidiPlayer {
public:
    // The base only stores the reference while the device is not yet built.
    OwningMciMidiPlayer() : MciMidiPlayer(m_system) {}
    // The song is closed while the device still exists.
    ~OwningMciMidiPlayer() override { StopPlay(); }

private:
    SystemMciDevice m_system;
};

} // namespace

MciMidiPlayer::~MciMidiPlayer()
{
    close();
}

void MciMidiPlayer::PlayFile(const std::string& path, std::int32_t, std::int32_t)
{
    close();
    if (!m_device.hasMidiOutput()) {
        if (!m_toldNoDevice)
            m_device.notice("no MIDI output device; music is off");
        m_toldNoDevice = true;
        return;
    }
    // The path goes between quotes in a command string: one with a quote of
    // its own could end the name early and add words to the command.
    if (path.find('"') != std::string::npos) {
        m_device.notice("the song " + path + " has a name MCI cannot be given; it is skipped");
        return;
    }
    std::string reply;
    if (!m_device.send("open \"" + path + "\" type sequencer alias " + kAlias, reply)) {
        m_device.notice("the song " + path + " could not be opened; it is skipped");
        return;
    }
    m_open = true;
    if (!m_device.send(std::string("play ") + kAlias, reply)) {
        m_device.notice("the song " + path + " could not be played; it is skipped");
        close();
        return;
    }
    m_playing = true;
}

void MciMidiPlayer::StopPlay()
{
    close();
}

bool MciMidiPlayer::IsPlaying()
{
    if (!m_playing)
        return false;
    std::string mode;
    // "stopped" is the end of the song; a device that no longer answers has
    // ended it too. Any other mode (playing, seeking) is still the song.
    if (!m_device.send(std::string("status ") + kAlias + " mode", mode) || mode == "stopped") {
        close();
        return false;
    }
    return true;
}

void MciMidiPlayer::close()
{
    m_playing = false;
    if (!m_open)
        return;
    m_open = false;
    std::string reply;
    m_device.send(std::string("stop ") + kAlias, reply);
    m_device.send(std::string("close ") + kAlias, reply);
}

std::unique_ptr<MidiPlayer> createMciMidiPlayer()
{
    return std::make_unique<OwningMciMidiPlayer>();
}

} // namespace quillmere::win32
