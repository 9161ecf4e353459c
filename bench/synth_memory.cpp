// Resident memory of the real MIDI player, driven directly on the silent
// device (which renders in real time like a sound card): what the
// synthesiser adds once a song plays, and how much many song starts grow it.
//
// usage: synth_memory [STARTS] [SOUNDFONT] [MAX_GROWTH_KB]
// (defaults: 1000, the SoundFont the saver would choose, no limit)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fluidsynth/FluidSynthPlayer.h"

namespace {

long statusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

std::string song(int n)
{
    return std::string(QUILLMERE_SOURCE_DIR) + "/data/" + std::to_string(n) + ".mid";
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quillmere;
    const int starts = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::vector<std::string> fonts = defaultSoundFonts();
    if (argc > 2)
        fonts = {argv[2]};
    const long limit = argc > 3 ? std::atol(argv[3]) : -1;
    const auto font = findSoundFont(fonts);
    if (!font) {
        std::fprintf(stderr, "no SoundFont found\n");
        return 2;
    }

    const long before = statusKb("VmRSS");
    auto player = createMidiPlayer({{*font}, {"null"}, {}});
    const long created = statusKb("VmRSS");
    player->PlayFile(song(1));
    // Two seconds of the first song: its instruments are in.
    pause(2000);
    if (!player->IsPlaying()) {
        std::fprintf(stderr, "the first song does not play\n");
        return 2;
    }
    const long playing = statusKb("VmRSS");

    // Every song a few times first, so each instrument the songs use has
    // been loaded once and the heap has its working size.
    const int warmup = 50;
    int n = 0;
    for (int i = 0; i < warmup; ++i, ++n) {
        player->PlayFile(song(n % 10 + 1));
        pause(20);
    }
    const long warm = statusKb("VmRSS");
    for (int i = 0; i < starts; ++i, ++n) {
        player->PlayFile(song(n % 10 + 1));
        pause(10);
    }
    pause(200);
    const long last = statusKb("VmRSS");
    const bool stillPlaying = player->IsPlaying();
    player.reset();

    std::printf("synth memory: SoundFont %s\n", font->c_str());
    std::printf("  VmRSS before %ld kB, player created +%ld kB, first song playing +%ld kB (peak VmHWM %ld kB)\n",
                before, created - before, playing - before, statusKb("VmHWM"));
    std::printf("  %d song starts after %d warm-up starts: VmRSS %ld kB -> %ld kB, growth %ld kB%s\n", starts, warmup,
                warm, last, last - warm, stillPlaying ? "" : " (the last song was not playing!)");
    if (!stillPlaying)
        return 1;
    if (limit >= 0 && last - warm > limit) {
        std::fprintf(stderr, "resident memory grew by %ld kB (limit %ld kB)\n", last - warm, limit);
        return 1;
    }
    return 0;
}
