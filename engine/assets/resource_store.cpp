/*
 * Finds scene and template files by name under one root folder, has them read into shared
 * descriptions, and decides whether a template may be copied into a scene before handing it to
 * instantiate. Templates are cached by name, while scenes are read afresh each time. The cache
 * depends on the layer table of the scene last prepared, so prepare empties it when that table
 * changes. Refused templates and scenes are also gathered in one list of failures.
 */
#include "engine/assets/resource_store.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/assets/scene_file.h"

namespace scurry {

ResourceStore::ResourceStore(std::filesystem::path root, const ComponentRegistry& registry, Log& log)
    : root_(std::move(root)), registry_(registry), log_(log) {}

// A name becomes a single file name inside its folder, so separators, colons, a leading dot and
// ".." are refused, even within a name like "a..b". The cast keeps UTF-8 bytes acceptable where
// char is signed: they would otherwise be negative and count as below 0x20.
bool ResourceStore::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

std::filesystem::path ResourceStore::templateFile(std::string_view name) const {
    return root_ / "templates" / (std::string(name) + ".json");
}

std::filesystem::path ResourceStore::sceneFile(std::string_view name) const {
    return root_ / "scenes" / (std::string(name) + ".json");
}

// The lookups capture this store, so a reader must not outlive it.
SceneFileReader ResourceStore::reader() const {
    return SceneFileReader{registry_, [this](std::string_view name) { return hasTemplate(name); },
                           [this](std::string_view name) { return hasSound(name); }, layers_};
}

bool ResourceStore::hasSound(std::string_view name) const {
    // With an error code, a failed lookup reads as "no such file" instead of throwing.
    std::error_code ignored;
    return isSafeName(name) &&
           std::filesystem::is_regular_file(root_ / "sounds" / (std::string(name) + ".wav"), ignored);
}

bool ResourceStore::hasTemplate(std::string_view name) const {
    std::error_code ignored;
    return isSafeName(name) && std::filesystem::is_regular_file(templateFile(name), ignored);
}

std::shared_ptr<const SceneDescription> ResourceStore::loadTemplate(std::string_view name) {
    if (auto cached = templates_.find(name); cached != templates_.end()) {
        return cached->second;
    }
    // A missing file is neither logged nor cached, so a template added later is still found.
    if (!hasTemplate(name)) {
        return nullptr;
    }
    std::vector<LoadError> errors;
    auto description = reader().read(templateFile(name), SceneFileKind::Template, errors);
    std::shared_ptr<const SceneDescription> loaded;
    if (description) {
        loaded = std::make_shared<const SceneDescription>(std::move(*description));
    } else {
        std::string message = "template \"" + std::string(name) + "\" refused:\n" + describe(errors);
        log_.error(message);
        failures_.push_back(std::move(message));
    }
    // A refused template is stored as null, so later requests return at once without reading the
    // file or logging the errors again.
    templates_.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const SceneDescription> ResourceStore::loadScene(std::string_view name,
                                                                 std::vector<LoadError>& errors) {
    if (!isSafeName(name)) {
        errors.push_back(LoadError{std::string(name), "", "", "is not a scene name"});
        return nullptr;
    }
    auto description = reader().read(sceneFile(name), SceneFileKind::Scene, errors);
    return description ? std::make_shared<const SceneDescription>(std::move(*description)) : nullptr;
}

SceneObject* ResourceStore::instantiateTemplate(std::string_view name, Scene& scene, Transform* parent) {
    // Nesting is checked before loading, since it needs only the name and the surroundings. Both
    // refusals come before anything is created, so the scene is left as it was.
    if (const auto problem = nestingProblem(name, scene, parent)) {
        refuseCopy(name, *problem);
        return nullptr;
    }
    auto description = loadTemplate(name);
    if (!description) {
        return nullptr;
    }
    // Counts the whole template in advance; landing exactly on the limit is allowed.
    if (scene.objects().size() + description->objects.size() > kMaxSceneObjects) {
        refuseCopy(name, "the scene would hold more than " + std::to_string(kMaxSceneObjects) + " objects");
        return nullptr;
    }
    return instantiate(*description, scene, parent);
}

std::optional<std::string> ResourceStore::nestingProblem(std::string_view name, const Scene& scene,
                                                         const Transform* parent) {
    // The templates the new copy sits inside, innermost first. A copy made while a component wakes or
    // starts is made for that component's object, wherever it goes: so a level holding its own
    // loader, which copies the level at the scene's root as it starts, is a loop like a room holding
    // itself.
    std::vector<std::string_view> around;
    const auto addTemplatesAround = [&](const Transform* from) {
        for (const Transform* at = from; at; at = at->parent()) {
            if (const std::string& outer = at->object().templateName(); !outer.empty()) {
                around.push_back(outer);
            }
        }
    };
    addTemplatesAround(parent);
    // The component being readied matters only when the parent chain holds no template.
    if (const Component* asking = scene.readying(); asking && around.empty()) {
        addTemplatesAround(&asking->transform());
    }
    // `around` runs from the inside out, so it is read backwards to print the outermost first.
    // With B inside A and a new A asked for, the match is at index 1, the count is 2, and the text
    // is "A → B → A".
    const auto chain = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = count; i-- > 0;) {
            text += std::string(around[i]) + " → ";
        }
        return text + std::string(name);
    };
    if (const auto self = std::find(around.begin(), around.end(), name); self != around.end()) {
        return "it includes itself: " + chain(static_cast<std::size_t>(self - around.begin()) + 1);
    }
    // The new copy adds a level of its own, so counting it, at most kMaxTemplateDepth templates
    // nest.
    if (around.size() >= static_cast<std::size_t>(kMaxTemplateDepth)) {
        return "templates nest more than " + std::to_string(kMaxTemplateDepth) +
               " deep: " + chain(around.size());
    }
    return std::nullopt;
}

void ResourceStore::refuseCopy(std::string_view name, const std::string& problem) {
    std::string message = "template \"" + std::string(name) + "\" refused: " + problem;
    // A level that places the same looping template many times says so once.
    if (std::find(failures_.begin(), failures_.end(), message) != failures_.end()) {
        return;
    }
    log_.error(message);
    failures_.push_back(std::move(message));
}

SceneLoader::Builder ResourceStore::prepare(const std::string& name, std::string& error) {
    std::vector<LoadError> errors;
    auto description = loadScene(name, errors);
    // A refused scene returns here, before the layer table and the template cache are touched.
    if (!description) {
        error = "\n" + describe(errors);
        failures_.push_back("scene \"" + name + "\" refused:" + error);
        return nullptr;
    }
    // Templates name layers by the table of the scene they are played in.
    if (description->layers != layers_) {
        layers_ = description->layers;
        templates_.clear();
    }
    // The builder holds its own share of the description, so it can run after this call has
    // returned. The scene gets its layer table before any object is made.
    return [description](Scene& scene) {
        scene.layers() = description->layers;
        instantiate(*description, scene);
    };
}

}  // namespace scurry
