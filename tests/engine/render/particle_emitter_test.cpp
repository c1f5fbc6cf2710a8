// Particle emitters: how many they throw and when, where their particles go, what switching them off
// does, how their seed repeats them, what their field table refuses, and how they reach the frame.

#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/render_components.h"
#include "engine/render/render_frame.h"
#include "tests/support/count_allocations.h"
#include "tests/support/drawn_shape.h"

namespace scurry {
namespace {

// A power of two, so that times and the rate's counts add up exactly.
constexpr float kFrame = 1.0f / 64.0f;

// Runs emitters in a real engine, one scene per test. A test gets an emitter, changes its settings
// before the first frame, then steps time with frames(); the first frame throws the burst, and
// particles are first aged and moved in the frame after the one that threw them.
class ParticleEmitterTest : public testing::Test {
protected:
    /// An emitter at `position` that throws nothing until told, and whose particles live long.
    ParticleEmitter& emitter(Vec3 position = Vec3(0), std::string name = "Emitter") {
        SceneObject& object = scene.createObject(std::move(name));
        object.transform().setPosition(position);
        auto& made = object.addComponent<ParticleEmitter>();
        made.settings().rate = 0.0f;
        // Longer than any run that relies on it, so the particle count equals the number thrown
        // unless a test sets a shorter lifetime.
        made.settings().lifetime = {100.0f, 100.0f};
        made.settings().maxParticles = 1000;
        return made;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(kFrame);
        }
    }

