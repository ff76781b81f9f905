/*
 * Bakes a TrueType font into a square picture of distance-field glyphs with their metrics and
 * kerning, stores it in a file of its own format, reads that back and answers lookups for text
 * layout. Save writes the members in a fixed order, and Load must read them field by field in the
 * same one. Bake leaves the kerning pairs sorted and Load refuses a file where they are not,
 * because Kerning finds them by binary search. Decode needs no atlas: it turns UTF-8 into the
 * codepoints that Find and Kerning take.
 */
#include "render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// With 128 on the outline, a texel loses 128 / 6, about 21.3, per pixel outside it and so reaches
// 0 just at the padding's edge; 3 pixels out it holds 64.
constexpr float kDistanceScale = 128.0f / kPadding;
// Raised whenever the file's layout changes, so an atlas of an older baker is refused, not misread.
constexpr char kMagic[] = "carrera font atlas 1\n";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;

// Kerning pairs in the order they are baked and looked up in.
constexpr auto Before = [](const auto& a, const auto& b) {
    // The advance takes no part, so Kerning can search with a key that has none.
    return a.left < b.left || (a.left == b.left && a.right < b.right);
};

// Leaves out the control characters, 127 to 159 among them, which gives at most 192 glyphs. They
// are packed into the picture in this order.
std::vector<std::uint32_t> Codepoints() {
    std::vector<std::uint32_t> points;
    for (std::uint32_t c = 32; c < 127; ++c)
        points.push_back(c);
    for (std::uint32_t c = 160; c < 256; ++c)
        points.push_back(c);
    points.push_back(0x20AC);  // the euro sign, for prices
    return points;
}

// The file's numbers are little-endian, whatever the machine that baked it.
class Writer {
  public:
    void Word(std::uint32_t value) {
        // Low byte first: 0x20AC is stored as AC 20 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    void Float(float value) {
        std::uint32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        Word(word);
    }
    void Bytes(const void* data, std::size_t size) {
        const char* begin = static_cast<const char*>(data);
        bytes_.insert(bytes_.end(), begin, begin + size);
    }
    const std::vector<char>& bytes() const { return bytes_; }

  private:
    std::vector<char> bytes_;
};

