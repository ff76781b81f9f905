#pragma once

// The tags the game's handlers test.
namespace Etiqueta {

// Respawn checkpoints named by obstacles: elements 0, 1 and 2 of a runner's checkpoint percents.
inline constexpr const char* Primer = "Primer";
inline constexpr const char* Segundo = "Segundo";
inline constexpr const char* Tercer = "Tercer";
// Mud volumes that make the mud particles show.
inline constexpr const char* Mud = "Mud";

}  // namespace Etiqueta
