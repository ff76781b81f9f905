/*
 * Turns the listed UI objects into triangles and rebuilds only what changed since the last build.
 * Build refreshes its elements through List when the list is new, compares each element's inputs
 * with those stored at the same index, and marks it kept, changed or flat. If anything changed, a
 * second pass writes next_ in list order, copying old ranges from kept_ or calling AddElement, and
 * then swaps the two. AddElement hands what shows to AddImage and AddText, which append quads. The
 * marks only work because parents stand before their children in the list.
 */
#include "render/UiBuilder.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/GameObject.h"
#include "render/FontAtlas.h"
#include "render/SceneIndex.h"

namespace {

// Multiplies only red, green and blue of a pressed button's image; alpha stays as it is.
constexpr float kPressedShade = 0.72f;
// The same see-through dark as the game's own panels, so the button reads over sea and sky.
constexpr glm::vec4 kSpeakerDisc{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kSpeakerGlyph{1.0f, 1.0f, 1.0f, 1.0f};

// The bits of an element's Inputs::flags.
constexpr std::uint32_t kHasLayout = 1;
constexpr std::uint32_t kHasImage = 2;
constexpr std::uint32_t kImageOn = 4;
constexpr std::uint32_t kHasText = 8;
constexpr std::uint32_t kTextOn = 16;
constexpr std::uint32_t kPressed = 32;
// What an element's build did, in UiBuilder::marks_.
constexpr std::uint8_t kKept = 0;
// Also passes down the layout: a child whose parent carries this mark is built again even when its
// own inputs are equal, as its place on screen hangs from the parent's.
constexpr std::uint8_t kChanged = 1;
constexpr std::uint8_t kFlat = 2;
// The picture or text of an element that has none.
const std::string kNone;

// Appends two triangles, a-b-c and a-c-d, which share the diagonal from bottom left to top right.
// Size, color and mode go from base to the corners unchanged.
void Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
          const glm::vec2& uvMax, const glm::vec2& localMin, const glm::vec2& localMax,
          UiVertex base, std::vector<UiVertex>& out) {
    // uvMin is the top-left of a glyph in the atlas; frame y grows upward.
    const auto corner = [&](float fx, float fy) {
        UiVertex v = base;
        v.position = {min.x + (max.x - min.x) * fx, min.y + (max.y - min.y) * fy};
        // v runs against y: fy = 0, the bottom edge, gives uvMax.y and fy = 1 gives uvMin.y, so a
        // glyph's top lands at the top of the quad.
        v.uv = {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y + (uvMin.y - uvMax.y) * fy};
        v.local = {localMin.x + (localMax.x - localMin.x) * fx,
                   localMin.y + (localMax.y - localMin.y) * fy};
        return v;
    };
    const UiVertex a = corner(0, 0);
    const UiVertex b = corner(1, 0);
    const UiVertex c = corner(1, 1);
    const UiVertex d = corner(0, 1);
    out.insert(out.end(), {a, b, c, a, c, d});
}

// An object without a layout gets the whole frame as its rectangle.
Rect RectOf(const RectTransform* rect) {
    if (rect != nullptr) return rect->ScreenRect();
    return Rect{{0.0f, 0.0f}, {RectTransform::kFrameWidth, RectTransform::kFrameHeight}};
}

// Only the vertical scale counts: AddText derives one factor from the height and uses it in both
// directions, so a sideways stretch doesn't distort glyphs.
float TextScale(const RectTransform* rect) {
    if (rect != nullptr) return rect->ScreenScale().y;
    return 1.0f;
}

// The walk starts at the object itself, so the root counts as inside.
bool Inside(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

// A weighted brightness in which green counts most. Yellow gives 0.3 + 0.59 = 0.89 and is light,
// while pure green gives 0.59 and is not. AddText outlines light text.
bool Light(const glm::vec4& color) {
    return color.r * 0.3f + color.g * 0.59f + color.b * 0.11f > 0.6f;
}

}  // namespace

// Names have to match exactly. "panel" enters the 'p' case, differs from "pill" and leaves the
// switch, as "button" does under 'b', so both end as kRounded.
UiBuilder::Mode UiBuilder::ModeOf(const std::string& sprite) {
    if (sprite.empty()) return kPlain;
    // By the first letter, so that most names are told apart without a comparison.
    switch (sprite[0]) {
        case 'c':
            if (sprite == "circle") return kCircle;
            if (sprite == "coin") return kCoin;
            break;
        case 'b':
            if (sprite == "bar") return kPill;
            if (sprite == "bubble") return kBubble;
            break;
        case 'p':
            if (sprite == "pill") return kPill;
            break;
        case 's':
            if (sprite == "star") return kStar;
            break;
        case 'h':
            if (sprite == "heart") return kHeart;
            break;
        default:
            break;
    }
    return kRounded;
}

// Parts that are missing leave the defaults, so two reads of the same state compare equal. The
// layout is the element's own, not its place on screen; a parent's movement is caught through its
// mark in Build.
inline UiBuilder::Inputs UiBuilder::Read(const Parts& parts) {
    Inputs inputs;
    if (const RectTransform* rect = parts.rect) {
        const Transform& transform = parts.object->transform;
        // StaysFlat finds the vertical scale by its index here, 11, so the order of these values
        // has to stay in step with it.
        inputs.layout = {rect->anchor.min.x,
                         rect->anchor.min.y,
                         rect->anchor.max.x,
                         rect->anchor.max.y,
                         rect->pivot.x,
                         rect->pivot.y,
                         rect->size.x,
                         rect->size.y,
                         transform.localPosition.x,
                         transform.localPosition.y,
                         transform.localScale.x,
                         transform.localScale.y};
        // Tells a layout made of zeros from no layout at all, which leaves the same zeros in the
        // array.
        inputs.flags |= kHasLayout;
    }
    if (const Image* image = parts.image) {
        // The enabled bit makes switching an image on or off count as a change even when its color
        // and fill stay the same.
        inputs.flags |= kHasImage | (image->enabled() ? kImageOn : 0u);
        inputs.imageColor = image->color;
        inputs.fill = image->fillAmount;
    }
    if (const Text* text = parts.text) {
        inputs.flags |= kHasText | (text->enabled() ? kTextOn : 0u);
        inputs.textColor = text->color;
        inputs.fontSize = text->fontSize;
        inputs.alignment = static_cast<std::int32_t>(text->alignment);
    }
    if (parts.button != nullptr && parts.button->pressed()) inputs.flags |= kPressed;
    return inputs;
}

inline bool UiBuilder::Readable(const Parts& parts) {
    return parts.rect != nullptr || parts.image != nullptr || parts.text != nullptr ||
           parts.button != nullptr;
}

// The objects listed, what of them each element is read from, and where its parent is.
void UiBuilder::List(const std::vector<GameObject*>& drawn, const SceneIndex& index) {
    // A new number makes all older entries of listed_ stale without clearing them, since
    // ParentLayout accepts an entry only when its number equals frame_.
    ++frame_;
    listed_.resize(index.entries().size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const GameObject& object = *drawn[i];
        const SceneIndex::Entry& entry = index.Of(object);
        Element& element = elements_[i];
        element.parts = {&object, entry.rect, entry.image, entry.text, entry.button};
        // An element without a layout keeps -1 even under a parent that has one, because its
        // rectangle is the whole frame.
        element.parent = -1;
        if (const GameObject* parent = object.parent(); entry.rect != nullptr && parent != nullptr)
            element.parent = ParentLayout(*parent, index);
        // Recorded only after this element's own parent was looked up, so a parent is found only
        // if it stands earlier in the list.
        const auto order = static_cast<std::size_t>(object.sceneOrder());
        if (order < listed_.size()) listed_[order] = {frame_, static_cast<std::int32_t>(i)};
    }
    readable_.clear();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (Readable(elements_[i].parts)) readable_.push_back(static_cast<std::uint32_t>(i));
    }
    // Each parent comes before its children, and the elements laid out inside one follow it.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Counts the unbroken run of followers whose parent is at i or later. With parents -1, 0,
        // 1, -1 the run from element 0 takes in 1 and 2 and stops at 3, so inside is 2.
        std::size_t end = i + 1;
        while (end < drawn.size() && elements_[end].parent >= static_cast<std::int32_t>(i))
            ++end;
        elements_[i].inside = static_cast<std::uint32_t>(end - i - 1);
    }
}

