#pragma once

// Shader programs for the GL passes. Needs a current context.

#include <string>

namespace scurry {

/// Compiles and links a program from GLSL sources; on failure sets `error` (if not already set).
unsigned linkProgram(const char* vertex, const char* fragment, std::string& error);
/// The location of a uniform, or -1.
int uniform(unsigned program, const char* name);

}  // namespace scurry
