#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace scurry::fuzz {

/// A finger that plays at random, the same way for the same seed: it taps the start, next and
/// restart buttons when they show, drags the stick about the lower screen, lifts and puts it down
/// again, and now and then presses a test key (G, O, P, rarely Space).
class RandomFinger : public InputSource {
public:
    RandomFinger(Engine& engine, std::uint32_t seed) : engine_(engine), random_(seed) {}

    void poll(Input& input, double /*time*/) override {
        if (const Scene* scene = engine_.scene(); scene && random_.value() < kTapChance) {
            if (const auto button = shownButton(*scene)) {
                lift(input);
                input.pressPointer(*button);
                input.releasePointer(*button);
                return;
            }
        }
        pressKeys(input);
        moveFinger(input);
    }

private:
    static constexpr float kTapChance = 0.05f;
    static constexpr float kKeyChance = 0.002f;
    static constexpr float kPutDownChance = 0.1f;
    static constexpr float kLiftChance = 0.02f;
    /// The most a drag moves in a frame, as a share of the screen's width.
    static constexpr float kStep = 0.08f;

    /// The middle of a result or start button on the screen, if one is up.
    std::optional<Vec2> shownButton(const Scene& scene) const {
        static constexpr std::array<std::string_view, 3> kButtons{"Start Button", "Next Button",
                                                                  "Restart Button"};
        for (const std::string_view name : kButtons) {
            const SceneObject* button = scene.find(name);
            const RectTransform* rect = button ? button->getComponent<RectTransform>() : nullptr;
            if (rect && button->activeInHierarchy()) {
                return rect->screenCenter();
            }
        }
        return std::nullopt;
    }

    void pressKeys(Input& input) {
        static constexpr std::array<std::string_view, 3> kKeys{"G", "O", "P"};
        for (const std::string_view key : kKeys) {
            if (random_.value() < kKeyChance) {
                input.pressKey(key);
            }
        }
        if (random_.value() < kKeyChance * 0.25f) {
            input.pressKey("Space");
        }
    }

    void moveFinger(Input& input) {
        const Vec2 screen = input.screenSize();
        if (!finger_) {
            if (random_.value() < kPutDownChance) {
                finger_ = Vec2(random_.range(0.1f, 0.9f) * screen.x, random_.range(0.05f, 0.5f) * screen.y);
                input.pressPointer(*finger_);
            }
            return;
        }
        if (random_.value() < kLiftChance) {
            lift(input);
            return;
        }
        const Vec2 step(random_.range(-kStep, kStep) * screen.x, random_.range(-kStep, kStep) * screen.x);
        finger_ = glm::clamp(*finger_ + step, Vec2(0.0f), screen);
        input.movePointer(*finger_);
    }

    void lift(Input& input) {
        if (finger_) {
            input.releasePointer(*finger_);
            finger_.reset();
        }
    }

    Engine& engine_;
    Random random_;
    std::optional<Vec2> finger_;
};

}  // namespace scurry::fuzz
