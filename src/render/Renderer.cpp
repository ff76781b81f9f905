/*
 * Draws a frame in passes from lists made beforehand. Start hands over the shaders and uploads the
 * meshes, Finish collects the compile results and sets ready_, and until then Render just clears
 * the screen. Prepare runs first in Render: it brings the followers of the scene up to date and
 * fills view_, frame_, the UI and overlay_, which the passes then read. The passes share GL state,
 * so one that turns on blending or stops depth writes puts both back, and the next relies on it.
 */
#include "render/Renderer.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/view/CameraSystem.h"

#include <GLES3/gl3.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "render/Letterbox.h"
#include "render/Palette.h"
#include "render/PrimitiveMeshes.h"
#include "render/ShaderSource.h"

namespace {

constexpr int kShapeInstanceVec4s = 6;
// The instance lists go to the GPU as raw memory: four columns of the model matrix, the size and
// the colour. A field added to the struct stops the build here until the count follows.
static_assert(sizeof(ShapeInstance) == kShapeInstanceVec4s * sizeof(glm::vec4));
// What the figure pose program reads of each figure.
static_assert(FigureDraw::kTexelsPerFigure == 12 && FigureDraw::kPartCodesPerFigure == 16);
// Place, colour and look of a Billboard; this number has to change along with that struct.
constexpr int kBillboardVec4s = 3;

// The lighting goes between header and body, since GLSL needs a function declared before it is
// used.
std::string Source(const char* body, bool lit) {
    std::string source = shader_source::kHeader;
    if (lit) source += shader_source::kLighting;
    return source + body;
}

// A plane is seen from both sides; closed shapes only from outside.
void CullFor(int shape) {
    if (static_cast<MeshShape>(shape) == MeshShape::Plane) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

MeshData BillboardQuad() {
    MeshData mesh;
    const std::uint32_t a = mesh.Add({{-0.5f, 0.0f, -0.5f}});
    const std::uint32_t b = mesh.Add({{0.5f, 0.0f, -0.5f}});
    const std::uint32_t c = mesh.Add({{0.5f, 0.0f, 0.5f}});
    const std::uint32_t d = mesh.Add({{-0.5f, 0.0f, 0.5f}});
    mesh.Quad(a, b, c, d);
    return mesh;
}

// One triangle larger than the screen: its long edge from (3, -1) to (-1, 3) passes through (1,
// 1), so the whole square from -1 to 1 is covered without a diagonal seam.
MeshData ScreenTriangle() {
    MeshData mesh;
    mesh.Triangle(mesh.Add({{-1.0f, -1.0f, 0.0f}}), mesh.Add({{3.0f, -1.0f, 0.0f}}),
                  mesh.Add({{-1.0f, 3.0f, 0.0f}}));
    return mesh;
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::string Renderer::Init(const std::string& fontAtlas) {
    std::string error = Start(fontAtlas);
    if (error.empty()) error = Finish();
    return error;
}

// The entries refer to the member programs, so Start and Finish can each build the list anew and
// still reach the same programs. Only the fragment shader gets the lighting, where `lit` asks for
// it.
std::vector<Renderer::ProgramSource> Renderer::Programs() {
    using namespace shader_source;
    // The captured outputs of the figure pose program are named in the order of ShapeInstance's
    // fields, so what it writes can be read back as instances of the shape program.
    return {{shapeProgram_, "shape", kShapeVertex, kShapeFragment, true},
            {figurePoseProgram_,
             "figure pose",
             kFigurePoseVertex,
             kDiscardFragment,
             false,
             {"oModel0", "oModel1", "oModel2", "oModel3", "oSize", "oColor"}},
            {surfaceProgram_, "surface", kShapeVertex, kSurfaceFragment, true},
            {trackProgram_, "track", kTrackVertex, kTrackFragment, true},
            {shadowProgram_, "shadow", kShapeVertex, kShadowFragment, false},
            {skyProgram_, "sky", kSkyVertex, kSkyFragment, false},
            {particleProgram_, "particle", kParticleVertex, kParticleFragment, false},
            {uiProgram_, "ui", kUiVertex, kUiFragment, false}};
}

std::string Renderer::Start(const std::string& fontAtlas) {
    // Every program is started before any is waited for, which lets a driver work on them side by
    // side. Shader errors come out in Finish.
    for (const auto& p : Programs()) {
        p.program.Start(p.name, Source(p.vertex, false), Source(p.fragment, p.lit), p.captured);
    }
    // Sends the shaders on their way now rather than with the first frame.
    glFlush();
    // A font that fails ends Start before any mesh is uploaded. Finish looks at the programs
    // alone, so the caller has to check this result before going on to it.
    if (std::string error = font_.Load(fontAtlas); !error.empty()) return error;
    for (int i = 0; i < kShapeCount; ++i) {
        const MeshData mesh = PrimitiveMeshes::Build(static_cast<MeshShape>(i));
        shapes_[static_cast<std::size_t>(i)].Upload(mesh);
        shapes_[static_cast<std::size_t>(i)].EnableInstances(kShapeInstanceVec4s);
        // The same mesh a second time, with an instance buffer of its own: the poser fills this
        // one on the GPU while DrawShapes refills the other from the lists.
        figureShapes_[static_cast<std::size_t>(i)].Upload(mesh);
        figureShapes_[static_cast<std::size_t>(i)].EnableInstances(kShapeInstanceVec4s);
    }
    poser_.Init();
    disc_.Upload(PrimitiveMeshes::Disc(24));
    disc_.EnableInstances(kShapeInstanceVec4s);
    billboard_.Upload(BillboardQuad());
    billboard_.EnableInstances(kBillboardVec4s);
    screen_.Upload(ScreenTriangle());
    uiDrawer_.Init(font_);
    return {};
}

std::string Renderer::Finish() {
    for (const auto& p : Programs()) {
        // Stops at the first program that failed and leaves ready_ false.
        if (std::string error = p.program.Finish(); !error.empty()) return error;
    }
    ready_ = true;
    return {};
}

void Renderer::Render(Engine& engine, int width, int height, float dt,
                      const std::optional<SpeakerIcon>& speaker) {
    stats_ = RenderStats{};
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle, so with the test left on the bars and the rest of the
    // frame would keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(palette::kLetterbox.r, palette::kLetterbox.g, palette::kLetterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;
    const Letterbox box(static_cast<float>(width), static_cast<float>(height));
    // Adding a half before the cast rounds to the nearest pixel: 100.6 becomes 101 instead of 100.
    const auto x = static_cast<GLint>(box.origin().x + 0.5f);
    const auto y = static_cast<GLint>(box.origin().y + 0.5f);
    const auto w = static_cast<GLsizei>(box.size().x + 0.5f);
    const auto h = static_cast<GLsizei>(box.size().y + 0.5f);
    glViewport(x, y, w, h);

    Prepare(engine, dt, speaker);
    const CameraView& view = view_;
    const glm::mat4 viewProj = view.Projection() * view.ViewMatrix();

    // Opaque things front to back, then what lies behind them all (the sea, the sky), then what
    // shows through: water and mud, shadows, see-through shapes, particles.
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets through what lies exactly at the cleared depth of 1, which LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    shapeProgram_.Use();
    // Uniforms stay with their program, so DrawFigures and the see-through shapes use this one
    // again without setting the light anew.
    SetLight(shapeProgram_, view, viewProj);
    DrawShapes(frame_.opaque, Blending::Off);
    DrawFigures();
    trackProgram_.Use();
    SetLight(trackProgram_, view, viewProj);
    tracks_.Draw(trackProgram_, stats_);
    surfaceProgram_.Use();
    SetLight(surfaceProgram_, view, viewProj);
    if (!frame_.backdrop.empty()) {
        GlMesh& plane = shapes_[static_cast<std::size_t>(MeshShape::Plane)];
        // Borrows the plane mesh. DrawShapes overwrites these instances for the surfaces, so the
        // sea has to be drawn before that.
        plane.SetInstances(frame_.backdrop.data(), frame_.backdrop.size());
        plane.DrawInstanced(frame_.backdrop.size(), stats_);
    }
    DrawSky(view, viewProj);
    // DrawSky made its own program current; the light set on this one above still holds.
    surfaceProgram_.Use();
    DrawShapes(frame_.surfaces, Blending::KeepDepth);
    DrawShadows(viewProj);
    shapeProgram_.Use();
    DrawShapes(frame_.transparent, Blending::On);
    DrawParticles(viewProj, view);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    uiDrawer_.Draw(uiProgram_, ui_.vertices(), overlay_, stats_);
    // DrawShapes with Blending::Off leaves blending as it finds it, so it must be off before the
    // cards are drawn.
    glDisable(GL_BLEND);
    DrawCards(box);
    // The next frame's glClear reaches the depth buffer only while depth writes are on.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::Prepare(Engine& engine, float dt, const std::optional<SpeakerIcon>& speaker) {
    Animate(engine, dt);
    // Copied afresh from the game's camera, so one frame's shake does not add to the next and the
    // game's own view stays as it is.
    view_ = engine.cameras().view();
    view_.position += feedback_.Shake(view_.rotation);
    const std::vector<GameObject*>& drawn =
        engine.canvas().CollectDrawn(engine.objects(), engine.layout());
    // Read after CollectDrawn, so that the version belongs to the list passed with it.
    const std::uint64_t drawnVersion = engine.canvas().drawnVersion();
    ui_.Build(drawn, index_, money_.Pop(drawn, index_), drawnVersion);
    pictures_.Collect(drawn, index_, Time::time, drawnVersion);
    // What is added here is drawn in this order after the kept UI, so the speaker comes last.
    overlay_.clear();
    money_.AddOverlay(ui_, drawn, index_, overlay_);
    feedback_.AddOverlay(ui_, overlay_);
    boot_.AddOverlay(ui_, overlay_);
    if (speaker) ui_.AddSpeaker(*speaker, overlay_);
}

void Renderer::Animate(Engine& engine, float dt) {
    // The order matters: the index is synced before those that look things up in it, and the
    // tracks before the collector reads them. The collector gets the camera's place without the
    // shake, which keeps sorting and fading steady during a hit.
    index_.Sync(engine);
    feedback_.Observe(engine, index_);
    money_.Observe(engine);
    boot_.Observe(engine);
    tracks_.Sync(engine.tracks());
    collector_.Collect(engine, index_, tracks_, engine.cameras().view().position, dt, frame_);
}

void Renderer::SetLight(GlProgram& program, const CameraView& view, const glm::mat4& viewProj) {
    program.Set("uViewProj", viewProj);
    program.Set("uSunDir", palette::kSunDirection);
    program.Set("uSunColor", palette::kSunColor);
    program.Set("uSkyAmbient", palette::kSkyAmbient);
    program.Set("uGroundAmbient", palette::kGroundAmbient);
    // The haze has the colour of the sky's horizon, so distant things fade into the sky behind
    // them.
    program.Set("uFogColor", palette::kSkyHorizon);
    program.Set("uFog", palette::kHaze);
    program.Set("uEye", view.position);
    program.Set("uTime", static_cast<float>(Time::time));
}

// Last of the opaque passes, only where nothing was drawn: the depth test skips the rest.
void Renderer::DrawSky(const CameraView& view, const glm::mat4& viewProj) {
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyProgram_.Use();
    skyProgram_.Set("uInverseViewProj", glm::inverse(viewProj));
    skyProgram_.Set("uEye", view.position);
    skyProgram_.Set("uZenith", palette::kSkyZenith);
    skyProgram_.Set("uHorizon", palette::kSkyHorizon);
    skyProgram_.Set("uSunDir", palette::kSunDirection);
    screen_.Draw(stats_);
    glDepthMask(GL_TRUE);
}

// The caller makes the program current and sets its light first. The lists are drawn shape by
// shape, so their far-to-near order holds within one shape and not between, say, boxes and
// spheres.
void Renderer::DrawShapes(ShapeLists& lists, Blending blending) {
    if (blending != Blending::Off) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(blending == Blending::KeepDepth ? GL_TRUE : GL_FALSE);
    }
    for (int i = 0; i < kShapeCount; ++i) {
        const auto& list = lists.byShape[static_cast<std::size_t>(i)];
        if (list.empty()) continue;
        CullFor(i);
        GlMesh& mesh = shapes_[static_cast<std::size_t>(i)];
        mesh.SetInstances(list.data(), list.size());
        mesh.DrawInstanced(list.size(), stats_);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Each part posed once on the GPU into a shape's instance, then drawn as the shapes are.
void Renderer::DrawFigures() {
    const FigureDraw& figures = frame_.figures;
    if (figures.figures() == 0) return;
    figurePoseProgram_.Use();
    poses_.Upload(figures.texels, FigureDraw::kTexelsPerFigure);
    poses_.Bind(0);
    figurePoseProgram_.SetTextureUnit("uFigures", 0);
    // All shapes are posed before any is drawn, so the program changes once instead of once per
    // shape.
    for (std::size_t i = 0; i < figures.byShape.size(); ++i) {
        const auto& parts = figures.byShape[i];
        poser_.Pose(parts.data(), parts.size(), figureShapes_[i], stats_);
    }
    shapeProgram_.Use();
    for (int i = 0; i < kShapeCount; ++i) {
        const std::size_t count = figures.byShape[static_cast<std::size_t>(i)].size();
        if (count == 0) continue;
        CullFor(i);
        // No SetInstances here: Pose has already filled this mesh's instance buffer.
        figureShapes_[static_cast<std::size_t>(i)].DrawInstanced(count, stats_);
    }
    glDisable(GL_CULL_FACE);
}

void Renderer::DrawShadows(const glm::mat4& viewProj) {
    if (frame_.shadows.empty()) return;
    shadowProgram_.Use();
    shadowProgram_.Set("uViewProj", viewProj);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Draws the discs as if slightly nearer the eye, so they do not flicker against the ground
    // they lie almost level with. With depth writes off, overlapping shadows do not cut into each
    // other.
    glPolygonOffset(-1.0f, -2.0f);
    disc_.SetInstances(frame_.shadows.data(), frame_.shadows.size());
    disc_.DrawInstanced(frame_.shadows.size(), stats_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawCards(const Letterbox& box) {
    if (pictures_.cards().empty()) return;
    const glm::vec2 scale =
        box.size() / glm::vec2(RectTransform::kFrameWidth, RectTransform::kFrameHeight);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    shapeProgram_.Use();
    for (CouplePicture::Card& card : pictures_.cards()) {
        // From frame units to pixels: with a scale of 0.5 and an origin at x 30, a card's edge at
        // x 200 lands on pixel 130. A card less than two pixels wide or high is left out.
        const glm::ivec2 min = glm::round(box.origin() + card.rect.min * scale);
        const glm::ivec2 max = glm::round(box.origin() + card.rect.max * scale);
        if (max.x - min.x < 2 || max.y - min.y < 2) continue;
        glViewport(min.x, min.y, max.x - min.x, max.y - min.y);
        // glClear ignores the viewport but obeys the scissor, so just this card's depth is
        // cleared. The colour stays, and the couple appears over the UI's card.
        glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
        glClear(GL_DEPTH_BUFFER_BIT);
        CameraView eye;
        // SetLight takes nothing but the position from the view; the card brings its own matrix.
        eye.position = card.eye;
        SetLight(shapeProgram_, eye, card.viewProj);
        DrawShapes(card.shapes, Blending::Off);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::DrawParticles(const glm::mat4& viewProj, const CameraView& view) {
    if (frame_.particles.empty()) return;
    particleProgram_.Use();
    particleProgram_.Set("uViewProj", viewProj);
    // The camera's own right and up in the world, along which the quads are spread so that they
    // face it.
    particleProgram_.Set("uCameraRight", view.rotation * glm::vec3(1.0f, 0.0f, 0.0f));
    particleProgram_.Set("uCameraUp", view.rotation * glm::vec3(0.0f, 1.0f, 0.0f));
    glEnable(GL_BLEND);
    // Premultiplied: a particle with no alpha of its own adds light, the rest cover.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    billboard_.SetInstances(frame_.particles.data(), frame_.particles.size());
    billboard_.DrawInstanced(frame_.particles.size(), stats_);
    stats_.particles = static_cast<int>(frame_.particles.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
