#pragma once

struct ColliderShape;
struct ShapeProxy;

// (Re)builds Bullet's copy of a shape.
void BuildShape(ShapeProxy& proxy, const ColliderShape& shape);
