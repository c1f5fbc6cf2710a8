#pragma once

#include <string>

#include "session/game_session.h"

namespace scurry {

/// What the check found in one level or yard: the line printed for it, and whether it passed.
struct LevelVerdict {
    bool passed = false;
    std::string line;
};

/// Loads the level or yard template `name` into the level scene of a session made with `options`, as
/// a run would, and checks it for its author: that the files load, the mouse can be steered, the
/// route and the finish are set, and every target and the finish can be walked to from the mouse.
LevelVerdict checkLevel(SessionOptions options, const std::string& name);

}  // namespace scurry
