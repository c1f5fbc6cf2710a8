/*
 * Plays tweens and sequences as positions on a time line: advance() turns frame time into moves
 * within passes, and goTo() turns each move into written values. A value node reads its start on
 * its first goTo() and writes an eased mix of start and end; a sequence splits the move among the
 * steps it touches, which may be sequences themselves. Steps are moved by goTo() alone, so pass
 * counts, elapsed time and play flags matter on the outermost node.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_node.h"

namespace scurry {
namespace tween_detail {

TweenNode& TweenNode::root() {
    TweenNode* node = this;
    while (node->parent) {
        node = node->parent;
    }
    return *node;
}

void TweenNode::advance(float seconds) {
    started = true;
    const float length = duration();
    if (length <= 0.0f) {
        // Passes that take no time: show the end once. An endless one then idles until it is killed
        // rather than spinning through passes.
        if (passesDone_ == 0) {
            goTo(0.0f, 0.0f, true, false);
            passesDone_ = 1;
            if (loops > 0) {
                if (loopType == LoopType::Yoyo && loops % 2 == 0) {
                    // An even Yoyo count ends on a backward pass; with no length, `forward` alone
                    // makes a value node write its start.
                    goTo(0.0f, 0.0f, false, false);
                }
                finished = true;
            }
        }
        return;
    }
    float remaining = seconds;
    while (true) {
        if (!passBegun_) {
            passBegun_ = true;
            // The last pass left everything at its end, so a Restart rewinds it all first;
            // otherwise a sequence's later steps would still show their ends while the first one
            // plays.
            if (passesDone_ > 0 && loopType == LoopType::Restart) {
                goTo(length, 0.0f, false, false);
            }
            // A frame far longer than a pass: skip the whole passes in between, keeping the direction.
            const int passesPerSpan = loopType == LoopType::Yoyo ? 2 : 1;
            const float span = length * static_cast<float>(passesPerSpan);
            if (passesDone_ > 0 && remaining > 2.0f * span) {
                if (loops < 0) {
                    // With 1 s Yoyo passes and 7.5 s left, a span is a there-and-back pair of 2 s,
                    // and 2 + 1.5 = 3.5 s remain: two spans are dropped and at least one is still
                    // played.
                    remaining = span + std::fmod(remaining, span);
                } else {
                    // Stops short of the last pass, so that it is played and finishes the tween in
                    // the normal way. With 10 passes, 1 done and the same 7.5 s, min(8 / 2, 3 - 1)
                    // = 2 spans go. The 1e9 cap keeps the float within int range.
                    const int spans = std::min((loops - passesDone_ - 1) / passesPerSpan,
                                               static_cast<int>(std::min(remaining / span, 1e9f)) - 1);
                    if (spans > 0) {
                        remaining -= static_cast<float>(spans) * span;
                        passesDone_ += spans * passesPerSpan;
                    }
                }
            }
        }
        const bool forward = forwardPass();
        // `elapsed_` counts up in both directions: on a backward pass of 1 s, 0.3 s elapsed means
        // an own time of 0.7.
        const float from = forward ? elapsed_ : length - elapsed_;
        if (remaining >= length - elapsed_) {
            remaining -= length - elapsed_;
            elapsed_ = length;
        } else {
            elapsed_ += remaining;
            remaining = 0.0f;
        }
        goTo(from, forward ? elapsed_ : length - elapsed_, forward, false);
        if (elapsed_ < length) {
            return;
        }
        ++passesDone_;
        elapsed_ = 0.0f;
        passBegun_ = false;
        if (loops > 0 && passesDone_ >= loops) {
            finished = true;
            return;
        }
        if (loops < 0) {
            // Keeps the parity without letting the count grow: 3 becomes 1 and 4 becomes 2. It
            // never returns to 0, which marks the first pass.
            passesDone_ = 2 - passesDone_ % 2;
        }
        if (remaining <= 0.0f) {
            return;
        }
    }
}

void TweenNode::kill(bool complete) {
    if (!active()) {
        return;
    }
    if (complete && loops > 0) {
        const float length = duration();
        const float now = forwardPass() ? elapsed_ : length - elapsed_;
        // Forward first, so that whatever has not run reads its start in order.
        goTo(now, length, true, false);
        if (loopType == LoopType::Yoyo && loops % 2 == 0) {
            goTo(length, 0.0f, false, false);
        }
    }
    started = true;
    killed = true;
}

template <class T>
bool ValueNode<T>::targetsAlive() const {
    return life_ && life_->alive && !object_->isDestroyed();
}

template <class T>
void ValueNode<T>::goTo(float /*from*/, float to, bool forward, bool relativeAbove) {
    // Start and end are fixed on the first move, so setRelative() has no effect on a tween after
    // that.
    if (!hasStart_) {
        start_ = read_();
        end_ = relative || relativeAbove ? start_ + given_ : given_;
        hasStart_ = true;
    }
    const float progress = seconds_ > 0.0f ? std::clamp(to / seconds_, 0.0f, 1.0f) : (forward ? 1.0f : 0.0f);
    if (progress >= 1.0f) {
        write_(end_);
    } else if (progress <= 0.0f) {
        write_(start_);
    } else {
        write_(start_ + (end_ - start_) * applyEase(ease, progress));
    }
}

