#pragma once

#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/camera/view_bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace scurry {
class AudioSource;
class ComponentRegistry;
class VirtualCamera;
}  // namespace scurry

namespace scurry::game {

class Direction;

/// The finish area. When the mouse arrives (through its trigger or by touching it), the finish takes it
/// over: the finish camera takes the view, the mouse is walked onto the finish point and stopped, and
/// 2 s later three child hamsters are made and walk to the point, cheeses pop out one after another,
/// and the win is announced; 2 s after that the finish effect is shown. One cheese for every target
/// before the last, and at least one.
///
/// The finish camera is placed when the mouse arrives, from the level's rooms: at its own framing
/// (the height and distance of its `offset`) but from whichever side, nearest the one the mouse comes
/// from (the framing's own when it is already there), sees
/// the finish point, the child hamsters' spots and the floor before them with no wall in the way,
/// standing inside the rooms; it then stays there, looking at the finish point. With no such side it
/// keeps its framing. The view blends over to it, or cuts when the way there leaves the rooms.
///
/// The finish takes the mouse only once the route is complete (the last target reached): before that
/// the mat is inert and the mouse may cross it. A mouse already on the mat when the last target is
/// reached is taken at once. The finish takes the mouse once per level run; whatever the mouse does
/// after, no second sequence starts and no second win is told. Every human of the scene keeps off the
/// finish's area.
class Finish : public Component {
public:
    Ref<SceneObject> finishPoint;
    Ref<SceneObject> finishEffect;
    Ref<VirtualCamera> finishCam;
    TemplateRef childHmasterPrefab;
    TemplateRef cheesePrefab;
    Ref<Direction> directionCls;
    Ref<SceneObject> hamsterChild1;
    Ref<SceneObject> hamsterChild2;
    Ref<SceneObject> hamsterChild3;
    Ref<AudioSource> audio;
    SoundRef bubble;
    /// How fast the cheese being popped grows (unit: scale per 1/50 s).
    Vec3 scaleChange{0.0f};
    /// 1 plus the cheeses made so far.
    int cheeseCount = 1;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;
    void onTriggerEnter(const TriggerEntry& entry) override;
    void onContactBegin(const Contact& contact) override;

    /// Whether the finish has taken the mouse in this level run.
    bool taken() const { return taken_; }

private:
    /// The mouse arrived at the mat: taken when the route is complete, else remembered as on the mat.
    void arrive(SceneObject* mouse);
    /// Whether `mouse` stands within the finish's trigger, seen from above.
    bool onMat(const SceneObject& mouse) const;
    Routine mouseMoving(Ref<SceneObject> mouse);
    Routine cheeseCreate();
    /// Where the finish camera stands to see `point`, the mouse arriving from `from`, or false when no
    /// side will do.
    bool finishShot(const VirtualCamera& camera, Vec3 point, Vec3 from, const FloorArea& area, Vec3& eye);
    void placeCamera(VirtualCamera& camera, SceneObject& point, Vec3 from);
    void childHamsterCreate();
    /// Makes one child hamster at the finish point plus `offset` and sets it walking.
    SceneObject* makeChild(Vec3 offset);

    /// The mouse that last came onto the mat before the route was complete.
    Ref<SceneObject> waiting_;
    bool taken_ = false;
};

}  // namespace scurry::game
