#include "engine/navigation/navigation.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/navigation/navigation_memory.h"
#include "engine/navigation/solid_triangles.h"

namespace scurry {

namespace {

// The grid the solids are rasterized on (unit: m): fine enough that the mouse's radius is three cells.
constexpr float kCellSize = 0.05f;
constexpr float kCellHeight = 0.01f;
constexpr float kWalkableSlope = 45.0f;  // degrees
constexpr int kVertsPerPolygon = 6;
constexpr int kMaxPathPolygons = 2048;
/// How far from a point the polygon under it is looked for (unit: m): half a metre across, a quarter up
/// and down, so that a point is never taken to stand on a wall's top.
constexpr std::array<float, 3> kGoalSearch{0.5f, 0.25f, 0.5f};
constexpr std::array<float, 3> kStartSearch{0.5f, 0.5f, 0.5f};
constexpr unsigned short kWalkFlag = 1;
/// The most cells a grid may have, in all and along a side: 2,500 m² (a floor 50 m square) and 400 m.
/// The largest shipped level is a sixth of that, and a build of it takes a tenth of a second; one of
/// the most takes about a second, and the bot builds several a second. Recast numbers a grid's cells
/// along a side in 16 bits.
constexpr double kMaxCells = 1'000'000.0;
constexpr double kMaxCellsAlong = 8'000.0;
/// The most a grid may rise from its lowest solid to its highest (unit: m): Recast's spans stand at most
/// 8191 cells high.
constexpr float kMaxRise = 80.0f;
/// The walker's measures that make sense (unit: m).
constexpr float kMaxAgentSize = 10.0f;

template <class T, void (*Free)(T*)>
struct Freed {
    void operator()(T* pointer) const { Free(pointer); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freed<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freed<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freed<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freed<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freed<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

/// Why the grid over `bmin` to `bmax` cannot be built, if it cannot: more cells than a build may take.
std::optional<std::string> gridProblem(const float* bmin, const float* bmax) {
    const double across = static_cast<double>(bmax[0]) - bmin[0];
    const double deep = static_cast<double>(bmax[2]) - bmin[2];
    const double rise = static_cast<double>(bmax[1]) - bmin[1];
    const double cellsAcross = across / kCellSize;
    const double cellsDeep = deep / kCellSize;
    if (cellsAcross * cellsDeep > kMaxCells || std::max(cellsAcross, cellsDeep) > kMaxCellsAlong) {
        return "the solids to walk among span " + metres(across) + " × " + metres(deep) +
               " m, more than a navigation grid holds (" + metres(kMaxCells * kCellSize * kCellSize) +
               " m² in cells of 5 cm, at most " + metres(kMaxCellsAlong * kCellSize) + " m along a side)";
    }
    if (rise > kMaxRise) {
        return "the solids to walk among rise " + metres(rise) + " m, more than a navigation grid holds (" +
               metres(kMaxRise) + " m)";
    }
    return std::nullopt;
}

/// Why a walker of these measures cannot have a mesh, if it cannot.
std::optional<std::string> agentProblem(const NavigationAgent& agent) {
    const auto fits = [](float size, float least) { return size >= least && size <= kMaxAgentSize; };
    if (!fits(agent.radius, 0.0f) || !fits(agent.height, 3.0f * kCellHeight) || !fits(agent.climb, 0.0f)) {
        return "the walker's radius, height and step must be from 0 (0.03 m for the height) to " +
               metres(kMaxAgentSize) + " m";
    }
    return std::nullopt;
}

/// The grid over the triangles' bounds, and the walker measured in its cells.
rcConfig configFor(const SolidTriangles& triangles, const NavigationAgent& agent) {
    rcConfig config{};
    config.cs = kCellSize;
    config.ch = kCellHeight;
    config.walkableSlopeAngle = kWalkableSlope;
    // In cells; the slack keeps 0.3 / 0.01 at 30 cells rather than 31.
    constexpr float kSlack = 1e-3f;
    config.walkableHeight = static_cast<int>(std::ceil(agent.height / kCellHeight - kSlack));
    config.walkableClimb = static_cast<int>(std::floor(agent.climb / kCellHeight + kSlack));
    config.walkableRadius = static_cast<int>(std::ceil(agent.radius / kCellSize - kSlack));
    config.maxEdgeLen = static_cast<int>(12.0f / kCellSize);
    config.maxSimplificationError = 1.3f;
    // Small: a sealed cupboard or a nook is still a room of its own, not dropped as noise.
    config.minRegionArea = 4;
    config.mergeRegionArea = 400;
    config.maxVertsPerPoly = kVertsPerPolygon;
    config.detailSampleDist = 6.0f * kCellSize;
    config.detailSampleMaxError = kCellHeight;
    rcCalcBounds(triangles.vertices.data(), triangles.vertexCount(), config.bmin, config.bmax);
    return config;
}

/// What one build works through: every stage is allocated before the first is built, and each is let
/// go once the next has what it needs, so a build holds two at most. The areas are the triangles'.
struct Stages {
    Heightfield heightfield{rcAllocHeightfield()};
    CompactHeightfield compact{rcAllocCompactHeightfield()};
    ContourSet contours{rcAllocContourSet()};
    PolyMesh polygons{rcAllocPolyMesh()};
    PolyMeshDetail detail{rcAllocPolyMeshDetail()};
    std::vector<unsigned char> areas;

    bool allocated() const { return heightfield && compact && contours && polygons && detail; }
};

/// The walkable triangles marked, and all of them rasterized into the heightfield.
bool rasterize(rcContext& context, const rcConfig& config, const SolidTriangles& triangles, Stages& stages) {
    stages.areas.assign(static_cast<std::size_t>(triangles.triangleCount()), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, triangles.vertices.data(),
                            triangles.vertexCount(), triangles.indices.data(), triangles.triangleCount(),
                            stages.areas.data());
    return stages.allocated() &&
           rcCreateHeightfield(&context, *stages.heightfield, config.width, config.height, config.bmin,
                               config.bmax, config.cs, config.ch) &&
           rcRasterizeTriangles(&context, triangles.vertices.data(), triangles.vertexCount(),
                                triangles.indices.data(), stages.areas.data(), triangles.triangleCount(),
                                *stages.heightfield, config.walkableClimb);
}

/// Lets the walker step up onto what is low enough, then takes the ledges and the spans without room
/// above them off the walkable.
void filterSpans(rcContext& context, const rcConfig& config, rcHeightfield& heightfield) {
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, heightfield);
}

/// The heightfield as the open space above each span, packed for the steps that follow.
bool compactHeightfield(rcContext& context, const rcConfig& config, Stages& stages) {
    return rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                     *stages.heightfield, *stages.compact);
}

/// The walkable area kept the walker's radius from walls and edges, and parted into regions.
bool buildRegions(rcContext& context, const rcConfig& config, rcCompactHeightfield& compact) {
    return rcErodeWalkableArea(&context, config.walkableRadius, compact) &&
           rcBuildDistanceField(&context, compact) &&
           rcBuildRegions(&context, compact, 0, config.minRegionArea, config.mergeRegionArea);
}

/// The regions' outlines, and the polygons inside them.
bool buildPolygons(rcContext& context, const rcConfig& config, Stages& stages) {
    return rcBuildContours(&context, *stages.compact, config.maxSimplificationError, config.maxEdgeLen,
                           *stages.contours) &&
           rcBuildPolyMesh(&context, *stages.contours, config.maxVertsPerPoly, *stages.polygons);
}

/// The polygons' heights, sampled from the compact heightfield.
bool buildDetail(rcContext& context, const rcConfig& config, Stages& stages) {
    return rcBuildPolyMeshDetail(&context, *stages.polygons, *stages.compact, config.detailSampleDist,
                                 config.detailSampleMaxError, *stages.detail);
}

/// Only the walkable polygons are walked on.
void flagWalkable(rcPolyMesh& polygons) {
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
}

/// The polygons and their detail as Detour's data, which the caller owns.
bool createMeshData(const rcPolyMesh& polygons, const rcPolyMeshDetail& detail, const rcConfig& config,
                    const NavigationAgent& agent, unsigned char*& data, int& dataSize) {
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.climb;
    std::copy(polygons.bmin, polygons.bmin + 3, params.bmin);
    std::copy(polygons.bmax, polygons.bmax + 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, &data, &dataSize);
}

}  // namespace

struct NavigationMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    /// The mesh, made of `data`: it frees the data from then on, and when it could not be made, the
    /// data is freed here.
    bool setUpMesh(unsigned char* data, int dataSize) {
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
            // The mesh owns the data only once it has taken it.
            dtFree(data);
            return false;
        }
        return true;
    }

    /// The query that walks are asked of, over the walkable polygons.
    bool setUpQuery() {
        query = dtAllocNavMeshQuery();
        if (!query || dtStatusFailed(query->init(mesh, kMaxPathPolygons))) {
            return false;
        }
        filter.setIncludeFlags(kWalkFlag);
        return true;
    }
};

