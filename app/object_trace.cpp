/*
 * Samples where named objects are, about once per simulated second, and provides the lookups by
 * name that the report shares. Samples pile up in JSON arrays that the report copies at the end.
 */
#include "app/object_trace.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace scurry {

namespace {
// Frame times add up in floats: a frame a hair short of a second still counts as reaching it.
constexpr double kSecondSlack = 1e-6;
}  // namespace

ObjectTrace::ObjectTrace(std::vector<std::string> names) : names_(std::move(names)) {
    // Loops over names_ because names has been moved from. A name that is never found still shows
    // as an empty array.
    for (const std::string& name : names_) {
        entries_[name] = nlohmann::json::array();
    }
}

SceneObject* reportedObject(const Engine& engine, const std::string& name) {
    Scene* scene = engine.scene();
    return scene ? scene->find(name, true) : nullptr;
}

int countObjects(const Engine& engine, const std::string& name) {
    Scene* scene = engine.scene();
    if (!scene) {
        return 0;
    }
    int count = 0;
    for (const auto& object : scene->objects()) {
        if (object->name() == name && !object->isDestroyed()) {
            ++count;
        }
    }
    return count;
}

void ObjectTrace::afterFrame(Engine& engine, std::optional<Vec2> screen) {
    const double now = engine.time().time;
    if (now + kSecondSlack < static_cast<double>(nextSecond_)) {
        return;
    }
    // Counts from the present time rather than adding one, so a frame that skips seconds gives one
    // entry: at 3.3 the next is due at 4. A time of 0.9999995 counts as 1, and the next is due at
    // 2.
    nextSecond_ = static_cast<long>(std::floor(now + kSecondSlack)) + 1;
    // Without a picture size, a scene or a camera, only world positions are recorded.
    const Camera* camera = screen && engine.scene() ? viewCamera(*engine.scene()) : nullptr;
    for (const std::string& name : names_) {
        SceneObject* object = reportedObject(engine, name);
        if (!object) {
            continue;
        }
        const Vec3 p = object->transform().position();
        entries_[name].push_back({now, p.x, p.y, p.z});
        if (!camera) {
            continue;
        }
        if (const std::optional<Vec2> at = worldToScreen(*camera, p, *screen)) {
            // The projection counts up from the bottom; pictures are read from the top.
            screenEntries_[name].push_back({now, at->x, screen->y - at->y});
        } else {
            screenEntries_[name].push_back({now, nullptr, nullptr});
        }
    }
}

}  // namespace scurry
