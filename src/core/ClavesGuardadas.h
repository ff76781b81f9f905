#pragma once

// The keys of the stored settings and the defaults their readers pass. Components copy the keys
// into their own private fields when they are constructed.
namespace Clave {

inline constexpr const char* TipoDeCarga = "tipoDeCarga";
inline constexpr const char* CargasDesbloqueada = "cargasDesbloqueada";
inline constexpr const char* DineroTotal = "dineroTotal5";
inline constexpr const char* Poses = "poses";
inline constexpr const char* PoseActual = "poseActual";
inline constexpr const char* PoseActual1 = "poseActual1";
inline constexpr const char* PoseActual2 = "poseActual2";
inline constexpr const char* Skin = "skin";

// "poses" is the highest selectable pose; every other key reads 0 until written.
inline constexpr int PosesPorDefecto = 2;

}  // namespace Clave
