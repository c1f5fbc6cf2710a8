/*
 * Gives a cone of sight two separate jobs, seeing and drawing. A timed routine runs
 * FindVisibleTargets(), which writes its result into the CatControl on the parent object, if there
 * is one. Each lateUpdate() runs DrawFieldOfView(), which sweeps rays across the drawn arc,
 * sharpens the jumps between neighbouring rays with FindEdge() and passes the points to
 * buildMesh() and buildEdge() for the fill and the outline. Both jobs use the same radius and
 * obstacle mask, but seeing goes by viewAngle and drawing by drawAngle, so the drawn shape does
 * not decide what is seen. start() must come first, as it fetches the physics world and the
 * meshes.
 */
#include "game/enemies/field_of_view.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/render_components.h"
#include "game/enemies/cat_control.h"
#include "game/enemies/sight.h"

namespace scurry::game {

FieldOfView::FieldOfView() : fan_(std::make_unique<RayFan>()) {}

// Deleting through a unique_ptr needs the complete type, and RayFan is complete here.
FieldOfView::~FieldOfView() = default;

void FieldOfView::registerType(ComponentRegistry& registry) {
    registry.add<FieldOfView>("FieldOfView", "Enemies")
        .field("viewRadius", &FieldOfView::viewRadius, "how far it sees and draws")
        .unit("m")
        .field("viewAngle", &FieldOfView::viewAngle,
               "full width of what it sees; a target exactly at half of it is not seen")
        .unit("degrees")
        .within(0, 360)
        .field("drawAngle", &FieldOfView::drawAngle, "full width of the fan it draws, centred on its heading")
        .unit("degrees")
        .within(0, 360)
        .field("targetMask", &FieldOfView::targetMask, "where it looks for targets, `[\"Target\"]`")
        .field("obstacleMask", &FieldOfView::obstacleMask,
               "what blocks sight and cuts the fan, `[\"Obstacle\"]`")
        // Every frame casts drawAngle × meshResolution rays, and up to edgeResolveIterations more at
        // each edge: the bounds keep a cone's frame short (20 steps narrow an 80° gap to 0.0001°).
        .field("meshResolution", &FieldOfView::meshResolution,
               "drawing rays per degree of `drawAngle`; at least one ray in all")
        .unit("1/degree")
        .within(0, 10)
        .field("edgeResolveIterations", &FieldOfView::edgeResolveIterations,
               "bisection steps on each obstacle edge")
        .unit("count")
        .within(0, 20)
        .field("edgeDstThreshold", &FieldOfView::edgeDstThreshold,
               "a jump in ray length larger than this is an edge")
        .unit("m")
        .field("viewMeshFilter", &FieldOfView::viewMeshFilter,
               "the `MeshFilter` that gets \"View Mesh\", on the first child, at the cone's own place apart "
               "from "
               "a drop onto the floor")
        .field("viewEdgeFilter", &FieldOfView::viewEdgeFilter,
               "the `MeshFilter` that gets \"View Edge\", a band along the fan's outline (its far edge and "
               "both sides) for a colour that stands out where the fill does not; none, no outline")
        .field("edgeWidth", &FieldOfView::edgeWidth, "how wide the outline band is, inside the fan")
        .unit("m")
        .within(0, 1);
}

void FieldOfView::start() {
    physics_ = PhysicsWorld::of(engine());
    MeshFilter* filter = require(viewMeshFilter, "viewMeshFilter");
    // Leaving here also skips the search routine, so a cone without its mesh filter finds no
    // targets and shows no fan.
    if (!filter) {
        return;
    }
    viewMesh = &filter->ownMesh("View Mesh");
    FindTargetsWithDelay(0.1f);
    // The cone stays hidden until it has a mesh to show.
    if (transform().childCount() > 0) {
        if (auto* renderer = require(transform().child(0)->object().getComponent<MeshRenderer>(),
                                     "the first child's MeshRenderer")) {
            renderer->setEnabled(true);
        }
    }
    // The outline is optional, so its filter is read without require() and a missing one raises no
    // warning.
    if (MeshFilter* edge = viewEdgeFilter.get()) {
        edgeMesh = &edge->ownMesh("View Edge");
        if (auto* renderer = edge->object().getComponent<MeshRenderer>()) {
            renderer->setEnabled(true);
        }
    }
}

void FieldOfView::lateUpdate() {
    DrawFieldOfView();
}

Routine FieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        // The wait comes first, so the first search happens one delay after start(). The loop has
        // no end of its own.
        co_await seconds(delay);
        FindVisibleTargets();
    }
}

