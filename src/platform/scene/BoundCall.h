#pragma once

#include <cassert>
#include <cstddef>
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
#if defined(__GNUC__) && !defined(__clang__)
        // GCC resolves the operation for this object once, here (its bound member function
        // extension), so a call is one plain indirect call instead of a member pointer call
        // through a thunk. Components derive from Component alone, so no this adjustment.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
        direct_ = reinterpret_cast<Direct>(object->*method);
#pragma GCC diagnostic pop
        // The member pointer's second word is that adjustment (Itanium C++ ABI).
        std::ptrdiff_t adjustment = 0;
        std::memcpy(&adjustment, storage_ + sizeof(void*), sizeof(adjustment));
        assert(adjustment == 0 && "a listener class with more than one base");
#endif
    }

    void operator()(Args... args) const {
#if defined(__GNUC__) && !defined(__clang__)
        direct_(object_, args...);
#else
        invoke_(*this, args...);
#endif
    }

    bool operator==(const BoundCall& other) const {
        return object_ == other.object_ && invoke_ == other.invoke_ &&
               std::memcmp(storage_, other.storage_, sizeof(storage_)) == 0;
    }

    // The component that owns the call, when the object is one; used by the debug check that no
    // freed component is left listening.
    const Component* owner() const {
        return owner_;
    }

  private:
    static const Component* OwnerOf(const Component* component) {
        return component;
    }
    static const Component* OwnerOf(const void*) {
        return nullptr;
    }

    template <typename T>
    static void Invoke(const BoundCall& call, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, call.storage_, sizeof(method));
        (static_cast<T*>(call.object_)->*method)(args...);
    }

    using Direct = void (*)(void*, Args...);

    void* object_ = nullptr;
    Direct direct_ = nullptr;
    const Component* owner_ = nullptr;
    void (*invoke_)(const BoundCall&, Args...) = nullptr;
    alignas(void*) unsigned char storage_[2 * sizeof(void*)] = {};
};
