/*
 * Checks that a lock on a shared path reports an earlier holder while that holder still exists,
 * and reports nobody once both have been destroyed.
 */
#include <gtest/gtest.h>

#include "platform/posix/InstanceLock.h"
#include "support/TempFolder.h"

using namespace quillmere;

TEST(InstanceLock, SecondHolderSeesTheFirst)
{
    const quillmere::testsupport::TempFolder dir("qm-lock");
    const std::string path = dir / "lock";
    {
        InstanceLock first(path);
        EXPECT_FALSE(first.registerAndCheckOthers());
        InstanceLock second(path);
        EXPECT_TRUE(second.registerAndCheckOthers());
    }
    InstanceLock again(path); // both gone: nobody else runs
    EXPECT_FALSE(again.registerAndCheckOthers());
}
