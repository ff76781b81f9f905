#pragma once

// The GLSL ES 3.00 programs of the renderer, each put together as kHeader + (kLighting for the
// world's fragment programs) + its own body. The world shares one light: a sun with a soft wrap,
// a sky-to-ground ambient, a faint rim and distance haze toward the sky's horizon colour.
namespace shader_source {

extern const char* const kHeader;
extern const char* const kLighting;

extern const char* const kShapeVertex;
// Characters: each part (one point) carried along by its joint, posed from a texture (see
// FigureDraw), captured as a shape's instance; nothing is drawn (kDiscardFragment).
extern const char* const kFigurePoseVertex;
extern const char* const kDiscardFragment;
extern const char* const kShapeFragment;
// Water and mud, told apart by the instance's surface look.
extern const char* const kSurfaceFragment;
extern const char* const kTrackVertex;
extern const char* const kTrackFragment;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace shader_source
