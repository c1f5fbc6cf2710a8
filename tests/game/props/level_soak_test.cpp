// Each shipped level played for half a simulated minute by a random finger (drags of the stick, the panels'
// buttons, now and then the G and Space keys), as a script through the same input source a headless
// run uses: every body stays inside the level and above its floor, and nothing turns into not a number.
//
// SCURRY_SOAK_SECONDS sets how long each level is played (30 simulated seconds unless given; an hour is
// the long soak, run by hand); a summary line per level gives the lowest body and the farthest one out,
// and a memory line the heap in use at each tenth of the run. The soak tallies the log's lines as they
// come and then empties it, so the memory line is the game's own and not a record of every line.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_scripted_input.h"
#include "game/common/level_floor.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

/// How far a body's origin may sink below the floor's top before it is under the floor: the floors
/// are 0.2 m thick (unit: m).
constexpr float kUnderTheFloor = 0.25f;
/// How far past the floors and walls, seen from above, a body may be (unit: m).
constexpr float kOutside = 0.5f;

float soakSeconds() {
    const char* given = std::getenv("SCURRY_SOAK_SECONDS");
    return given ? std::strtof(given, nullptr) : 30.0f;
}

/// A random finger on a 540 × 960 screen for `seconds`: the stick dragged about the lower screen,
/// taps on the panels' buttons, and now and then G (limp) or Space (a win, to play the finish).
std::string randomScript(std::uint32_t seed, float seconds) {
    std::mt19937 random(seed);
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto number = [](float value) { return std::to_string(value); };
    std::string script = "[";
    auto add = [&](const std::string& event) { script += (script.size() > 1 ? ",\n" : "") + event; };
    float t = 0.5f;
    while (t < seconds) {
        const float pick = between(0.0f, 1.0f);
        if (pick < 0.03f) {
            add(R"({"t": )" + number(t) + R"(, "key": "G"})");
        } else if (pick < 0.04f) {
            add(R"({"t": )" + number(t) + R"(, "key": "Space"})");
        } else if (pick < 0.25f) {
            const char* buttons[] = {"Start Button", "Restart Button", "Next Button"};
            add(R"({"t": )" + number(t) + R"(, "pointer": "tap", "element": ")" + buttons[random() % 3] +
                "\"}");
        } else {
            float x = between(60.0f, 480.0f);
            float y = between(80.0f, 500.0f);
            add(R"({"t": )" + number(t) + R"(, "pointer": "down", "x": )" + number(x) +
                ", \"y\": " + number(y) + "}");
            const float held = between(0.3f, 5.0f);
            for (float moved = 0.1f; moved < held; moved += between(0.1f, 0.8f)) {
                x = std::clamp(x + between(-90.0f, 90.0f), 0.0f, 540.0f);
                y = std::clamp(y + between(-90.0f, 90.0f), 0.0f, 960.0f);
                add(R"({"t": )" + number(t + moved) + R"(, "pointer": "move", "x": )" + number(x) +
                    ", \"y\": " + number(y) + "}");
            }
            t += held;
            add(R"({"t": )" + number(t) + R"(, "pointer": "up", "x": )" + number(x) +
                ", \"y\": " + number(y) + "}");
        }
        t += between(0.1f, 2.0f);
    }
    return script + "]";
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// What the soak saw of every body, over every check.
struct Watch {
    float lowest = 1e9f;
    std::string lowestPath;
    float farthestOut = 0.0f;
    std::string farthestPath;
    int notANumber = 0;
    int under = 0;
    int outside = 0;
    std::string firstFault;

    void note(const std::string& fault) {
        if (firstFault.empty()) {
            firstFault = fault;
        }
    }

    /// Every simulated body of the scene against the level's floor and rooms.
    void check(const Scene& scene, const FloorArea& area, double time) {
        const FloorRect extent = area.extent();
        for (const auto& object : scene.objects()) {
            const Rigidbody* body = object->isDestroyed() ? nullptr : object->getComponent<Rigidbody>();
            if (!body || !body->isSimulated()) {
                continue;
            }
            const Vec3 at = object->transform().position();
            const std::string when = " at " + std::to_string(time) + " s";
            if (!finite(at) || !finite(body->velocity())) {
                ++notANumber;
                note(object->path() + " is not a number" + when);
                continue;
            }
            if (at.y < lowest) {
                lowest = at.y;
                lowestPath = object->path();
            }
            if (at.y < area.height - kUnderTheFloor) {
                ++under;
                note(object->path() + " is under the floor, y = " + std::to_string(at.y) + when);
            }
            const float out = std::max(
                {extent.min.x - at.x, at.x - extent.max.x, extent.min.y - at.z, at.z - extent.max.y, 0.0f});
            if (out > farthestOut) {
                farthestOut = out;
                farthestPath = object->path();
            }
            if (out > kOutside) {
                ++outside;
                note(object->path() + " is outside the level by " + std::to_string(out) + " m" + when);
            }
        }
    }
};