// Heights multiply down the layout: an element of no height shows nothing, and nor does what
// hangs from it. One that was built so and is so still is the same whatever else changed.
inline bool UiBuilder::StaysFlat(std::size_t i) const {
    // Has to run before Build overwrites the inputs: they still hold what the element was last
    // built from, while parts and parent describe the present list.
    const Element& element = elements_[i];
    // Under a flat parent the element is flat too, provided it hung from the same index when last
    // built. Otherwise its stored vertices may come from another place and the full comparison
    // decides.
    if (element.parent >= 0 && marks_[static_cast<std::size_t>(element.parent)] == kFlat)
        return element.inputs.parent == element.parent;
    // Both the stored and the present scale must be zero. A change from 0 to 1, or from 1 to 0,
    // fails here and goes on to a rebuild. The flag is checked because an element without a layout
    // stores zeros as well.
    return element.parts.rect != nullptr && (element.inputs.flags & kHasLayout) &&
           element.inputs.layout[11] == 0.0f &&
           element.parts.object->transform.localScale.y == 0.0f;
}

void UiBuilder::Build(const std::vector<GameObject*>& drawn, const SceneIndex& index, UiPop pop,
                      std::uint64_t drawnVersion) {
    // Taken before the resize: elements from this index on have no earlier inputs or vertices, so
    // they are always built.
    const std::size_t before = elements_.size();
    // Version 0 never counts as the same list, so without a known version the list is read afresh
    // on each call.
    const bool sameList =
        drawnVersion != 0 && drawnVersion == listedVersion_ && drawn.size() == before;
    listedVersion_ = drawnVersion;
    elements_.resize(drawn.size());
    if (!sameList) List(drawn, index);
    // Everything starts as kept, so elements passed over below count as unchanged, both for their
    // children and when vertices are copied.
    marks_.assign(drawn.size(), kKept);
    // A list that only lost elements at its end may mark nothing as changed, yet their vertices
    // have to go, so a new length alone brings on the second pass.
    bool anyChanged = drawn.size() != before;
    const bool popping = pop.root != nullptr && pop.scale != 1.0f;
    const glm::vec2 centre =
        pop.root != nullptr ? RectOf(index.Of(*pop.root).rect).center() : glm::vec2(0.0f);
    // The same list was built last frame: only what has something to read is visited.
    const std::size_t visits = sameList ? readable_.size() : drawn.size();
    for (std::size_t visit = 0; visit < visits; ++visit) {
        const std::size_t i = sameList ? readable_[visit] : visit;
        Element& element = elements_[i];
        const std::int32_t parent = element.parent;
        const Parts& parts = element.parts;
        // Nothing to read and nothing drawn, as the last element in its place.
        if (!sameList && i < before && element.count == 0 && !Readable(parts)) continue;
        if (i < before && StaysFlat(i)) {
            // Set on a new list too, where the elements inside are visited one by one and find
            // this mark on their parent in StaysFlat.
            marks_[i] = kFlat;
            // All inside this one showed nothing last frame too.
            if (sameList) visit += element.inside;
            continue;
        }
        Inputs inputs = Read(parts);
        // Elements outside the pop keep a grow of 1 and a centre of 0, so a running pop doesn't
        // make them differ from the last build.
        if (popping && Inside(*parts.object, *pop.root)) {
            inputs.grow = pop.scale;
            inputs.centre = centre;
        }
        // Part of the comparison, as the same numbers under another parent can lie elsewhere on
        // screen.
        inputs.parent = parent;
        const std::string& sprite = parts.image != nullptr ? parts.image->sprite : kNone;
        const std::string& text = parts.text != nullptr ? parts.text->text : kNone;
        // An unlisted parent (-2) has no mark to tell of a change, so its child is rebuilt on each
        // call unless it stays flat itself. The bitwise comparison is strict: 0.0 and -0.0 count
        // as different and merely cost a rebuild.
        const bool same = i < before && parent != -2 &&
                          (parent < 0 || marks_[static_cast<std::size_t>(parent)] != kChanged) &&
                          std::memcmp(&inputs, &element.inputs, sizeof inputs) == 0 &&
                          element.sprite == sprite && element.text == text;
        if (same) continue;
        marks_[i] = kChanged;
        anyChanged = true;
        element.inputs = inputs;
        element.sprite = sprite;
        element.text = text;
    }
    // With nothing changed, kept_ and each element's range stay as they are and no vertex is
    // written.
    if (anyChanged) {
        next_.clear();
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            Element& element = elements_[i];
            const auto first = static_cast<std::uint32_t>(next_.size());
            if (marks_[i] == kChanged) {
                AddElement(element.parts, element.inputs.grow, element.inputs.centre, next_);
            } else {
                // Uses the old first and count, which are overwritten just below. kept_ has to
                // stay untouched until the swap, because later elements still copy from it.
                next_.insert(next_.end(), kept_.begin() + element.first,
                             kept_.begin() + element.first + element.count);
            }
            element.first = first;
            element.count = static_cast<std::uint32_t>(next_.size()) - first;
        }
        // The old buffer becomes next_, and its memory is used again by the next rebuild.
        kept_.swap(next_);
    }
}

