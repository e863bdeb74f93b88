// The owning smart pointer: retains on copy, releases on destruction. May be empty.
#pragma once

#include <Foundation/NSObject.h>

#include <cstddef>
#include <type_traits>
#include <utility>

template<typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    // Retains: the caller keeps its own reference.
    Ref(T* object)
        : object_(object)
    {
        if (object_)
            object_->retain();
    }
    Ref(const Ref& other)
        : Ref(other.object_)
    {
    }
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr))
    {
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : Ref(other.get())
    {
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept
        : object_(other.leak())
    {
    }
    ~Ref()
    {
        if (object_)
            object_->release();
    }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a reference the caller already owns (a new object's creation reference).
    static Ref adopt(T* object)
    {
        Ref ref;
        ref.object_ = object;
        return ref;
    }

    // Gives up ownership without releasing.
    [[nodiscard]] T* leak() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ { nullptr };
};

// Creates an object and owns its creation reference.
template<typename T, typename... Args>
Ref<T> make(Args&&... args)
{
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// Dynamic type test on an owned object.
template<typename T, typename U>
Ref<T> dynamic_ref_cast(const Ref<U>& object)
{
    return Ref<T>(dynamic_cast<T*>(object.get()));
}
