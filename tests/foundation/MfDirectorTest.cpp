/*
 * Registers two objects that keep a shared count of how many are alive, then checks that
 * MrInitDirector(false) leaves them alone and MrInitDirector(true) destroys both and empties the
 * map.
 */
#include "foundation/MfDirector.h"

#include <gtest/gtest.h>

TEST(Director, StoppingReleasesEveryRegisteredObject)
{
    struct McCounted : MxReferenceCountable {
        explicit McCounted(int& alive) : mAlive(alive) { ++mAlive; }
        ~McCounted() override { --mAlive; }
        int& mAlive;
    };
    int alive = 0;
    gDirectorMap.insert(McIdentifier(1), McAutoRefPtr<MxReferenceCountable>(new McCounted(alive)));
    gDirectorMap.insert(McIdentifier(2), McAutoRefPtr<MxReferenceCountable>(new McCounted(alive)));
    MrInitDirector(false);
    EXPECT_EQ(alive, 2);
    MrInitDirector(true);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(gDirectorMap.empty());
}
