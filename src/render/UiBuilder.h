#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/canvas/Rect.h"
#include "platform/canvas/TextAlignment.h"
#include "render/SpeakerIcon.h"

class FontAtlas;
class GameObject;
class SceneIndex;

// One corner of a UI quad, in the 1080x1920 frame. `local` is where the corner lies in the whole
// element (0..1, also when a fill cuts the quad short) and `size` the element's size, so that the
// program can draw round pictures with clean edges.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec2 local{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    float mode = 0.0f;
};

// An element drawn larger for a moment, with everything inside it, about its own centre.
struct UiPop {
    const GameObject* root = nullptr;
    float scale = 1.0f;
};

// The UI of the frame as triangles, back to front: each element's image, then its text. The
// pictures an Image can name are drawn as shapes: "circle", "rounded" (also "panel", "button"),
// "bar" or "pill", "star", "heart", "coin", "bubble" (a speech bubble); no sprite is a plain
// rectangle and an unknown name a rounded one. A pressed button's image shows darker. The front
// end's speaker button goes on top of it all.
class UiBuilder {
  public:
    enum Mode {
        kPlain = 0,
        kText = 1,
        kCircle = 2,
        kRounded = 3,
        kPill = 4,
        kStar = 5,
        kHeart = 6,
        kCoin = 7,
        kOutlinedText = 8,
        kBubble = 9,
        kSpeaker = 10,
        kSpeakerMuted = 11
    };

    explicit UiBuilder(const FontAtlas& font) : font_(font) {}

    void Build(const std::vector<GameObject*>& drawn, const SceneIndex& index,
               std::vector<UiVertex>& out, UiPop pop = {}) const;

    static Mode ModeOf(const std::string& sprite);
    void AddImage(const Rect& rect, const glm::vec4& color, Mode mode, float fill,
                  std::vector<UiVertex>& out) const;
    void AddText(const Rect& rect, const std::string& text, float pixelHeight,
                 TextAlignment alignment, const glm::vec4& color, std::vector<UiVertex>& out) const;
    void AddSpeaker(const SpeakerIcon& icon, std::vector<UiVertex>& out) const;

  private:
    struct Line {
        std::vector<std::uint32_t> codepoints;
        float width = 0.0f;
    };

    // A text laid out into lines, the same from one frame to the next: the last few are kept.
    struct Wrapping {
        std::string text;
        float scale = 0.0f;
        float maxWidth = 0.0f;
        std::vector<Line> lines;
    };
    static constexpr std::size_t kWrappingsKept = 16;

    // Good until the next call.
    const std::vector<Line>& Wrapped(const std::string& text, float scale, float maxWidth) const;
    std::vector<Line> Wrap(const std::string& text, float scale, float maxWidth) const;
    float Measure(const std::vector<std::uint32_t>& codepoints, float scale) const;

    const FontAtlas& font_;
    mutable std::vector<Wrapping> wrappings_;
    mutable std::size_t nextWrapping_ = 0;
};
