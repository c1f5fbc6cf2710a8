#pragma once

#include <memory>

namespace scurry {

/// Shared by a scene object or component and every reference to it. It is cleared when the thing is
/// removed from its scene, so a reference held anywhere (even across a scene reload) can tell that it
/// is gone by checking one flag.
struct LifeToken {
    bool alive = true;
};

/// A reference to a scene object or a component that reads as empty once its target is removed.
/// T must offer `lifeToken()`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->lifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or nullptr when unset or removed.
    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Same target, whether or not it is still alive.
    friend bool operator==(const Ref& a, const Ref& b) { return a.target_ == b.target_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace scurry
