#pragma once

#include <functional>
#include <string>
#include <string_view>

class Component;

// What every game event offers the engine: a name for the timeline, a reset when a new engine
// is built, and the debug check that a freed component has left every list.
class EventBase {
  public:
    explicit EventBase(std::string name);
    virtual ~EventBase();

    const std::string& Name() const { return name_; }
    virtual void Reset() = 0;
    virtual bool IsSubscribed(const Component* component) const = 0;
    // Removes every listener the component owns (what Listen undoes on disable).
    virtual void Drop(const Component* component) = 0;

    // The headless timeline prints every raise; off by default.
    using TraceSink = std::function<void(std::string_view event, std::string_view payload)>;
    static void SetTraceSink(TraceSink sink);

  protected:
    static bool TraceEnabled() { return traceOn_; }
    void EmitTrace(std::string_view payload) const;
    static std::string PayloadText(bool value) { return value ? "True" : "False"; }
    static std::string PayloadText(int value) { return std::to_string(value); }

  private:
    static inline bool traceOn_ = false;
    std::string name_;
};

namespace EventRegistry {

void ResetAll();
// The first event on which the component is still a listener, or null.
const EventBase* FindSubscription(const Component* component);

}  // namespace EventRegistry
