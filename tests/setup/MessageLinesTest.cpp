/*
 * Checks that MessageLines, which stands in front of a setup host, brings the line ends of message
 * texts to a single line feed before the host sees them. The conversion is tested alone first,
 * then through the three kinds of message, using the boxes that FakeSetupHost records.
 */
#include <gtest/gtest.h>

#include "fakes/FakeSetupHost.h"
#include "setup/MessageLines.h"

namespace quillmere {
namespace {

TEST(MessageLines, EveryLineEndBecomesOneLineFeed)
{
    // CR LF has to be taken as a pair before a lone CR is considered, or "a\r\nb" would gain an
    // empty line.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\r\nb", "a\nb"},
        {"a\rb", "a\nb"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"a\r\rb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"}, // LF then a lone CR: two line ends
        {"ends\r", "ends\n"},
        {"ends\r\n", "ends\n"},
        {"a\nb", "a\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageLines(c.in), c.out) << c.in;
}

TEST(MessageLines, EveryTextOfAMessageReachesTheHostInThatForm)
{
    FakeSetupHost host;
    MessageLines lines(host);
    lines.message("a\r\nb", "t\r", MessageIcon::Stop);
    host.answers = {false};
    EXPECT_FALSE(lines.askYesNo("c\rd", "t"));
    const std::filesystem::path p = "/x";
    lines.messageNaming("e\r\n", {&p, 1}, "\rf", "t", MessageIcon::Warning);
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_EQ(host.boxes[0].text, "a\nb");
    EXPECT_EQ(host.boxes[0].title, "t\r"); // titles are one line, as given
    EXPECT_EQ(host.boxes[1].text, "c\nd");
    // The two texts are converted separately and the path stands between them on a line of its
    // own: "e\n", then "/x\n", then "\nf".
    EXPECT_EQ(host.boxes[2].text, "e\n/x\n\nf");
}

} // namespace
} // namespace quillmere
