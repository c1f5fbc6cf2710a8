#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace scurry {

/// Step 1 of the frame: starts the frame's input and lets the source feed it. Components find the
/// `Input` among the engine's services. Without a source the frame simply has no input.
class InputSystem final : public EngineSystem {
public:
    /// Joins the engine's frame loop and provides `input` as a service. Leaves both when destroyed.
    /// `input` must outlive the system.
    InputSystem(Engine& engine, Input& input);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The source polled from the next frame on; nullptr for none. Not owned.
    void setSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }
    Input& input() const { return input_; }

    void pollInput() override;

private:
    Engine& engine_;
    Input& input_;
    InputSource* source_ = nullptr;
};

}  // namespace scurry
