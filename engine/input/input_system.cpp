#include "engine/input/input_system.h"

namespace scurry {

InputSystem::InputSystem(Engine& engine, Input& input) : engine_(engine), input_(input) {
    engine_.addSystem(*this, SystemOrder::input);
    engine_.services().provide<Input>(input_);
}

InputSystem::~InputSystem() {
    // Another system may have provided its own Input since; that one stays.
    if (engine_.services().find<Input>() == &input_) {
        engine_.services().withdraw<Input>();
    }
    engine_.removeSystem(*this);
}

void InputSystem::pollInput() {
    input_.beginFrame();
    if (source_) {
        source_->poll(input_, engine_.time().time);
    }
}

}  // namespace scurry
