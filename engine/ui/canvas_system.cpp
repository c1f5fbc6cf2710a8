/*
 * Keeps the scene's outermost canvases and a flat list of their graphics in drawing order, which
 * layout, hit tests and painting share. Polling input lays the canvases out and then routes the
 * pointer; after the late updates they are laid out again, and the active graphics are marked as
 * shown, which a hit test requires. Painting walks the list forwards and hit testing walks it
 * backwards, so what is drawn last is hit first. The lists hold plain pointers, so they are
 * gathered again when the scene or its structure version changes, and emptied when the scene
 * unloads.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace scurry {

namespace {

/// Depth first, parents before children, later siblings after earlier ones: the drawing order, in
/// which what comes later lies on top.
void collectGraphics(const Transform& transform, std::vector<Graphic*>& graphics) {
    const SceneObject& object = transform.object();
    // Returning here drops the whole subtree, so a child of an inactive object is left out even if
    // it is active itself.
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) {
            graphics.push_back(graphic);
        }
    }
    for (const Transform* child : transform.children()) {
        collectGraphics(*child, graphics);
    }
}

/// A canvas inside another canvas's elements belongs to that one.
bool isOutermostCanvas(const SceneObject& object) {
    // The walk starts at the parent, so the object's own canvas does not count. A canvas further
    // up counts even when it is disabled, since only its presence is tested.
    for (const Transform* above = object.transform().parent(); above; above = above->parent()) {
        if (above->object().getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

PointerHandler* handlerOf(Component* component) {
    // Component and PointerHandler are separate bases that a class such as Button joins, so the
    // cast has to go across at run time; it gives null for a component that handles no pointer.
    return component ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

}  // namespace

CanvasSystem::CanvasSystem(Engine& engine, Input& input, const std::filesystem::path& assets,
                           std::vector<std::filesystem::path> fontFolders)
    : engine_(engine),
      input_(input),
      fonts_(fontFolders.empty() ? FontLibrary::defaultFolders(assets) : std::move(fontFolders),
             engine.log()),
      sprites_(assets / "ui", engine.log()) {
    engine_.addSystem(*this, SystemOrder::canvas);
    engine_.services().provide(*this);
}

CanvasSystem::~CanvasSystem() {
    engine_.services().withdraw<CanvasSystem>();
    engine_.removeSystem(*this);
}

CanvasSystem* CanvasSystem::of(Engine& engine) {
    return engine.services().find<CanvasSystem>();
}

void CanvasSystem::gatherGraphics() {
    const Scene* scene = engine_.scene();
    if (!scene) {
        canvases_.clear();
        graphics_.clear();
        gatheredScene_ = nullptr;
        return;
    }
    // Finding the canvases means looking at every object, and which graphics are shown changes only
    // with the scene's make-up (activation, enabling, parents, new components): gather again only
    // when that has changed.
    if (scene == gatheredScene_ && scene->structureVersion() == gatheredVersion_) {
        return;
    }
    gatheredScene_ = scene;
    gatheredVersion_ = scene->structureVersion();
    canvases_.clear();
    for (const auto& object : scene->objects()) {
        auto* canvas = object->getComponent<Canvas>();
        if (canvas && !object->isDestroyed() && isOutermostCanvas(*object)) {
            canvases_.push_back(canvas);
        }
    }
    // Stable, so canvases of equal order keep the order of the scene's object list: orders 1, 0, 1
    // become the 0, then the two 1s as they were found.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    graphics_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled()) {
            collectGraphics(canvas->transform(), graphics_);
        }
    }
}

void CanvasSystem::layoutCanvases() {
    gatherGraphics();
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled()) {
            canvas->layout(input_.screenSize());
        }
    }
}

void CanvasSystem::pollInput() {
    if (input_.keyDown("F3")) {
        frameStats_.toggle();
    }
    // Layout comes before routing, so that hit tests use rectangles fitted to this frame's screen
    // size and a freshly gathered list.
    layoutCanvases();
    routePointer();
}

void CanvasSystem::afterLateUpdate() {
    layoutCanvases();
    // What the frame ends with is what is drawn: from the next frame on the pointer may reach it.
    for (Graphic* graphic : graphics_) {
        if (graphic->isActiveAndEnabled()) {
            graphic->markShown();
        }
    }
}

void CanvasSystem::sceneUnloading(Scene& /*scene*/) {
    // A press does not carry over into the next scene: a release there finds no handler to call.
    pressed_ = nullptr;
    // Forgetting the scene forces a new gathering, even if the next scene happens to have the same
    // address and structure version.
    gatheredScene_ = nullptr;
    canvases_.clear();
    graphics_.clear();
}

