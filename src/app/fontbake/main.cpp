#include <iostream>

#include "render/FontAtlas.h"

// Bakes the game's font into the atlas the renderer loads: run by the build, never by players.
//   carrera-font-bake FONT.ttf ATLAS
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: carrera-font-bake FONT.ttf ATLAS\n";
        return 2;
    }
    FontAtlas atlas;
    std::string error = atlas.Bake(argv[1]);
    if (error.empty()) error = atlas.Save(argv[2]);
    if (!error.empty()) {
        std::cerr << "carrera-font-bake: " << error << '\n';
        return 1;
    }
    return 0;
}
