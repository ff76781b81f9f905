#include <cstdlib>
#include <iostream>

#include "app/headless/CommandLine.h"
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
    if (!options.headless) {
#ifdef CARRERA_WITH_WINDOW
        if (HasDisplay() || !options.screenshotFile.empty()) {
            WindowRunner window(std::cerr);
            return window.Run(options);
        }
#endif
        std::cout << "no display: running headless\n";
    }
    HeadlessRunner runner(std::cout);
    return runner.Run(options);
}
