// The window painter on a real X server: what it fills and puts is exactly
// what the window then holds, through shared memory or in the requests, with
// staging parts small enough that a put must wait for and reuse them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/WindowPainter.h"

namespace quillmere::x11 {
namespace {

// A private Xvfb, started once for the suite; its display found through -displayfd.
class PrivateX {
public:
    PrivateX()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        std::size_t got = 0;
        while (got < sizeof buf - 1) {
            const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n <= 0 || std::memchr(buf, '\n', got + static_cast<std::size_t>(n)))
                break;
            got += static_cast<std::size_t>(n);
        }
        close(fds[0]);
        if (buf[0] != '\0')
            m_display = ":" + std::string(buf, std::strcspn(buf, "\n"));
    }
    ~PrivateX()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

class WindowPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_x = new PrivateX; }
    static void TearDownTestSuite()
    {
        delete s_x;
        s_x = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(s_x->display().empty()) << "Xvfb did not start";
        m_c = xcb_connect(s_x->display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_c), 0);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        const std::uint32_t values[] = {screen->black_pixel};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, kW, kH, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(m_c, m_window);
        // Drawn pixels stay only once the window is viewable.
        for (int i = 0; i < 200; ++i) {
            auto* a = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, m_window), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (viewable)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "window never became viewable";
    }
    void TearDown() override
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    // The window's pixels as 0xRRGGBB, top row first.
    std::vector<std::uint32_t> windowPixels()
    {
        auto* r = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0, kW, kH, ~0u), nullptr);
        std::vector<std::uint32_t> out;
        if (!r)
            return out;
        const auto* p = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(r));
        for (int i = 0; i < kW * kH; ++i)
            out.push_back(p[i] & 0xffffffu);
        std::free(r);
        return out;
    }

    static constexpr int kW = 120;
    static constexpr int kH = 90;
    static PrivateX* s_x;
    xcb_connection_t* m_c = nullptr;
    std::uint32_t m_window = 0;
};

PrivateX* WindowPainterTest::s_x = nullptr;

TEST_F(WindowPainterTest, FillsAndPutsExactlyWhatIsAsked)
{
    struct Case {
        const char* name;
        WindowPainter::Staging staging;
        bool shared;
    };
    // 4 KiB parts hold under nine rows of the picture: every put below
    // spans several parts, each waited for and reused.
    const Case cases[] = {{"shared, large parts", {std::size_t{1} << 19, true}, true},
                          {"shared, small parts", {4096, true}, true},
                          {"in the requests, small", {4096, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto painter = WindowPainter::create(m_c, m_window, c.staging);
        ASSERT_NE(painter, nullptr);

        const WindowPainter::Rect all{0, 0, kW, kH};
        painter->fill({&all, 1}, 0x123456);

        // A 100 x 70 picture stored bottom row first, every pixel its own.
        const int pw = 100, ph = 70, atX = 11, atY = 13;
        std::vector<std::uint32_t> bottomUp(static_cast<std::size_t>(pw) * ph);
        auto shade = [](int x, int yTop) { return static_cast<std::uint32_t>((x * 2654435761u) ^ (yTop * 40503u)) & 0xffffffu; };
        for (int yTop = 0; yTop < ph; ++yTop)
            for (int x = 0; x < pw; ++x)
                bottomUp[static_cast<std::size_t>(ph - 1 - yTop) * pw + x] = shade(x, yTop);
        const WindowPainter::Image image{reinterpret_cast<const std::uint8_t*>(bottomUp.data() + (ph - 1) * pw),
                                         -static_cast<std::ptrdiff_t>(pw * 4), pw, ph};
        // Two rectangles, one reaching past the picture (clipped to it), one a single pixel.
        const WindowPainter::Rect rects[] = {{5, 20, 60, 75}, {100, 40, 1, 1}};
        painter->put(image, atX, atY, rects);
        EXPECT_EQ(painter->sharedMemory(), c.shared);

        const std::vector<std::uint32_t> shown = windowPixels();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(kW * kH));
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const bool inRect = (x >= 5 && x < 65 && y >= 20 && y < 95) || (x == 100 && y == 40);
                const bool inPicture = x >= atX && x < atX + pw && y >= atY && y < atY + ph;
                const std::uint32_t want = inRect && inPicture ? shade(x - atX, y - atY) : 0x123456u;
                if (shown[static_cast<std::size_t>(y) * kW + x] != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace quillmere::x11
