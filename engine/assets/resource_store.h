#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/load_error.h"
#include "engine/assets/scene_description.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace scurry {

/// The game's files under one assets folder: scenes in scenes/NAME.json, templates in
/// templates/NAME.json. Files are read and checked on first use and kept. Templates are read with the
/// layer names of the scene prepared last. Sounds, sounds/NAME.wav, are only looked for here, so that
/// files naming one can be checked; engine/audio reads and plays them.
///
/// Names come from level files and from level numbers; a name that could reach outside its folder
/// (a path separator, "..", a leading dot, a control character) is never looked up.
class ResourceStore : public SceneLoader {
public:
    ResourceStore(std::filesystem::path root, const ComponentRegistry& registry, Log& log);

    const std::filesystem::path& root() const { return root_; }
    const ComponentRegistry& registry() const { return registry_; }

    /// The named template, or nullptr when there is none. A malformed template is refused: its problems
    /// are logged once as one error and kept in failures(), and it reads as absent.
    std::shared_ptr<const SceneDescription> loadTemplate(std::string_view name);
    /// Whether a template of this name is stored (without reading it).
    bool hasTemplate(std::string_view name) const;
    /// Whether sounds/NAME.wav exists, for files that name a sound.
    bool hasSound(std::string_view name) const;
    /// The named scene, or nullptr with `errors` filled.
    std::shared_ptr<const SceneDescription> loadScene(std::string_view name, std::vector<LoadError>& errors);
    /// Creates an instance of a template in `scene` at the template's own pose; nullptr when there is no
    /// such template or it is malformed.
    SceneObject* instantiateTemplate(std::string_view name, Scene& scene, Transform* parent = nullptr);

    /// One message per file refused so far.
    const std::vector<std::string>& failures() const { return failures_; }

    /// SceneLoader: builds a scene from scenes/NAME.json.
    Builder prepare(const std::string& name, std::string& error) override;

    static bool isSafeName(std::string_view name);

private:
    std::filesystem::path templateFile(std::string_view name) const;
    std::filesystem::path sceneFile(std::string_view name) const;
    SceneFileReader reader() const;

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    Log& log_;
    /// A refused template is kept as nullptr so that it is reported once.
    std::map<std::string, std::shared_ptr<const SceneDescription>, std::less<>> templates_;
    std::vector<std::string> failures_;
    /// The layer table of the scene prepared last, which its templates are read with.
    LayerTable layers_;
};

}  // namespace scurry
