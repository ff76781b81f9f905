#pragma once

// One step of the four-phase swing both pendulums share: advances the phase clock and returns
// this step's turn, in degrees about the object's own Z axis. The turn is not scaled by the
// step time, so the swing's size comes from the step length and the phase length.
float PasoPendulo(float& timer, int& phase, float speed, float stepTime, float phaseLength);
