#pragma once

// Reading and checking scene and template files.
//
// A scene file holds {"objects": [object, ...]}; a template file holds {"object": object}, one root.
// An object is
//   {"name": "Hamster", "tag": "mouse", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "PlayerController", "moveSpeed": 1.5, ...}, ...] (any component may
//                  also say "enabled": false),
//    "children": [object, ...]}
// where only "name" is required; "layer" is a number from 0 to 31 or a layer's name. A scene file may
// also hold a layer table, which the scene's templates share:
//   "layers": {"names": {"8": "Obstacle", "9": "Target"}, "ignoreCollisions": [["Target", "Obstacle"]]}
// A file with any problem is refused as a whole, with every problem
// found listed.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/load_error.h"
#include "engine/assets/scene_description.h"

namespace scurry {

/// The largest scene or template file read. The largest shipped one is 17 KB.
inline constexpr std::size_t kMaxSceneFileBytes = 4 * 1024 * 1024;

struct SceneFileReader {
    const ComponentRegistry& registry;
    /// Answers whether a template exists, for fields that name one.
    std::function<bool(std::string_view)> templateExists;
    /// Answers whether a sound exists, for fields that name one; left empty, sounds are not checked.
    /// (The braces let readers written as {registry, templates} leave it out without a warning.)
    std::function<bool(std::string_view)> soundExists{};
    /// The layer names a template may use (a scene file brings its own).
    LayerTable layers{};

    /// Reads and checks the file. Returns the description, or nothing with `errors` filled.
    std::optional<SceneDescription> read(const std::filesystem::path& file, SceneFileKind kind,
                                         std::vector<LoadError>& errors) const;
    /// The same for text already in memory; `file` names it in messages.
    std::optional<SceneDescription> parse(std::string_view text, const std::string& file, std::string name,
                                          SceneFileKind kind, std::vector<LoadError>& errors) const;
};

}  // namespace scurry
