#pragma once

#include <memory>

// Base of everything a handle can point at. The life token expires when the object is freed,
// so a handle to it reads as none from then on.
class Object {
  public:
    Object() : life_(std::make_shared<char>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const void> Life() const { return life_; }

  private:
    std::shared_ptr<const void> life_;
};

// A reference between objects: a handle that reads as none once its target has been freed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target != nullptr) life_ = target->Life();
    }

    T* get() const { return target_ != nullptr && !life_.expired() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};
