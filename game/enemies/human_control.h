#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"

namespace scurry {
class Animator;
class AudioSource;
class ComponentRegistry;
class LineRenderer;
class PhysicsWorld;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// The human. It walks through the rooms from its first frame on, whether a level is in play or not,
/// and steers away from walls as the searching cat does; while its HumanVision (on a child) sees the
/// mouse it runs away from it, faster. It catches nothing and is not told of wins or losses. The vision
/// writes `currentBehaviour` every frame. The finish keeps it off its area.
class HumanControl : public Component {
public:
    enum class States { searching = 0, escaping = 1, stopping = 2 };

    float followSpeed = 3.0f;
    float walkSpeed = 1.5f;
    float rotSpeed = 1.0f;
    /// The human is driven forward; set before its first frame.
    bool humanRunActive = false;
    /// The next wall straight ahead draws a new turning direction.
    bool firstHitActive = true;
    /// The two turning directions, made before the first frame.
    std::vector<int> rotSerchDirect;
    int rotIndex = 0;
    /// The way the human turns from a wall straight ahead: -1 or +1.
    int rotateDirect = 0;
    /// The heading the search holds the human to; every turn adds to it (unit: degrees).
    float humanRotation = 0.0f;
    /// The current forward speed (unit: m/s).
    float moveSpeed = 0.0f;
    Ref<LineRenderer> lineRenderer;
    Ref<SceneObject> hamster;
    States currentBehaviour = States::searching;
    /// Never filled: the human's sight is its HumanVision's.
    std::vector<Ref<SceneObject>> visibleTargets;
    /// With the three below, unused: the human sees through its HumanVision.
    float viewRadius = 0.0f;
    float viewAngle = 0.0f;
    LayerMask targetMask;
    LayerMask obstacleMask;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;
    void onContactBegin(const Contact& contact) override;

    void searchHuman();

    /// Keeps the human off `area` (a trigger's object, such as the finish's): its search takes the area
    /// for a wall, and walking into it turns the human round as bumping into a wall does.
    void keepOff(SceneObject& area);
    /// The human walked into `area`: it turns round if it keeps off it.
    void enteredArea(const SceneObject& area);

    Animator* animator() const { return animator_.get(); }
    Rigidbody* hamsterRigidbody() const { return hamsterRigidbody_.get(); }

private:
    void mouseEscaping();
    void Move();
    Routine enemyRigidbodySet();

    Ref<Animator> animator_;
    /// The human's own body, named as the game has always named it.
    Ref<Rigidbody> hamsterRigidbody_;
    Ref<AudioSource> audioSource_;
    PhysicsWorld* physics_ = nullptr;
    /// The areas it keeps off, taken for walls.
    std::vector<Ref<SceneObject>> keptOff_;
};

}  // namespace scurry::game
