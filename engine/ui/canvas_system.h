#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/render/canvas_draw_list.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/font.h"
#include "engine/ui/frame_stats_overlay.h"
#include "engine/ui/pointer_handler.h"

namespace scurry {

class Canvas;
class Graphic;
class Input;

/// The scene's canvases as the frame loop sees them. Right after the frame's input is read (its place
/// in SystemOrder follows the input system's) it fits every canvas to the screen, toggles the
/// statistics overlay on F3 and hands the pointer to the canvas elements; after the late updates it lays the
/// canvases out again so that what is drawn and hit is where the frame's code put it. With a renderer
/// it also paints them (CanvasSource); headless runs lay out and route the pointer all the same.
class CanvasSystem final : public EngineSystem, public CanvasSource {
public:
    /// Joins the engine's frame loop and services; leaves both when destroyed. Pictures come from
    /// `assets`/ui, fonts from `fontFolders` (FontLibrary::defaultFolders when empty).
    CanvasSystem(Engine& engine, Input& input, const std::filesystem::path& assets,
                 std::vector<std::filesystem::path> fontFolders = {});
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    static CanvasSystem* of(Engine& engine);

    /// The topmost element that catches the pointer at `point` (unit: px), or nullptr.
    SceneObject* elementAt(Vec2 point);
    FrameStatsOverlay& frameStats() { return frameStats_; }
    FontLibrary& fonts() { return fonts_; }

    void pollInput() override;
    void afterLateUpdate() override;
    void sceneUnloading(Scene& scene) override;
    const CanvasDrawList& buildCanvas(int width, int height) override;

private:
    void layoutCanvases();
    /// The scene's canvases, lowest sorting order first, and their graphics in drawing order.
    void gatherGraphics();
    void routePointer();
    SceneObject* topmostAt(Vec2 point) const;
    /// The listener that a press at `point` goes to, or nullptr.
    Component* listenerAt(Vec2 point);

    Engine& engine_;
    Input& input_;
    FontLibrary fonts_;
    SpriteLibrary sprites_;
    FrameStatsOverlay frameStats_;
    CanvasDrawList list_;
    std::vector<Canvas*> canvases_;
    const Scene* gatheredScene_ = nullptr;
    std::uint64_t gatheredVersion_ = 0;
    std::vector<Graphic*> graphics_;
    Ref<Component> pressed_;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
};

}  // namespace scurry
