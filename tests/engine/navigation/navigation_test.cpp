// The navigation mesh over solid boxes: walks go round walls and under what leaves the walker room,
// and end short of a room it cannot get into; solids it cannot use are left out or cut away, and a
// grid too large to build is refused with a reason.

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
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

TEST(NavigationMesh, SolidsItCannotUseAreLeftOutOrCutAwayAndTheWalkIsAsWithoutThem) {
    // The floor cut by a wall with a gap at its east end, and a walk round it: what each case adds must
    // leave that walk as it is.
    std::vector<SolidBox> room = floorOnly();
    room.push_back(wall(-3.0f, 1.8f, 0.0f));
    const Vec3 from(-2.0f, 0.0f, -2.0f);
    const Vec3 to(-2.0f, 0.0f, 2.0f);
    const auto plain = meshOf(room);
    ASSERT_TRUE(plain);
    const std::vector<Vec3> walk = plain->findPath(from, to);
    const NavigationBounds aroundTheRoom{Vec3(-8.0f, -2.0f, -8.0f), Vec3(8.0f, 20.0f, 8.0f)};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        SolidBox added;
        std::optional<NavigationBounds> within;
    };
    const Case cases[] = {
        {"a wall 2 km off, outside the bounds", wall(1997.0f, 2003.0f, 2000.0f), aroundTheRoom},
        {"a bed 4.6 km off, outside the bounds",
         SolidBox{Vec3(-4622.8f, 0.3f, 4.6f), Quat(1, 0, 0, 0), Vec3(1.0f)}, aroundTheRoom},
        {"a pillar 1 km high, cut at the bounds' top",
         SolidBox{Vec3(2.5f, 500.0f, -2.5f), Quat(1, 0, 0, 0), Vec3(0.2f, 500.0f, 0.2f)}, aroundTheRoom},
        {"a slab across the bounds' side, far under the floor",
         SolidBox{Vec3(0.0f, -500.0f, 0.0f), Quat(1, 0, 0, 0), Vec3(1e6f, 1.0f, 1e6f)}, aroundTheRoom},
        {"a box at no place", SolidBox{Vec3(nan, 0.0f, 0.0f), Quat(1, 0, 0, 0), Vec3(0.5f)}, std::nullopt},
        {"a box of endless size", SolidBox{Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(infinity, 0.5f, 0.5f)},
         std::nullopt},
        {"a box with no turn", SolidBox{Vec3(0.0f), Quat(0, 0, 0, 0), Vec3(0.5f)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SolidBox> solids = room;
        solids.push_back(c.added);
        std::string error;
        const auto mesh = NavigationMesh::build(solids, NavigationAgent{}, error, c.within);
        ASSERT_TRUE(mesh) << error;
        EXPECT_EQ(mesh->findPath(from, to), walk);
    }
    // A wall given inside out is the same wall.
    std::vector<SolidBox> mirrored = floorOnly();
    SolidBox insideOut = wall(-3.0f, 1.8f, 0.0f);
    insideOut.halfExtents = -insideOut.halfExtents;
    mirrored.push_back(insideOut);
    const auto mirroredMesh = meshOf(mirrored);
    ASSERT_TRUE(mirroredMesh);
    EXPECT_EQ(mirroredMesh->findPath(from, to), walk);
    EXPECT_TRUE(plain->findPath(Vec3(nan, 0.0f, 0.0f), to).empty()) << "no walk from no place";
    EXPECT_TRUE(plain->findPath(from, Vec3(0.0f, infinity, 0.0f)).empty());
}

TEST(NavigationMesh, AGridTooLargeToBuildIsRefusedWithItsSize) {
    struct Case {
        const char* what;
        SolidBox added;
        const char* says;
    };
    const Case cases[] = {
        {"a wall 2 km off", wall(1997.0f, 2003.0f, 2000.0f), "span 2006 × 2003 m"},
        {"a bed 4.6 km off", SolidBox{Vec3(-4622.8f, 0.3f, 4.6f), Quat(1, 0, 0, 0), Vec3(1.0f)},
         "span 4627 × 9 m"},
        {"a long narrow strip",
         SolidBox{Vec3(250.0f, -0.1f, 0.0f), Quat(1, 0, 0, 0), Vec3(250.0f, 0.1f, 0.5f)}, "span 503 × 6 m"},
        {"a pillar 1 km high",
         SolidBox{Vec3(2.5f, 500.0f, -2.5f), Quat(1, 0, 0, 0), Vec3(0.2f, 500.0f, 0.2f)}, "rise 1000 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SolidBox> solids = floorOnly();
        solids.push_back(c.added);
        std::string error;
        EXPECT_FALSE(NavigationMesh::build(solids, NavigationAgent{}, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(NavigationMesh::build(floorOnly(), NavigationAgent{-1.0f, 0.3f, 0.05f}, error));
    EXPECT_NE(error.find("the walker's radius"), std::string::npos) << error;
    const NavigationBounds farAway{Vec3(100.0f), Vec3(110.0f)};
    EXPECT_FALSE(NavigationMesh::build(floorOnly(), NavigationAgent{}, error, farAway));
    EXPECT_EQ(error, "nothing solid to walk on within the floor's bounds");
}

}  // namespace
}  // namespace scurry
