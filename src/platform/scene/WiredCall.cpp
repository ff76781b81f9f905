/*
 * Runs the operation bound to a component, checking on each Invoke that the target still exists.
 */
#include "platform/scene/WiredCall.h"

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

WiredCall::WiredCall(Component* target, const OperationRule* operation, WiredArg arg)
    : target_(target), operation_(operation), arg_(std::move(arg)) {}

void WiredCall::Invoke() const {
    Component* target = target_.get();
    if (target == nullptr || operation_ == nullptr) return;
    operation_->call(*target, arg_);
}

const std::string& WiredCall::OperationName() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return operation_ == nullptr ? none : operation_->name;
}
