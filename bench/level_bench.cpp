// What a whole headless frame of each shipped level costs in play, with everything the level has (its
// cats, human, hamster, props and coins), the mouse steered along its route by the autoplay bot; and
// ten cats in one room. The bot is a tool, not the game: its polls (it plans a walk on a navigation
// mesh every second) are timed apart, left out of the frame's figure and reported as bot_us.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game_flow/globals.h"
#include "session/game_session.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ten_cats.h"
#include "tools/authoring/autoplay.h"

namespace scurry::game {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
/// Long enough for the start panel to slide in and the bot to tap its button (unit: frames).
constexpr int kStartFrames = 600;
/// After the tap, while the start panel slides away and every list grows to its size (unit: frames).
constexpr int kSettleFrames = 60;

/// The bot, with the time its polls take.
class TimedBot : public InputSource {
public:
    explicit TimedBot(Engine& engine) : bot_(engine, AutoplayGoal::Win) {}
    void poll(Input& input, double time) override {
        const auto begin = Clock::now();
        bot_.poll(input, time);
        spent += Clock::now() - begin;
    }
    Clock::duration spent{};

private:
    AutoplayInput bot_;
};

/// One round of a level, from a fresh session to its result card.
struct Round {
    Round(const std::filesystem::path& assets, const std::string& level)
        : session(SessionOptions{assets, data.path(), 1, false, level}), bot(session.engine()) {
        session.inputSystem().setSource(&bot);
        if (!session.start("Game")) {
            return;
        }
        for (int i = 0; i < kStartFrames && !session.globals().isGameActive; ++i) {
            session.engine().frame(kFrame);
        }
        session.runFrames(kSettleFrames, kFrame);
    }
    test_support::TempFolder data;
    GameSession session;
    TimedBot bot;
};

/// Frames of `level` in play, a new round whenever one ends (won or lost); only the frames count.
void measureFrames(benchmark::State& state, const std::filesystem::path& assets, const std::string& level) {
    auto round = std::make_unique<Round>(assets, level);
    if (round->session.hasLoadFailures() || !round->session.engine().scene() ||
        !round->session.globals().isGameActive) {
        state.SkipWithError("the level did not start");
        return;
    }
    long rounds = 1;
    Clock::duration bot{};
    for (auto _ : state) {
        if (!round->session.globals().isGameActive) {
            round.reset();
            round = std::make_unique<Round>(assets, level);
            ++rounds;
        }
        round->bot.spent = {};
        const auto begin = Clock::now();
        round->session.engine().frame(kFrame);
        const auto spent = Clock::now() - begin;
        bot += round->bot.spent;
        state.SetIterationTime(std::chrono::duration<double>(spent - round->bot.spent).count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["bot_us"] = std::chrono::duration<double, std::micro>(bot).count() / frames;
    state.counters["frames_per_round"] = frames / static_cast<double>(rounds);
}

/// args: the level's number.
void BM_LevelFrameInPlay(benchmark::State& state) {
    measureFrames(state, SCURRY_SOURCE_DIR "/assets", "Level" + std::to_string(state.range(0)));
}
BENCHMARK(BM_LevelFrameInPlay)
    ->ArgName("level")
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// Level1 with its cat made ten in the bedroom; args: with their sight cones (1) or without (0).
void BM_TenCatsInOneRoom(benchmark::State& state) {
    test_support::TempFolder assets;
    test_support::copyAssetsWithTenCats(assets, state.range(0) != 0);
    measureFrames(state, assets.path(), "Level1");
}
BENCHMARK(BM_TenCatsInOneRoom)
    ->ArgName("cones")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry::game

BENCHMARK_MAIN();
