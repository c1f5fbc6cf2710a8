/*
 * Gives the camera on this object what it needs to stay framed on the level: the floor area once,
 * then the screen's shape and a fresh list of points each late update. The cats are gathered in
 * the same step that hands over the floor, and no point is kept before that step has succeeded.
 * From then on the mouse's position and those of the cats near it go to the camera, with the
 * screen rectangle they should fall in.
 */
#include "game/route/level_framing.h"

#include "engine/assets/component_registry.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/common/level_floor.h"

namespace scurry::game {

namespace {
/// How close to the screen's sides and bottom a kept point may come (screen units, 1 at the edge).
constexpr float kEdge = 0.88f;
/// Below the bar of counters, this much more.
constexpr float kBelowBar = 0.06f;
}  // namespace

void LevelFraming::registerType(ComponentRegistry& registry) {
    registry.add<LevelFraming>("LevelFraming", "Cameras")
        .field("catReach", &LevelFraming::catReach, "a cat this near the mouse is kept in view")
        .unit("m")
        .field("hudTop", &LevelFraming::hudTop,
               "the share of the screen's height, from the top, that a kept cat stays below")
        .unit("—");
}

void LevelFraming::lateUpdate() {
    if (!camera_) {
        camera_ = getComponent<VirtualCamera>();
    }
    VirtualCamera* camera = require(camera_, "the VirtualCamera");
    if (!camera) {
        return;
    }
    if (!framed_) {
        // The level arrives with its template; until its floor is there, the view goes anywhere.
        FloorArea area = levelFloorArea(scene());
        // framed_ stays false here, so the floor is looked for again on the next late update.
        if (area.empty()) {
            return;
        }
        camera->setFloorArea(std::move(area));
        // The cats are listed this once and tested again each frame, since one may be destroyed or
        // switched off later.
        for (const auto& object : scene().objects()) {
            if (!object->isDestroyed() && object->tag() == "cat") {
                cats_.emplace_back(object.get());
            }
        }
        // Room for all the cats plus the mouse.
        kept_.reserve(cats_.size() + 1);
        framed_ = true;
    }
    if (const Input* input = engine().services().find<Input>()) {
        const Vec2 screen = input->screenSize();
        // A screen with no height yet would make this a division by zero; the camera keeps its
        // earlier aspect.
        if (screen.x > 0.0f && screen.y > 0.0f) {
            camera->setViewAspect(screen.x / screen.y);
        }
    }
    SceneObject* mouse = camera->followTarget();
    if (!mouse) {
        return;
    }
    kept_.clear();
    const Vec3 at = mouse->transform().position();
    kept_.push_back(at);
    for (const Ref<SceneObject>& ref : cats_) {
        const SceneObject* cat = ref.get();
        if (cat && !cat->isDestroyed() && cat->activeInHierarchy() &&
            glm::distance(cat->transform().position(), at) <= catReach) {
            kept_.push_back(cat->transform().position());
        }
    }
    // Screen units run from -1 to 1, so a share of the height counts double: with hudTop at 0.1
    // the upper limit is 1 - 0.2 - 0.06 = 0.74.
    camera->keepInView(kept_, Vec2(-kEdge), Vec2(kEdge, 1.0f - 2.0f * hudTop - kBelowBar));
}

}  // namespace scurry::game
