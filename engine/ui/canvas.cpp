/*
 * Fits a canvas's root rectangle to the screen, then places the elements below it. A layout first
 * compares its inputs with those recorded by the last one and returns early when none differ.
 * Otherwise it sets the root's size and world pose, collects the elements again if the scene's
 * structure changed, places them and records the new inputs. Waking only fits the root, so the
 * first layout still runs in full.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace scurry {

float canvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    // A zero or negative size has no usable logarithm, and fitRoot divides by the result, so the
    // factor falls back to 1.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2160 × 1920 screen on a 1080 × 1920 reference gives logarithms 1 and 0; a match of 0.5
    // blends them to 0.5, a factor of about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::awake() {
    if (!getComponent<RectTransform>()) {
        object().addComponent<RectTransform>();
    }
    const Input* input = engine().services().find<Input>();
    fitRoot(input ? input->screenSize() : Input::kDefaultScreenSize);
}

float Canvas::matchFor(Vec2 screen) const {
    return screen.x > screen.y && landscapeMatch >= 0.0f ? landscapeMatch : matchWidthOrHeight;
}

void Canvas::fitRoot(Vec2 screen) {
    screenSize_ = screen;
    scaleFactor_ = canvasScaleFactor(screen, referenceResolution, matchFor(screen));
    findElements(scene().structureVersion());
    RectTransform* root = root_;
    if (!root) {
        return;
    }
    root->drivenByCanvas_ = true;
    root->anchorMin = root->anchorMax = Vec2(0.0f);
    root->pivot = Vec2(0.5f);
    // At match 0, a 1440 × 3200 screen on the default reference has a factor of 1.333, so the root
    // is 1080 × 2400 units.
    root->sizeDelta = screen / scaleFactor_;
    root->placedFields_ = root->currentFields();
    // Set as a world pose, so that a canvas inside a level's objects sits on the screen all the same.
    const Vec3 centre(screen * 0.5f, 0.0f);
    Vec3 scale(scaleFactor_, scaleFactor_, 1.0f);
    if (const Transform* parent = transform().parent()) {
        const Vec3 parentScale = parent->lossyScale();
        for (int axis = 0; axis < 3; ++axis) {
            // Dividing by the parent's world scale cancels it: under a parent of scale 2, a factor
            // of 1 becomes a local 0.5. An axis the parent flattens to 0 cannot be cancelled and
            // keeps the plain factor.
            scale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
        }
    }
    const Quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (transform().rotation() != upright) {
        transform().setRotation(upright);
    }
    if (transform().localScale() != scale) {
        transform().setLocalScale(scale);
    }
    if (transform().position() != centre) {
        transform().setPosition(centre);
    }
}

namespace {
/// Depth first, parents before children: the order elements are placed in.
void collectElements(const Transform& parent, std::vector<RectTransform*>& out) {
    for (const Transform* child : parent.children()) {
        if (auto* rect = child->object().getComponent<RectTransform>()) {
            out.push_back(rect);
        }
        collectElements(*child, out);
    }
}
}  // namespace

void Canvas::findElements(std::uint64_t version) {
    if (elementsFoundAt_ == version) {
        return;
    }
    root_ = getComponent<RectTransform>();
    elements_.clear();
    collectElements(transform(), elements_);
    elementsFoundAt_ = version;
}

bool Canvas::changedSinceLayout(Vec2 screen) const {
    // The structure version is compared before root_ and elements_ are followed, because those
    // pointers hold only for the structure they were collected from.
    if (!laidOut_ || scene().structureVersion() != laidOutStructure_ || !sameBits(screen, screenSize_) ||
        !sameBits(referenceResolution, laidOutReference_) || !sameBits(matchWidthOrHeight, laidOutMatch_) ||
        !sameBits(landscapeMatch, laidOutLandscapeMatch_) || transform().worldPoseVersion() != laidOutPose_) {
        return true;
    }
    if (root_ && root_->fieldsChanged()) {
        return true;
    }
    return std::any_of(elements_.begin(), elements_.end(),
                       [](const RectTransform* element) { return element->changedSincePlaced(); });
}

void Canvas::layout(Vec2 screen) {
    if (!changedSinceLayout(screen)) {
        return;
    }
    fitRoot(screen);
    for (RectTransform* element : elements_) {
        element->place();
    }
    laidOut_ = true;
    laidOutStructure_ = scene().structureVersion();
    // Read after fitRoot, which may move the transform; an earlier reading could differ at the
    // next call and cause another layout for nothing.
    laidOutPose_ = transform().worldPoseVersion();
    laidOutReference_ = referenceResolution;
    laidOutMatch_ = matchWidthOrHeight;
    laidOutLandscapeMatch_ = landscapeMatch;
}

}  // namespace scurry