    // Must stay declared before the scene reference, which is initialised from it.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Particles");
};

// One row: how to change the settings, how many frames to run, and the count and emitting state to
// expect at the end.
struct EmissionCase {
    const char* label;
    std::function<void(ParticleSettings&)> set;
    int frames;
    int expected;
    bool emitting;
};

// The expected counts follow from frames of 1/64 s: a rate of 64 is one particle a frame, and a
// rate of 16 is a quarter of one, so the fraction has to carry over between frames to give 16
// after 64 frames.
TEST_F(ParticleEmitterTest, ItThrowsItsBurstItsRateAndItsLoopsUpToItsCap) {
    const EmissionCase cases[] = {
        {"a burst as it starts, nothing after", [](ParticleSettings& s) { s.burst = 30; }, 20, 30, true},
        {"the rate over one second", [](ParticleSettings& s) { s.rate = 64.0f; }, 64, 64, true},
        {"a rate below one a frame builds up", [](ParticleSettings& s) { s.rate = 16.0f; }, 64, 16, true},
        {"burst and rate together",
         [](ParticleSettings& s) {
             // 5 at the start, then 32 a second for 32 frames, which is 16 more: 21.
             s.burst = 5;
             s.rate = 32.0f;
         },
         32, 21, true},
        {"a loop of half a second bursts at 0, 0.5 and 1 s",
         [](ParticleSettings& s) {
             // The round lasts 32 frames. The 64th frame brings the clock to exactly 1 s, so the
             // third burst still falls inside the run: 3 x 10.
             s.burst = 10;
             s.duration = 0.5f;
         },
         64, 30, true},
        {"one round that does not loop, then silence",
         [](ParticleSettings& s) {
             // The burst gives 10 and the rate gives 64 x 0.5 = 32. The remaining 64 frames add
             // nothing, and the emitter reports that it has stopped.
             s.burst = 10;
             s.rate = 64.0f;
             s.duration = 0.5f;
             s.looping = false;
         },
         128, 42, false},
        {"a burst beyond the cap",
         [](ParticleSettings& s) {
             s.burst = 500;
             s.maxParticles = 100;
         },
         1, 100, true},
        {"a rate against the cap",
         [](ParticleSettings& s) {
             // This is about 15.6 particles a frame, so the fourth frame already reaches the cap.
             // With lifetimes of 100 s nothing dies to make room, and the count stays at 50.
             s.rate = 1000.0f;
             s.maxParticles = 50;
         },
         64, 50, true},
        {"a cap of none",
         [](ParticleSettings& s) {
             s.burst = 10;
             s.rate = 100.0f;
             s.maxParticles = 0;
         },
         10, 0, true},
    };
    for (const EmissionCase& c : cases) {
        // Each row has its own emitter, so neither the clock nor a carried fraction passes from
        // one row to the next.
        ParticleEmitter& made = emitter(Vec3(0), c.label);
        c.set(made.settings());
        frames(c.frames);
        EXPECT_EQ(made.particleCount(), c.expected) << c.label;
        EXPECT_EQ(made.isEmitting(), c.emitting) << c.label;
        made.object().destroy();
        frames(1);
    }
}

TEST_F(ParticleEmitterTest, ParticlesLiveTheirOwnLifetimeAndNoLonger) {
    ParticleEmitter& fixed = emitter(Vec3(0), "Fixed");
    fixed.settings().burst = 20;
    fixed.settings().lifetime = {0.5f, 0.5f};
    ParticleEmitter& spread = emitter(Vec3(0), "Spread");
    spread.settings().burst = 200;
    spread.settings().lifetime = {0.25f, 0.75f};

    // Thrown in the first frame at age 0, the burst is now 31/64 = 0.484 s old, one frame short of
    // the fixed lifetime. With lifetimes drawn evenly from 0.25 to 0.75 s, roughly half of the 200
    // would be left, so the bounds of 20 and 180 are wide on purpose.
    frames(32);  // the burst is 31 frames old
    EXPECT_EQ(fixed.particleCount(), 20);
    const int before = spread.particleCount();
    EXPECT_GT(before, 20) << "some of the spread lifetimes are longer than half a second";
    EXPECT_LT(before, 180) << "and some shorter";
    for (const Particle& particle : spread.particles()) {
        EXPECT_LT(particle.age, particle.lifetime);
        EXPECT_GE(particle.lifetime, 0.25f);
    }
    // The age becomes 32/64, exactly 0.5. A particle whose age equals its lifetime is gone, which
    // is why the loop above can demand an age strictly below the lifetime.
    frames(1);
    EXPECT_EQ(fixed.particleCount(), 0) << "half a second old";
    // 49 frames in all make the burst 48/64 = 0.75 s old, the longest lifetime in the range.
    frames(16);
    EXPECT_EQ(spread.particleCount(), 0);
}

TEST_F(ParticleEmitterTest, ParticlesMoveInTheWorldWhateverTheObjectDoesAfterwards) {
    ParticleEmitter& made = emitter(Vec3(1, 0, 0));
    made.settings().burst = 5;
    made.settings().speed = {2.0f, 2.0f};
    // No cone around the direction, so all five particles share one exact velocity that can be
    // compared.
    made.settings().spread = 0.0f;
    made.transform().setEulerAngles(Vec3(0, 0, 90));  // the object's up points along -x
    // One frame throws the burst but does not move it yet, so the particles are still at the
    // emitter's own position.
    frames(1);
    ASSERT_EQ(made.particleCount(), 5);
    for (const Particle& particle : made.particles()) {
        EXPECT_TRUE(approxEqual(particle.position, Vec3(1, 0, 0)));
        EXPECT_NEAR(glm::distance(particle.velocity, Vec3(-2, 0, 0)), 0.0f, 1e-5f);
    }

    // Moves and turns the object while the first five are in flight. They must keep their old
    // course, while those thrown from here on take the new place and direction.
    made.transform().setPosition(Vec3(5, 0, 0));
    made.transform().setEulerAngles(Vec3(0));
    made.settings().rate = 64.0f;
    frames(32);
    int fresh = 0;
    for (const Particle& particle : made.particles()) {
        // Tells the two groups apart by velocity: the first five still fly at x = -2, the later
        // ones straight up with no x at all. The old ones have gone from x = 1 to 1 - 2 x 0.5 = 0.
        if (particle.velocity.x < -1.0f) {
            EXPECT_NEAR(particle.position.x, 0.0f, 1e-4f) << "half a second at 2 m/s from x = 1";
            EXPECT_NEAR(particle.position.y, 0.0f, 1e-5f);
        } else {
            ++fresh;
            EXPECT_NEAR(particle.position.x, 5.0f, 1e-5f) << "thrown up from where the object is now";
            // The newest particle has not moved yet, so a height of exactly 0 is allowed.
            EXPECT_GE(particle.position.y, 0.0f);
        }
    }
    // One a frame for 32 frames; the burst is not thrown a second time.
    EXPECT_EQ(fresh, 32);
}

// Gravity is a multiple of 9.81 m/s² downwards, and drag is the rate of an exponential decay. Each
// row runs one particle for one second of movement and looks at its velocity only.
TEST_F(ParticleEmitterTest, GravityAndDragChangeTheVelocityOverASecond) {
    struct Case {
        const char* label;
        float gravity;
        float drag;
        float speed;
        Vec3 expected;
    };
    const Case cases[] = {
        {"gravity alone", 1.0f, 0.0f, 0.0f, Vec3(0, -9.81f, 0)},
        {"half gravity", 0.5f, 0.0f, 0.0f, Vec3(0, -4.905f, 0)},
        {"drag alone: e^-1 of the speed", 0.0f, 1.0f, 2.0f, Vec3(0, 2.0f * std::exp(-1.0f), 0)},
        {"a gravity below 0 lifts", -1.0f, 0.0f, 0.0f, Vec3(0, 9.81f, 0)},
    };
    for (const Case& c : cases) {
        ParticleEmitter& made = emitter(Vec3(0), c.label);
        made.settings().burst = 1;
        made.settings().spread = 0.0f;
        made.settings().speed = {c.speed, c.speed};
        made.settings().gravity = c.gravity;
        made.settings().drag = c.drag;
        frames(65);  // 64 frames after the one it was thrown in
        ASSERT_EQ(made.particleCount(), 1) << c.label;
        // The tolerance is tight enough to pin down the decay: multiplying the speed by (1 - 1/64)
        // in each of 64 frames would give about 0.730 instead of 0.736, off by nearly 0.006.
        EXPECT_NEAR(glm::distance(made.particles()[0].velocity, c.expected), 0.0f, 2e-3f) << c.label;
        made.object().destroy();
        frames(1);
    }
}

// Off means frozen and hidden, not emptied: the particles stay in the list. Coming back on drops
// them and starts the round from its beginning, whichever of the three switches was used.
TEST_F(ParticleEmitterTest, SwitchedOffItStopsAndSwitchedOnItPlaysAfresh) {
    struct Way {
        const char* label;
        std::function<void(ParticleEmitter&, bool)> switchOn;
    };
    const Way ways[] = {
        {"its object", [](ParticleEmitter& e, bool on) { e.object().setActive(on); }},
        {"its parent", [](ParticleEmitter& e, bool on) { e.transform().parent()->object().setActive(on); }},
        {"the component", [](ParticleEmitter& e, bool on) { e.setEnabled(on); }},
    };
    RenderFrameBuilder builder;
    scene.createObject("Camera").addComponent<Camera>();
    for (const Way& way : ways) {
        SceneObject& holder = scene.createObject("Holder");
        ParticleEmitter& made = emitter(Vec3(0), way.label);
        made.transform().setParent(&holder.transform());
        made.settings().burst = 10;
        made.settings().rate = 64.0f;
        // Some speed is needed here, or the check that particles stand still while off would pass
        // for any emitter.
        made.settings().speed = {1.0f, 1.0f};
        // A burst of 10 and one particle a frame for 10 frames make 20.
        frames(10);
        ASSERT_EQ(made.particleCount(), 20) << way.label;
        EXPECT_EQ(builder.build(scene, 1.0f).transparent.size(), 1u) << way.label;

        way.switchOn(made, false);
        const Vec3 where = made.particles()[0].position;
        frames(10);
        EXPECT_EQ(made.particleCount(), 20) << way.label << ": nothing thrown while off";
        EXPECT_EQ(made.particles()[0].position, where) << way.label << ": nor moved";
        EXPECT_TRUE(builder.build(scene, 1.0f).transparent.empty()) << way.label << ": nor drawn";

        way.switchOn(made, true);
        // The round begins again within this frame: 10 from the burst and 1 from the rate. Had the
        // old particles been kept, there would be 31.
        frames(1);
        EXPECT_EQ(made.particleCount(), 11) << way.label << ": the old ones gone, a new burst and one more";
        // The emitter is a child of the holder and goes with it. The next way expects exactly one
        // transparent batch, so nothing may be left of this one.
        holder.destroy();
        frames(1);
    }
}

TEST_F(ParticleEmitterTest, ItsSeedRepeatsItsPatternAndLeavesTheGamesRandomNumbersAlone) {
    // Gives a range or a choice to speed, direction, position, lifetime, spin and colour, so that
    // a difference in the random sequence has many places to show.
    const auto setUp = [](ParticleEmitter& made, int seed) {
        made.settings().burst = 20;
        made.settings().rate = 30.0f;
        made.settings().speed = {1.0f, 4.0f};
        made.settings().spread = 60.0f;
        made.settings().emitBox = Vec3(1, 0.5f, 1);
        made.settings().lifetime = {0.5f, 1.5f};
        made.settings().spin = {-90.0f, 90.0f};
        made.settings().colors = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)};
        made.settings().shape = ParticleShape::Tumbling;
        made.settings().gravity = 0.3f;
        made.settings().drag = 2.0f;
        made.settings().seed = seed;
    };
    const auto same = [](const ParticleEmitter& a, const ParticleEmitter& b) {
        // The counts are compared first because std::equal is given no end for the second list and
        // would run past it if that one were shorter. Particles must match bit for bit, not just
        // nearly.
        return a.particleCount() == b.particleCount() &&
               std::equal(a.particles().begin(), a.particles().end(), b.particles().begin(),
                          [](const Particle& p, const Particle& q) { return sameBits(p, q); });
    };
    ParticleEmitter& first = emitter(Vec3(0), "First");
    ParticleEmitter& twin = emitter(Vec3(0), "Twin");
    ParticleEmitter& other = emitter(Vec3(0), "Other");
    setUp(first, 7);
    setUp(twin, 7);
    setUp(other, 8);
    frames(40);
    // More than the burst of 20, so the comparison also covers particles thrown by the rate.
    ASSERT_GT(first.particleCount(), 20);
    EXPECT_TRUE(same(first, twin));
    EXPECT_FALSE(same(first, other));

    // Played again, it throws what it threw the first time.
    Engine replay{1, false};
    Scene& again = replay.createEmptyScene("Again");
    ParticleEmitter& fresh = again.createObject("Fresh").addComponent<ParticleEmitter>();
    setUp(fresh, 7);
    // This emitter does not come from the fixture's helper, so it needs the same cap set by hand;
    // setUp covers the other values the helper changes.
    fresh.settings().maxParticles = 1000;
    // Switching off and on restarts the emitter. To match one that has never run, its random
    // sequence, its clock and its carried fraction must all go back to the start.
    first.object().setActive(false);
    frames(3);
    first.object().setActive(true);
    // Both engines step together, so the restarted emitter and the new one have seen the same 40
    // frames when they are compared.
    for (int i = 0; i < 40; ++i) {
        engine.frame(kFrame);
        replay.frame(kFrame);
    }
    EXPECT_TRUE(same(first, fresh));

    // An engine built with the same arguments that never had an emitter. Its next ten draws equal
    // those of the fixture's engine only if the emitters took no numbers from the shared
    // generator.
    Engine without{1, false};
    without.createEmptyScene("Without");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(engine.random().value(), without.random().value()) << "draw " << i;
    }
}

