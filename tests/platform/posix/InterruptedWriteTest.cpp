// A writer killed at any moment must leave List.txt as either the list it had
// or the list being written, never a mix or a stub. A child process rewrites
// a large list in a loop and is killed at random points.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/posix/PosixFileReplacer.h"
#include "settings/PictureList.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> bigList(char tag)
{
    // About 1.5 MB, so a write takes long enough to be cut part-way.
    std::vector<std::string> out;
    for (int i = 0; i < 20000; ++i)
        out.push_back("/home/user/Pictures/" + std::string(40, tag) + "/picture " + std::to_string(i) + ".jpg");
    return out;
}

} // namespace

TEST(InterruptedWrite, AKilledWriterLeavesTheOldOrTheNewListWhole)
{
    const quillmere::testsupport::TempFolder dir("killed-writer");
    const std::string list = dir / "List.txt";
    PosixFileReplacer files;
    const auto a = bigList('a'), b = bigList('b');
    const std::string bytesA = formatPictureList(a), bytesB = formatPictureList(b);
    std::mt19937 rng(20030225);
    // Kills land anywhere in the first few writes, however fast this build writes.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(WritePictureList(files, list, b));
    ASSERT_TRUE(WritePictureList(files, list, a));
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 2;
    std::uniform_int_distribution<long> pause(0, 4 * oneWrite.count() + 1000);

    int kills = 0, sawA = 0, sawB = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                WritePictureList(files, list, i % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
        const std::string now = quillmere::testsupport::fileBytes(list);
        ASSERT_TRUE(now == bytesA || now == bytesB) << "after kill " << kills << ": " << now.size() << " bytes";
        (now == bytesA ? sawA : sawB)++;
    }
    // Both outcomes occur, so the kills did land in the middle of the work.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}
