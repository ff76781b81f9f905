#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/canvas/Rect.h"
#include "platform/canvas/TextAlignment.h"
#include "render/SceneIndex.h"
#include "render/SpeakerIcon.h"

class FontAtlas;
class GameObject;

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

    // Most frames draw the UI of the frame before: an element whose every input (its own
    // layout and its parent's, image, text, tint, fill, press, pop) is bit for bit the same as
    // that of the element drawn in its place last frame keeps the vertices it made then.
    // `drawnVersion` is the canvas system's for `drawn` (0 when not known): while it stays, the
    // elements are read through what was found of them before. An element of no height that
    // was built so keeps its vertices (none), and so do the elements laid out inside it.
    void Build(const std::vector<GameObject*>& drawn, const SceneIndex& index, UiPop pop = {},
               std::uint64_t drawnVersion = 0);
    // What the last Build made, kept as it is until the next one.
    const std::vector<UiVertex>& vertices() const { return kept_; }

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

    // What an element is drawn from besides its strings, in plain words of four bytes so that
    // two can be compared bit for bit.
    struct Inputs {
        // Anchor corners, pivot, size, local position and scale in x and y.
        std::array<float, 12> layout{};
        glm::vec4 imageColor{0.0f};
        glm::vec4 textColor{0.0f};
        float fill = 0.0f;
        // 1 when the element's pop grows it, about `centre`.
        float grow = 1.0f;
        glm::vec2 centre{0.0f};
        std::int32_t fontSize = 0;
        std::int32_t alignment = 0;
        // Bits: a layout, an image, an enabled image, a text, an enabled text, a press.
        std::uint32_t flags = 0;
        // Where the parent whose layout this one's hangs from is in the list: none is -1, one
        // not listed -2.
        std::int32_t parent = -1;
    };

    // What an element's inputs are read from.
    struct Parts {
        const GameObject* object = nullptr;
        const RectTransform* rect = nullptr;
        const Image* image = nullptr;
        const Text* text = nullptr;
        const Button* button = nullptr;
    };

    struct Element {
        Inputs inputs;
        std::string sprite;
        std::string text;
        // What it is read from and where its parent is (as Inputs::parent) in the list of
        // `listedVersion_`.
        Parts parts;
        std::int32_t parent = -1;
        // How many of the elements after it are laid out inside it (each has a layout, so
        // they are also the next ones with something to read).
        std::uint32_t inside = 0;
        // Its vertices in kept_.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    static Inputs Read(const Parts& parts);
    // A layout, image, text or button: an element of none draws nothing and lays out nothing.
    static bool Readable(const Parts& parts);
    void List(const std::vector<GameObject*>& drawn, const SceneIndex& index);
    bool StaysFlat(std::size_t i) const;
    void AddElement(const Parts& parts, float grow, glm::vec2 centre,
                    std::vector<UiVertex>& out) const;
    // Inputs::parent for an element with a layout under `parent`.
    std::int32_t ParentLayout(const GameObject& parent, const SceneIndex& index) const;

    // Good until the next call.
    const std::vector<Line>& Wrapped(const std::string& text, float scale, float maxWidth) const;
    std::vector<Line> Wrap(const std::string& text, float scale, float maxWidth) const;
    float Measure(const std::vector<std::uint32_t>& codepoints, float scale) const;

    const FontAtlas& font_;
    // Last frame's elements in list order, and their vertices.
    std::vector<Element> elements_;
    std::vector<UiVertex> kept_;
    std::vector<UiVertex> next_;
    // For each element of the list, in this build: kept, made again, or showing nothing as
    // it was built (kKept, kChanged, kFlat).
    std::vector<std::uint8_t> marks_;
    // Where in the list of `listedVersion_` the elements with a layout, image, text or button
    // are: while the list stays, the others (nothing to read, nothing drawn) are passed by.
    std::vector<std::uint32_t> readable_;
    // The canvas system's version of the list last built.
    std::uint64_t listedVersion_ = 0;
    // By scene order: the frame an object was last listed in and where.
    std::vector<std::pair<std::uint64_t, std::int32_t>> listed_;
    std::uint64_t frame_ = 0;
    mutable std::vector<Wrapping> wrappings_;
    mutable std::size_t nextWrapping_ = 0;
};
