#pragma once

#include <memory>

#include "engine/tween/easing.h"

namespace scurry {

namespace tween_detail {
class TweenNode;
}

/// Restart: every pass runs from the start to the end. Yoyo: passes alternate direction, a backward
/// pass being the forward one played in reverse time.
enum class LoopType { Restart, Yoyo };

/// Refers to a tween or a sequence made by Tweens. Copies refer to the same one. A handle keeps
/// nothing alive: once its tween has died (killed, finished, its target destroyed, the scene unloaded)
/// every call does nothing and the queries read false; so does a default-constructed handle.
///
/// Setters return the handle, to chain. A tween appended to a sequence is played by the sequence:
/// kill, pause and play on its own handle do nothing, its queries read the sequence's state, and its
/// loops are ignored (it plays once per pass of the sequence); its ease and relative flag still count.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Passes to play; negative: endless. 0 counts as 1.
    TweenHandle setLoops(int count, LoopType type = LoopType::Restart) const;
    /// A tween's curve (OutQuad unless set). A sequence has no curve of its own: ignored there.
    TweenHandle setEase(Ease ease) const;
    /// End values become offsets from the start values read at the first run: end = start + given,
    /// on every channel. On a sequence this holds for every tween in it.
    TweenHandle setRelative(bool relative = true) const;

    /// Sequences only: plays `tween` after everything appended before. Refused (nothing happens) when
    /// this sequence or `tween` has already run, when `tween` is dead or already in a sequence, or when
    /// it would put a sequence inside itself.
    TweenHandle append(const TweenHandle& tween) const;
    /// Sequences only, before they run: a wait of `seconds`.
    TweenHandle appendInterval(float seconds) const;

    /// Stops where it is: what it drives keeps its current value. With `complete`, a tween or sequence
    /// with a finite loop count first jumps to the end of its last pass (the start values after an even
    /// number of Yoyo passes); an endless one is simply stopped.
    void kill(bool complete = false) const;
    void pause() const;
    void play() const;
    /// Alive and not paused.
    bool isPlaying() const;
    /// Not killed and not finished (paused counts as active).
    bool isActive() const;

private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<tween_detail::TweenNode> node) : node_(std::move(node)) {}
    std::weak_ptr<tween_detail::TweenNode> node_;
};

}  // namespace scurry
