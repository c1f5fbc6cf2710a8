// Any bytes as a scene file and as a template file, read with every component type the game knows.
// Whatever the reader accepts is built into a scene of a real headless session, whose components wake
// with the real services, and plays two frames. New component types come in through the registry.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/scene_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/quiet_session.h"
#include "session/game_session.h"

namespace {

using namespace scurry;

/// What reading needs, made once: the registry, the shipped files that fields may name, and the level
/// scene's layer table, which templates are read with (preparing the scene gives it to the store).
struct Shipped {
    ComponentRegistry registry = GameSession::makeRegistry();
    Log log;
    ResourceStore files{SCURRY_ASSETS_DIR, registry, log};

    Shipped() {
        std::string error;
        if (!files.prepare("Game", error)) {
            __builtin_trap();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Shipped shipped;
    static const fuzz::ScratchFolder dataFolder("scene-reader");

    for (const SceneFileKind kind : {SceneFileKind::Scene, SceneFileKind::Template}) {
        std::vector<LoadError> errors;
        const auto description =
            shipped.files.reader().parse(fuzz::asText(data, size), "fuzz.json", "Fuzz", kind, errors);
        if (!description) {
            continue;
        }
        // A session of its own, as a new process would have it: a stored level, a win or the shared
        // flags left by one input would change what the next one does. A new session's globals are
        // fresh; the data folder is emptied by hand.
        fuzz::emptyFolder(dataFolder.path());
        GameSession session(fuzz::quietSession(SCURRY_ASSETS_DIR, dataFolder.path()));
        Scene& scene = session.engine().createEmptyScene("Fuzz");
        scene.layers() = description->layers;
        instantiate(*description, scene);
        session.runFrames(2, 1.0f / 60.0f);
    }
    return 0;
}
