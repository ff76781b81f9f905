#pragma once

// What the last frame cost the GPU side, for the benchmark and the tests.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int uiQuads = 0;
    int particles = 0;
};
