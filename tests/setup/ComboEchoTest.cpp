#include <gtest/gtest.h>

#include "setup/ComboEcho.h"

namespace quillmere {
namespace {

TEST(ComboEcho, TheFieldIsSetOnlyWhenTheStoredChoiceChanges)
{
    const struct {
        std::optional<std::string> choice;
        bool set;
    } refreshes[] = {
        {"Never", true},     // the first refresh fills the field
        {"Never", false},    // the user types; the choice stays: left alone
        {"Never", false},
        {"5 Minutes", true}, // a choice from the list, or a restore
        {std::nullopt, true},
        {std::nullopt, false},
        {"Never", true},
    };
    ComboEcho echo;
    int n = 0;
    for (const auto& r : refreshes)
        EXPECT_EQ(echo.set(r.choice), r.set) << "refresh " << n++;
}

} // namespace
} // namespace quillmere
