#pragma once

#include <vector>

#include "render/RenderStats.h"
#include "render/UiBuilder.h"

class FontAtlas;
class GlProgram;

// Draws the frame's UI triangles in one call over the scene, with the font's atlas bound: the
// game's UI, then what goes over it.
class UiDrawer {
  public:
    UiDrawer() = default;
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    void Init(const FontAtlas& font);
    void Draw(GlProgram& program, const std::vector<UiVertex>& ui,
              const std::vector<UiVertex>& over, RenderStats& stats);

  private:
    unsigned int vertexArray_ = 0;
    unsigned int buffer_ = 0;
    unsigned int texture_ = 0;
};
