// A recording MIDI player for unit tests: every call is logged in order, and a
// song "plays" from PlayFile until the test calls finish() or StopPlay runs.
#pragma once

#include <string>
#include <vector>

#include "music/MidiPlayer.h"

namespace quillmere {

class FakeMidiPlayer : public MidiPlayer {
public:
    void PlayFile(const std::string& path, std::int32_t a, std::int32_t b) override
    {
        calls.push_back("play " + path);
        played.push_back(path);
        lastArgs = {a, b};
        playing = true;
    }
    void StopPlay() override
    {
        calls.push_back("stop");
        playing = false;
    }
    bool IsPlaying() override { return playing; }
    void hide() override { calls.push_back("hide"); }

    // The current song reaches its end.
    void finish() { playing = false; }

    std::vector<std::string> calls;  // "play <path>", "stop", "hide"
    std::vector<std::string> played; // paths only
    std::pair<std::int32_t, std::int32_t> lastArgs{};
    bool playing = false;
};

} // namespace quillmere
