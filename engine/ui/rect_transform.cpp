#include "engine/ui/rect_transform.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace scurry {

void RectTransform::awake() {
    place();
}

const RectTransform* RectTransform::parentRect() const {
    const std::uint64_t version = scene().structureVersion();
    // A null result is cached too, so an element without a parent rectangle also looks only once
    // per structure version.
    if (parentFoundAt_ != version) {
        const Transform* parent = transform().parent();
        parentRect_ = parent ? parent->object().getComponent<RectTransform>() : nullptr;
        parentFoundAt_ = version;
    }
    return parentRect_;
}

Vec2 RectTransform::parentSize() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->size() : Vec2(0.0f);
}

Vec2 RectTransform::parentPivot() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->pivot : Vec2(0.0f);
}

Vec2 RectTransform::size() const {
    // With anchors 0 and 1 under a parent 1080 wide, a sizeDelta of -40 gives 1040; equal anchors
    // cancel the parent's share.
    return (anchorMax - anchorMin) * parentSize() + sizeDelta;
}

void RectTransform::setSize(Vec2 size) {
    sizeDelta = size - (anchorMax - anchorMin) * parentSize();
}

Vec2 RectTransform::anchorReference() const {
    const Vec2 parent = parentSize();
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    // For a parent 1080 wide with pivot 0.5, anchors at 1 give (1 - 0.5) * 1080 = 540.
    return (anchor - parentPivot()) * parent;
}

Vec2 RectTransform::anchoredPositionAt(Vec2 point) const {
    const Transform* parent = transform().parent();
    const Vec3 local = parent ? parent->inverseTransformPoint(Vec3(point, 0.0f)) : Vec3(point, 0.0f);
    return Vec2(local) - anchorReference();
}

void RectTransform::followTransform() const {
    const Vec3 local = transform().localPosition();
    if (placed_ && local != lastPlaced_) {
        // Uses the reference of the last placement, so a parent resized since does not distort the
        // offset: reference 540 and a move to 500 give -40.
        anchoredPosition_ = Vec2(local) - lastReference_;
        depth_ = local.z;
        lastPlaced_ = local;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    followTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    // Must come before the assignment: otherwise place() would find the pending move and overwrite
    // the new position with it.
    followTransform();
    anchoredPosition_ = position;
    place();
}

RectTransform::LayoutFields RectTransform::currentFields() const {
    return LayoutFields{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition_, depth_};
}

bool RectTransform::fieldsChanged() const {
    // Floats only, so no padding: the whole record compares bit for bit.
    return !sameBits(currentFields(), placedFields_);
}

bool RectTransform::changedSincePlaced() const {
    if (fieldsChanged()) {
        return true;
    }
    if (drivenByCanvas_) {
        return false;
    }
    // Also when code moved the Transform and back, or read the anchored position in between.
    return !placed_ || !sameBits(lastPlaced_, placedLocal_) ||
           !sameBits(transform().localPosition(), placedLocal_);
}

void RectTransform::place() {
    if (drivenByCanvas_) {
        // Its children read its fields in this same layout.
        placedFields_ = currentFields();
        return;
    }
    followTransform();
    const Vec2 reference = anchorReference();
    const Vec3 local(reference + anchoredPosition_, depth_);
    if (!placed_ || local != transform().localPosition()) {
        transform().setLocalPosition(local);
    }
    lastPlaced_ = local;
    lastReference_ = reference;
    placed_ = true;
    placedFields_ = currentFields();
    placedLocal_ = local;
}

Vec4 RectTransform::localRect() const {
    const Vec2 extent = size();
    const Vec2 min = -pivot * extent;
    return Vec4(min, min + extent);
}

bool RectTransform::containsScreenPoint(Vec2 point) const {
    const Vec3 scale = transform().lossyScale();
    // A flattened element has no usable inverse transform, so it contains no point.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) {
        return false;
    }
    const Vec3 local = transform().inverseTransformPoint(Vec3(point, 0.0f));
    const Vec4 rect = localRect();
    return local.x >= rect.x && local.x <= rect.z && local.y >= rect.y && local.y <= rect.w;
}

Vec2 RectTransform::screenCenter() const {
    const Vec4 rect = localRect();
    return Vec2(transform().transformPoint(Vec3((rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f, 0.0f)));
}

}  // namespace scurry
