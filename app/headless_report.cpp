/*
 * Builds the JSON report of a finished run from the session's state and the RunSummary the run
 * filled in. makeReport starts an empty object and hands it to one helper after another, each
 * writing its own top-level keys, so no helper depends on what another wrote. Parts that were not
 * asked for, such as watched objects, counts and traces, leave their keys out, while a thing asked
 * for and not found is reported as null or zero. reportText then turns the finished object into
 * text.
 */
#include "app/headless_report.h"

#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_manager.h"

namespace scurry {

namespace {

using Json = nlohmann::json;

void addRun(Json& report, GameSession& session, const RunSummary& summary) {
    report["frames"] = summary.frames;
    report["time"] = session.engine().time().time;
    report["seed"] = summary.seed;
    // The code as it stands when the report is built; a failure to write the report itself comes
    // later and cannot show here.
    report["exit_code"] = summary.exitCode;
    // The key is left out when nothing was drawn, which keeps that apart from a frame with 0 draw
    // calls.
    if (summary.drawCalls) {
        report["draw_calls"] = *summary.drawCalls;
    }
    Scene* scene = session.engine().scene();
    report["scene"] = scene ? Json(scene->name()) : Json(nullptr);
}

void addLog(Json& report, GameSession& session, const RunSummary& summary) {
    Json lines = Json::array();
    Json frames = Json::array();
    for (const LogLine& line : session.engine().log().lines()) {
        // Taken before the push, so it is the index of the current line, and both arrays stay the
        // same length.
        const std::size_t i = lines.size();
        // Lines past the end of logFrames were written after the last frame was noted, so they get
        // the final frame count. With 3 noted frames, 5 lines and a run of 600 frames, the last
        // two lines get 600.
        frames.push_back(i < summary.logFrames.size() ? summary.logFrames[i] : summary.frames);
        lines.push_back(Log::format(line));
    }
    report["log"] = std::move(lines);
    report["log_frames"] = std::move(frames);
}

void addGlobals(Json& report, const GameSession& session) {
    const game::Globals& globals = session.globals();
    report["globals"] = {
        {"playerControlActive", globals.playerControlActive},
        {"aiControlActive", globals.aiControlActive},
        {"isGameActive", globals.isGameActive},
        {"hamsterRubActive", globals.hamsterRubActive},
        {"startActive", globals.startActive},
        {"scorePoint", globals.scorePoint},
        {"currentLevelIndex", globals.currentLevelIndex},
        {"LevelCount", globals.LevelCount},
    };
}

void addLevel(Json& report, GameSession& session) {
    // Stays null when there is no scene, no LevelManager in it, or no prefab set on it yet.
    Json level = nullptr;
    if (Scene* scene = session.engine().scene()) {
        if (auto* loader = scene->findObjectOfType<game::LevelManager>(); loader && loader->LevelsPrefab) {
            level = loader->LevelsPrefab->templateName();
        }
    }
    report["level"] = std::move(level);
    // What settings.json holds: a level that could not be written is not stored.
    report["stored_level"] = session.settings().storedInt("level");
}

void addServices(Json& report, GameSession& session) {
    // A braced list of pairs that each begin with a string becomes a JSON object, so the double
    // braces make an object with one key rather than an array.
    report["analytics"] = {{"start_requests", session.analytics().startRequests()}};
    report["attribution"] = {{"started", session.attribution().started()}};
}

Json vectorJson(Vec3 v) {
    // Adding zero turns -0 into 0, so that a report never shows "-0.0".
    return Json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

Json vectorJson(Vec2 v) {
    return Json::array({v.x + 0.0f, v.y + 0.0f});
}

/// Degrees in [0, 360) as (-180, 180], so that a turn of -90 reads -90.
float signedDegrees(float degrees) {
    // 270 becomes -90, while exactly 180 stays 180. Adding zero clears a negative zero here too.
    return (degrees > 180.0f ? degrees - 360.0f : degrees) + 0.0f;
}

void addObjects(Json& report, GameSession& session, const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    Json objects = Json::object();
    for (const std::string& name : names) {
        // Looked up as ObjectTrace does it, so the report and the trace mean the same object when
        // several share a name.
        SceneObject* object = reportedObject(session.engine(), name);
        if (!object) {
            // A missing object keeps its key with null, so a reader can tell it from a name that
            // was not watched.
            objects[name] = nullptr;
            continue;
        }
        Json entry = {{"active", object->activeInHierarchy()},
                      {"position", vectorJson(object->transform().position())},
                      {"rotation", vectorJson(object->transform().eulerAngles())}};
        // Velocity appears only for objects with a Rigidbody, and the canvas keys below only for
        // those with a RectTransform, so readers must expect them to be absent.
        if (auto* body = object->getComponent<Rigidbody>()) {
            entry["velocity"] = vectorJson(body->velocity());
        }
        // A canvas element as its layout sees it: canvas units, and its own turn on the canvas.
        if (const auto* rect = object->getComponent<RectTransform>()) {
            entry["anchored_position"] = vectorJson(rect->anchoredPosition());
            entry["size"] = vectorJson(rect->size());
            entry["rotation_z"] = signedDegrees(object->transform().localEulerAngles().z);
        }
        objects[name] = std::move(entry);
    }
    report["objects"] = std::move(objects);
}

void addCounts(Json& report, GameSession& session, const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    Json counts = Json::object();
    for (const std::string& name : names) {
        // A name that no object has counts as 0, not null as in addObjects.
        counts[name] = countObjects(session.engine(), name);
    }
    report["counts"] = std::move(counts);
}

void addTrace(Json& report, const ObjectTrace* trace) {
    if (trace) {
        report["trace"] = trace->entries();
        // The screen trace stays empty when the run drew nothing, and its key is then left out.
        if (!trace->screenEntries().empty()) {
            report["screen_trace"] = trace->screenEntries();
        }
    }
}

void addSounds(Json& report, GameSession& session) {
    Json clips = Json::array();
    // Only a backend that keeps a record can name its clips. Without one the list is empty even if
    // the played count is not.
    if (const NullAudioBackend* record = session.audio().record()) {
        for (const PlayedSound& played : record->played()) {
            clips.push_back(played.clip);
        }
    }
    report["sounds"] = {{"played", session.audio().playedCount()}, {"clips", std::move(clips)}};
}

void addFailures(Json& report, GameSession& session) {
    Json failures = Json::array();
    for (const std::string& failure : session.resources().failures()) {
        failures.push_back(failure);
    }
    report["failures"] = std::move(failures);
}

}  // namespace

Json makeReport(GameSession& session, const RunSummary& summary) {
    Json report = Json::object();
    addRun(report, session, summary);
    addGlobals(report, session);
    addLevel(report, session);
    addServices(report, session);
    addSounds(report, session);
    addFailures(report, session);
    addObjects(report, session, summary.watch);
    addCounts(report, session, summary.count);
    addTrace(report, summary.trace);
    // Added last, so that a line logged while the other sections are gathered would still be
    // included. The order does not show in the text, because nlohmann::json sorts object keys.
    addLog(report, session, summary);
    return report;
}

std::string reportText(const Json& report) {
    // The default error handler would throw on a byte that is not UTF-8, and the report would be
    // lost.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace scurry
