// The packed triangle boxes of the cast table: a box that meets the segment's reach, even only
// on an edge or through rounding to steps, is never taken for apart; damaged frames keep all.
#include "Object/Octree/GfOctreeCastTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Table = GcOctreeCastTable;

Table::Node Frame(const McPoint3d& origin, const McPoint3d& scale)
{
    Table::Node node;
    node.mFrameOrigin = origin;
    node.mFrameScale = scale;
    return node;
}

bool Apart(const Table::Node& node, const McPoint3d& min, const McPoint3d& max, const McPoint3d& lo,
           const McPoint3d& hi)
{
    return Table::Apart(Table::BoxLanes(node, min, max), Table::ReachLanes(node, lo, hi));
}

TEST(GcOctreeCastTable, BoxesApartOnlyWhenClearOfTheReach)
{
    // Steps of 8 / 127 over 0..8 on every axis.
    const Table::Node node = Frame(McPoint3d(0, 0, 0), McPoint3d(127.0f / 8, 127.0f / 8, 127.0f / 8));
    const McPoint3d reachLo(2, 2, 2);
    const McPoint3d reachHi(3, 3, 3);
    const struct {
        McPoint3d min;
        McPoint3d max;
        bool apart;
    } cases[] = {
        {{2.5f, 2.5f, 2.5f}, {2.6f, 2.6f, 2.6f}, false}, // inside
        {{1, 1, 1}, {2, 2, 2}, false},                   // touching a corner
        {{3, 0, 0}, {4, 8, 8}, false},                   // touching a face from above
        {{0, 0, 0}, {8, 8, 8}, false},                   // around it
        {{-40, -40, -40}, {40, 40, 40}, false},          // beyond the frame on every side
        {{0, 0, 0}, {1, 8, 8}, true},                    // below on x
        {{0, 4, 0}, {8, 5, 8}, true},                    // above on y
        {{0, 0, 5}, {8, 8, 9}, true},                    // above on z, past the frame
        {{0, 0, -9}, {8, 8, 1.5f}, true},                // below on z, from past the frame
        {{-9, 0, 0}, {-8, 8, 8}, true},                  // wholly below the frame
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apart(node, c.min, c.max, reachLo, reachHi), c.apart)
            << c.min.mX << " " << c.min.mY << " " << c.min.mZ << " .. " << c.max.mX << " " << c.max.mY << " "
            << c.max.mZ;
    // A box a hair clear of the reach shares its step with it: kept.
    EXPECT_FALSE(Apart(node, McPoint3d(3.001f, 0, 0), McPoint3d(4, 8, 8), reachLo, reachHi));
    // A reach beyond the frame still parts boxes at the frame's far side.
    EXPECT_TRUE(
        Apart(node, McPoint3d(0, 0, 0), McPoint3d(1, 1, 1), McPoint3d(20, 0, 0), McPoint3d(30, 1, 1)));
    EXPECT_FALSE(
        Apart(node, McPoint3d(7, 0, 0), McPoint3d(8, 1, 1), McPoint3d(20, 0, 0), McPoint3d(30, 1, 1)));
}

TEST(GcOctreeCastTable, UnknownBoundsAndFramesKeepEveryBox)
{
    const float nan = std::nanf("");
    const Table::Node node = Frame(McPoint3d(0, 0, 0), McPoint3d(1, 1, 1));
    // NaN in the triangle's box or in the reach.
    EXPECT_FALSE(
        Apart(node, McPoint3d(nan, 0, 0), McPoint3d(nan, 1, 1), McPoint3d(50, 0, 0), McPoint3d(60, 1, 1)));
    EXPECT_FALSE(
        Apart(node, McPoint3d(0, 0, 0), McPoint3d(1, 1, 1), McPoint3d(nan, 0, 0), McPoint3d(nan, 1, 1)));
    // A frame of no width (scale 0) or a damaged one (NaN origin) parts nothing.
    for (const Table::Node& frame :
         {Frame(McPoint3d(0, 0, 0), McPoint3d(0, 0, 0)), Frame(McPoint3d(nan, nan, nan), McPoint3d(1, 1, 1))})
        EXPECT_FALSE(Apart(frame, McPoint3d(0, 0, 0), McPoint3d(1, 1, 1), McPoint3d(50, 50, 50),
                           McPoint3d(60, 60, 60)));
}

} // namespace
