#pragma once

#include <LinearMath/btVector3.h>

// The shortest distance between the segment p-q and the solid triangle a-b-c (0 where they
// meet), or a negative value for a triangle too thin to tell: the caller then cannot rule the
// triangle out. A capsule is such a segment grown by its radius, so this tells which triangles
// lie too far from it to matter before any costlier test.
btScalar SegmentTriangleDistance(const btVector3& p, const btVector3& q, const btVector3& a,
                                 const btVector3& b, const btVector3& c);
