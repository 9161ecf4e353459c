/*
 * Checks how a preview form starts inside a host window and follows its size, with a recording
 * host standing in for a real one. The form reaches the host through PreviewHost, each call adds
 * one line to a log, and the tests compare the whole log, so a missing, extra or reordered call
 * fails. The known windows must be filled in before start, which is when the form asks for the
 * parent's rectangle.
 */
#include "startup/PreviewForm.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace quillmere;

namespace {

// Records every call in order; knows a few host windows by id.
class RecordingPreviewHost : public PreviewHost {
public:
    std::map<std::int64_t, ScreenRect> windows;
    std::vector<std::string> calls;

    std::optional<ScreenRect> clientRect(std::int64_t parent) override
    {
        // Logged before the lookup, so that a query for an unknown window leaves its trace too;
        // the 999999 case counts on it.
        calls.push_back("clientRect " + std::to_string(parent));
        auto it = windows.find(parent);
        if (it == windows.end())
            return std::nullopt;
        return it->second;
    }
    void createWindow() override { calls.push_back("create"); }
    void setCaption(const std::string& c) override { calls.push_back("caption " + c); }
    void embedInto(std::int64_t parent) override { calls.push_back("embed " + std::to_string(parent)); }
    void placeAndShow(std::int32_t w, std::int32_t h) override
    {
        calls.push_back("show " + std::to_string(w) + "x" + std::to_string(h));
    }
};

const std::vector<std::string> kEmbedded1234 = {"clientRect 1234", "create", "caption Preview", "embed 1234",
                                                "show 152x112"};

} // namespace

// The number comes parsed from the command (previewParentHandle).
TEST(PreviewForm, AHostWindowIsEmbeddedInOrder)
{
    RecordingPreviewHost host;
    host.windows[1234] = ScreenRect{0, 0, 152, 112};
    PreviewForm form(host);
    EXPECT_TRUE(form.start(1234));
    EXPECT_EQ(host.calls, kEmbedded1234);
    EXPECT_EQ(form.parentHandle(), 1234);
    EXPECT_EQ(form.screenRect().right, 152);
    EXPECT_EQ(form.screenRect().bottom, 112);
}

TEST(PreviewForm, NoNumberOrNoWindowCreatesNothing)
{
    struct Case {
        std::int64_t parent;
        std::vector<std::string> calls;
    };
    // Zero and negative numbers are turned down before the host is asked anything; 999999 is
    // looked up, not found, and no window is created.
    const Case cases[] = {
        {0, {}}, // no number in the command
        {-5, {}},
        {999999, {"clientRect 999999"}},
    };
    for (const auto& c : cases) {
        RecordingPreviewHost host;
        host.windows[1234] = ScreenRect{0, 0, 152, 112};
        PreviewForm form(host);
        EXPECT_FALSE(form.start(c.parent)) << c.parent;
        EXPECT_EQ(host.calls, c.calls) << c.parent;
    }
}

TEST(PreviewForm, FollowsTheHostsSizeOnlyWhenItChanges)
{
    RecordingPreviewHost host;
    host.windows[77] = ScreenRect{0, 0, 152, 112};
    PreviewForm form(host);
    ASSERT_TRUE(form.start(77));
    // Drops the lines logged by start, so that only the resizes are compared: 152x112 repeats the
    // current size and logs nothing, 300x200 logs one show.
    host.calls.clear();
    form.hostResized(152, 112);
    form.hostResized(300, 200);
    EXPECT_EQ(host.calls, std::vector<std::string>{"show 300x200"});
    EXPECT_EQ(form.screenRect().right, 300);
    EXPECT_EQ(form.screenRect().bottom, 200);
}
