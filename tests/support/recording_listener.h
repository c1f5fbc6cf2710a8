#pragma once

// A component that writes down what its object hears, for tests that check which calls came and in
// what order: the engine's hooks, contacts and trigger entries. Built on it, PointerListener
// (canvas_fixture.h) hears the pointer on a canvas element and RecordingObserver
// (recording_observer.h) the game's announcements.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace scurry::test_support {

/// Writes a line for each call it hears, in the order heard, into its own list `heard` or into a list
/// it shares with other listeners, each line then begun by its label and a colon ("a:awake"). The
/// lines, by what was heard:
/// - the engine's hooks, when made to hear them (`kHooks`): "awake", "start", "update", "lateUpdate";
/// - a contact: "contact TAG via OBJECT", TAG being what a tag test reads of the other side and OBJECT
///   the other collider's object;
/// - a trigger entry: "trigger TAG", TAG being the entering collider's object's tag;
/// - what the listeners built on it hear: the pointer, the game's announcements.
/// Each call also goes into `entries` with the time and, for a contact or a trigger entry, the other
/// side's tag and object, for the counts below.
class RecordingListener : public Component {
public:
    /// What a listener hears; combine with |.
    enum Hears : unsigned {
        kHooks = 1u << 0,
        kContacts = 1u << 1,
        kTriggers = 1u << 2,
        /// What other code tells it, the engine's hooks aside: what a listener hears unless told.
        kTold = kContacts | kTriggers,
    };

    /// One call heard.
    struct Entry {
        /// "awake", "contact", "trigger", "down", "win", ...: the line's first word.
        std::string what;
        /// For a contact or a trigger entry: the other side's tag, as in the line, and its collider's
        /// object.
        std::string tag;
        std::string via;
        /// The engine's time when it was heard.
        double time = 0.0;
    };

    /// Writes into `heard`.
    explicit RecordingListener(unsigned hears = kTold) : lines_(&heard), hears_(hears) {}
    /// Writes into `shared`, which outlives it, each line begun by "label:".
    RecordingListener(std::vector<std::string>& shared, std::string label, unsigned hears = kTold)
        : lines_(&shared), label_(std::move(label)), hears_(hears) {}

    /// The lines, when it was given no shared list.
    std::vector<std::string> heard;
    std::vector<Entry> entries;

    /// Runs `then` each time it has written down a `what` ("start", "win", ...); an empty `then` stops
    /// that.
    void on(std::string what, std::function<void()> then) { reactions_[std::move(what)] = std::move(then); }

    /// How many `what` it heard: all of them, or those whose other side is tagged `tag`.
    int count(std::string_view what) const {
        int found = 0;
        for (const Entry& entry : entries) {
            found += entry.what == what;
        }
        return found;
    }
    int count(std::string_view what, std::string_view tag) const {
        int found = 0;
        for (const Entry& entry : entries) {
            found += entry.what == what && entry.tag == tag;
        }
        return found;
    }
    /// How many `what` it heard whose other side is not tagged `tag`.
    int countNotTagged(std::string_view what, std::string_view tag) const {
        return count(what) - count(what, tag);
    }
    /// The other side's collider objects of every `what`, in the order heard.
    std::vector<std::string> via(std::string_view what) const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) {
            if (entry.what == what) {
                names.push_back(entry.via);
            }
        }
        return names;
    }

    void awake() override { hook("awake"); }
    void start() override { hook("start"); }
    void update() override {
        if (hears_ & kHooks) {
            record("update");
        } else {
            Component::update();  // no updates asked for: the scene's passes skip it from now on
        }
    }
    void lateUpdate() override {
        if (hears_ & kHooks) {
            record("lateUpdate");
        } else {
            Component::lateUpdate();
        }
    }
    void onContactBegin(const Contact& contact) override {
        if (hears_ & kContacts) {
            const std::string& via = contact.colliderObject->name();
            record("contact", contact.otherTag() + " via " + via, contact.otherTag(), via);
        }
    }
    void onTriggerEnter(const TriggerEntry& entry) override {
        if (hears_ & kTriggers) {
            record("trigger", entry.otherTag(), entry.otherTag(), entry.colliderObject->name());
        }
    }

protected:
    /// Writes "[label:]what[ detail]" and the entry, then runs what was asked for on `what`.
    void record(const std::string& what, const std::string& detail = {}, std::string tag = {},
                std::string via = {}) {
        std::string line = label_.empty() ? what : label_ + ":" + what;
        if (!detail.empty()) {
            line += " " + detail;
        }
        lines_->push_back(std::move(line));
        entries.push_back(Entry{what, std::move(tag), std::move(via), engine().time().time});
        if (auto found = reactions_.find(what); found != reactions_.end() && found->second) {
            const std::function<void()> then = found->second;  // it may change what is asked for
            then();
        }
    }

private:
    void hook(const char* what) {
        if (hears_ & kHooks) {
            record(what);
        }
    }

    std::vector<std::string>* lines_;
    std::string label_;
    unsigned hears_;
    std::map<std::string, std::function<void()>, std::less<>> reactions_;
};

}  // namespace scurry::test_support