std::int32_t UiBuilder::ParentLayout(const GameObject& parent, const SceneIndex& index) const {
    const auto order = static_cast<std::size_t>(parent.sceneOrder());
    if (order < listed_.size() && listed_[order].first == frame_) {
        const std::int32_t at = listed_[order].second;
        // A listed parent without a layout ends the search; layouts further up are not looked for.
        return elements_[static_cast<std::size_t>(at)].parts.rect != nullptr ? at : -1;
    }
    return index.Of(parent).rect != nullptr ? -2 : -1;
}

void UiBuilder::AddElement(const Parts& parts, float grow, glm::vec2 centre,
                           std::vector<UiVertex>& out) const {
    // Placing an element on screen walks up its parents: only what shows is placed.
    const Image* image = parts.image;
    if (image != nullptr &&
        (!image->enabled() || image->color.a <= 0.0f || image->fillAmount <= 0.0f)) {
        image = nullptr;
    }
    const Text* text = parts.text;
    if (text != nullptr && (!text->enabled() || text->text.empty() || text->color.a <= 0.0f))
        text = nullptr;
    if (image == nullptr && text == nullptr) return;
    // Font size times screen scale times pop: a size of 40 at scale 0.5 and grow 1.2 gives 24. A
    // result of zero or less drops the text, and with no image left either, no rectangle is worked
    // out.
    const float textHeight =
        text != nullptr ? static_cast<float>(text->fontSize) * TextScale(parts.rect) * grow : 0.0f;
    if (textHeight <= 0.0f) text = nullptr;
    if (image == nullptr && text == nullptr) return;
    Rect rect = RectOf(parts.rect);
    if (grow != 1.0f) {
        // Moves both corners away from the centre by the same factor: with a centre at 100 and
        // grow 1.5, an edge at 80 goes to 100 - 20 * 1.5 = 70.
        rect.min = centre + (rect.min - centre) * grow;
        rect.max = centre + (rect.max - centre) * grow;
    }
    if (image != nullptr) {
        glm::vec4 color = image->color;
        const Button* button = parts.button;
        if (button != nullptr && button->pressed())
            color = glm::vec4(glm::vec3(color) * kPressedShade, color.a);
        AddImage(rect, color, ModeOf(image->sprite), image->fillAmount, out);
    }
    if (text != nullptr) AddText(rect, text->text, textHeight, text->alignment, text->color, out);
}

