#pragma once
// Base of everything a scene holds (objects and components) and the weak
// handle Ref<T> that reads as empty once its target is destroyed.

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every Ref to it; the object clears it when it dies.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    // A copy is a new thing with its own identity; Refs never follow copies.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token_->target = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // How tools and scripts show this thing: an object's or a clip's name.
    virtual std::string displayName() const { return "object"; }
    // True once destroy() was asked for; the object still exists until the frame ends.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    std::shared_ptr<LifeToken> token_;
    bool destroyPending_ = false;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const {
        if (!token_ || !token_->target) return nullptr;
        return static_cast<T*>(token_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target = nullptr) {
        if (target) {
            token_ = static_cast<const Object*>(target)->lifeToken();
        } else {
            token_.reset();
        }
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