// Batches are sorted far to near by distance from the camera at z = -10: the tumbling emitter at
// 30 m, the glass at 12 m, the facing emitter at 10 m. An emitter counts as a whole, while the
// quads inside its batch are sorted among themselves.
TEST_F(ParticleEmitterTest, TheFrameHasOneBatchPerEmitterOfQuadsFarToNear) {
    SceneObject& eye = scene.createObject("Camera");
    eye.transform().setPosition(Vec3(0, 0, -10));
    eye.addComponent<Camera>();
    ParticleEmitter& facing = emitter(Vec3(0), "Facing");
    facing.settings().burst = 50;
    facing.settings().speed = {0.0f, 0.0f};
    // Deep along the line of sight, so that the particles lie at clearly different distances and
    // their order means something.
    facing.settings().emitBox = Vec3(4, 4, 8);
    facing.settings().spin = {-90.0f, 90.0f};
    facing.settings().startSize = 0.5f;
    facing.settings().aspect = 0.5f;
    facing.settings().colors = {Vec4(1, 0, 0, 0.8f)};
    ParticleEmitter& tumbling = emitter(Vec3(0, 0, 20), "Tumbling");
    tumbling.settings().burst = 7;
    tumbling.settings().shape = ParticleShape::Tumbling;
    tumbling.settings().lit = false;
    // A blended quad of the same mesh behind the first emitter's middle, which must not join its batch.
    test_support::drawnShape(scene, "Glass", Primitive::Quad, Vec3(0, 0, 2), Vec4(1, 1, 1, 0.5f));
    // After one frame the particles have age 0, so size and colour are still the starting ones.
    frames(1);

    RenderFrameBuilder builder;
    const RenderFrame& frame = builder.build(scene, 1.0f);
    ASSERT_EQ(frame.transparent.size(), 3u);
    EXPECT_EQ(frame.transparent[0].instances.size(), 7u) << "the far emitter first";
    EXPECT_TRUE(frame.transparent[0].unlit);
    EXPECT_EQ(frame.transparent[1].instances.size(), 1u) << "the glass";
    const DrawBatch& batch = frame.transparent[2];
    ASSERT_EQ(batch.instances.size(), 50u);
    EXPECT_EQ(batch.mesh, &primitiveMesh(Primitive::Quad));
    EXPECT_FALSE(batch.unlit) << "lit like everything else unless told";
    EXPECT_EQ(frame.drawCalls(), 3);
    // Starts above any distance in the scene so that the first quad passes; from then on no quad
    // may be farther than the one before.
    float farthest = 1e9f;
    for (const DrawInstance& quad : batch.instances) {
        // The fourth column of the model matrix is the translation; the lengths of the first two
        // are the width and the height.
        const Vec3 centre(quad.model[3]);
        const float distance = glm::distance(centre, eye.transform().position());
        EXPECT_LE(distance, farthest);
        farthest = distance;
        // Turned to the camera: the quad's own z axis is the line of sight; 0.5 m wide, 0.25 m high.
        EXPECT_NEAR(std::abs(glm::normalize(Vec3(quad.model[2])).z), 1.0f, 1e-5f);
        // The width is the start size, and the height is that times the aspect: 0.5 x 0.5 = 0.25.
        // Spin rolls the quad about its own z axis and changes neither.
        EXPECT_NEAR(glm::length(Vec3(quad.model[0])), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::length(Vec3(quad.model[1])), 0.25f, 1e-5f);
        EXPECT_EQ(quad.color, Vec4(1, 0, 0, 0.8f));
    }
}

