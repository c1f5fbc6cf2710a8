#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace scurry {

/// Where some named objects are, once per simulated second: after the first frame, then after each
/// frame that reaches a whole second. Each entry is [t, x, y, z], t the simulated time of that frame.
class ObjectTrace {
public:
    explicit ObjectTrace(std::vector<std::string> names);

    /// Call after every frame.
    void afterFrame(const Engine& engine);
    /// {"Name": [[t, x, y, z], ...], ...}; a name not found at some moment has no entry for it.
    const nlohmann::json& entries() const { return entries_; }

private:
    std::vector<std::string> names_;
    nlohmann::json entries_ = nlohmann::json::object();
    long nextSecond_ = 0;
};

/// The object the report means by `name`: the first one of that name, active or not.
SceneObject* reportedObject(const Engine& engine, const std::string& name);
/// How many objects of this name the scene holds that are not destroyed, active or not.
int countObjects(const Engine& engine, const std::string& name);

}  // namespace scurry