NavigationMesh::NavigationMesh(std::unique_ptr<Detour> detour) : detour_(std::move(detour)) {}

NavigationMesh::~NavigationMesh() = default;

std::unique_ptr<NavigationMesh> NavigationMesh::build(const std::vector<SolidBox>& solids,
                                                      const NavigationAgent& agent, std::string& error,
                                                      const std::optional<NavigationBounds>& within) {
    // The grids come from, and go back to, what earlier builds kept.
    NavigationMemory::install();
    if (const auto problem = agentProblem(agent)) {
        error = *problem;
        return nullptr;
    }
    const SolidTriangles triangles = trianglesOf(solids, within);
    if (triangles.indices.empty()) {
        error = within ? "nothing solid to walk on within the floor's bounds" : "nothing solid to walk on";
        return nullptr;
    }
    rcConfig config = configFor(triangles, agent);
    if (const auto problem = gridProblem(config.bmin, config.bmax)) {
        error = *problem;
        return nullptr;
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    Stages stages;
    if (!rasterize(context, config, triangles, stages)) {
        error = "the solids could not be rasterized";
        return nullptr;
    }
    filterSpans(context, config, *stages.heightfield);
    const bool compacted = compactHeightfield(context, config, stages);
    stages.heightfield.reset();
    const bool outlined =
        compacted && buildRegions(context, config, *stages.compact) && buildPolygons(context, config, stages);
    stages.contours.reset();
    const bool meshed = outlined && buildDetail(context, config, stages);
    stages.compact.reset();
    if (!meshed || stages.polygons->npolys == 0) {
        error = "no floor wide and high enough for the walker";
        return nullptr;
    }
    flagWalkable(*stages.polygons);

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!createMeshData(*stages.polygons, *stages.detail, config, agent, data, dataSize)) {
        error = "the walkable polygons could not be made into a navigation mesh";
        return nullptr;
    }
    auto detour = std::make_unique<Detour>();
    if (!detour->setUpMesh(data, dataSize)) {
        error = "the navigation mesh could not be set up";
        return nullptr;
    }
    if (!detour->setUpQuery()) {
        error = "the navigation mesh could not be queried";
        return nullptr;
    }
    detour->polygons = stages.polygons->npolys;
    return std::unique_ptr<NavigationMesh>(new NavigationMesh(std::move(detour)));
}

