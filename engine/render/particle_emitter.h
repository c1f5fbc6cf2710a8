#pragma once

// Particles thrown from a scene object: confetti at the finish, smoke puffs. Simulated in world space
// every frame, headless runs included; the frame builder turns the live ones into one draw call.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/render_frame.h"

namespace scurry {

class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);

/// A value drawn afresh for each particle, evenly from `min` to `max` (both included).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

enum class ParticleShape {
    /// Quads turned to face the camera, spinning in the picture's plane.
    Facing,
    /// Flat pieces that tumble about an axis of their own. Air holds a piece back in full across its
    /// face and at half that along it, so pieces sway from side to side as they fall.
    Tumbling,
};

/// What a file sets on an emitter; the field table gives each one's meaning and unit.
struct ParticleSettings {
    int burst = 0;
    float rate = 10.0f;
    float duration = 5.0f;
    bool looping = true;
    int maxParticles = 100;
    FloatRange lifetime{1.0f, 2.0f};
    FloatRange speed{1.0f, 2.0f};
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 25.0f;
    Vec3 emitBox{0.0f};
    float gravity = 0.0f;
    float drag = 0.0f;
    float startSize = 0.2f;
    float endSize = 0.2f;
    float aspect = 1.0f;
    std::vector<Vec4> colors;
    float endAlpha = 1.0f;
    float fadeFrom = 0.0f;
    FloatRange spin{0.0f, 0.0f};
    ParticleShape shape = ParticleShape::Facing;
    bool lit = true;
    /// Its own random numbers, so that effects never shift the game's draws.
    int seed = 1;
};

/// One live particle, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};  ///< m/s
    float age = 0.0f;     ///< s
    float lifetime = 1.0f;
    float angle = 0.0f;      ///< degrees about `axis` (tumbling) or the line of sight (facing)
    float spinSpeed = 0.0f;  ///< degrees per second
    Vec3 axis{0.0f, 0.0f, 1.0f};
    Vec4 color{1.0f};
};

/// Throws particles while its object is active. It starts playing in the first frame its object is
/// active (a burst, then `rate` per second), and again after each time its object or the component was
/// switched off, dropping what was left from before. Particles move in world space: they stay where
/// they were thrown when the object moves. While the object is inactive they are neither moved nor
/// drawn. Moves its particles in `lateUpdate`, after the game has placed the object for the frame.
class ParticleEmitter : public Component {
public:
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Still throwing particles: false once a round that does not loop has ended.
    bool isEmitting() const { return emitting_; }
    /// The middle of the box around the live particles, as of the last frame.
    Vec3 centre() const { return centre_; }

    /// Appends one quad per live particle to `out`, far to near from `eye`; `view` is the camera's
    /// rotation, which facing quads take. Keeps its sorting list, so a steady effect allocates nothing.
    void appendInstances(Vec3 eye, Quat view, std::vector<DrawInstance>& out);

    void lateUpdate() override;

private:
    friend void registerRenderComponents(ComponentRegistry& registry);

    void play();
    void simulate(float deltaTime);
    /// Runs the round's clock over `deltaTime`, throwing what the rate and the loops owe.
    void emitOver(float deltaTime);
    void emit(int count);
    Particle newParticle(const Mat4& toWorld, Quat rotation);
    /// A unit direction within `spread` degrees of `settings_.direction`, in the object's space.
    Vec3 coneDirection();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<std::pair<float, std::uint32_t>> order_;
    Random random_;
    /// The frame of the last lateUpdate; a gap means the emitter was switched off in between.
    long lastFrame_ = -2;
    bool emitting_ = false;
    /// Time into the current round, s.
    double roundTime_ = 0.0;
    /// Particles the rate owes but has not yet thrown, below one.
    double owed_ = 0.0;
    Vec3 centre_{0.0f};
};

}  // namespace scurry
