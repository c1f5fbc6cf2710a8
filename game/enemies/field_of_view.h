#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace scurry {
class Collider;
class ComponentRegistry;
class Mesh;
class MeshFilter;
class PhysicsWorld;
class RayFan;
}  // namespace scurry

namespace scurry::game {

/// One drawing ray: where it stopped and at which world heading it went.
struct ViewCastInfo {
    /// The ray met an obstacle within the view radius.
    bool hit = false;
    /// The hit point, or the ray's end at the view radius (world space).
    Vec3 point{0.0f};
    float dst = 0.0f;
    /// The world heading of the ray (unit: degrees).
    float angle = 0.0f;

    ViewCastInfo() = default;
    ViewCastInfo(bool _hit, Vec3 _point, float _dst, float _angle)
        : hit(_hit), point(_point), dst(_dst), angle(_angle) {}
};

/// An obstacle's edge between two drawing rays: the last points found on either side of it. A side that
/// the bisection never reached is the zero vector.
struct EdgeInfo {
    Vec3 pointA{0.0f};
    Vec3 pointB{0.0f};

    EdgeInfo() = default;
    EdgeInfo(Vec3 _pointA, Vec3 _pointB) : pointA(_pointA), pointB(_pointB) {}
};

/// An enemy's sight, on a child of the enemy. Every 0.1 s it looks for targets in a cone in front of it
/// that no obstacle hides, and tells the cat on its parent whether it sees any. Every frame after the
/// updates it rebuilds a fan of horizontal rays, cut short by obstacles, with extra rays on the
/// obstacles' corners, as the "View Mesh" drawn on the floor by its first child.
class FieldOfView : public Component {
public:
    /// Also the length of every drawing ray.
    float viewRadius = 5.0f;
    float viewAngle = 90.0f;
    float drawAngle = 90.0f;
    LayerMask targetMask;
    LayerMask obstacleMask;
    /// The targets of the last search, in search order; one list for the component's whole life.
    std::vector<Ref<SceneObject>> visibleTargets;
    float meshResolution = 1.0f;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    Ref<MeshFilter> viewMeshFilter;
    /// Made before the first frame and rebuilt every frame.
    Mesh* viewMesh = nullptr;
    /// Gets "View Edge", a band along the fan's outline drawn in a colour of its own, so that the cone
    /// reads on floors its fill is close to. None: no outline.
    Ref<MeshFilter> viewEdgeFilter;
    /// How wide the outline band is, inside the fan.
    float edgeWidth = 0.1f;
    /// Made before the first frame when there is a viewEdgeFilter, and rebuilt with the view mesh.
    Mesh* edgeMesh = nullptr;

    FieldOfView();
    ~FieldOfView() override;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void lateUpdate() override;

    void FindVisibleTargets();
    void DrawFieldOfView();
    /// One drawing ray at a world heading (unit: degrees). During DrawFieldOfView it comes from where
    /// the cone stood at the start of the redraw.
    ViewCastInfo ViewCast(float globalAngle);
    /// Bisects the headings between two neighbouring drawing rays for the edge between them.
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast);
    /// The horizontal direction of a heading: world, or relative to this object's heading.
    Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    /// Rays cast by the last DrawFieldOfView, edge rays included.
    int raysLastDrawn() const { return raysLastDrawn_; }

private:
    Routine FindTargetsWithDelay(float delay);
    float heading() const;
    /// Room in the fan's lists and the view mesh for the widest fan `stepCount` steps can make, so that
    /// no redraw allocates.
    void reserveFan(int stepCount);
    void buildMesh();
    void buildEdge();

    PhysicsWorld* physics_ = nullptr;
    int raysLastDrawn_ = 0;
    /// The redraw's rays, aimed once from the eye: what is within viewRadius of it is gathered once.
    std::unique_ptr<RayFan> fan_;
    bool drawing_ = false;
    // Kept from frame to frame, so that a rebuild allocates nothing once they have grown.
    std::vector<Collider*> overlapping_;
    std::vector<Vec3> points_;
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
    std::vector<Vec3> edgeVertices_;
    std::vector<std::uint32_t> edgeTriangles_;
};

}  // namespace scurry::game