std::vector<Vec3> NavigationMesh::findPath(Vec3 from, Vec3 to) const {
    if (!finite(from) || !finite(to)) {
        return {};
    }
    const dtNavMeshQuery& query = *detour_->query;
    const dtQueryFilter& filter = detour_->filter;
    dtPolyRef start = 0;
    dtPolyRef goal = 0;
    std::array<float, 3> startPoint{};
    std::array<float, 3> goalPoint{};
    if (dtStatusFailed(
            query.findNearestPoly(&from.x, kStartSearch.data(), &filter, &start, startPoint.data())) ||
        start == 0) {
        return {};
    }
    if (dtStatusFailed(query.findNearestPoly(&to.x, kGoalSearch.data(), &filter, &goal, goalPoint.data())) ||
        goal == 0) {
        // Nothing walkable near the goal: the walk goes nowhere.
        return {Vec3(startPoint[0], startPoint[1], startPoint[2])};
    }
    std::vector<dtPolyRef> corridor(kMaxPathPolygons);
    int corridorSize = 0;
    if (dtStatusFailed(query.findPath(start, goal, startPoint.data(), goalPoint.data(), &filter,
                                      corridor.data(), &corridorSize, kMaxPathPolygons)) ||
        corridorSize == 0) {
        return {Vec3(startPoint[0], startPoint[1], startPoint[2])};
    }
    // A walk that stops short ends in the polygon nearest the goal, at its point nearest the goal.
    std::array<float, 3> end = goalPoint;
    if (corridor[static_cast<std::size_t>(corridorSize - 1)] != goal) {
        query.closestPointOnPoly(corridor[static_cast<std::size_t>(corridorSize - 1)], goalPoint.data(),
                                 end.data(), nullptr);
    }
    std::vector<float> corners(static_cast<std::size_t>(kMaxPathPolygons) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(startPoint.data(), end.data(), corridor.data(), corridorSize,
                                              corners.data(), nullptr, nullptr, &cornerCount,
                                              kMaxPathPolygons))) {
        return {Vec3(startPoint[0], startPoint[1], startPoint[2])};
    }
    std::vector<Vec3> walk;
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3];
        walk.emplace_back(c[0], c[1], c[2]);
    }
    return walk;
}

bool NavigationMesh::reaches(Vec3 from, Vec3 to, float tolerance) const {
    const std::vector<Vec3> walk = findPath(from, to);
    if (walk.empty()) {
        return false;
    }
    const Vec3 gap = walk.back() - to;
    return gap.x * gap.x + gap.z * gap.z <= tolerance * tolerance;
}

}  // namespace scurry
