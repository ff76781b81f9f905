/*
 * Turns the phase clock into a signed step: phases 0 and 3 turn one way, 1 and 2 back, with 1 -
 * timer shrinking and timer growing.
 */
#include "obstacles/PasoPendulo.h"

float PasoPendulo(float& timer, int& phase, float speed, float stepTime, float phaseLength) {
    timer += stepTime;
    if (timer > phaseLength) {
        phase = (phase + 1) % 4;
        timer = 0.0f;
    }
    switch (phase) {
        case 0:
            return speed * (1.0f - timer);
        case 1:
            return -(timer * speed);
        case 2:
            return -(speed * (1.0f - timer));
        default:
            return timer * speed;
    }
}
