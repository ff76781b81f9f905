#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

// A linked vertex and fragment shader pair with its uniforms looked up by name once.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Empty on success; otherwise what the driver said, naming the program.
    std::string Build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource);
    void Use() const;

    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);
    void SetTextureUnit(const char* uniform, int unit);

  private:
    int Location(const char* uniform);

    unsigned int program_ = 0;
    std::vector<std::pair<std::string, int>> locations_;
};
