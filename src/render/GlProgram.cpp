/*
 * Builds a shader program in two steps and sets its uniforms by name. Start compiles and links
 * into linking_ without asking for the result; Finish asks, and only a successful link moves into
 * program_, which Use and the setters work with. The setters write to whichever program is
 * current, so Use has to come before them.
 */
#include "render/GlProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing null. With no log it is 0, and the one-byte string
    // still gives a valid buffer.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    // Going through the C string cuts the text at its first null, so the padding never reaches the
    // message.
    return log.c_str();
}

GLuint Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a shader did not compile; empty when it did.
std::string CompileError(GLuint shader, const char* stage) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE ? std::string() : stage + InfoLog(shader, false);
}

}  // namespace

GlProgram::~GlProgram() {
    // One never finished still holds its shaders.
    if (linking_ != 0) {
        glDeleteShader(vertex_);
        glDeleteShader(fragment_);
        glDeleteProgram(linking_);
    }
    if (program_ != 0) glDeleteProgram(program_);
}

void GlProgram::Start(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, const std::vector<const char*>& captured) {
    name_ = name;
    vertex_ = Compile(GL_VERTEX_SHADER, vertexSource);
    fragment_ = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    linking_ = glCreateProgram();
    glAttachShader(linking_, vertex_);
    glAttachShader(linking_, fragment_);
    if (!captured.empty()) {
        // The captured outputs take effect only at the next link, so they are named before it.
        glTransformFeedbackVaryings(linking_, static_cast<GLsizei>(captured.size()),
                                    captured.data(), GL_INTERLEAVED_ATTRIBS);
    }
    glLinkProgram(linking_);
}

std::string GlProgram::Finish() {
    // Nothing is pending, either because Start was not called or because its result was already
    // taken; this too returns an empty string.
    if (linking_ == 0) return {};
    GLint ok = GL_FALSE;
    // Asking for the status is what makes the driver complete the link.
    glGetProgramiv(linking_, GL_LINK_STATUS, &ok);
    std::string error;
    if (ok != GL_TRUE) {
        // A shader that did not compile says more than the link that failed because of it.
        error = CompileError(vertex_, "vertex shader: ");
        if (error.empty()) error = CompileError(fragment_, "fragment shader: ");
        if (error.empty()) error = "link: " + InfoLog(linking_, true);
        error = name_ + " " + error;
    }
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program. Their logs had to be read before this.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    if (ok != GL_TRUE) {
        glDeleteProgram(linking_);
    } else {
        // The former program goes only once its replacement has linked; after a failed link it
        // stays in use.
        if (program_ != 0) glDeleteProgram(program_);
        program_ = linking_;
        // Locations belong to one linked program, so those found for the former one no longer
        // apply.
        locations_.clear();
    }
    linking_ = 0;
    return error;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Location(const char* uniform) {
    for (const auto& [name, location] : locations_) {
        if (name == uniform) return location;
    }
    const int location = glGetUniformLocation(program_, uniform);
    // A name the program lacks is kept too, as -1, which the glUniform calls silently ignore, so
    // it is not looked up again.
    locations_.emplace_back(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, const glm::vec2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const glm::vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const glm::mat4& value) {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::SetTextureUnit(const char* uniform, int unit) {
    // Takes the unit's index, such as 0, not the GL_TEXTURE0 constant.
    glUniform1i(Location(uniform), unit);
}
