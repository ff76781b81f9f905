#pragma once

// How AddRelativeForce changes a body's motion: a force acts over the next fixed step (scaled by
// its length and the mass), an impulse changes the momentum at once (velocity += impulse / mass).
enum class ForceMode { Force, Impulse };
