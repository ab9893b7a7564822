/*
 * Implements the non-template part of a scene object: its own state, lookups through the hierarchy
 * and messages by name. Changes to tag and activation are stored here and then reported to the
 * world, while a layer change goes to the world's edit count and the transform's watch. Lookups
 * and messages walk the raw parent and child links, which Transform::setParent keeps in step.
 */
#include "engine/core/scene_object.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    world_->findsChanged();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warning("layer {} for '{}' is outside 0-31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
    ++world_->sceneEdits_;
    // The watch hears of a layer change even when the new layer equals the old one.
    if (TransformWatch* watch = transform_.watch_) watch->layerChanged(transform_);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only the object's own flag is set here; activeInHierarchy_ is left to the world.
    world_->activationChanged(*this);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// "Arms/Gun" takes "Arms", drops five characters, then takes "Gun" and stops. An empty path gives
// this object. Among siblings of one name the first wins, with no return to try the others.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    world_->attachComponent(*this, std::move(component));
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeInfo().name == typeName) return c.get();
    return nullptr;
}

void SceneObject::send(std::string_view method, const Value& argument) {
    // A receiver may add components or destroy things; walk a stable count.
    std::size_t count = components_.size();
    // Components added meanwhile are not called; the second test guards against a list that
    // shrank.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (const MethodInfo* m = c->typeInfo().method(method)) {
            if (argument.kind == ValueKind::None) {
                m->invoke(*c, {});
            } else {
                m->invoke(*c, std::span<const Value>(&argument, 1));
            }
        }
    }
}

void SceneObject::sendUpwards(std::string_view method, const Value& argument) {
    // The parent is read after send returns, so a receiver that reparents the object redirects the
    // rest of the climb.
    for (SceneObject* o = this; o; o = o->parent_) o->send(method, argument);
}

}  // namespace engine