float FieldOfView::heading() const {
    return transform().eulerAngles().y;
}

Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    // A local angle is counted from the cone's heading: at heading 90, a local 30 becomes the
    // world angle 120.
    return headingDirection(angleIsGlobal ? angleInDegrees : angleInDegrees + heading());
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    // A cone on an object without a cat (one that only shows sight) searches all the same.
    CatControl* cat = nullptr;
    if (const Transform* parent = transform().parent()) {
        cat = parent->object().getComponent<CatControl>();
    }
    if (cat) {
        // Searching is the default for each look, set before the physics check, so an unseen mouse
        // ends the chase. Both writes fall within one call without a wait, so the cat's update()
        // sees only the outcome.
        cat->currentBehaviour = CatControl::States::searching;
    }
    PhysicsWorld* physics = require(physics_, "the physics world");
    if (!physics) {
        return;
    }
    const Sight sight{viewRadius, viewAngle, targetMask, obstacleMask};
    // seeTargets() stands left of the && so that it runs, and fills visibleTargets, even when
    // there is no cat to tell.
    if (seeTargets(*physics, transform(), sight, overlapping_, visibleTargets) > 0 && cat) {
        cat->currentBehaviour = CatControl::States::following;
    }
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) {
    ++raysLastDrawn_;
    const Vec3 direction = headingDirection(globalAngle);
    const Vec3 eye = drawing_ ? fan_->origin() : transform().position();
    RaycastHit hit;
    // While drawing, rays go through the fan already aimed with the radius and mask; otherwise
    // each ray passes them itself.
    const bool met =
        physics_ && (drawing_ ? physics_->raycast(*fan_, direction, hit)
                              : physics_->raycast(eye, direction, hit, viewRadius, obstacleMask));
    if (met) {
        return ViewCastInfo(true, hit.point, hit.distance, globalAngle);
    }
    // A miss is reported as a ray of full length, so its point lies on the outer arc and its
    // distance can be compared with that of a hit.
    return ViewCastInfo(false, eye + direction * viewRadius, viewRadius, globalAngle);
}

// Bisects the angle between two neighbouring rays, moving whichever side the middle ray resembles.
// A gap of 1 degree is down to 1/16 degree after 4 steps.
EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    // Zero stands for "not found": if every step moves the same side, the other point stays zero
    // and DrawFieldOfView() leaves it out. With no iterations both do.
    Vec3 minPoint(0.0f);
    Vec3 maxPoint(0.0f);
    // Every step is weighed against the ray on the near side as it was passed in.
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2.0f;
        const ViewCastInfo middle = ViewCast(angle);
        // Tells apart two obstacles that are both hit: with a threshold of 0.5, a near ray of 2 m
        // and a middle ray of 5 m belong to different sides.
        const bool exceeded = std::abs(minViewCast.dst - middle.dst) > edgeDstThreshold;
        if (middle.hit == minViewCast.hit && !exceeded) {
            minAngle = angle;
            minPoint = middle.point;
        } else {
            maxAngle = angle;
            maxPoint = middle.point;
        }
    }
    return EdgeInfo(minPoint, maxPoint);
}

void FieldOfView::DrawFieldOfView() {
    raysLastDrawn_ = 0;
    // Rounded half to even, like the step count has always been.
    const int stepCount = static_cast<int>(std::nearbyint(drawAngle * meshResolution));
    // Leaves before the division by stepCount below; the meshes keep their last shape.
    if (stepCount < 1) {
        return;
    }
    reserveFan(stepCount);
    // A drawAngle of 90 at resolution 0.5 makes 45 steps of 2 degrees and 46 rays, since the loop
    // includes both ends. Facing 10, they run from -35 to 55.
    const float stepAngleSize = drawAngle / static_cast<float>(stepCount);
    const float facing = heading();
    const float from = facing - drawAngle / 2.0f;
    if (physics_) {
        // Every ray and edge ray keeps within the drawn arc; a degree more leaves room for rounding.
        physics_->aim(*fan_, transform().position(), headingDirection(facing), drawAngle / 2.0f + 1.0f,
                      viewRadius, obstacleMask);
        // Set only once the fan is aimed, because ViewCast() then takes its origin from it.
        // Without a physics world it stays false and every ray runs to full length.
        drawing_ = true;
    }
    points_.clear();
    ViewCastInfo old;
    for (int i = 0; i <= stepCount; ++i) {
        const ViewCastInfo cast = ViewCast(from + stepAngleSize * static_cast<float>(i));
        if (i > 0) {
            // An edge lies between a hit and a miss, or between two hits at clearly different
            // distances. Two misses have none, and the first ray has no neighbour to compare with.
            const bool edgeBetween = old.hit != cast.hit ||
                                     (old.hit && cast.hit && std::abs(old.dst - cast.dst) > edgeDstThreshold);
            if (edgeBetween) {
                const EdgeInfo edge = FindEdge(old, cast);
                if (!aboutZero(edge.pointA)) {
                    points_.push_back(edge.pointA);
                }
                if (!aboutZero(edge.pointB)) {
                    points_.push_back(edge.pointB);
                }
            }
        }
        // Added after the edge points, which lie before this ray, so points_ stays in order of
        // heading as the fan's triangles need.
        points_.push_back(cast.point);
        old = cast;
    }
    // Cleared so that a later ViewCast() outside drawing does not use this frame's fan.
    drawing_ = false;
    buildMesh();
}