void UiBuilder::AddImage(const Rect& rect, const glm::vec4& color, Mode mode, float fill,
                         std::vector<UiVertex>& out) const {
    const glm::vec2 size = rect.size();
    if (fill <= 0.0f || size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f) return;
    UiVertex base;
    base.size = size;
    base.color = color;
    base.mode = static_cast<float>(mode);
    // The fill cuts the quad at its right, and local ends at the same share, so the shape is
    // cropped, not squeezed. A fill of 0.25 on a width of 200 draws 50 across with local.x from 0
    // to 0.25, while size stays 200.
    const glm::vec2 max{rect.min.x + size.x * fill, rect.max.y};
    Quad(rect.min, max, {0, 0}, {0, 0}, {0, 0}, {fill, 1.0f}, base, out);
}

// Sums in the atlas's units and scales once at the end. Kerning is added between neighbours only,
// so an empty line measures 0.
float UiBuilder::Measure(const std::vector<std::uint32_t>& codepoints, float scale) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (const FontAtlas::Glyph* glyph = font_.Find(codepoints[i])) width += glyph->advance;
        if (i + 1 < codepoints.size()) width += font_.Kerning(codepoints[i], codepoints[i + 1]);
    }
    return width * scale;
}

const std::vector<UiBuilder::Line>& UiBuilder::Wrapped(const std::string& text, float scale,
                                                       float maxWidth) const {
    // Scale and width are compared exactly, as either can move the line breaks. A text growing in
    // a pop therefore takes a new entry at each new scale.
    for (const Wrapping& known : wrappings_) {
        if (known.scale == scale && known.maxWidth == maxWidth && known.text == text)
            return known.lines;
    }
    Wrapping made{text, scale, maxWidth, Wrap(text, scale, maxWidth)};
    if (wrappings_.size() < kWrappingsKept) {
        wrappings_.push_back(std::move(made));
        return wrappings_.back().lines;
    }
    // The oldest goes.
    Wrapping& slot = wrappings_[nextWrapping_];
    // Runs from 0 to 15 and wraps round, so entries are replaced in the order they were stored;
    // being found again doesn't make one last longer.
    nextWrapping_ = (nextWrapping_ + 1) % kWrappingsKept;
    slot = std::move(made);
    return slot.lines;
}

