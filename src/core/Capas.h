#pragma once

// The contact layers the game's handlers test. Layers are level data; only these numbers mean
// anything to the code.
namespace Capa {

inline constexpr int Defecto = 0;             // what the author gave no other layer
inline constexpr int Meta = 3;                // finish line
inline constexpr int Obstaculo = 6;           // obstacle, the first of the course
inline constexpr int ObstaculoExplosion = 7;  // obstacle shown with the explosion
inline constexpr int Obstaculo8 = 8;
inline constexpr int Obstaculo9 = 9;
inline constexpr int CaidaNPC = 10;         // a background character trips
inline constexpr int QuitarNPC = 11;        // a background character is removed
inline constexpr int Jugador = 12;          // the player's runner
inline constexpr int ColliderEnemigo = 13;  // a pose-flow rival's collider comes back on
inline constexpr int RodarNPC = 14;         // a background character rolls
inline constexpr int Obstaculo15 = 15;
inline constexpr int Obstaculo16 = 16;  // 16, 17, 19: obstacles of the pose flow
inline constexpr int Obstaculo17 = 17;
inline constexpr int Obstaculo18 = 18;  // 18, 22: obstacles of the pose-flow runner only
inline constexpr int Obstaculo19 = 19;
inline constexpr int Billete = 20;  // money bill
inline constexpr int Obstaculo21 = 21;
inline constexpr int Obstaculo22 = 22;

}  // namespace Capa
