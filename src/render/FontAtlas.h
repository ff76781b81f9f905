#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// A TrueType font baked into one picture of distance-field glyphs (Latin-1, so Spanish text
// with its accents, ñ, ¡ and ¿ shows), with the metrics to lay text out at any size. Distances
// scale without blurring, and they give light letters their dark rim for free. Baking takes a
// good part of a second, longer on a phone, so the build bakes the font once and saves the
// atlas; the game only loads that file.
class FontAtlas {
  public:
    static constexpr int kSide = 1024;
    // Pixel height (ascent to descent) the glyphs are baked at.
    static constexpr float kBakeHeight = 48.0f;

    struct Glyph {
        // In the atlas, 0..1, top-left and bottom-right.
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // From the pen on the baseline to the glyph's top-left, y up, in baked pixels.
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
        float advance = 0.0f;
    };

    // Each empty on success; otherwise what went wrong, naming the file.
    std::string Bake(const std::string& fontPath);
    std::string Save(const std::string& path) const;
    std::string Load(const std::string& path);

    // None for a character the font or the atlas does not have.
    const Glyph* Find(std::uint32_t codepoint) const;
    // 0 for a pair the font does not kern, or with a character outside the atlas.
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // One byte per texel, kSide x kSide, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Codepoints of UTF-8 text; a broken sequence reads as '?'.
    static std::vector<std::uint32_t> Decode(const std::string& utf8);

  private:
    struct KernPair {
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        float advance = 0.0f;
    };

    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::map<std::uint32_t, Glyph> glyphs_;
    // Every pair of the atlas's characters that the font kerns, by left then right character.
    std::vector<KernPair> kerning_;
    std::vector<std::uint8_t> pixels_;
};
