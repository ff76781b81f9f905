#pragma once

#include <cstring>

class Component;

// A member operation bound to its object, stored without allocation so that event listener
// lists and delayed calls can be copied and compared cheaply. Two bound calls are equal when
// they name the same object and the same operation (what Unsubscribe has to match).
template <typename... Args>
class BoundCall {
  public:
    BoundCall() = default;

    template <typename T>
    BoundCall(T* object, void (T::*method)(Args...)) : object_(object), invoke_(&Invoke<T>) {
        static_assert(sizeof(method) <= sizeof(storage_), "member pointer too large");
        std::memcpy(storage_, &method, sizeof(method));
        owner_ = OwnerOf(object);
    }

    void operator()(Args... args) const { invoke_(*this, args...); }

    bool operator==(const BoundCall& other) const {
        return object_ == other.object_ && invoke_ == other.invoke_ &&
               std::memcmp(storage_, other.storage_, sizeof(storage_)) == 0;
    }

    // The component that owns the call, when the object is one; used by the debug check that no
    // freed component is left listening.
    const Component* owner() const { return owner_; }

  private:
    static const Component* OwnerOf(const Component* component) { return component; }
    static const Component* OwnerOf(const void*) { return nullptr; }

    template <typename T>
    static void Invoke(const BoundCall& call, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, call.storage_, sizeof(method));
        (static_cast<T*>(call.object_)->*method)(args...);
    }

    void* object_ = nullptr;
    const Component* owner_ = nullptr;
    void (*invoke_)(const BoundCall&, Args...) = nullptr;
    alignas(void*) unsigned char storage_[2 * sizeof(void*)] = {};
};
