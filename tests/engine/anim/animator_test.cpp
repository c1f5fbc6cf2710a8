// The animation parameters: damped floats, misnamed parameters, triggers, and how files declare them.

#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/assets/instantiate.h"
#include "tests/engine/anim/model_fixture.h"
#include "tests/support/log_lines.h"

namespace scurry {
namespace {

using testing_anim::animRegistry;
using testing_anim::readTemplate;

// One animator with parameters of all four kinds, on an object named Mouse, the name that the
// expected log lines begin with. Echo is off because some tests provoke warnings on purpose.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        engine.log().setEcho(false);
        animator.addParameter("speed", ParameterKind::Float);
        animator.addParameter("turn", ParameterKind::Float);
        animator.addParameter("Idle", ParameterKind::Bool);
        animator.addParameter("lives", ParameterKind::Int);
        animator.addParameter("sad", ParameterKind::Trigger);
    }

    // Counts every warning in the engine's log, so a test that expects 0 also catches warnings it
    // did not foresee.
    int warnings() { return test_support::countLines(engine.log(), LogLevel::Warning); }

    // The order of these members matters: each is built from the one before it, and they are
    // destroyed in reverse, so the engine outlives the references into it.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Test");
    SceneObject& mouse = scene.createObject("Mouse");
    Animator& animator = mouse.addComponent<Animator>();
};

// Both times are in seconds. dampTime is how slowly the value follows, deltaTime the time that one
// call stands for.
struct DampCase {
    float start;
    float target;
    float dampTime;
    float deltaTime;
};

