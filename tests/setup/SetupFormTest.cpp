// The dialog's form table: the places both frontends build from.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "setup/SetupForm.h"

using namespace quillmere;

namespace {

std::array<int, 4> box(const TwipsRect& r)
{
    return {r.x, r.y, r.cx, r.cy};
}

TEST(SetupForm, TheWindowTabsAndButtonRowStandWhereTheDialogIsKnownToHaveThem)
{
    const FormControl& form = setupForm().front();
    EXPECT_EQ(form.kind, ControlKind::Form);
    EXPECT_EQ(form.caption, "Quillmere Setup");
    EXPECT_EQ(box(form.rect), (std::array{0, 0, 9060, 6825}));
    EXPECT_EQ(box(formControl("SSTab1")->rect), (std::array{60, 60, 8955, 6105}));
    EXPECT_EQ(box(formControl("Picture3")->rect), (std::array{0, 6105, 9060, 720}));
    // The row's buttons in the dialog's own coordinates; Close ends at the tabs' right edge.
    EXPECT_EQ(rectOnPage(*formControl("cmdAbout")).x, 1485);
    EXPECT_EQ(rectOnPage(*formControl("cmdHelp")).x, 6765);
    const TwipsRect close = rectOnPage(*formControl("cmdOK"));
    EXPECT_EQ(box(close), (std::array{7815, 6255, 1140, 420}));
    EXPECT_EQ(close.x + close.cx, 8955);
    // A frame's controls are placed on their page with the frame's offset.
    EXPECT_EQ(box(rectOnPage(*formControl("OptBG", 2))), (std::array{330, 1140, 2100, 330}));
    EXPECT_EQ(box(rectOnPage(*formControl("chkCalendar"))), (std::array{330, 2070, 2100, 330}));

    EXPECT_EQ(pageOf(*formControl("List1")), 0);
    EXPECT_EQ(pageOf(*formControl("OptBG", 0)), 0);
    EXPECT_EQ(pageOf(*formControl("cboSoundOff")), 1);
    EXPECT_EQ(pageOf(*formControl("cmdOK")), -1);
    EXPECT_EQ(controlName(*formControl("chkMidi", 9)), "chkMidi9");
    EXPECT_EQ(formControl("chkMidi"), nullptr); // an array's members are found by index
}

TEST(SetupForm, NamesAreUniqueAndEveryParentComesFirst)
{
    std::set<std::string> seen;
    for (const FormControl& c : setupForm()) {
        EXPECT_TRUE(c.parent.empty() || seen.count(std::string(c.parent))) << controlName(c);
        EXPECT_TRUE(seen.insert(controlName(c)).second) << controlName(c);
    }
}

TEST(SetupForm, NoControlLeavesItsHolderOrCoversASibling)
{
    // A page's area: the tab control less its tab row and borders, as small
    // as either frontend makes it.
    const TwipsRect tabs = formControl("SSTab1")->rect;
    const TwipsRect page{0, 0, tabs.cx - 60, tabs.cy - 405};
    std::map<std::string_view, std::vector<const FormControl*>> byParent;
    for (const FormControl& c : setupForm()) {
        if (c.kind == ControlKind::Form || c.kind == ControlKind::Page)
            continue;
        byParent[c.parent].push_back(&c);
        const FormControl* holder = c.parent.empty() ? &setupForm().front() : formControl(c.parent);
        const TwipsRect area = holder->kind == ControlKind::Page ? page : TwipsRect{0, 0, holder->rect.cx, holder->rect.cy};
        const TwipsRect& r = c.rect;
        EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.cx <= area.cx && r.y + r.cy <= area.cy)
            << controlName(c) << " leaves " << c.parent;
    }
    for (const auto& [parent, children] : byParent) {
        // The tab control and the button row meet along a strip the row's
        // buttons keep clear of; only the controls inside them must not meet.
        for (std::size_t i = 0; i < children.size(); ++i) {
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                if (children[i]->kind == ControlKind::Tabs || children[j]->kind == ControlKind::Panel)
                    continue;
                const TwipsRect &a = children[i]->rect, &b = children[j]->rect;
                const bool apart = a.x + a.cx <= b.x || b.x + b.cx <= a.x || a.y + a.cy <= b.y || b.y + b.cy <= a.y;
                EXPECT_TRUE(apart) << controlName(*children[i]) << " covers " << controlName(*children[j]);
            }
        }
    }
}

TEST(SetupForm, AcceleratorsAreUniqueOnEachPageAndInTheButtonRow)
{
    // The row's "&About" and "&Close" share their letters with "&Add Files"
    // and "&Clear All" on the first page, as the dialog has always had them:
    // the letter then moves between the two. Within one area each is unique.
    std::map<int, std::map<char, std::string>> areas;
    for (const FormControl& c : setupForm()) {
        const char key = accelerator(c.caption);
        if (!key || c.kind == ControlKind::Page)
            continue;
        const auto [it, fresh] = areas[pageOf(c)].emplace(key, controlName(c));
        EXPECT_TRUE(fresh) << controlName(c) << " and " << it->second << " share '" << key << "'";
    }
    EXPECT_EQ(areas[-1].size(), 3u);
    EXPECT_EQ(accelerator("&Restore Settings"), 'r');
    EXPECT_EQ(accelerator("Salt && &Pepper"), 'p');
    EXPECT_EQ(accelerator("None"), 0);
}

TEST(SetupForm, TwipsBecomeNearestPixelsHalvesToEven)
{
    struct Case {
        int twips, dpi, pixels;
    };
    const Case cases[] = {
        {9060, 96, 604}, {6825, 96, 455}, {15, 96, 1},      {7, 96, 0},       {8, 96, 1},
        {25, 144, 2},    {35, 144, 4},    {9060, 192, 1208}, {6825, 120, 569}, {-60, 96, -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " dpi";
}

// The dialog's font grows with the dialog, as its places do.
TEST(SetupForm, TheFontIsArialOfTwelvePixelsAt96Dpi)
{
    EXPECT_EQ(kFormFont.family, "Arial");
    const std::pair<int, int> sizes[] = {{96, 12}, {120, 15}, {144, 18}, {192, 24}};
    for (const auto& [dpi, pixels] : sizes)
        EXPECT_EQ(twipsToPixels(kFormFont.emTwips, dpi), pixels) << dpi << " dpi";
}

} // namespace
