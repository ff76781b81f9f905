#include <iostream>

#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
    RunOptions options;
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv, options)) {
        (commandLine.exitCode() == 0 ? std::cout : std::cerr) << commandLine.message() << '\n';
        return commandLine.exitCode();
    }
    HeadlessRunner runner(std::cout);
    return runner.Run(options);
}
