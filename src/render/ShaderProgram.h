#pragma once
// A linked GLSL program. Sources are written without a #version line, in the subset that
// GLSL 3.30 core and GLSL ES 3.00 share; the line (and the ES precision default) is chosen
// when the program is built, from the context that is current.

#include <memory>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace render {

class ShaderProgram {
public:
    // nullptr, with the compiler's log in the error log, when a stage does not compile or link.
    static std::unique_ptr<ShaderProgram> Build(const std::string& name, const std::string& vertexBody,
                                                const std::string& fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // "#version 330 core" on desktop OpenGL, "#version 300 es" plus precision on OpenGL ES.
    static std::string VersionHeader();

    void Use() const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, const glm::vec2& value) const;
    void Set(const char* uniform, const glm::vec3& value) const;
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, const glm::mat3& value) const;
    void Set(const char* uniform, const glm::mat4& value) const;

private:
    explicit ShaderProgram(unsigned program) : program_(program) {}
    int Location(const char* uniform) const;

    unsigned program_;
};

}  // namespace render
