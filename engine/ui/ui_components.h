#pragma once

namespace scurry {

class ComponentRegistry;

/// RectTransform, Canvas, Image, Text and Button, with the fields scene files may set.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace scurry
