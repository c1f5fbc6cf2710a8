/*
 * Fills a component registry with the game's own types by passing it to one registerType after
 * another. GameSession::makeRegistry calls it once the engine's types are in, and the finished
 * registry is what the resource store is built with. A new game component needs both its header
 * included here and its call in the list.
 */
#include "session/game_components.h"

#include "engine/assets/component_registry.h"
#include "game/enemies/cat_control.h"
#include "game/enemies/field_of_view.h"
#include "game/enemies/hamster_area.h"
#include "game/enemies/hamster_control.h"
#include "game/enemies/human_control.h"
#include "game/enemies/human_ragdoll.h"
#include "game/enemies/human_vision.h"
#include "game/enemies/occluder_fade.h"
#include "game/game_flow/brief_label.h"
#include "game/game_flow/confetti.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/level_brief.h"
#include "game/game_flow/level_label.h"
#include "game/game_flow/level_manager.h"
#include "game/game_flow/loss_label.h"
#include "game/game_flow/pre_start.h"
#include "game/game_flow/sound_toggle.h"
#include "game/game_flow/tap_to_play.h"
#include "game/game_flow/tracker2.h"
#include "game/game_flow/ui_start_panel.h"
#include "game/game_flow/wallet_label.h"
#include "game/mechanics/artillery_controller.h"
#include "game/mechanics/bullet.h"
#include "game/mechanics/input_handler.h"
#include "game/mechanics/lifetime.h"
#include "game/mechanics/platform_controller.h"
#include "game/player/control_two.h"
#include "game/player/drag_hint.h"
#include "game/player/floating_joystick.h"
#include "game/player/inventory.h"
#include "game/player/mouse_ragdoll.h"
#include "game/player/player_controller.h"
#include "game/props/ball_object.h"
#include "game/props/cabinet_door_open.h"
#include "game/props/chair_object.h"
#include "game/props/cheese_particle.h"
#include "game/props/coin_collecting.h"
#include "game/props/coins.h"
#include "game/props/color_tween.h"
#include "game/props/lamp_hit.h"
#include "game/props/object_hit.h"
#include "game/props/rack_hit.h"
#include "game/props/table_hit.h"
#include "game/route/child_hamster.h"
#include "game/route/direction.h"
#include "game/route/finish.h"
#include "game/route/level_framing.h"
#include "game/route/target_arrow.h"
#include "game/route/targets.h"
#include "game/route/ui_direction.h"

namespace scurry::game {

// The registry stays the caller's and is filled in place. A type left out of this list still
// compiles, but scene and template files cannot name it.
void registerGameComponents(ComponentRegistry& registry) {
    // These calls need no object: they describe types to the registry, and components are made
    // later, when a scene or template is loaded.
    GameManager::registerType(registry);
    LevelManager::registerType(registry);
    tracker2::registerType(registry);
    PlayerController::registerType(registry);
    FloatingJoystick::registerType(registry);
    DragHint::registerType(registry);
    ControlTwo::registerType(registry);
    confetti::registerType(registry);
    UIStartPanel::registerType(registry);
    TapToPlay::registerType(registry);
    LevelLabel::registerType(registry);
    LevelBrief::registerType(registry);
    BriefLabel::registerType(registry);
    LossLabel::registerType(registry);
    WalletLabel::registerType(registry);
    SoundToggle::registerType(registry);
    PreStart::registerType(registry);
    CatControl::registerType(registry);
    FieldOfView::registerType(registry);
    HumanControl::registerType(registry);
    HumanVision::registerType(registry);
    HamsterControl::registerType(registry);
    HamsterArea::registerType(registry);
    OccluderFade::registerType(registry);
    Inventory::registerType(registry);
    MouseRagdoll::registerType(registry);
    HumanRagdoll::registerType(registry);
    CheeseParticle::registerType(registry);
    Coins::registerType(registry);
    CoinCollecting::registerType(registry);
    ColorTween::registerType(registry);
    LampHit::registerType(registry);
    RackHit::registerType(registry);
    CabinetDoorOpen::registerType(registry);
    // Spelled with a small o, unlike BallObject below, so a case-sensitive search for ChairObject
    // misses it.
    Chairobject::registerType(registry);
    BallObject::registerType(registry);
    ObjectHit::registerType(registry);
    TableHit::registerType(registry);
    // The route's types refer to one another: Targets and Finish both hold a reference to a
    // Direction, so a level using either relies on Direction being registered too.
    Direction::registerType(registry);
    Targets::registerType(registry);
    // Registers a summary but no fields, so files can place the arrow but set nothing on it; it
    // finds its rectangle, camera and canvas itself while running.
    UIdirection::registerType(registry);
    TargetArrow::registerType(registry);
    Finish::registerType(registry);
    // Registers catReach and hudTop as fields, under the heading "Cameras" rather than the arrow's
    // "Route and finish". Its camera reference and cat list are not fields, because it fills them
    // in as it runs.
    LevelFraming::registerType(registry);
    ChildHamster::registerType(registry);
    InputHandler::registerType(registry);
    PlatformController::registerType(registry);
    ArtilleryController::registerType(registry);
    Bullet::registerType(registry);
    // No call depends on a condition, so every session knows the same game types whichever level
    // it plays.
    Lifetime::registerType(registry);
}

}  // namespace scurry::game
