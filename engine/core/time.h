#pragma once

namespace scurry {

/// Game time of the frame being run. All values are simulated time, never the wall clock.
struct Time {
    /// Length of this frame (unit: s).
    float deltaTime = 0.0f;
    /// Length of one physics step (unit: s).
    float fixedDeltaTime = 0.02f;
    /// Game time at the end of this frame, since the engine started (unit: s). A double, so that long
    /// runs of 1/60 s frames do not drift.
    double time = 0.0;
    /// Frames begun since the engine started; the first frame is 1.
    long frameCount = 0;
    /// Physics steps taken since the engine started.
    long fixedStepCount = 0;
};

}  // namespace scurry
