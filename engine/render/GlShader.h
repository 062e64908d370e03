#pragma once
// A linked GLSL ES 3.00 program. Needs a current GL context; used only by the draw passes.

#include <string>

namespace heft {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure logs the compiler's message (naming `label`) and returns false.
    bool Build(const char* label, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    void Use() const;
    // -1 when the uniform does not exist (or was optimised away).
    int Uniform(const char* name) const;
    unsigned program() const { return program_; }

private:
    unsigned program_ = 0;
};

} // namespace heft
