#pragma once

#include <string>

namespace scurry {

/// A component field that names a sound, a file sounds/NAME.wav beside the scenes ("coin").
/// Files are checked for the sound's existence; it is read when something first plays it.
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace scurry
