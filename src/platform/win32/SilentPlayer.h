// A MIDI player that plays nothing: for a saver with no music device, and
// until the system's sequencer is wired in.
#pragma once

#include "platform/MidiPlayer.h"

namespace quillmere::win32 {

class SilentPlayer final : public MidiPlayer {
public:
    void PlayFile(const std::string&, std::int32_t, std::int32_t) override {}
    void StopPlay() override {}
    bool IsPlaying() override { return false; }
};

} // namespace quillmere::win32
