#pragma once

#include "platform/view/MeshShape.h"
#include "render/MeshData.h"

// The unit primitives a MeshRenderer names, each filling the cube -0.5..0.5 so that the
// renderer's size scales it to its extents. The capsule is a sphere split at its equator, each
// half tagged +1 or -1: the shader slides the halves apart to the capsule's height, so its ends
// stay round whatever the size.
class PrimitiveMeshes {
  public:
    static MeshData Build(MeshShape shape);

    static MeshData Box();
    static MeshData Sphere(int stacks, int slices);
    static MeshData Capsule(int stacks, int slices);
    static MeshData Cylinder(int slices);
    // Facing +Y at height 0; the renderer draws it from both sides.
    static MeshData Plane();
    // A flat disc facing +Y, radius 0.5, for blob shadows.
    static MeshData Disc(int slices);
};
