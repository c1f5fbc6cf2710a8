// The navigation mesh over solid boxes: walks go round walls and under what leaves the walker room,
// and end short of a room it cannot get into.

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace scurry {
namespace {

constexpr float kTolerance = 0.3f;

/// A 6 m square floor, its top at y = 0.
std::vector<SolidBox> floorOnly() {
    return {SolidBox{Vec3(0.0f, -0.1f, 0.0f), Quat(1, 0, 0, 0), Vec3(3.0f, 0.1f, 3.0f)}};
}

/// A wall 1.2 m high along x, from `fromX` to `toX`, centred on `z`, standing `bottom` above the floor.
SolidBox wall(float fromX, float toX, float z, float bottom = 0.0f) {
    return SolidBox{Vec3((fromX + toX) * 0.5f, bottom + 0.6f, z), Quat(1, 0, 0, 0),
                    Vec3((toX - fromX) * 0.5f, 0.6f, 0.1f)};
}

std::unique_ptr<NavigationMesh> meshOf(const std::vector<SolidBox>& solids) {
    std::string error;
    auto mesh = NavigationMesh::build(solids, NavigationAgent{}, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

TEST(NavigationMesh, AWalkGoesRoundAWallThroughItsGap) {
    std::vector<SolidBox> solids = floorOnly();
    solids.push_back(wall(-3.0f, 1.8f, 0.0f));  // the gap is x 1.8 to 3
    const auto mesh = meshOf(solids);
    ASSERT_TRUE(mesh);
    const Vec3 from(-2.0f, 0.0f, -2.0f);
    const Vec3 to(-2.0f, 0.0f, 2.0f);
    EXPECT_TRUE(mesh->reaches(from, to, kTolerance));
    const std::vector<Vec3> walk = mesh->findPath(from, to);
    ASSERT_GE(walk.size(), 3u) << "it turns at the wall's end";
    float furthestEast = -10.0f;
    for (const Vec3& corner : walk) {
        furthestEast = std::max(furthestEast, corner.x);
    }
    // Round the end of the wall, kept the walker's radius (0.15 m) off it.
    EXPECT_GT(furthestEast, 1.8f);
    EXPECT_LT(furthestEast, 2.3f);
}

TEST(NavigationMesh, AWalkIntoASealedRoomStopsOutsideIt) {
    std::vector<SolidBox> solids = floorOnly();
    // A room 1.6 m square round (1.5, 1.5), walled on every side.
    solids.push_back(wall(0.6f, 2.4f, 0.6f));
    solids.push_back(wall(0.6f, 2.4f, 2.4f));
    solids.push_back(SolidBox{Vec3(0.6f, 0.6f, 1.5f), Quat(1, 0, 0, 0), Vec3(0.1f, 0.6f, 1.0f)});
    solids.push_back(SolidBox{Vec3(2.4f, 0.6f, 1.5f), Quat(1, 0, 0, 0), Vec3(0.1f, 0.6f, 1.0f)});
    const auto mesh = meshOf(solids);
    ASSERT_TRUE(mesh);
    const Vec3 outside(-2.0f, 0.0f, -2.0f);
    const Vec3 inside(1.5f, 0.0f, 1.5f);
    EXPECT_FALSE(mesh->reaches(outside, inside, kTolerance));
    EXPECT_FALSE(mesh->reaches(inside, outside, kTolerance)) << "nor out of it";
    EXPECT_TRUE(mesh->reaches(inside, Vec3(1.2f, 0.0f, 1.8f), kTolerance))
        << "the room is floor all the same";
    const std::vector<Vec3> walk = mesh->findPath(outside, inside);
    ASSERT_FALSE(walk.empty());
    const Vec3 end = walk.back();
    EXPECT_TRUE(end.x < 0.6f || end.z < 0.6f || end.x > 2.4f || end.z > 2.4f) << "it ends outside the walls";
}

TEST(NavigationMesh, AWalkPassesUnderABarOnlyWithRoomForTheWalker) {
    struct Case {
        float bottom;  // m above the floor
        bool passes;
    };
    // The walker is 0.3 m high; the level's pet gate leaves 0.35 m.
    for (const Case& c : {Case{0.35f, true}, Case{0.25f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.bottom);
        std::vector<SolidBox> solids = floorOnly();
        solids.push_back(wall(-3.0f, 3.0f, 0.0f, c.bottom));
        const auto mesh = meshOf(solids);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->reaches(Vec3(0.0f, 0.0f, -2.0f), Vec3(0.0f, 0.0f, 2.0f), kTolerance), c.passes);
    }
}

TEST(NavigationMesh, NothingSolidGivesNoMeshAndAStartOffTheMeshNoWalk) {
    std::string error;
    EXPECT_FALSE(NavigationMesh::build({}, NavigationAgent{}, error));
    EXPECT_FALSE(error.empty());
    const auto mesh = meshOf(floorOnly());
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->findPath(Vec3(10.0f, 0.0f, 10.0f), Vec3(0.0f)).empty());
    EXPECT_FALSE(mesh->reaches(Vec3(10.0f, 0.0f, 10.0f), Vec3(0.0f), kTolerance));
}

TEST(NavigationMesh, ABuildAgainRunsInTheMemoryTheFirstKeptAndWalksAlike) {
    // A room like the bot's: a floor cut by a wall, built again and again as it re-plans.
    std::vector<SolidBox> solids = floorOnly();
    solids.push_back(wall(-3.0f, 1.8f, 0.0f));
    const Vec3 from(-2.0f, 0.0f, -2.0f);
    const Vec3 to(-2.0f, 0.0f, 2.0f);
    std::vector<Vec3> firstWalk;
    {
        const auto first = meshOf(solids);
        ASSERT_TRUE(first);
        firstWalk = first->findPath(from, to);
    }
    const std::size_t heapBlocks = NavigationMemory::heapBlocks();
    EXPECT_GT(NavigationMemory::keptBytes(), 0u) << "the first build's grids are kept";
    for (int build = 0; build < 3; ++build) {
        const auto again = meshOf(solids);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->findPath(from, to), firstWalk);
    }
    EXPECT_EQ(NavigationMemory::heapBlocks(), heapBlocks) << "no grid came from the heap again";
}

}  // namespace
}  // namespace scurry