TEST_F(ParticleEmitterTest, SizeAndAlphaFollowTheParticlesAge) {
    scene.createObject("Camera").addComponent<Camera>().transform().setPosition(Vec3(0, 0, -10));
    ParticleEmitter& made = emitter();
    made.settings().burst = 1;
    // A life of one second makes the age in seconds equal to the fraction of life passed.
    made.settings().lifetime = {1.0f, 1.0f};
    made.settings().startSize = 0.2f;
    made.settings().endSize = 1.0f;
    made.settings().colors = {Vec4(0, 1, 0, 0.5f)};
    made.settings().endAlpha = 0.0f;
    made.settings().fadeFrom = 0.5f;
    RenderFrameBuilder builder;
    // Builds the frame anew on each call, so it shows the particle as it is after the latest step.
    // With no batch or no quad, at() throws instead of reading past the end.
    const auto quad = [&] { return builder.build(scene, 1.0f).transparent.at(0).instances.at(0); };
    struct Age {
        int frames;
        float size;
        float alpha;
    };
    // Fading starts half way through its life, from the colour's 0.5 down to none.
    for (const Age age :
         {Age{1, 0.2f, 0.5f}, Age{16, 0.4f, 0.5f}, Age{16, 0.6f, 0.5f}, Age{16, 0.8f, 0.25f}}) {
        // The steps add up to ages 0, 0.25, 0.5 and 0.75. Size goes from 0.2 to 1 over the whole
        // life: 0.2 + 0.8 x 0.25 = 0.4. At 0.75 the fade from 0.5 to 1 is half done, so alpha is
        // 0.5 x 0.5 = 0.25.
        frames(age.frames);
        EXPECT_NEAR(glm::length(Vec3(quad().model[0])), age.size, 1e-5f);
        EXPECT_NEAR(quad().color.a, age.alpha, 1e-5f);
    }
}

