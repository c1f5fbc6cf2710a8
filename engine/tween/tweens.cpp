/*
 * Each factory wraps a getter, a setter, an end value and a duration in a shared node, puts it in
 * one list and returns a handle made from the same node. After the late updates, one pass over
 * that list advances the playing nodes by the frame's delta, then erases the dead ones and those
 * that now belong to a sequence. Setters run inside that pass, so the list may grow and the scene
 * may unload while it is being walked.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/render/render_components.h"
#include "engine/tween/tween_node.h"

namespace scurry {

using tween_detail::SequenceNode;
using tween_detail::TweenNode;
using tween_detail::ValueNode;

Tweens::Tweens(Engine& engine) : engine_(engine) {
    engine_.addSystem(*this, SystemOrder::tweens);
    engine_.services().provide<Tweens>(*this);
}

Tweens::~Tweens() {
    engine_.services().withdraw<Tweens>();
    engine_.removeSystem(*this);
}

Tweens* Tweens::of(Engine& engine) {
    return engine.services().find<Tweens>();
}

TweenHandle Tweens::add(std::shared_ptr<TweenNode> node) {
    // The handle is made before the push, which moves the shared pointer out of `node`.
    TweenHandle handle(node);
    nodes_.push_back(std::move(node));
    return handle;
}

TweenHandle Tweens::scaleTo(Transform& transform, Vec3 end, float seconds) {
    Transform* target = &transform;
    return add(std::make_shared<ValueNode<Vec3>>(
        transform.object().lifeToken(), transform.object(), [target] { return target->localScale(); },
        [target](Vec3 scale) { target->setLocalScale(scale); }, end, seconds));
}

TweenHandle Tweens::scaleBy(Transform& transform, Vec3 by, float seconds) {
    // Marked relative before the first advance reads the start: from a scale of 2, a `by` of 0.5
    // ends at 2.5.
    return scaleTo(transform, by, seconds).setRelative(true);
}

TweenHandle Tweens::colorTo(MeshRenderer& renderer, Vec4 end, float seconds) {
    MeshRenderer* target = &renderer;
    return add(std::make_shared<ValueNode<Vec4>>(
        renderer.lifeToken(), renderer.object(), [target] { return target->material().color; },
        [target](Vec4 color) { target->material().color = color; }, end, seconds));
}

TweenHandle Tweens::colorTo(Component& owner, std::function<Vec4()> get, std::function<void(Vec4)> set,
                            Vec4 end, float seconds) {
    return add(std::make_shared<ValueNode<Vec4>>(owner.lifeToken(), owner.object(), std::move(get),
                                                 std::move(set), end, seconds));
}

TweenHandle Tweens::value(Component& owner, float from, float to, float seconds,
                          std::function<void(float)> set) {
    return add(std::make_shared<ValueNode<float>>(
        owner.lifeToken(), owner.object(), [from] { return from; }, std::move(set), to, seconds));
}

TweenHandle Tweens::sequence() {
    return add(std::make_shared<SequenceNode>());
}

int Tweens::activeCount() const {
    // A tween that joined a sequence stays in the list until the next pass, so it is left out
    // here, or it would be counted beside its sequence.
    return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(),
                                          [](const auto& node) { return !node->parent && node->active(); }));
}

void Tweens::afterLateUpdate() {
    const float delta = engine_.time().deltaTime;
    advancing_ = true;
    // By index: a setter may make new tweens, which then take their first step this frame too.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // This refers to the node and not to the vector's slot, so it stays valid when a setter
        // adds a tween and the vector reallocates.
        TweenNode& node = *nodes_[i];
        if (node.parent || !node.active()) {
            continue;
        }
        // Paused tweens are checked too, so they die with their targets instead of staying in the
        // list.
        if (!node.targetsAlive()) {
            node.killed = true;
        } else if (node.playing) {
            node.advance(delta);
        }
    }
    advancing_ = false;
    std::erase_if(nodes_, [](const auto& node) { return node->parent || !node->active(); });
}

void Tweens::sceneUnloading(Scene& /*scene*/) {
    for (const auto& node : nodes_) {
        node->killed = true;
    }
    // A load started from a setter: the advance in progress drops them when it ends.
    if (!advancing_) {
        nodes_.clear();
    }
}

}  // namespace scurry
