#include "render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;

std::vector<std::uint32_t> Codepoints() {
    std::vector<std::uint32_t> points;
    for (std::uint32_t c = 32; c < 127; ++c)
        points.push_back(c);
    for (std::uint32_t c = 160; c < 256; ++c)
        points.push_back(c);
    points.push_back(0x20AC);  // the euro sign, for prices
    return points;
}

const stbtt_fontinfo* Info(const std::vector<unsigned char>& bytes) {
    return reinterpret_cast<const stbtt_fontinfo*>(bytes.data());
}

}  // namespace

std::string FontAtlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "font " + path + ": cannot be opened";
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    info_.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    if (file_.empty() ||
        !stbtt_InitFont(info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
        return "font " + path + ": not a TrueType font";
    }
    scale_ = stbtt_ScaleForPixelHeight(info, kBakeHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;

    pixels_.assign(static_cast<std::size_t>(kSide) * kSide, 0);
    glyphs_.clear();
    int x = 1;
    int y = 1;
    int rowHeight = 0;
    for (std::uint32_t c : Codepoints()) {
        if (stbtt_FindGlyphIndex(info, static_cast<int>(c)) == 0 && c != 32) continue;
        Glyph glyph;
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info, static_cast<int>(c), &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale_;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(info, scale_, static_cast<int>(c), kPadding,
                                                   kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
        if (sdf != nullptr) {
            if (x + w + 1 >= kSide) {
                x = 1;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            if (y + h + 1 >= kSide) {
                stbtt_FreeSDF(sdf, nullptr);
                break;
            }
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    pixels_[static_cast<std::size_t>(y + row) * kSide + x + col] =
                        sdf[row * w + col];
                }
            }
            stbtt_FreeSDF(sdf, nullptr);
            glyph.uvMin = glm::vec2(x, y) / static_cast<float>(kSide);
            glyph.uvMax = glm::vec2(x + w, y + h) / static_cast<float>(kSide);
            glyph.offset = {static_cast<float>(xoff), static_cast<float>(-yoff)};
            glyph.size = {static_cast<float>(w), static_cast<float>(h)};
            x += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        glyphs_[c] = glyph;
    }
    return {};
}

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (info_.empty()) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(Info(info_), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

std::vector<std::uint32_t> FontAtlas::Decode(const std::string& utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80         ? 0
                          : (lead >> 5) == 6  ? 1
                          : (lead >> 4) == 14 ? 2
                          : (lead >> 3) == 30 ? 3
                                              : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : '?');
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}
