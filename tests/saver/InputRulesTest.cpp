// What pointer and key input means, on its own: the handlers each event of a
// sequence runs, given the area it lands on, and what each key does.
#include "saver/InputRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// Each pointer case plays a sequence of events through one PointerRules object and compares, step
// by step, the names of the handlers it returns with a table. The object remembers the last
// position and the area a press landed on, so the order of the steps in a case matters. The key
// test needs no such state: it asks keyRule about one key at a time.
struct Step {
    PointerAction action;
    SaverArea hit;
    PointerPosition at;
};

// Joins the names with single spaces in the order the handlers are returned, so the comparison
// covers order too. An empty list gives "", which is how the table says that a step runs nothing.
std::string names(const SaverHandlers& handlers)
{
    // Indexed by the value of the SaverHandler, so the names must stay in the order of its
    // enumerators; a new enumerator without a name here would read past the end.
    static const char* const kNames[] = {"FormMouseMove", "PicMouseMove", "PicMouseDown",
                                         "FormDblClick",  "FormMouseUp",  "FormClick"};
    std::string out;
    for (const SaverHandler h : handlers)
        out += std::string(out.empty() ? "" : " ") + kNames[static_cast<int>(h)];
    return out;
}

// A press or double click holds its area until the release, and events in between go to that area,
// not to the one under the pointer. Pressed on Pic and moved over the background, the move still
// runs PicMouseMove. FormClick follows FormMouseUp only if a press was held.
TEST(InputRules, EachEventRunsTheHandlersOfTheAreaThatHasThePointer)
{
    using A = PointerAction;
    using S = SaverArea;
    constexpr PointerPosition p1{10, 10}, p2{20, 20}, p3{30, 30};
    const struct {
        const char* name;
        // Without a value the rules know no earlier position, so the first move counts. With p1
        // given, a move to {10.5, 10.9} is still in pixel 10, 10 and runs nothing.
        std::optional<PointerPosition> shownAt;
        std::vector<Step> steps;
        std::vector<std::string> handlers; // of each step
    } cases[] = {
        {"a move over each area", std::nullopt,
         {{A::Move, S::Background, p1}, {A::Move, S::Pic, p2}, {A::Move, S::DateStrip, p3}, {A::Move, S::Cover, p1}},
         {"FormMouseMove", "PicMouseMove", "", "FormMouseMove"}},
        {"no move where the window showed the pointer", p1, {{A::Move, S::Background, {10.5, 10.9}}}, {""}},
        {"no move within the pixel it was on", std::nullopt,
         {{A::Move, S::Pic, {20.2, 20.7}}, {A::Move, S::Pic, {20.9, 20}}}, {"PicMouseMove", ""}},
        {"the first event counts as a move wherever it is", std::nullopt, {{A::Move, S::Background, p1}},
         {"FormMouseMove"}},
        {"a click on the background", std::nullopt,
         {{A::Press, S::Background, p1}, {A::Release, S::Background, p1}}, {"", "FormMouseUp FormClick"}},
        {"a click on a cover", std::nullopt, {{A::Press, S::Cover, p1}, {A::Release, S::Cover, p1}},
         {"", "FormMouseUp FormClick"}},
        {"a release without a press seen", std::nullopt, {{A::Release, S::Background, p1}}, {"FormMouseUp"}},
        {"a click on Pic", std::nullopt, {{A::Press, S::Pic, p1}, {A::Release, S::Pic, p1}}, {"PicMouseDown", ""}},
        {"a click on the date strip", std::nullopt, {{A::Press, S::DateStrip, p1}, {A::Release, S::DateStrip, p1}},
         {"", ""}},
        {"pressed on Pic, moved and released over the background", std::nullopt,
         {{A::Press, S::Pic, p1}, {A::Move, S::Background, p2}, {A::Release, S::Background, p2}},
         {"PicMouseDown", "PicMouseMove", ""}},
        {"pressed on the strip, moved and released over the background", std::nullopt,
         {{A::Press, S::DateStrip, p1}, {A::Move, S::Background, p2}, {A::Release, S::Background, p2}},
         {"", "", ""}},
        {"pressed on the background, released over Pic", std::nullopt,
         {{A::Press, S::Background, p1}, {A::Release, S::Pic, p2}}, {"", "FormMouseUp FormClick"}},
        {"the area is let go with the button", std::nullopt,
         {{A::Press, S::Pic, p1}, {A::Release, S::Pic, p1}, {A::Release, S::Background, p1}},
         {"PicMouseDown", "", "FormMouseUp"}},
        {"a double click on the background, then its release", std::nullopt,
         {{A::DoubleClick, S::Background, p1}, {A::Release, S::Background, p1}},
         {"FormDblClick", "FormMouseUp FormClick"}},
        {"a double click on a cover", std::nullopt, {{A::DoubleClick, S::Cover, p1}}, {"FormDblClick"}},
        {"a double click on Pic, then its release", std::nullopt,
         {{A::DoubleClick, S::Pic, p1}, {A::Release, S::Background, p1}}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no held area or last position reaches the next one.
        PointerRules rules;
        if (c.shownAt)
            rules.shownAt(*c.shownAt);
        std::vector<std::string> got;
        for (const Step& s : c.steps)
            got.push_back(names(rules.handlers({s.action, PointerWindow::Saver, s.at}, s.hit)));
        EXPECT_EQ(got, c.handlers);
    }
}

// Letter case matters: 'n' steers the music but 'N' ends the saver.
TEST(InputRules, SpaceShowsTheNextPictureNQAndSSteerTheMusicAndEveryOtherKeyEnds)
{
    const struct {
        int key;
        KeyRule rule;
    } cases[] = {{' ', KeyRule::NextPicture}, {'n', KeyRule::Music}, {'q', KeyRule::Music}, {'s', KeyRule::Music},
                 {'N', KeyRule::End},         {'S', KeyRule::End},   {'x', KeyRule::End},   {27, KeyRule::End},
                 {13, KeyRule::End},          {0, KeyRule::End}};
    for (const auto& c : cases)
        EXPECT_EQ(keyRule(c.key), c.rule) << "key " << c.key;
}

} // namespace
} // namespace quillmere