TEST_F(ParticleEmitterTest, ASteadyEffectAllocatesNothingFromFrameToFrame) {
    scene.createObject("Camera").addComponent<Camera>().transform().setPosition(Vec3(0, 1, -6));
    ParticleEmitter& made = emitter();
    made.settings().burst = 60;
    made.settings().rate = 40.0f;
    made.settings().duration = 1.0f;
    made.settings().lifetime = {1.5f, 2.5f};
    made.settings().maxParticles = 400;
    made.settings().shape = ParticleShape::Tumbling;
    made.settings().gravity = 0.3f;
    made.settings().drag = 2.0f;
    RenderFrameBuilder builder;
    // Five seconds of warm-up, twice the longest lifetime, let the buffers grow to their working
    // size before counting starts. The emitter and the frame builder are both inside the measured
    // loop, so the builder must be reused, not made anew.
    for (int i = 0; i < 320; ++i) {
        engine.frame(kFrame);
        builder.build(scene, 1.0f);
    }
    const long before = test_support::allocations.load();
    for (int i = 0; i < 640; ++i) {
        engine.frame(kFrame);
        builder.build(scene, 1.0f);
    }
    EXPECT_EQ(test_support::allocations.load() - before, 0);
    // Shows that the quiet loop had real work. The last 1.5 s, the shortest lifetime, hold at
    // least one burst of 60 and 40 x 1.5 = 60 from the rate, about 120 in all.
    EXPECT_GT(made.particleCount(), 100);
}

