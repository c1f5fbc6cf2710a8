#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace scurry {

/// Where some named objects are, once per simulated second: after the first frame, then after each
/// frame that reaches a whole second. Each entry is [t, x, y, z], t the simulated time of that frame.
/// In a run that draws, also where each lies on the picture, so an author can tell what was in view.
class ObjectTrace {
public:
    explicit ObjectTrace(std::vector<std::string> names);

    /// Call after every frame; `screen` is the picture's size (px) when the run draws one.
    void afterFrame(Engine& engine, std::optional<Vec2> screen = std::nullopt);
    /// {"Name": [[t, x, y, z], ...], ...}; a name not found at some moment has no entry for it.
    const nlohmann::json& entries() const { return entries_; }
    /// {"Name": [[t, x, y], ...], ...}: x and y in pixels from the picture's top left corner, as the
    /// viewing camera projects the object's origin; null for both when it lies behind the camera. Empty
    /// when the run draws nothing.
    const nlohmann::json& screenEntries() const { return screenEntries_; }

private:
    std::vector<std::string> names_;
    nlohmann::json entries_ = nlohmann::json::object();
    nlohmann::json screenEntries_ = nlohmann::json::object();
    long nextSecond_ = 0;
};

/// The object the report means by `name`: the first one of that name, active or not.
SceneObject* reportedObject(const Engine& engine, const std::string& name);
/// How many objects of this name the scene holds that are not destroyed, active or not.
int countObjects(const Engine& engine, const std::string& name);

}  // namespace scurry