TEST_F(AnimatorTest, DampedFloatsApproachTheirTargetSteadilyWithoutOvershoot) {
    const DampCase cases[] = {
        {0.0f, 1.0f, 0.1f, 1.0f / 60.0f},   // the walk's damp at one frame a step
        {0.0f, 1.0f, 0.1f, 10.0f / 60.0f},  // ... at ten frames a step, as the game passes it
        {1.0f, 0.0f, 0.5f, 1.0f / 60.0f},   // slowing to a stop
        {-2.0f, 3.0f, 1.0f, 0.02f},        {0.0f, 1.0f, 0.05f, 0.2f},  // steps much longer than the damp time
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " to " << c.target << ", damp " << c.dampTime
                                        << ", step " << c.deltaTime);
        // The undamped form sets the value at once, so each case begins at its own start and not
        // where the last case ended.
        animator.setFloat("speed", c.start);
        const float span = std::abs(c.target - c.start);
        float distance = span;
        // Enough steps to cover four damp times: 200 for a damp of 1 s in steps of 0.02 s, but a
        // single one for 0.05 s in steps of 0.2 s. That single step must already bring the value
        // close without passing the target.
        const int steps = static_cast<int>(std::ceil(4.0f * c.dampTime / c.deltaTime));
        for (int i = 0; i < steps; ++i) {
            animator.setFloat("speed", c.target, c.dampTime, c.deltaTime);
            const float value = animator.getFloat("speed");
            // Still on the starting side, and no farther than before.
            ASSERT_GE((value - c.target) * (c.start - c.target), 0.0f) << "overshoot at step " << i;
            const float now = std::abs(value - c.target);
            ASSERT_LE(now, distance) << "moved away at step " << i;
            distance = now;
        }
        // The limit scales with the distance to cover: going from -2 to 3 spans 5, so less than
        // 0.15 may be left.
        EXPECT_LT(distance, 0.03f * span);
        EXPECT_GT(distance, 0.0f) << "a damped float glides in; it does not jump";
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(AnimatorTest, DampTimeZeroSetsAtOnceAndEachFloatKeepsItsOwnRate) {
    animator.setFloat("speed", 0.7f, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(animator.getFloat("speed"), 0.7f);

    // Damping two floats in turn must give each the path it would have alone.
    Animator& alone = scene.createObject("Alone").addComponent<Animator>();
    alone.addParameter("speed", ParameterKind::Float);
    // Puts "speed" back to 0, where the parameter of the second animator starts, so that both walk
    // the same path.
    animator.setFloat("speed", 0.0f);
    for (int i = 0; i < 20; ++i) {
        animator.setFloat("speed", 1.0f, 0.2f, 1.0f / 60.0f);
        animator.setFloat("turn", -5.0f, 0.05f, 1.0f / 60.0f);
        alone.setFloat("speed", 1.0f, 0.2f, 1.0f / 60.0f);
    }
    // Exact equality on purpose: if the two floats shared any damping state, even a tiny
    // difference would show here.
    EXPECT_EQ(animator.getFloat("speed"), alone.getFloat("speed"));
    // Twenty steps of 1/60 s make a third of a second, more than six damp times of 0.05 s, so
    // "turn" has all but arrived.
    EXPECT_NEAR(animator.getFloat("turn"), -5.0f, 0.01f);
}

TEST_F(AnimatorTest, UnknownAndWrongKindNamesChangeNothingAndWarnOncePerName) {
    animator.setBool("Idle", true);
    animator.setFloat("speed", 0.5f);
    for (int round = 0; round < 3; ++round) {
        animator.setFloat("sped", 1.0f);
        // A second kind of call with the same unknown name; it must not add a warning of its own.
        animator.getBool("sped");
        // The damped form has to refuse a wrong kind just as the plain one does.
        animator.setFloat("Idle", 2.0f, 0.1f, 0.1f);  // a bool used as a float
        EXPECT_TRUE(animator.getBool("Idle"));
        animator.setBool("speed", false);  // a float used as a bool
        EXPECT_FALSE(animator.getBool("speed"));
        animator.setTrigger("lives");
        // Reading with the wrong kind gives 0 and, like writing, warns.
        EXPECT_EQ(animator.getInteger("sad"), 0);
    }
    EXPECT_EQ(animator.getFloat("speed"), 0.5f);
    EXPECT_EQ(animator.getInteger("lives"), 0);
    EXPECT_FALSE(animator.isTriggerSet("sad"));
    // Three rounds, yet one warning for each name: "sped", "Idle", "speed", "lives" and "sad".
    EXPECT_EQ(warnings(), 5);
    EXPECT_EQ(engine.log().count("Mouse: Animator: no parameter \"sped\""), 1);
    EXPECT_EQ(engine.log().count("Mouse: Animator: parameter \"Idle\" is a bool, not a float"), 1);
    EXPECT_EQ(engine.log().count("Mouse: Animator: parameter \"speed\" is a float, not a bool"), 1);
}

TEST_F(AnimatorTest, TriggersStaySetUntilConsumedOrReset) {
    animator.setTrigger("sad");
    for (int i = 0; i < 5; ++i) {
        engine.frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(animator.isTriggerSet("sad")) << "nothing here plays it, so it waits";
    animator.resetTrigger("sad");
    EXPECT_FALSE(animator.isTriggerSet("sad"));

    // consumeTrigger takes an index, not a name, so the name is looked up first; a negative index
    // would mean that there is no such trigger.
    const int sad = animator.indexOf("sad", ParameterKind::Trigger);
    ASSERT_GE(sad, 0);
    // The reset above has already cleared it, so there is nothing to consume.
    EXPECT_FALSE(animator.consumeTrigger(sad));
    animator.setTrigger("sad");
    EXPECT_TRUE(animator.consumeTrigger(sad));
    EXPECT_FALSE(animator.consumeTrigger(sad)) << "one set, one play";
    // Asking for a name under the wrong kind gives -1 and stays silent, as the zero warnings below
    // confirm, whereas the getters and setters warn.
    EXPECT_EQ(animator.indexOf("sad", ParameterKind::Bool), -1);
    EXPECT_EQ(warnings(), 0);
}

TEST(AnimatorFile, DeclaresParametersByNameAndKindAndRefusesOtherKinds) {
    const ComponentRegistry registry = animRegistry();
    auto read = readTemplate(registry, R"({"object": {"name": "Cat", "components": [{"type": "Animator",
        "parameters": {"speed": "float", "follow": "bool", "lives": "int", "pounce": "trigger"}}]}})",
                             "Cat");
    ASSERT_TRUE(read);
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Test");
    SceneObject* cat = instantiate(*read, scene);
    ASSERT_NE(cat, nullptr);
    const Animator& animator = *cat->getComponent<Animator>();
    EXPECT_EQ(animator.parameters().size(), 4u);
    EXPECT_GE(animator.indexOf("speed", ParameterKind::Float), 0);
    EXPECT_GE(animator.indexOf("follow", ParameterKind::Bool), 0);
    EXPECT_GE(animator.indexOf("lives", ParameterKind::Int), 0);
    EXPECT_GE(animator.indexOf("pounce", ParameterKind::Trigger), 0);

    // The JSON value given for "parameters", and the message expected after the common prefix of
    // file, object and field.
    struct Refused {
        const char* parameters;
        const char* problem;
    };
    const Refused kRefused[] = {
        {R"({"speed": "number"})",
         R"(parameter "speed": expected "bool", "float", "int" or "trigger", got the string "number")"},
        {R"({"speed": 0.5})",
         R"(parameter "speed": expected "bool", "float", "int" or "trigger", got the number 0.5)"},
        {R"(["speed", "float"])", R"(expected the parameters by name, {"speed": "float"}, got a list of 2)"},
    };
    SceneFileReader reader{registry, [](std::string_view) { return false; }};
    for (const Refused& refused : kRefused) {
        // The rest of the template is well formed, so the value under test is the only thing the
        // reader can object to.
        const std::string text =
            R"({"object": {"name": "Cat", "components": [{"type": "Animator", "parameters": )" +
            std::string(refused.parameters) + "}]}}";
        std::vector<LoadError> errors;
        EXPECT_FALSE(reader.parse(text, "templates/Cat.json", "Cat", SceneFileKind::Template, errors));
        // Exactly one error for each bad value: the reader must not report further problems that
        // merely follow from the first.
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        EXPECT_EQ(errors[0].text(),
                  std::string("templates/Cat.json: Cat: Animator.parameters: ") + refused.problem);
    }
}

}  // namespace
}  // namespace scurry
