#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace scurry::game {

/// Told when the level is won.
class IWinObserver {
public:
    virtual ~IWinObserver() = default;
    virtual void WinScenario() = 0;
};

/// Told when the level is lost.
class ILoseObserver {
public:
    virtual ~ILoseObserver() = default;
    virtual void LoseScenario() = 0;
};

/// Told at the end of the game (nothing announces it today).
class IEndGameObserver {
public:
    virtual ~IEndGameObserver() = default;
    virtual void GameEnd() = 0;
};

/// Told when the left platform goes up.
class ILeftPlatformUp {
public:
    virtual ~ILeftPlatformUp() = default;
    virtual void ThrowLeftPlatform() = 0;
};

/// Told when the right platform goes up.
class IRightPlatformUp {
public:
    virtual ~IRightPlatformUp() = default;
    virtual void ThrowRightPlatform() = 0;
};

/// An ordered list of observers of one event. It may hold the same observer more than once.
///
/// notify() calls each observer of a snapshot taken when it starts, skipping any that a handler removed
/// meanwhile (compared by identity): an observer added during a notification waits for the next one.
/// An observer that is a component whose object has been destroyed is skipped too: its callbacks never
/// run again.
template <class Observer>
class ObserverList {
public:
    void add(Observer& observer) {
        auto* component = dynamic_cast<Component*>(&observer);
        entries_.push_back(Entry{&observer, component ? component->lifeToken() : nullptr, component});
    }

    /// Removes the first entry that is this observer, if any.
    void remove(Observer& observer) {
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.observer == &observer; });
        if (found != entries_.end()) {
            entries_.erase(found);
        }
    }

    bool contains(const Observer* observer) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.observer == observer; });
    }

    template <class Call>
    void notify(Call call) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (contains(entry.observer) && entry.isLive()) {
                call(*entry.observer);
            }
        }
    }

    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Observer* observer;
        std::shared_ptr<const LifeToken> token;
        Component* component;

        bool isLive() const { return !token || (token->alive && !component->object().isDestroyed()); }
    };

    std::vector<Entry> entries_;
};

}  // namespace scurry::game
