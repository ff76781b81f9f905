#pragma once

#include <glm/glm.hpp>

// The renderer's own colours: sky, light, the tracks and the default water and mud. Bright
// and warm, the way a casual game looks on a phone.
namespace palette {

inline const glm::vec3 kSkyZenith{0.28f, 0.56f, 0.96f};
inline const glm::vec3 kSkyHorizon{0.80f, 0.91f, 1.0f};
// Toward the sun: high, behind and to the right of a camera that looks down -Z.
inline const glm::vec3 kSunDirection = glm::normalize(glm::vec3(0.45f, 0.9f, 0.5f));
inline const glm::vec3 kSunColor{0.70f, 0.67f, 0.60f};
inline const glm::vec3 kSkyAmbient{0.40f, 0.44f, 0.53f};
inline const glm::vec3 kGroundAmbient{0.30f, 0.27f, 0.26f};
inline const glm::vec2 kHaze{70.0f, 320.0f};

inline const glm::vec3 kTrackTop{0.99f, 0.80f, 0.52f};
inline const glm::vec3 kTrackTopAlt{1.0f, 0.87f, 0.63f};
inline const glm::vec3 kTrackCurb{0.97f, 0.30f, 0.36f};
inline const glm::vec3 kTrackCurbAlt{1.0f, 1.0f, 1.0f};
inline const glm::vec3 kTrackSide{0.46f, 0.36f, 0.86f};

inline const glm::vec3 kSlideWater{0.24f, 0.66f, 1.0f};
inline const glm::vec3 kSlideShell{1.0f, 0.72f, 0.16f};

inline const glm::vec4 kWater{0.10f, 0.55f, 0.85f, 0.85f};
inline const glm::vec4 kMud{0.45f, 0.29f, 0.16f, 1.0f};
inline const glm::vec4 kSea{0.08f, 0.52f, 0.78f, 1.0f};

inline const glm::vec4 kShadow{0.10f, 0.10f, 0.22f, 0.42f};
inline const glm::vec3 kLetterbox{0.05f, 0.05f, 0.08f};

}  // namespace palette