template class ValueNode<float>;
template class ValueNode<Vec3>;
template class ValueNode<Vec4>;

bool SequenceNode::targetsAlive() const {
    return std::all_of(steps_.begin(), steps_.end(),
                       [](const Step& step) { return step.node->targetsAlive(); });
}

void SequenceNode::goTo(float from, float to, bool forward, bool relativeAbove) {
    const bool relativeHere = relative || relativeAbove;
    // Only the steps whose time span the move touches, in the order the move meets them.
    auto move = [&](const Step& step) {
        const float length = step.node->duration();
        const float end = step.at + length;
        const float low = forward ? from : to;
        const float high = forward ? to : from;
        // Touching counts as meeting, so a zero-length step is still run. With steps at 0 to 1 and
        // 1 to 2, a move from 0.8 to 1.2 gives the first 0.8 to 1 and the second 0 to 0.2.
        if (end < low || step.at > high) {
            return;
        }
        step.node->goTo(std::clamp(from - step.at, 0.0f, length), std::clamp(to - step.at, 0.0f, length),
                        forward, relativeHere);
    };
    // When several steps drive the same value, the last write stands: going backward that must be
    // the earlier step, hence the reverse order.
    if (forward) {
        std::for_each(steps_.begin(), steps_.end(), move);
    } else {
        std::for_each(steps_.rbegin(), steps_.rend(), move);
    }
}

bool SequenceNode::append(std::shared_ptr<TweenNode> node) {
    if (started || !active() || !node || node->started || !node->active() || node->parent) {
        return false;
    }
    for (TweenNode* above = this; above; above = above->parent) {
        if (above == node.get()) {
            return false;
        }
    }
    node->parent = this;
    // Read before the move below empties `node`. Steps of 0.5 s and 1 s with a 0.25 s wait between
    // them begin at 0 and 0.75, and the sequence lasts 1.75.
    const float length = node->duration();
    steps_.push_back({std::move(node), duration_});
    duration_ += length;
    return true;
}

void SequenceNode::appendInterval(float seconds) {
    if (!started && active() && seconds > 0.0f) {
        duration_ += seconds;
    }
}

}  // namespace tween_detail

using tween_detail::TweenNode;

TweenHandle TweenHandle::setLoops(int count, LoopType type) const {
    if (auto node = node_.lock()) {
        node->loops = count < 0 ? -1 : std::max(count, 1);
        node->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::setEase(Ease ease) const {
    if (auto node = node_.lock()) {
        node->ease = ease;
    }
    return *this;
}

TweenHandle TweenHandle::setRelative(bool relative) const {
    if (auto node = node_.lock()) {
        node->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::append(const TweenHandle& tween) const {
    auto node = node_.lock();
    if (tween_detail::SequenceNode* sequence = node ? node->asSequence() : nullptr) {
        // A dead handle locks to null, which append() refuses.
        sequence->append(tween.node_.lock());
    }
    return *this;
}

TweenHandle TweenHandle::appendInterval(float seconds) const {
    auto node = node_.lock();
    if (tween_detail::SequenceNode* sequence = node ? node->asSequence() : nullptr) {
        sequence->appendInterval(seconds);
    }
    return *this;
}

void TweenHandle::kill(bool complete) const {
    auto node = node_.lock();
    if (node && !node->parent) {
        node->kill(complete);
    }
}

void TweenHandle::pause() const {
    auto node = node_.lock();
    if (node && !node->parent) {
        node->playing = false;
    }
}

void TweenHandle::play() const {
    auto node = node_.lock();
    if (node && !node->parent) {
        node->playing = true;
    }
}

bool TweenHandle::isPlaying() const {
    auto node = node_.lock();
    return node && node->root().active() && node->root().playing;
}

bool TweenHandle::isActive() const {
    auto node = node_.lock();
    return node && node->root().active();
}

}  // namespace scurry
