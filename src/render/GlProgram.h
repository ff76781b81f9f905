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

    // Hands both shaders to the driver and links them, without waiting to hear how that went:
    // a driver that compiles elsewhere (a browser's, in its GPU process) goes on meanwhile.
    // `captured`: the vertex outputs that transform feedback writes, interleaved in this order.
    void Start(const std::string& name, const std::string& vertexSource,
               const std::string& fragmentSource, const std::vector<const char*>& captured = {});
    // Waits for the link. Empty on success; otherwise what the driver said, naming the program.
    std::string Finish();
    void Use() const;

    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);
    void SetTextureUnit(const char* uniform, int unit);

  private:
    int Location(const char* uniform);

    std::string name_;
    unsigned int vertex_ = 0;
    unsigned int fragment_ = 0;
    unsigned int linking_ = 0;
    unsigned int program_ = 0;
    std::vector<std::pair<std::string, int>> locations_;
};
