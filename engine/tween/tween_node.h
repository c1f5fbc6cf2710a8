#pragma once

// Inside the tween library: the tweens and sequences behind TweenHandle.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace scurry {
class SceneObject;
}  // namespace scurry

namespace scurry::tween_detail {

class SequenceNode;

/// A tween or a sequence. Its own time within one pass runs from 0 to duration(); the play state
/// below (loops, pauses, passes done) is used only when it runs on its own, not inside a sequence.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    /// Length of one pass (s).
    virtual float duration() const = 0;
    /// Moves its own time from `from` to `to` (both in [0, duration()]), moving forward or backward,
    /// and sets what it drives. What has not run yet reads its start values on the way.
    /// `relative`: set by an enclosing relative sequence.
    virtual void goTo(float from, float to, bool forward, bool relative) = 0;
    /// Everything it drives is still in the scene.
    virtual bool targetsAlive() const = 0;
    virtual SequenceNode* asSequence() { return nullptr; }

    /// Runs on its own for `seconds`, across as many passes as that takes.
    void advance(float seconds);
    void kill(bool complete);
    bool active() const { return !killed && !finished; }
    /// The sequence that plays it, at the outermost level; itself when it runs on its own.
    TweenNode& root();

    int loops = 1;  ///< -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool playing = true;
    bool killed = false;
    bool finished = false;
    /// Has been advanced or completed at least once: too late to append it, or to it.
    bool started = false;
    SequenceNode* parent = nullptr;

private:
    bool forwardPass() const { return loopType == LoopType::Restart || passesDone_ % 2 == 0; }

    /// Time into the current pass, counted in the pass's own direction.
    float elapsed_ = 0.0f;
    /// Passes completed; kept to 1 or 2 (odd or even) when endless.
    int passesDone_ = 0;
    bool passBegun_ = false;
};

/// Drives one value of type T from its start (read by `read` at the first run) to its end. `life` is
/// the token of what it drives, which belongs to `object`.
template <class T>
class ValueNode final : public TweenNode {
public:
    ValueNode(std::shared_ptr<const LifeToken> life, const SceneObject& object, std::function<T()> read,
              std::function<void(T)> write, T end, float seconds)
        : life_(std::move(life)),
          object_(&object),
          read_(std::move(read)),
          write_(std::move(write)),
          given_(end),
          seconds_(seconds > 0.0f ? seconds : 0.0f) {}

    float duration() const override { return seconds_; }
    /// Dead from the moment its object is destroyed, not only once the object has been removed at the end
    /// of that frame: nothing is written into what is going.
    bool targetsAlive() const override;
    void goTo(float from, float to, bool forward, bool relativeAbove) override;

private:
    std::shared_ptr<const LifeToken> life_;
    /// Read only while `life_` says the object is still there.
    const SceneObject* object_;
    std::function<T()> read_;
    std::function<void(T)> write_;
    T given_;
    T start_{};
    T end_{};
    bool hasStart_ = false;
    float seconds_;
};

extern template class ValueNode<float>;
extern template class ValueNode<Vec3>;
extern template class ValueNode<Vec4>;

/// Tweens one after another, with waits between them.
class SequenceNode final : public TweenNode {
public:
    float duration() const override { return duration_; }
    bool targetsAlive() const override;
    void goTo(float from, float to, bool forward, bool relativeAbove) override;
    SequenceNode* asSequence() override { return this; }

    bool append(std::shared_ptr<TweenNode> node);
    void appendInterval(float seconds);

private:
    struct Step {
        std::shared_ptr<TweenNode> node;
        float at;  ///< when it begins in the sequence's pass (s)
    };
    std::vector<Step> steps_;
    float duration_ = 0.0f;
};

}  // namespace scurry::tween_detail
