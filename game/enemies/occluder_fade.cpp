/*
 * Casts rays each frame from this object to the mouse and to chasing cats, fades the masked pieces
 * they pass through and outlines the targets that something hides. The list of faded renderers
 * links the two halves: the casts only mark entries as covering, and the easing at the end of the
 * frame moves every fade and drops entries that are fully shown again. Targets and their renderers
 * are gathered again only when the scene's structure version changes. Marks have to be cleared
 * before the first cast and eased after the last.
 */
#include "game/enemies/occluder_fade.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "game/enemies/cat_control.h"

namespace scurry::game {

namespace {

// Occluders one ray may pass through: a wall and a shelf and a lamp are the most a view holds.
constexpr int kMostOccludersPerRay = 8;
// How far past an occluder's surface the next ray of a walk starts (unit: m).
constexpr float kStepPast = 0.005f;
// Room kept from the start, so that a new occluder in a steady frame takes no allocation.
constexpr std::size_t kFadedRoom = 256;
// Room to start with, not a limit: a ninth cat only makes the lists grow.
constexpr std::size_t kCatRoom = 8;

bool onMask(const SceneObject& object, LayerMask mask) {
    return mask.contains(object.layer());
}

// Climbs from the object itself through its parents, so a collider on a child of the target counts
// as the target and does not hide it.
bool isPartOf(const SceneObject& object, const SceneObject& whole) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->object() == &whole) {
            return true;
        }
    }
    return false;
}

}  // namespace

void OccluderFade::registerType(ComponentRegistry& registry) {
    registry.add<OccluderFade>("OccluderFade", "Cameras")
        .summary(
            "on the scene's camera: walls and furniture between the camera and the mouse (or a cat that "
            "chases it) fade while they hide it, and its outline shows through whatever else hides it")
        .field("occluderMask", &OccluderFade::occluderMask, "what fades while it hides them, `[\"Obstacle\"]`")
        .field("fadedAlpha", &OccluderFade::fadedAlpha, "how much of an occluder still shows while it hides them")
        .unit("fraction")
        .within(0, 1)
        .field("fadeOutTime", &OccluderFade::fadeOutTime, "from fully drawn to `fadedAlpha`")
        .unit("s")
        .field("fadeInTime", &OccluderFade::fadeInTime, "from `fadedAlpha` back to fully drawn")
        .unit("s")
        .field("centreHeight", &OccluderFade::centreHeight,
               "above a target's origin, the first point the rays aim at")
        .unit("m")
        .field("topHeight", &OccluderFade::topHeight, "above a target's origin, the second point")
        .unit("m")
        .field("targetName", &OccluderFade::targetName, "the mouse: the first active object of this name")
        .field("outlineColor", &OccluderFade::outlineColor,
               "the mouse's outline, drawn where something hides it while anything lies between; alpha 0 "
               "for none")
        .unit("fraction")
        .field("outlineHoldTime", &OccluderFade::outlineHoldTime,
               "how long an outline stays after the rays last met something, so it does not flicker")
        .unit("s")
        .field("chaserOutlineColor", &OccluderFade::chaserOutlineColor,
               "the outline of a cat (tagged \"cat\") while it chases")
        .unit("fraction");
}