/// The game's log lines the soak counts, tallied as they come so the log can be emptied.
struct LogTally {
    int catches = 0;
    int losses = 0;
    int wins = 0;
    int racksTipped = 0;
    std::vector<std::string> fellOut;

    /// Counts the lines of `log` and empties it.
    void take(Log& log) {
        for (const LogLine& line : log.lines()) {
            catches += line.text == "collision";
            losses += line.text == "lose";
            wins += line.text == "winn";
            racksTipped += line.text == "rottt";
            if (line.text.find("fell out of the level") != std::string::npos) {
                fellOut.push_back(line.text);
            }
        }
        log.clear();
    }
};

/// The bytes the heap has handed out and not had back, small blocks and mapped ones (glibc's count; zero
/// under the sanitizers).
double heapInUseMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

class LevelSoak : public testing::TestWithParam<const char*> {};

TEST_P(LevelSoak, EveryBodyStaysInsideTheLevelAndAboveItsFloorWithRandomPlay) {
    const std::string name = GetParam();
    ShippedLevel level(Vec2(540.0f, 960.0f), name);
    const float seconds = soakSeconds();
    std::string error;
    auto parsed = ScriptedInput::parse(randomScript(static_cast<std::uint32_t>(name.back()), seconds),
                                       "soak.json", error);
    ASSERT_TRUE(parsed) << error;
    CanvasScriptedInput script(level.session.engine(), std::move(*parsed));
    level.session.inputSystem().setSource(&script);

    const FloorArea area = levelFloorArea(*level.session.engine().scene());
    ASSERT_FALSE(area.empty()) << "the level has a floor";
    EXPECT_EQ(level.session.physics().floorNet(), area.height - kFloorNetDepth) << "the net under it";
    Watch watch;
    LogTally tally;
    std::string memory;
    const int frames = static_cast<int>(seconds / ShippedLevel::kFrame);
    for (int frame = 1; frame <= frames; ++frame) {
        level.session.runFrames(1, ShippedLevel::kFrame);
        // Each restart or next makes the level afresh: its floor and rooms are the same.
        if (frame % 6 == 0) {
            watch.check(*level.session.engine().scene(), area, level.session.engine().time().time);
            tally.take(level.session.engine().log());
        }
        if (frame % std::max(1, frames / 10) == 0) {
            char sample[32];
            std::snprintf(sample, sizeof sample, " %.2f", heapInUseMegabytes());
            memory += sample;
        }
    }
    tally.take(level.session.engine().log());
    std::printf(
        "%s: %.0f s played (%d catches, %d losses, %d wins, %d racks tipped), lowest body y = %.3f "
        "(%s), farthest out %.3f m (%s), %d under the floor, %d outside, %d not a number\n",
        name.c_str(), seconds, tally.catches, tally.losses, tally.wins, tally.racksTipped, watch.lowest,
        watch.lowestPath.c_str(), watch.farthestOut, watch.farthestPath.c_str(), watch.under, watch.outside,
        watch.notANumber);
    std::printf("%s: heap in use at each tenth of the run, MB:%s\n", name.c_str(), memory.c_str());
    for (const std::string& line : tally.fellOut) {
        ADD_FAILURE() << line;
    }
    std::printf("%s: the floor net caught %zu bodies\n", name.c_str(), tally.fellOut.size());
    EXPECT_EQ(watch.notANumber, 0) << watch.firstFault;
    EXPECT_EQ(watch.under, 0) << watch.firstFault;
    EXPECT_EQ(watch.outside, 0) << watch.firstFault;
    EXPECT_FALSE(level.session.hasLoadFailures());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSoak,
                         testing::Values("Level1", "Level2", "Level3", "Level4", "Level5"),
                         [](const auto& level) { return std::string(level.param); });

}  // namespace
}  // namespace scurry::game
