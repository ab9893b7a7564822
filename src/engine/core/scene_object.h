#pragma once
// SceneObject: a named, tagged thing in a scene with a transform, children and
// components (kept in the order they were added). The world owns every object.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    std::string displayName() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject& root();
    // "Canvas/MainPanel": names from the top-level object down.
    std::string path() const;
    // A descendant by relative path, active or not.
    SceneObject* findChild(std::string_view path) const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = as<T>(*c)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = as<T>(*c)) out.push_back(t);
    }
    // This object first, then its descendants depth-first.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (auto* child : children_) child->getComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // The first component whose type is called so.
    Component* getComponent(std::string_view typeName) const;

    // Named messages: every component of this object that describes the
    // operation gets called; nobody answering is fine.
    void send(std::string_view method, const Value& argument = {});
    // The same on this object and then each parent up to the top.
    void sendUpwards(std::string_view method, const Value& argument = {});

    bool keptOnLoad() const { return keepOnLoad_; }

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);

    // A final type with its own type table has no subtypes: a component is
    // one exactly when it reports that table, a call and a compare where a
    // cast would compare type names for every component it passes.
    template <typename T>
    static constexpr bool kKnownByTable = std::is_final_v<T>&& requires {
        T::kTypeName;
    }
    &&std::is_same_v<decltype(&T::typeInfo), const TypeInfo& (T::*)() const>;
    template <typename T>
    static T* as(Component& c) {
        using Plain = std::remove_cv_t<T>;
        if constexpr (kKnownByTable<Plain>) {
            return &c.typeInfo() == &typeInfoOf<Plain>() ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

// Whether any of these objects is shown (active in the hierarchy); unset references count as hidden.
inline bool anyActiveInHierarchy(const std::vector<Ref<SceneObject>>& objects) {
    for (const auto& object : objects)
        if (const SceneObject* o = object.get(); o && o->activeInHierarchy()) return true;
    return false;
}

}  // namespace engine
