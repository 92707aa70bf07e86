/*
 * Pins the shared constants to fixed values, so that an accidental change fails here.
 */
#include "foundation/MfSharedConstants.h"

#include <gtest/gtest.h>

#include <string>

TEST(SharedConstants, IdentifiersAndPaths)
{
    EXPECT_EQ(kNoContext.mIdentifier, 0x6E435458u);
    EXPECT_EQ(kWorldTarget.mIdentifier, 0x77544152u);
    // The button identifiers run without a gap: 26 of them from 3 to 28.
    EXPECT_EQ(kButton1.mIdentifier, 3u);
    EXPECT_EQ(kButton26.mIdentifier, 28u);
    EXPECT_EQ(kOneAxisCntrl1.mIdentifier, 29u);
    EXPECT_EQ(kThreeAxisCntrl4.mIdentifier, 40u);
    EXPECT_EQ(kNullAmbient.mAlpha, 0.0f);
    EXPECT_EQ(std::string(kAmmoPath5.c_str()), kAmmoPath1.c_str());
    EXPECT_EQ(std::string(kAmmoPath3.c_str()), "Root/data/art/hud/elemrotate/genhfbdravek");
}
