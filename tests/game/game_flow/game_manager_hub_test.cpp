// The hub's notification rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "tests/support/recording_observer.h"

namespace scurry::game {
namespace {

using test_support::RecordingObserver;

/// An empty scene of `engine`, whose components find `globals` among its services as a session's do.
Scene& sceneWith(Engine& engine, Globals& globals, const char* name) {
    // The globals must be in place before any component is added, because a GameManager claims the
    // hub's place there as soon as it is created.
    engine.services().provide(globals);
    return engine.createEmptyScene(name);
}

class HubTest : public ::testing::Test {
protected:
    // Cameras and panels are set before any frame runs, since a manager looks for them in its
    // first frame and stops at one that is missing.
    HubTest() {
        giveCameras(hub, scene);
        hub.successPanel = &scene.createObject("Success Panel");
        hub.failPanel = &scene.createObject("Fail Panel");
    }
    static void giveCameras(GameManager& manager, Scene& in) {
        manager.followCam = &in.createObject("Follow Camera").addComponent<VirtualCamera>();
        manager.finishCam = &in.createObject("Finish Camera").addComponent<VirtualCamera>();
    }
    /// An observer that writes "label:win" and "label:lose" into `calls`.
    RecordingObserver& watcher(const std::string& label) {
        // Watchers all write into the same list, so it shows the order of calls across observers
        // and not just how often each was called.
        return scene.createObject(label).addComponent<RecordingObserver>(calls, label);
    }
    // Members are built in this order and destroyed in reverse: the scene needs the globals and
    // the engine, the hub needs the scene, and the globals outlive the engine.
    Globals globals;
    Engine engine{1, false};
    Scene& scene = sceneWith(engine, globals, "test");
    GameManager& hub = scene.createObject("Game Manager").addComponent<GameManager>();
    std::vector<std::string> calls;
};

TEST_F(HubTest, ObserversAreCalledInOrderFromASnapshotOfTheList) {
    // No frame has run, so the hub has not yet registered itself and its list really is empty.
    hub.Notify_WinObservers();  // an empty list does nothing
    RecordingObserver& a = watcher("a");
    RecordingObserver& b = watcher("b");
    RecordingObserver& c = watcher("c");
    RecordingObserver& late = watcher("late");
    hub.Add_WinObserver(a);
    hub.Add_WinObserver(b);
    hub.Add_WinObserver(c);
    // The list is a, b, c when the notification starts. During a's turn b leaves and late joins,
    // so this pass calls a and c, and the next one a, c and late.
    a.on("win", [&] {
        hub.Remove_WinObserver(b);  // removed before its turn: skipped
        hub.Add_WinObserver(late);  // added during: waits for the next notification
    });
    hub.Notify_WinObservers();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:win", "c:win"}));

    calls.clear();
    // Without its action, a no longer changes the list, so the second pass shows only what the
    // first one left behind.
    a.on("win", nullptr);
    hub.Notify_WinObservers();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:win", "c:win", "late:win"})) << "b stays removed";
}

TEST_F(HubTest, AnObserverAddedTwiceIsCalledTwiceAndOneRemoveTakesOneEntry) {
    RecordingObserver& a = watcher("a");
    hub.Add_LoseObserver(a);
    hub.Add_LoseObserver(a);
    hub.Notify_LoseObservers();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:lose", "a:lose"}));
    calls.clear();
    hub.Remove_LoseObserver(a);
    hub.Notify_LoseObservers();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:lose"}));
}

TEST_F(HubTest, AnObserverWhoseObjectWasDestroyedIsNotCalled) {
    RecordingObserver& gone = watcher("gone");
    RecordingObserver& stays = watcher("stays");
    hub.Add_WinObserver(gone);
    hub.Add_WinObserver(stays);
    // The first notification runs while the destroyed object still exists, the second after it has
    // been freed, so both stages are covered.
    gone.object().destroy();
    hub.Notify_WinObservers();
    engine.frame(1 / 60.0f);  // the object is freed at the end of the frame
    hub.Notify_WinObservers();
    EXPECT_EQ(calls, (std::vector<std::string>{"stays:win", "stays:win"}));
}

TEST_F(HubTest, TheFirstLiveManagerIsTheHubAndANewSceneReplacesARemovedOne) {
    EXPECT_EQ(globals.gameManager.get(), &hub);
    GameManager& second = scene.createObject("Second Manager").addComponent<GameManager>();
    // The second manager needs the same cameras and panels, or it would stop in its first frame
    // and never register itself.
    second.followCam = hub.followCam;
    second.finishCam = hub.finishCam;
    second.successPanel = hub.successPanel;
    second.failPanel = hub.failPanel;
    EXPECT_EQ(globals.gameManager.get(), &hub) << "a second manager in the same scene does not take over";

    RecordingObserver& registered = watcher("w");
    engine.frame(1 / 60.0f);  // managers register themselves before their first frame
    globals.gameManager->Add_WinObserver(registered);
    // Managers register with whichever manager the globals name, not with themselves, so the
    // second one also lands in the first one's list: 2 + 1 = 3.
    EXPECT_EQ(hub.winObservers.size(), 3) << "both managers, then the watcher";
    EXPECT_TRUE(second.winObservers.empty()) << "nobody reaches the second manager's lists";

    // The fixture's scene and both managers are gone after this call, so the checks below use only
    // the globals and the new scene.
    Scene& next = engine.createEmptyScene("reloaded");
    EXPECT_FALSE(globals.gameManager) << "the old hub went with its scene";
    GameManager& fresh = next.createObject("Game Manager").addComponent<GameManager>();
    EXPECT_EQ(globals.gameManager.get(), &fresh);
}

TEST_F(HubTest, AManagerMissingAPanelStopsAtItAndDoesNotRegisterItself) {
    // This replaces the fixture's scene, so the incomplete manager is the hub and would appear in
    // its own list if it got as far as registering.
    Scene& bare = engine.createEmptyScene("bare");
    SceneObject& success = bare.createObject("Success Panel");
    GameManager& manager = bare.createObject("Game Manager").addComponent<GameManager>();
    giveCameras(manager, bare);
    manager.successPanel = &success;
    engine.frame(1 / 60.0f);
    EXPECT_FALSE(success.activeSelf()) << "the steps before the missing panel stand";
    EXPECT_EQ(manager.followCam->priority(), 1);
    // Registration comes after the panels, so an empty list shows that the start stopped at the
    // missing one.
    EXPECT_TRUE(manager.winObservers.empty());
    EXPECT_EQ(engine.log().count("Game Manager: GameManager.failPanel is not set"), 1);
}

}  // namespace
}  // namespace scurry::game