SceneObject* CanvasSystem::elementAt(Vec2 point) {
    // Objects may have gone since the last frame's gathering.
    gatherGraphics();
    return topmostAt(point);
}

// Reads graphics_ as it stands, so callers must have gathered first.
SceneObject* CanvasSystem::topmostAt(Vec2 point) const {
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled() || !graphic->hasBeenShown()) {
            continue;
        }
        const auto* rect = graphic->getComponent<RectTransform>();
        if (rect && rect->containsScreenPoint(point)) {
            return &graphic->object();
        }
    }
    return nullptr;
}

// Climbs from the hit element to the nearest object with an active handler, so a press on a label
// inside a button reaches the button. Only the topmost element is tried: if neither it nor its
// ancestors listen, the press goes to nobody, not to what lies behind it.
Component* CanvasSystem::listenerAt(Vec2 point) {
    SceneObject* element = topmostAt(point);
    for (Transform* at = element ? &element->transform() : nullptr; at; at = at->parent()) {
        for (const auto& component : at->object().components()) {
            if (handlerOf(component.get()) && component->isActiveAndEnabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

void CanvasSystem::routePointer() {
    const Vec2 position = input_.pointerPosition();
    if (input_.pointerDown()) {
        // The listener is chosen once, at the press; drags and the release go to it even when the
        // pointer has left it.
        pressed_ = listenerAt(position);
        // Both start at the press, so the first drag is measured from there: a press at (100, 200)
        // followed by (103, 200) gives a delta of (3, 0).
        pressPosition_ = lastPosition_ = position;
        if (PointerHandler* handler = handlerOf(pressed_.get())) {
            handler->onPointerDown(PointerEvent{position, pressPosition_, Vec2(0.0f)});
        }
    } else if (input_.pointerHeld() && position != lastPosition_) {
        if (PointerHandler* handler = handlerOf(pressed_.get())) {
            handler->onDrag(PointerEvent{position, pressPosition_, position - lastPosition_});
        }
        lastPosition_ = position;
    }
    // Tested apart from the branches above, so a press and release within one frame still give
    // down, up and click in this call.
    if (input_.pointerUp()) {
        Component* pressed = pressed_.get();
        pressed_ = nullptr;
        if (PointerHandler* handler = handlerOf(pressed)) {
            const PointerEvent event{position, pressPosition_, position - lastPosition_};
            handler->onPointerUp(event);
            // A handler may have changed the canvas (hidden itself, say); ask again where the pointer is.
            gatherGraphics();
            // Only the address is compared here. A component that was disabled or hidden by its
            // own release handler is not found again, so it gets no click.
            if (listenerAt(position) == pressed) {
                handler->onPointerClick(event);
            }
        }
        lastPosition_ = position;
    }
}

// The result refers to a member that the next call clears, so it has to be used before then. The
// graphics are those last gathered; none are looked up here.
const CanvasDrawList& CanvasSystem::buildCanvas(int width, int height) {
    list_.clear();
    CanvasPainter painter(list_, fonts_, sprites_);
    for (Graphic* graphic : graphics_) {
        if (graphic->isActiveAndEnabled()) {
            graphic->paint(painter);
        }
    }
    if (frameStats_.visible()) {
        frameStats_.paint(painter, Vec2(static_cast<float>(width), static_cast<float>(height)));
    }
    return list_;
}

}  // namespace scurry