// Reads from the file's bytes; past their end every read fails and the reader stays failed.
class Reader {
  public:
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    bool Word(std::uint32_t& value) {
        if (!Has(4)) return false;
        value = 0;
        // Going through unsigned char keeps a byte such as 0xAC from being sign-extended where
        // char is signed, which would set all the bits above it.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i]))
                     << (8 * i);
        at_ += 4;
        return true;
    }
    bool Float(float& value) {
        std::uint32_t word = 0;
        if (!Word(word)) return false;
        std::memcpy(&value, &word, sizeof value);
        return true;
    }
    bool Bytes(void* out, std::size_t size) {
        if (!Has(size)) return false;
        std::memcpy(out, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    // Whether `count` records of `size` bytes each can still be there.
    bool Holds(std::uint32_t count, std::size_t size) const {
        // Dividing what is left, rather than multiplying the count, cannot overflow on a damaged
        // count. With 100 bytes left and records of 40, at most 2 pass.
        return count <= (bytes_.size() - at_) / size;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    // `at_` never passes the end, so this subtraction cannot wrap, while `at_ + size` could.
    bool Has(std::size_t size) const { return bytes_.size() - at_ >= size; }

    const std::vector<char>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::string FontAtlas::Bake(const std::string& fontPath) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) return "font " + fontPath + ": cannot be opened";
    // stb keeps pointers into these bytes instead of copying them, so they must outlive every use
    // of `info`.
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo fontInfo{};
    stbtt_fontinfo* info = &fontInfo;
    // stb reads a font's tables wherever the file says they are: only a file that starts as a
    // font gets that far.
    const int offset = file.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info, file.data(), offset)) {
        return "font " + fontPath + ": not a TrueType font";
    }
    // Font units to baked pixels: an ascent of 1900 and a descent of -500 span 2400 units, so the
    // scale is 0.02 and they become 38 and -10.
    const float scale = stbtt_ScaleForPixelHeight(info, kBakeHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    pixels_.assign(static_cast<std::size_t>(kSide) * kSide, 0);
    glyphs_.clear();
    // Glyphs are packed left to right in rows, each row as high as its tallest glyph. The spare
    // texel around each one keeps filtering from mixing in its neighbour.
    int x = 1;
    int y = 1;
    int rowHeight = 0;
    for (std::uint32_t c : Codepoints()) {
        // Index 0 is the font's missing-character glyph. Such characters are skipped, so that Find
        // returns null for them, but the space is kept for its advance.
        if (stbtt_FindGlyphIndex(info, static_cast<int>(c)) == 0 && c != 32) continue;
        Glyph glyph;
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info, static_cast<int>(c), &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(info, scale, static_cast<int>(c), kPadding,
                                                   kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
        // A character without an outline, such as the space, has no picture; it is still stored
        // below, with its advance and a size of 0.
        if (sdf != nullptr) {
            if (x + w + 1 >= kSide) {
                x = 1;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            // Once the picture is full, this glyph and those after it stay out of the atlas. The
            // break passes the usual release by, hence the one here.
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
            // stb measures down from the baseline and the atlas up: a `yoff` of -40 becomes 40
            // above it. The box includes the padding.
            glyph.offset = {static_cast<float>(xoff), static_cast<float>(-yoff)};
            glyph.size = {static_cast<float>(w), static_cast<float>(h)};
            x += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        glyphs_[c] = glyph;
    }

    // Text is only ever laid out from the atlas's characters, so their pairs are all it needs.
    kerning_.clear();
    // The map runs in codepoint order, so the pairs come out already sorted as Before wants them,
    // with no sort needed.
    for (const auto& [left, unusedLeft] : glyphs_) {
        for (const auto& [right, unusedRight] : glyphs_) {
            const int kern = stbtt_GetCodepointKernAdvance(info, static_cast<int>(left),
                                                           static_cast<int>(right));
            // Pairs without kerning are not stored, since Kerning answers 0 for a pair it does not
            // find.
            if (kern != 0) kerning_.push_back({left, right, static_cast<float>(kern) * scale});
        }
    }
    return {};
}

std::string FontAtlas::Save(const std::string& path) const {
    Writer out;
    out.Bytes(kMagic, kMagicSize);
    out.Float(ascent_);
    out.Float(descent_);
    out.Float(lineGap_);
    out.Word(static_cast<std::uint32_t>(glyphs_.size()));
    for (const auto& [codepoint, glyph] : glyphs_) {
        out.Word(codepoint);
        // Nine floats after the codepoint make the 40 bytes per glyph that Load counts on; a
        // change here must be made there too.
        for (float value :
             {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y, glyph.offset.x,
              glyph.offset.y, glyph.size.x, glyph.size.y, glyph.advance}) {
            out.Float(value);
        }
    }
    out.Word(static_cast<std::uint32_t>(kerning_.size()));
    for (const KernPair& pair : kerning_) {
        out.Word(pair.left);
        out.Word(pair.right);
        out.Float(pair.advance);
    }
    // Rows below the last glyph are empty: only those down to it are kept.
    std::size_t used = pixels_.size();
    while (used > 0 && pixels_[used - 1] == 0)
        --used;
    // Rounds up to whole rows: 2500 used texels need 3 rows of 1024. An empty picture gives 0.
    const std::size_t rows = (used + kSide - 1) / kSide;
    out.Word(static_cast<std::uint32_t>(rows));
    out.Bytes(pixels_.data(), rows * kSide);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
    // Closing flushes what is still buffered, so the check after it also catches a write that
    // fails late, as well as a failed open.
    file.close();
    if (!file) return "font atlas " + path + ": cannot be written";
    return {};
}

std::string FontAtlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "font atlas " + path + ": cannot be opened";
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    const std::string broken = "font atlas " + path + ": ";
    Reader read(bytes);
    char magic[kMagicSize];
    if (!read.Bytes(magic, kMagicSize) || std::memcmp(magic, kMagic, kMagicSize) != 0) {
        return broken + "not an atlas of this build's font baker";
    }
    // Everything is read into a separate atlas, so a failed load leaves this one as it was.
    FontAtlas atlas;
    std::uint32_t count = 0;
    // The count is checked against the bytes left before the loop trusts it; each glyph takes 40.
    bool ok = read.Float(atlas.ascent_) && read.Float(atlas.descent_) &&
              read.Float(atlas.lineGap_) && read.Word(count) && read.Holds(count, 40);
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        std::uint32_t codepoint = 0;
        Glyph glyph;
        ok = read.Word(codepoint) && read.Float(glyph.uvMin.x) && read.Float(glyph.uvMin.y) &&
             read.Float(glyph.uvMax.x) && read.Float(glyph.uvMax.y) && read.Float(glyph.offset.x) &&
             read.Float(glyph.offset.y) && read.Float(glyph.size.x) && read.Float(glyph.size.y) &&
             read.Float(glyph.advance);
        atlas.glyphs_[codepoint] = glyph;
    }
    // A pair is two codepoints and an advance, 12 bytes.
    ok = ok && read.Word(count) && read.Holds(count, 12);
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        KernPair pair;
        ok = read.Word(pair.left) && read.Word(pair.right) && read.Float(pair.advance);
        atlas.kerning_.push_back(pair);
    }
    std::uint32_t rows = 0;
    // The limit on rows keeps the read inside the full square allocated next, where rows the file
    // left out stay 0.
    ok = ok && read.Word(rows) && rows <= static_cast<std::uint32_t>(kSide);
    atlas.pixels_.assign(static_cast<std::size_t>(kSide) * kSide, 0);
    ok = ok && read.Bytes(atlas.pixels_.data(), static_cast<std::size_t>(rows) * kSide);
    if (!ok || !read.AtEnd()) return broken + "cut short or damaged";
    if (!std::is_sorted(atlas.kerning_.begin(), atlas.kerning_.end(), Before)) {
        return broken + "its kerning is out of order";
    }
    *this = std::move(atlas);
    return {};
}

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    const KernPair key{left, right};
    // This finds the first pair not before the key, which may be a different pair or the end, so
    // both characters are compared again.
    const auto found = std::lower_bound(kerning_.begin(), kerning_.end(), key, Before);
    return found != kerning_.end() && found->left == left && found->right == right ? found->advance
                                                                                   : 0.0f;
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
        // A byte that cannot start a sequence, or a sequence the text ends in the middle of, costs
        // one '?' and one byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's own bits: for ñ, C3 B1, it leaves 3, and the loop makes
        // (3 << 6) | 0x31, which is 0xF1.
        std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : '?');
        // After a broken sequence only the lead byte is skipped, so C3 followed by 'A' gives '?'
        // and then 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}
