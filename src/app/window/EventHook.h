#pragma once

#include <iosfwd>

class Renderer;
class SoundCues;

// The game's events reach the front end (its sounds and its renderer) only while the window is
// up, and never after. With a timeline stream they are also written there as headless runs print
// them (the page forwards them to the browser's console).
class EventHook {
  public:
    EventHook(SoundCues& cues, Renderer& renderer, std::ostream* timeline = nullptr);
    ~EventHook();
    EventHook(const EventHook&) = delete;
    EventHook& operator=(const EventHook&) = delete;
};
