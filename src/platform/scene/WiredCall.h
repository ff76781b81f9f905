#pragma once

#include <string>
#include <variant>

#include "platform/scene/Object.h"

class Component;
struct OperationRule;

// The argument a level gives a wired call: none, or one int, float, bool or text.
using WiredArg = std::variant<std::monostate, int, float, bool, std::string>;

// A call wired in a level file: "#id/Component.Operation", with an optional argument. It reaches
// the component whether that is enabled or not, and does nothing once the component is gone.
class WiredCall {
  public:
    WiredCall() = default;
    WiredCall(Component* target, const OperationRule* operation, WiredArg arg);

    void Invoke() const;
    bool IsSet() const { return operation_ != nullptr; }
    Component* target() const { return target_.get(); }
    const std::string& OperationName() const;

  private:
    Ref<Component> target_;
    const OperationRule* operation_ = nullptr;
    WiredArg arg_;
};
