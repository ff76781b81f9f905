#pragma once

#include <iosfwd>
#include <string_view>

// The lines of a run's timeline, each stamped with the game time (`1.500 scene 1 loaded`): what
// the headless runner prints and the page forwards to the browser's console.
class Timeline {
  public:
    static void Log(std::ostream& out, std::string_view line);
    static void Event(std::ostream& out, std::string_view event, std::string_view payload);
};
