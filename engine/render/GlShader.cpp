/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program. Build
 * stores the program only once linking has succeeded.
 */
#include "engine/render/GlShader.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <vector>

namespace heft {

namespace {
// Returns 0 on failure, after logging the message and deleting the shader, so the caller frees
// only non-zero results.
GLuint Compile(const char* label, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that text.data() is a valid empty string when GL reports no
        // log.
        std::vector<char> text(static_cast<std::size_t>(std::max(1, length)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("shader {} ({}) does not compile: {}", label,
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* label, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::Error("shader {} does not link: {}", label, text);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

// Looks the name up in GL on each call. glUniform calls ignore a location of -1.
int GlShader::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

} // namespace heft