// Reads emitters from scene text. The render components are registered before each test, so that
// the reader knows the type name and its field table.
class ParticleFileTest : public testing::Test {
protected:
    void SetUp() override { registerRenderComponents(registry); }

    /// Reads a scene with one object carrying a ParticleEmitter with `fields`.
    std::optional<SceneDescription> parse(const std::string& fields) {
        // Emptied first, so that a test calling this in a loop sees only the errors of its latest
        // text. The fields are pasted in as raw JSON after a comma, so at least one must be given.
        errors.clear();
        return reader.parse(
            R"({"objects": [{"name": "Confetti", "components": [{"type": "ParticleEmitter", )" + fields +
                "}]}]}",
            "scenes/Party.json", "Party", SceneFileKind::Scene, errors);
    }

    // Declared before the reader, which is built from it.
    ComponentRegistry registry;
    SceneFileReader reader{registry, {}};
    std::vector<LoadError> errors;
};

TEST_F(ParticleFileTest, AFileSetsEveryFieldAndRangesMayBeOneNumber) {
    auto description = parse(R"("burst": 40, "rate": 5.5, "duration": 1.2, "looping": false,
        "maxParticles": 300, "lifetime": [2, 3], "speed": 4, "direction": [1, 0, 0], "spread": 30,
        "emitBox": [0.2, 0.1, 0.2], "gravity": 0.3, "drag": 2.5, "startSize": 0.1, "endSize": 0.05,
        "aspect": 0.6, "colors": [[1, 0, 0, 1], [0, 0, 1, 1]], "endAlpha": 0, "fadeFrom": 0.8,
        "spin": [-200, 400], "shape": "Tumbling", "seed": 42)");
    // Stops here with the reader's own messages; going on would dereference an empty description.
    ASSERT_TRUE(description) << describe(errors);
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Party");
    instantiate(*description, scene);
    const ParticleSettings& s = scene.find("Confetti")->getComponent<ParticleEmitter>()->settings();
    EXPECT_EQ(s.burst, 40);
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.lifetime.min, 2.0f);
    EXPECT_EQ(s.lifetime.max, 3.0f);
    // A single number fills both ends of the range, so 4 reads as 4 to 4.
    EXPECT_EQ(s.speed.min, 4.0f);
    EXPECT_EQ(s.speed.max, 4.0f);
    EXPECT_EQ(s.spin.min, -200.0f);
    EXPECT_EQ(s.colors.size(), 2u);
    EXPECT_EQ(s.shape, ParticleShape::Tumbling);
    EXPECT_EQ(s.seed, 42);
    EXPECT_EQ(s.fadeFrom, 0.8f);
}

