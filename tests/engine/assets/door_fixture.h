#pragma once

// Small components that use every kind of field a file can set, and a temporary assets folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace scurry::testing_doors {

class Knob : public Component {
public:
    float turn = 0.0f;
    int awakeCount = 0;
    void awake() override { ++awakeCount; }
};

class Door : public Component {
public:
    bool open = false;
    int hinges = 0;
    float width = 0.0f;
    std::string label;
    Vec3 axis{0.0f};
    Ref<SceneObject> frame;
    Ref<Knob> knob;
    std::vector<Ref<SceneObject>> panels;
    TemplateRef spare;

    int awakeCount = 0;
    /// What awake saw through its references.
    float knobTurnAtAwake = -1.0f;
    SceneObject* frameAtAwake = nullptr;
    void awake() override {
        ++awakeCount;
        knobTurnAtAwake = knob ? knob->turn : -1.0f;
        frameAtAwake = frame.get();
    }
};

inline ComponentRegistry doorRegistry() {
    ComponentRegistry registry;
    registry.add<Door>("Door")
        .field("open", &Door::open)
        .field("hinges", &Door::hinges)
        .field("width", &Door::width)
        .field("label", &Door::label)
        .field("axis", &Door::axis)
        .field("frame", &Door::frame)
        .field("knob", &Door::knob)
        .field("panels", &Door::panels)
        .field("spare", &Door::spare);
    registry.add<Knob>("Knob").field("turn", &Knob::turn);
    return registry;
}

/// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = "/tmp/scurry_assets_XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Writes `text` to `relative` inside the folder, making any folders on the way.
    void write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace scurry::testing_doors
