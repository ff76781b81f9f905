#pragma once

#include <string>

#include "app/headless/RunOptions.h"

// Reads the flags of `carrera`. On a bad flag it returns false with the message to print;
// `--help` returns false with the usage and `exitCode` 0.
class CommandLine {
  public:
    bool Parse(int argc, char** argv, RunOptions& options);

    const std::string& message() const { return message_; }
    int exitCode() const { return exitCode_; }

  private:
    std::string message_;
    int exitCode_ = 2;
};
