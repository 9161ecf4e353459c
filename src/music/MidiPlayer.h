// The MIDI player component: exactly the operations the saver and the dialog
// use on it. The FluidSynth backend (Linux) and the MCI sequencer (Windows)
// play for real; tests use a recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

class MidiPlayer {
public:
    virtual ~MidiPlayer() = default;

    // Starts the file from its beginning, plays it once and returns at once.
    // The two numbers are always 0 and -1; they mean nothing to our players.
    virtual void PlayFile(const std::string& path, std::int32_t a = 0, std::int32_t b = -1) = 0;
    // Ends playback at once; harmless when nothing plays.
    virtual void StopPlay() = 0;
    // True from PlayFile until the file has ended or StopPlay ran.
    virtual bool IsPlaying() = 0;
    // The component never shows anything; kept so the load orders read as written.
    virtual void hide() {}
};

} // namespace quillmere

namespace quillmere {

// A player that never sounds: for a saver that must stay silent (hosted in
// another program's window) and for any frontend without a synthesiser.
class NullMidiPlayer : public MidiPlayer {
public:
    void PlayFile(const std::string&, std::int32_t = 0, std::int32_t = -1) override {}
    void StopPlay() override {}
    bool IsPlaying() override { return false; }
};

} // namespace quillmere
