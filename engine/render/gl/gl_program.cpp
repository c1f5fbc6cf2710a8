/*
 * Builds GL programs from a vertex and a fragment source and looks up their uniforms. Failures are
 * reported only through the error string; a program name is returned either way, so callers must
 * check the string.
 */
#include "engine/render/gl/gl_program.h"

#include <epoxy/gl.h>

namespace scurry {

namespace {
unsigned compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // Keeps the first message: a failed compile also makes the link fail, and that later, vaguer
    // log must not replace the cause.
    if (!ok && error.empty()) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader does not compile: ") + log;
    }
    return shader;
}
}  // namespace

unsigned linkProgram(const char* vertex, const char* fragment, std::string& error) {
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok && error.empty()) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("the shaders do not link: ") + log;
    }
    return program;
}

int uniform(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

}  // namespace scurry