void OccluderFade::lateUpdate() {
    // Only the picture needs it: a run that draws nothing asks nothing of physics.
    if (!engine().services().find<RenderSystem>()) {
        return;
    }
    PhysicsWorld* physics = PhysicsWorld::of(engine());
    if (!physics) {
        return;
    }
    if (scene().structureVersion() != gatheredVersion_) {
        gatherTargets();
    }
    // Cleared once for all targets, before any cast: clearing per target would wipe the marks that
    // an earlier target's rays had left on shared furniture.
    for (Faded& entry : faded_) {
        entry.covering = false;
    }
    const Vec3 eye = transform().position();
    const double now = engine().time().time;
    if (SceneObject* mouse = mouse_.get(); mouse && mouse->activeInHierarchy()) {
        if (castAt(*physics, eye, *mouse)) {
            mouseOutlinedUntil_ = now + outlineHoldTime;
        }
    }
    // Set every frame, since the zero colour is what takes the outline off again. With a hold of
    // 0.2 s and the last covered ray at 10.0 s, it shows while the time is below 10.2 s.
    setOutlines(-1, now < mouseOutlinedUntil_ ? outlineColor : Vec4(0.0f));
    for (std::size_t i = 0; i < cats_.size(); ++i) {
        CatControl* cat = cats_[i].get();
        const bool chasing = cat && cat->object().activeInHierarchy() &&
                             cat->currentBehaviour == CatControl::States::following;
        // A cat that is not chasing gets no rays, so the furniture in front of it stays fully
        // drawn.
        if (chasing && castAt(*physics, eye, cat->object())) {
            catsOutlinedUntil_[i] = now + outlineHoldTime;
        }
        // The end of a chase takes the outline off at once, whatever is left of its hold time.
        const bool outlined = chasing && now < catsOutlinedUntil_[i];
        setOutlines(static_cast<int>(i), outlined ? chaserOutlineColor : Vec4(0.0f));
    }
    ease(engine().time().deltaTime);
}

// Rebuilds the targets but leaves the faded list alone, so pieces already fading carry on from
// where they are. Hold times restart at -1, which no running clock is below, and stay index for
// index with the cats.
void OccluderFade::gatherTargets() {
    gatheredVersion_ = scene().structureVersion();
    faded_.reserve(kFadedRoom);
    cats_.reserve(kCatRoom);
    cats_.clear();
    catsOutlinedUntil_.reserve(kCatRoom);
    outlined_.clear();
    mouse_ = scene().find(targetName);
    if (SceneObject* mouse = mouse_.get()) {
        gatherOutlined(-1, *mouse);
    }
    for (const auto& object : scene().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || object->tag() != "cat") {
            continue;
        }
        if (auto* cat = object->getComponent<CatControl>()) {
            cats_.emplace_back(cat);
            gatherOutlined(static_cast<int>(cats_.size()) - 1, *object);
        }
    }
    catsOutlinedUntil_.assign(cats_.size(), -1.0);
}

// All outlined renderers share one flat list; the owner is -1 for the mouse, otherwise the cat's
// index in cats_.
void OccluderFade::gatherOutlined(int owner, SceneObject& target) {
    for (MeshRenderer* renderer : target.getComponentsInChildren<MeshRenderer>()) {
        outlined_.push_back({Ref<MeshRenderer>(renderer), owner});
    }
}

void OccluderFade::setOutlines(int owner, Vec4 color) {
    for (Outlined& part : outlined_) {
        if (part.owner == owner) {
            if (MeshRenderer* renderer = part.renderer.get()) {
                renderer->setOutline(color);
            }
        }
    }
}

// Both rays are cast before their results are joined. Joining the calls directly would skip the
// second whenever the first was covered, and pieces only the upper ray meets would never be
// marked.
bool OccluderFade::castAt(PhysicsWorld& physics, Vec3 eye, const SceneObject& target) {
    const Vec3 base = target.transform().position();
    const bool centre = castTowards(physics, eye, base + Vec3(0.0f, centreHeight, 0.0f), target);
    const bool top = castTowards(physics, eye, base + Vec3(0.0f, topHeight, 0.0f), target);
    return centre || top;
}

