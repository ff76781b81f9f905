#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/CameraView.h"
#include "render/BootScreen.h"
#include "render/CouplePicture.h"
#include "render/FontAtlas.h"
#include "render/GlFigurePoser.h"
#include "render/GlFloatTexture.h"
#include "render/GlMesh.h"
#include "render/GlProgram.h"
#include "render/HitFeedback.h"
#include "render/MoneyFlight.h"
#include "render/RenderStats.h"
#include "render/SceneCollector.h"
#include "render/SceneIndex.h"
#include "render/SpeakerIcon.h"
#include "render/TrackDrawer.h"
#include "render/UiBuilder.h"
#include "render/UiDrawer.h"

class Engine;
class Letterbox;

// Draws a running game with OpenGL ES 3 into the current framebuffer: sky, tracks, the
// primitives of every MeshRenderer (one instanced draw per shape), characters, blob shadows,
// particles and, on top, the UI, with the shake, flash and hint of a knock-down and the flight of
// a bill taken, and the couple on the cards that show them. The 1080x1920 portrait frame is fitted
// into the framebuffer with bars on the sides left over. It only reads the game; what the front end
// adds of its own (the mute button) it is handed with each frame, and the game's events it is told
// as they are raised.
class Renderer {
  public:
    // The font's atlas as the build baked it (see FontAtlas).
    static constexpr const char* kFontAtlas = CARRERA_FONT_ATLAS;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context. Empty on success; otherwise what failed.
    std::string Init(const std::string& fontAtlas = kFontAtlas);
    // Init in two halves, for a front end with work of its own to do while the driver compiles
    // the shaders (the page builds its level meanwhile). Nothing is drawn until Finish succeeds.
    std::string Start(const std::string& fontAtlas = kFontAtlas);
    std::string Finish();
    // `dt`: the game time the frame advanced, for easing characters between poses. `speaker`:
    // the front end's mute button, when it is up.
    void Render(Engine& engine, int width, int height, float dt,
                const std::optional<SpeakerIcon>& speaker = std::nullopt);
    // What a frame costs the CPU before any GL call: the scene collected into instances, the
    // view with its shake, the UI's vertices. Render does it first; benchmarks time it alone.
    void Prepare(Engine& engine, float dt,
                 const std::optional<SpeakerIcon>& speaker = std::nullopt);
    // Follows the scene through a frame that is not drawn (the frames before a screenshot), so
    // characters are mid-motion in the one that is.
    void Animate(Engine& engine, float dt);

    // Every game event as it is raised: what the scene alone does not show (a bill taken).
    void Hear(std::string_view event) { money_.Hear(event); }

    const RenderStats& stats() const { return stats_; }
    const HitFeedback& feedback() const { return feedback_; }
    const BootScreen& boot() const { return boot_; }

  private:
    struct ProgramSource {
        GlProgram& program;
        const char* name;
        const char* vertex;
        const char* fragment;
        bool lit;
        // What transform feedback writes of its vertex outputs.
        std::vector<const char*> captured{};
    };
    std::vector<ProgramSource> Programs();

    // Water and mud still hide what is behind them from later passes; see-through shapes do not.
    enum class Blending { Off, On, KeepDepth };

    void SetLight(GlProgram& program, const CameraView& view, const glm::mat4& viewProj);
    void DrawSky(const CameraView& view, const glm::mat4& viewProj);
    void DrawShapes(ShapeLists& lists, Blending blending);
    void DrawFigures();
    void DrawShadows(const glm::mat4& viewProj);
    void DrawParticles(const glm::mat4& viewProj, const CameraView& view);
    // Over the UI: each card's couple in its own small view.
    void DrawCards(const Letterbox& box);

    GlProgram shapeProgram_;
    GlProgram figurePoseProgram_;
    GlProgram surfaceProgram_;
    GlProgram trackProgram_;
    GlProgram shadowProgram_;
    GlProgram skyProgram_;
    GlProgram particleProgram_;
    GlProgram uiProgram_;
    std::array<GlMesh, kShapeCount> shapes_;
    // The same primitives, their instances the figures' parts as the GPU posed them.
    std::array<GlMesh, kShapeCount> figureShapes_;
    GlFloatTexture poses_;
    GlFigurePoser poser_;
    GlMesh disc_;
    GlMesh billboard_;
    GlMesh screen_;

    FontAtlas font_;
    // Keeps the layout of the texts it has drawn.
    UiBuilder ui_{font_};
    UiDrawer uiDrawer_;
    TrackDrawer tracks_;
    SceneIndex index_;
    SceneCollector collector_;
    HitFeedback feedback_;
    MoneyFlight money_;
    CouplePicture pictures_;
    BootScreen boot_;
    CameraView view_;
    FrameDraw frame_;
    // Drawn over the UI the builder keeps: what only shows for a while, and the speaker.
    std::vector<UiVertex> overlay_;
    RenderStats stats_;
    bool ready_ = false;
};
