/*
 * Samples the positions of named objects into JSON as simulated time passes whole seconds, and
 * looks up or counts objects by name in the engine's scene, if it has one.
 */
#include "app/object_trace.h"

#include <cmath>

#include "engine/core/scene.h"

namespace scurry {

namespace {
// Frame times add up in floats: a frame a hair short of a second still counts as reaching it.
constexpr double kSecondSlack = 1e-6;
}  // namespace

ObjectTrace::ObjectTrace(std::vector<std::string> names) : names_(std::move(names)) {
    // Every name gets its array up front, so one that is never found shows as an empty list.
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

void ObjectTrace::afterFrame(const Engine& engine) {
    const double now = engine.time().time;
    if (now + kSecondSlack < static_cast<double>(nextSecond_)) {
        return;
    }
    // Taken from the clock rather than by adding one, so a long frame gives one entry: at 3.2 the
    // next is due at 4.
    nextSecond_ = static_cast<long>(std::floor(now + kSecondSlack)) + 1;
    for (const std::string& name : names_) {
        if (SceneObject* object = reportedObject(engine, name)) {
            const Vec3 p = object->transform().position();
            entries_[name].push_back({now, p.x, p.y, p.z});
        }
    }
}

}  // namespace scurry