// Breaks at line ends and, where a line would leave its rectangle, at the last space before.
std::vector<UiBuilder::Line> UiBuilder::Wrap(const std::string& text, float scale,
                                             float maxWidth) const {
    // Starting with one empty line gives flushWord a line to add to, and an empty text comes out
    // as a single empty line.
    std::vector<Line> lines(1);
    std::vector<std::uint32_t> word;
    // Measures the line with the word joined on, so that the space and its kerning count. For "ab
    // cd" with room for "ab" alone, the first flush fills line one; the second finds "ab cd" too
    // wide and opens a line with "cd", dropping the space.
    const auto flushWord = [&]() {
        Line& line = lines.back();
        std::vector<std::uint32_t> joined = line.codepoints;
        // An empty word, from a doubled or trailing space, adds no space, so runs of spaces shrink
        // to one.
        if (!joined.empty() && !word.empty()) joined.push_back(' ');
        joined.insert(joined.end(), word.begin(), word.end());
        const float width = Measure(joined, scale);
        // A word too wide by itself still goes onto an empty line and runs past the limit, as
        // words are never split.
        if (width > maxWidth && !line.codepoints.empty() && !word.empty()) {
            lines.push_back(Line{word, Measure(word, scale)});
        } else {
            line.codepoints = std::move(joined);
            line.width = width;
        }
        word.clear();
    };
    for (std::uint32_t c : FontAtlas::Decode(text)) {
        // Two line ends in a row leave an empty line, which still takes up its height in AddText.
        if (c == '\n') {
            flushWord();
            lines.emplace_back();
        } else if (c == ' ') {
            flushWord();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no space or line end after it to flush it.
    flushWord();
    return lines;
}

void UiBuilder::AddText(const Rect& rect, const std::string& text, float pixelHeight,
                        TextAlignment alignment, const glm::vec4& color,
                        std::vector<UiVertex>& out) const {
    if (text.empty() || pixelHeight <= 0.0f || color.a <= 0.0f) return;
    const float scale = pixelHeight / FontAtlas::kBakeHeight;
    // The reference stays good through the loop below, since nothing there calls Wrapped again.
    const std::vector<Line>& lines = Wrapped(text, scale, std::max(rect.size().x, 1.0f));
    // Two lines of height 40 about a centre at 500 put the block's top at 540; with a scaled
    // ascent of 30 the first baseline is at 510 and the next at 470.
    const float lineHeight = font_.lineHeight() * scale;
    // The block of lines sits in the middle of the rectangle.
    float baseline = rect.center().y + lineHeight * static_cast<float>(lines.size()) * 0.5f -
                     font_.ascent() * scale;
    UiVertex base;
    base.color = color;
    base.mode = static_cast<float>(Light(color) ? kOutlinedText : kText);
    for (const Line& line : lines) {
        // Each line is placed by its own width, and any alignment but Left and Right centres it.
        float pen = alignment == TextAlignment::Left    ? rect.min.x
                    : alignment == TextAlignment::Right ? rect.max.x - line.width
                                                        : rect.center().x - line.width * 0.5f;
        for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
            const FontAtlas::Glyph* glyph = font_.Find(line.codepoints[i]);
            if (glyph == nullptr) glyph = font_.Find('?');
            if (glyph == nullptr) continue;
            // A glyph of no width draws no quad but still moves the pen.
            if (glyph->size.x > 0.0f) {
                const glm::vec2 topLeft{pen + glyph->offset.x * scale,
                                        baseline + glyph->offset.y * scale};
                const glm::vec2 min{topLeft.x, topLeft.y - glyph->size.y * scale};
                const glm::vec2 max{topLeft.x + glyph->size.x * scale, topLeft.y};
                base.size = max - min;
                Quad(min, max, glyph->uvMin, glyph->uvMax, {0, 0}, {1, 1}, base, out);
            }
            pen += glyph->advance * scale;
            if (i + 1 < line.codepoints.size()) {
                pen += font_.Kerning(line.codepoints[i], line.codepoints[i + 1]) * scale;
            }
        }
        baseline -= lineHeight;
    }
}

// Appends to the caller's list and leaves kept_ alone. The disc goes first so that the glyph is
// drawn over it, in the same square of twice the radius.
void UiBuilder::AddSpeaker(const SpeakerIcon& icon, std::vector<UiVertex>& out) const {
    const glm::vec2 half(icon.radius);
    const Rect rect{icon.centre - half, icon.centre + half};
    AddImage(rect, kSpeakerDisc, kCircle, 1.0f, out);
    AddImage(rect, kSpeakerGlyph, icon.muted ? kSpeakerMuted : kSpeaker, 1.0f, out);
}
