#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
    /// Copies of templates nest at most this deep (a level holding a room holding a lamp is 3).
    static constexpr int kMaxTemplateDepth = 8;
    /// A copy that would take a scene past this many objects is refused. The shipped levels hold about
    /// 400.
    static constexpr std::size_t kMaxSceneObjects = 100000;

    /// Creates an instance of a template in `scene` at the template's own pose; nullptr when there is no
    /// such template or it is malformed. A copy that would sit inside a copy of itself (a loop of
    /// templates; a copy made while a component wakes or starts counts as inside that component's
    /// templates),
    /// nest deeper than kMaxTemplateDepth or overfill the scene is refused, logged once naming the
    /// templates on the way, and kept in failures().
    SceneObject* instantiateTemplate(std::string_view name, Scene& scene, Transform* parent = nullptr);

    /// Reads files as this store checks them: with its templates and sounds, and the layer table of the
    /// scene prepared last.
    SceneFileReader reader() const;

    /// One message per file refused so far.
    const std::vector<std::string>& failures() const { return failures_; }

    /// SceneLoader: builds a scene from scenes/NAME.json.
    Builder prepare(const std::string& name, std::string& error) override;

    static bool isSafeName(std::string_view name);

private:
    std::filesystem::path templateFile(std::string_view name) const;
    std::filesystem::path sceneFile(std::string_view name) const;
    /// Why a copy of `name` cannot go under `parent`, if it cannot.
    static std::optional<std::string> nestingProblem(std::string_view name, const Scene& scene,
                                                     const Transform* parent);
    void refuseCopy(std::string_view name, const std::string& problem);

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
