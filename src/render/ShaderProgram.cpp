/*
 * Compiles a vertex and a fragment source, links them into a program and sets its uniforms by
 * name. Build is the way in: it returns either a linked program or null, having released the GL
 * objects it made on the way. The ShaderProgram then owns the program until its destructor. All of
 * it needs a current context, the destructor included.
 */
#include "render/ShaderProgram.h"

#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "render/Gl.h"

namespace render {
namespace {

constexpr const char* kSource = "ShaderProgram";

// Returns 0, which is never a valid shader name, after logging a failure; otherwise the caller
// owns the shader.
GLuint Compile(const std::string& name, GLenum stage, const std::string& body) {
    const std::string text = ShaderProgram::VersionHeader() + body;
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(4096, '\0');
        // The buffer is zero-filled and GL is offered one byte less, so the text is terminated
        // whatever the driver writes; a longer log is cut.
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size() - 1), nullptr, log.data());
        engine::Log::Error(kSource, name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                        " shader does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const std::string& vertexBody,
                                                    const std::string& fragmentBody) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    // The fragment stage is not tried once the vertex stage has failed, so fragment == 0 covers
    // both failures below.
    const GLuint fragment = vertex != 0 ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion; GL frees it along with the program, on
    // the failure path below as well.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(4096, '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size() - 1), nullptr, log.data());
        engine::Log::Error(kSource, name + " program does not link: " + log.data());
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

std::string ShaderProgram::VersionHeader() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // ES contexts report a version that starts with "OpenGL ES". A null string, as without a
    // current context, falls through to the desktop header.
    if (version != nullptr && std::strstr(version, "OpenGL ES") != nullptr) {
        return "#version 300 es\nprecision highp float;\n";
    }
    return "#version 330 core\n";
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// glUniform calls write to the program in use, while Location asks program_, so Use must come
// before any Set.
void ShaderProgram::Set(const char* uniform, float value) const {
    glUniform1f(Location(uniform), value);
}

void ShaderProgram::Set(const char* uniform, const glm::vec2& value) const {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* uniform, const glm::vec3& value) const {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* uniform, int value) const {
    glUniform1i(Location(uniform), value);
}

void ShaderProgram::Set(const char* uniform, const glm::mat3& value) const {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* uniform, const glm::mat4& value) const {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

// Gives -1 for a name the linked program does not use, and glUniform calls ignore -1, so a
// misspelt uniform goes unreported.
int ShaderProgram::Location(const char* uniform) const {
    return glGetUniformLocation(program_, uniform);
}

}  // namespace render
