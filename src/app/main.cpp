#include <cstdlib>
#include <iostream>
#include <string>

#include "app/headless/CommandLine.h"
#include "app/headless/GameStart.h"
#include "app/headless/HeadlessRunner.h"
#ifdef CARRERA_WITH_WINDOW
#include "app/window/WindowRunner.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    RunOptions options;
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv, options)) {
        (commandLine.exitCode() == 0 ? std::cout : std::cerr) << commandLine.message() << '\n';
        return commandLine.exitCode();
    }
    // Whatever the run needs is checked before anything is opened, so a bad folder or file
    // costs no stored value.
    if (std::string error = CheckStart(options); !error.empty()) {
        std::cerr << "carrera: " << error << '\n';
        return 2;
    }
    if (!options.headless) {
#ifdef CARRERA_WITH_WINDOW
        if (HasDisplay() || options.offscreen()) {
            WindowRunner window(std::cerr);
            return window.Run(options);
        }
#endif
        std::cout << "no display: running headless\n";
    }
    HeadlessRunner runner(std::cout);
    return runner.Run(options);
}
