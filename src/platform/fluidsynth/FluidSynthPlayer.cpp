#include "platform/fluidsynth/FluidSynthPlayer.h"

namespace quillmere {

namespace {
// Until the synthesiser lands: a player that never plays.
class SilentPlayer : public MidiPlayer {
public:
    void PlayFile(const std::string&, std::int32_t, std::int32_t) override {}
    void StopPlay() override {}
    bool IsPlaying() override { return false; }
};
} // namespace

std::unique_ptr<MidiPlayer> createMidiPlayer()
{
    return std::make_unique<SilentPlayer>();
}

} // namespace quillmere