void FieldOfView::reserveFan(int stepCount) {
    // Each step adds its own point and at most the two of an edge before it.
    const std::size_t points = 3 * static_cast<std::size_t>(stepCount) + 1;
    // Room for the worst case keeps the lists from growing during the sweep: 45 steps give at most
    // 136 points, 46 from rays and 90 from edges.
    points_.reserve(points);
    vertices_.reserve(points + 1);
    triangles_.reserve(3 * points);
    if (viewMesh) {
        viewMesh->reserve(points + 1, 3 * points);
    }
    if (edgeMesh) {
        // Two vertices a point along the far edge, four for each side.
        edgeVertices_.reserve(2 * points + 8);
        edgeTriangles_.reserve(6 * points + 12);
        edgeMesh->reserve(2 * points + 8, 6 * points + 12);
    }
}

void FieldOfView::buildMesh() {
    // A fan about the apex at the local origin, in order of increasing heading.
    const Mat4 toLocal = transform().worldToLocalMatrix();
    vertices_.clear();
    vertices_.push_back(Vec3(0.0f));
    for (const Vec3& point : points_) {
        // The points are in world space and the mesh is local. The 1 in w makes the matrix take
        // off the cone's position as well as its rotation.
        vertices_.push_back(Vec3(toLocal * Vec4(point, 1.0f)));
    }
    triangles_.clear();
    // Point k is vertex k + 1, as the apex holds index 0: three points give the triangles 0-1-2
    // and 0-2-3.
    for (std::uint32_t k = 0; k + 1 < points_.size(); ++k) {
        triangles_.push_back(0);
        triangles_.push_back(k + 1);
        triangles_.push_back(k + 2);
    }
    if (!viewMesh) {
        return;
    }
    viewMesh->clear();
    viewMesh->setVertices(vertices_);
    viewMesh->setTriangles(triangles_);
    viewMesh->recalculateNormals();
    buildEdge();
}

void FieldOfView::buildEdge() {
    // The apex and two points are the least that enclose an area; with fewer the outline keeps its
    // last shape.
    if (!edgeMesh || vertices_.size() < 3) {
        return;
    }
    edgeVertices_.clear();
    edgeTriangles_.clear();
    // Takes the corners in order round the shape and splits it along a-c into two triangles.
    const auto quad = [this](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        for (const std::uint32_t index : {a, b, c, a, c, d}) {
            edgeTriangles_.push_back(index);
        }
    };
    // The far edge: each point of the fan with one drawn in towards the apex by the band's width, so
    // that the band follows the fan where walls cut it short.
    for (std::size_t k = 1; k < vertices_.size(); ++k) {
        const Vec3 out = vertices_[k];
        const float length = glm::length(out);
        edgeVertices_.push_back(out);
        // Drawn in along its own ray: at length 4 and width 0.2 the factor is 0.95, giving 3.8. A
        // point no farther than the width falls on the apex instead of passing beyond it.
        edgeVertices_.push_back(length > edgeWidth ? out * (1.0f - edgeWidth / length) : Vec3(0.0f));
        if (k > 1) {
            // Vertices come in pairs, outer then inner. After the second pair the size is 4 and at
            // is 0, so the quad runs outer 0, outer 2, inner 3, inner 1.
            const auto at = static_cast<std::uint32_t>(edgeVertices_.size()) - 4;
            quad(at, at + 2, at + 3, at + 1);
        }
    }
    // Each side, from the apex to its end of the far edge, shifted sideways into the fan.
    const Vec3 middle = vertices_[1 + (vertices_.size() - 1) / 2];
    for (const Vec3& end : {vertices_[1], vertices_.back()}) {
        Vec3 across(-end.z, 0.0f, end.x);
        const float length = glm::length(across);
        // An end at the apex has no sideways direction and would divide by zero, so that side gets
        // no band.
        if (length <= 0.0f) {
            continue;
        }
        across *= edgeWidth / length;
        // Either perpendicular would fit the side; the one leaning towards middle, a point about
        // halfway along the far edge, lies inside the fan.
        if (glm::dot(across, middle - end) < 0.0f) {
            across = -across;
        }
        const auto at = static_cast<std::uint32_t>(edgeVertices_.size());
        edgeVertices_.push_back(Vec3(0.0f));
        edgeVertices_.push_back(end);
        edgeVertices_.push_back(end + across);
        edgeVertices_.push_back(across);
        quad(at, at + 1, at + 2, at + 3);
    }
    edgeMesh->clear();
    edgeMesh->setVertices(edgeVertices_);
    edgeMesh->setTriangles(edgeTriangles_);
    edgeMesh->recalculateNormals();
}

}  // namespace scurry::game