// A bad value makes the whole parse fail with exactly one error, which names the component and
// field and says what was expected.
TEST_F(ParticleFileTest, TheFieldTableRefusesValuesThatCostTooMuchOrMeanNothing) {
    struct Bad {
        std::string fields;
        const char* field;
        const char* says;
    };
    // Covers numbers outside their limits, ranges with a bad end, reversed ends or the wrong
    // number of items, an unknown shape name, a colour without alpha and a seed that is not whole.
    // In [3, 2] both numbers are allowed on their own; only their order is refused.
    const Bad cases[] = {
        {R"("maxParticles": 10001)", "ParticleEmitter.maxParticles", "from 0 to 10000"},
        {R"("burst": -1)", "ParticleEmitter.burst", "from 0 to 10000"},
        {R"("rate": 1e5)", "ParticleEmitter.rate", "from 0 to 10000"},
        {R"("duration": 0)", "ParticleEmitter.duration", "from 0.01 to 10000"},
        {R"("lifetime": [-1, 2])", "ParticleEmitter.lifetime", "item 0: expected a number from 0 to 600"},
        {R"("lifetime": [3, 2])", "ParticleEmitter.lifetime", "min 3 is above its max 2"},
        {R"("speed": [1, 2, 3])", "ParticleEmitter.speed", "expected [min, max] or one number"},
        {R"("spin": "fast")", "ParticleEmitter.spin", "expected [min, max] or one number"},
        {R"("spread": 200)", "ParticleEmitter.spread", "from 0 to 180"},
        {R"("drag": -1)", "ParticleEmitter.drag", "from 0 to 100"},
        {R"("startSize": -0.1)", "ParticleEmitter.startSize", "from 0 to 100"},
        {R"("endAlpha": 1.5)", "ParticleEmitter.endAlpha", "from 0 to 1"},
        {R"("shape": "Round")", "ParticleEmitter.shape", "\"Facing\", \"Tumbling\""},
        {R"("colors": [[1, 0, 0]])", "ParticleEmitter.colors", "item 0: expected a list of 4 numbers"},
        {R"("seed": 1.5)", "ParticleEmitter.seed", "expected a whole number"},
    };
    for (const Bad& bad : cases) {
        EXPECT_FALSE(parse(bad.fields)) << bad.fields;
        ASSERT_EQ(errors.size(), 1u) << bad.fields;
        EXPECT_EQ(errors[0].field, bad.field) << bad.fields;
        EXPECT_NE(errors[0].problem.find(bad.says), std::string::npos) << errors[0].problem;
    }
}

// Loads the real asset from the source tree and checks it loosely, with bounds instead of exact
// counts, so that the effect can be tuned without breaking the test.
TEST(ConfettiBurst, TheShippedTemplateThrowsPaperUpFromAMetreUpAndLetsItFlutterDown) {
    Engine engine{1, false};
    ComponentRegistry registry;
    registerRenderComponents(registry);
    ResourceStore store(SCURRY_SOURCE_DIR "/assets", registry, engine.log());
    Scene& scene = engine.createEmptyScene("Finish");
    SceneObject& holder = scene.createObject("Confetti");
    // Away from the origin, so the checks also show that the particles start from where the parent
    // stands.
    holder.transform().setPosition(Vec3(2, 0, 3));
    SceneObject* made = store.instantiateTemplate("Confetti Burst", scene, &holder.transform());
    ASSERT_NE(made, nullptr) << (store.failures().empty() ? "" : store.failures()[0]);
    auto* confetti = made->getComponent<ParticleEmitter>();
    ASSERT_NE(confetti, nullptr);

    engine.frame(1.0f / 60.0f);
    // Kept as the size of the first burst, to be compared with the highest count later on.
    const int burst = confetti->particleCount();
    EXPECT_GE(burst, 40);
    for (const Particle& piece : confetti->particles()) {
        EXPECT_NEAR(piece.position.y, 1.0f, 0.1f) << "thrown from about a metre above the holder";
        EXPECT_GT(piece.velocity.y, 0.0f) << "upwards";
    }
    float highest = 0.0f;
    float widest = 0.0f;
    int most = 0;
    // Six seconds, twice the longest lifetime allowed below, which leaves time for several rounds.
    for (int i = 0; i < 6 * 60; ++i) {
        engine.frame(1.0f / 60.0f);
        most = std::max(most, confetti->particleCount());
        for (const Particle& piece : confetti->particles()) {
            highest = std::max(highest, piece.position.y);
            // Distance on the ground from the holder at x = 2, z = 3, leaving height out.
            widest = std::max(widest, glm::distance(Vec2(piece.position.x, piece.position.z), Vec2(2, 3)));
            EXPECT_LE(piece.lifetime, 3.0f);
        }
    }
    EXPECT_GT(highest, 1.8f) << "they rise well above where they start";
    EXPECT_GT(widest, 0.5f) << "and spread";
    // Only possible if new pieces are thrown while pieces of the first burst, or of a later one,
    // are still alive.
    EXPECT_GT(most, burst) << "bursts overlap: it throws again about every second";
    EXPECT_TRUE(confetti->isEmitting());
}

}  // namespace
}  // namespace scurry
