#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/field_context.h"
#include "engine/assets/scene_description.h"

namespace scurry {

/// Answers a field reader's questions from a description: what a path names, which component fits.
/// Checking a file and instantiating it resolve references through this one class, so they always agree.
class DescriptionContext : public FieldContext {
public:
    /// `templateExists` answers for fields that name a template, `soundExists` for those that name a
    /// sound (left empty, every sound is taken to exist).
    DescriptionContext(const SceneDescription& description,
                       std::function<bool(std::string_view)> templateExists,
                       std::function<bool(std::string_view)> soundExists = {});

    int findObject(std::string_view path, std::string& error) const override;
    int findComponent(int object, std::string_view typeName, IsA isA, std::string& error) const override;
    bool hasTemplate(std::string_view name) const override;
    bool hasSound(std::string_view name) const override;
    const LayerTable& layers() const override { return description_.layers; }
    const ComponentType* componentType(int object, int component) const override;
    int readingObject() const override { return reading_; }
    /// The object whose components are read next.
    void setReadingObject(int object) { reading_ = object; }

private:
    const SceneDescription& description_;
    std::function<bool(std::string_view)> templateExists_;
    std::function<bool(std::string_view)> soundExists_;
    std::map<std::string, std::vector<int>, std::less<>> byPath_;
    int reading_ = -1;
};

}  // namespace scurry