// Walks the line to the point hit by hit, marking what it passes, and returns whether anything but
// the target itself lay on it. Hits on the target's own colliders are stepped through too and use
// up one of the eight casts.
bool OccluderFade::castTowards(PhysicsWorld& physics, Vec3 eye, Vec3 point, const SceneObject& target) {
    const Vec3 way = point - eye;
    float left = glm::length(way);
    // Also keeps the division below from a zero length when the point lies at the eye.
    if (left <= kStepPast) {
        return false;
    }
    const Vec3 direction = way / left;
    Vec3 from = eye;
    RaycastHit hit;
    bool covered = false;
    for (int i = 0; i < kMostOccludersPerRay; ++i) {
        if (!physics.raycast(from, direction, hit, left, kDefaultRaycastLayers, QueryTriggers::Ignore)) {
            break;
        }
        // An object off the mask still counts as covering: it stays solid, and the target's
        // outline shows through it.
        if (SceneObject* object = hit.object(); object && !isPartOf(*object, target)) {
            covered = true;
            if (onMask(*object, occluderMask)) {
                cover(*object);
            }
        }
        // A ray that starts inside a collider does not see it: the next one finds what lies beyond.
        from = hit.point + direction * kStepPast;
        // Shrinks by as much as the start moved, so the walk never looks past the aimed point. A
        // 10 m ray that hits at 4 m goes on from 4.005 m with 5.995 m left.
        left -= hit.distance + kStepPast;
        if (left <= 0.0f) {
            break;
        }
    }
    return covered;
}

void OccluderFade::cover(SceneObject& hit) {
    // The whole piece fades: a wall with its cap, a rack with its shelves and books.
    Transform* piece = &hit.transform();
    // Stops below the first parent that is off the mask, so an unmasked object grouping several
    // pieces does not make them all fade together.
    while (piece->parent() && onMask(piece->parent()->object(), occluderMask)) {
        piece = piece->parent();
    }
    markCovering(*piece);
}

// Marks the renderers of the piece and everything under it, without asking the mask again for
// children. An inactive object ends its branch; one without a renderer still passes the mark on.
void OccluderFade::markCovering(Transform& piece) {
    SceneObject& object = piece.object();
    if (!object.activeInHierarchy()) {
        return;
    }
    if (auto* renderer = object.getComponent<MeshRenderer>()) {
        auto found = std::find_if(faded_.begin(), faded_.end(),
                                  [renderer](const Faded& entry) { return entry.renderer.get() == renderer; });
        // One entry per renderer, however many rays meet it, so it is eased once a frame. A new
        // entry starts from the renderer's present fade and so does not jump.
        if (found == faded_.end()) {
            faded_.push_back({Ref<MeshRenderer>(renderer), renderer->fade(), true});
        } else {
            found->covering = true;
        }
    }
    for (Transform* child : piece.children()) {
        markCovering(*child);
    }
}

// Rates are fade per second over the whole span: with fadedAlpha 0.25 and a fadeOutTime of 0.5 s
// the rate is 1.5, so a 0.1 s frame takes a full piece from 1.0 to 0.85. Times below a millisecond
// count as one, which keeps a zero from dividing.
void OccluderFade::ease(float deltaTime) {
    const float low = std::clamp(fadedAlpha, 0.0f, 1.0f);
    const float outRate = (1.0f - low) / std::max(fadeOutTime, 1e-3f);
    const float inRate = (1.0f - low) / std::max(fadeInTime, 1e-3f);
    for (std::size_t i = 0; i < faded_.size();) {
        Faded& entry = faded_[i];
        MeshRenderer* renderer = entry.renderer.get();
        if (renderer) {
            entry.fade = entry.covering ? std::max(low, entry.fade - outRate * deltaTime)
                                        : std::min(1.0f, entry.fade + inRate * deltaTime);
            renderer->setFade(entry.fade);
        }
        // An entry leaves when its renderer is gone or it is uncovered and fully drawn. The last
        // entry takes its place and the index stays, because that entry has not been eased this
        // frame. The last entry itself is just popped, never moved onto itself.
        if (!renderer || (!entry.covering && entry.fade >= 1.0f)) {
            if (i + 1 < faded_.size()) {
                entry = std::move(faded_.back());
            }
            faded_.pop_back();
            continue;
        }
        ++i;
    }
}

}  // namespace scurry::game
