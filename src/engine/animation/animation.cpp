/*
 * Plays named clips on an object and its descendants. play, crossFade, stop and rewind only change
 * the states; nothing moves until update or sample calls evaluate, which advances the states,
 * mixes their tracks layer by layer into one Binding per animated object and then writes the
 * transforms. Bindings are made on the first evaluate, which also fixes the rest pose that
 * leftover weight goes to. Once nothing plays, update stops posing and the objects stay as last
 * posed.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>

namespace engine {

// Written out because the states are held by unique_ptr, which cannot be copied. bound_ stays
// false in the copy, so its rest pose is read from its own objects.
Animation::Animation(const Animation& other)
    : Component(other), defaultClip(other.defaultClip), playAutomatically(other.playAutomatically) {
    // The copy animates its own objects: bindings are found again on first use.
    states_.reserve(other.states_.size());
    for (const Entry& e : other.states_) states_.push_back({std::make_unique<AnimationState>(*e.state), {}});
}

// Replacing a clip destroys its old state, so a pointer got from state() dangles. Adding a new
// name leaves such pointers valid, since a growing vector moves only the unique_ptrs. A null clip
// is ignored.
void Animation::addClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    Entry* e = entry(clip->name());
    if (e) {
        e->state = std::make_unique<AnimationState>(std::move(clip));
    } else {
        states_.push_back({std::make_unique<AnimationState>(std::move(clip)), {}});
        e = &states_.back();
    }
    // After the first evaluate nothing else would bind this entry, and blendLayer indexes its
    // bindings by track.
    if (bound_) bind(*e);
}

Animation::Entry* Animation::entry(std::string_view name) {
    for (Entry& e : states_)
        if (e.state->name() == name) return &e;
    return nullptr;
}

const Animation::Entry* Animation::entry(std::string_view name) const {
    for (const Entry& e : states_)
        if (e.state->name() == name) return &e;
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) {
    Entry* e = entry(name);
    return e ? e->state.get() : nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    const Entry* e = entry(name);
    return e ? e->state.get() : nullptr;
}

// Each missing name is reported once. The scratch state is replaced on every miss, so the
// reference lasts only until the next one.
AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = state(name)) return *s;
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        log::error("'{}' has no animation clip '{}'", object().name(), name);
        reportedMissing_.emplace_back(name);
    }
    // Writes to a missing clip go nowhere and are forgotten.
    scratch_ = std::make_unique<AnimationState>(AnimationClip::create(std::string(name), 0.0f));
    return *scratch_;
}

// Has to run before the caller sets enabled, or a stopped state in mid-clip would not count as a
// start.
void Animation::startCounted(AnimationState& s) {
    // A start is a state that was not playing, or one sent back to its beginning.
    if (!s.enabled || s.time == 0.0f) animationOf(world()).countStart(s.clip());
}

void Animation::stopOthers(const AnimationState& keep, PlayMode mode, float fadeLength) {
    for (Entry& e : states_) {
        AnimationState& s = *e.state;
        if (&s == &keep || !s.enabled) continue;
        if (mode == PlayMode::StopSameLayer && s.layer != keep.layer) continue;
        if (fadeLength > 0.0f) {
            s.fadeTo(0.0f, fadeLength, true);
        } else {
            s.halt();
        }
    }
}

// A missing clip leaves the others playing. The state's time is not reset here, so a clip already
// under way carries on; call rewind to start it over.
bool Animation::play(std::string_view name, PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) {
        (*this)[name];  // reports it
        return false;
    }
    stopOthers(*s, mode, 0.0f);
    startCounted(*s);
    s->enabled = true;
    s->fadeTo(1.0f, 0.0f, false);
    return true;
}

void Animation::crossFade(std::string_view name, float fadeLength, PlayMode mode) {
    if (fadeLength <= 0.0f) {
        play(name, mode);
        return;
    }
    AnimationState* s = state(name);
    if (!s) {
        (*this)[name];
        return;
    }
    stopOthers(*s, mode, fadeLength);
    startCounted(*s);
    // A stopped state starts from weight 0 so it cannot pop in with an old weight. One still
    // playing keeps its weight: a clip caught fading out at 0.4 climbs from 0.4.
    if (!s->enabled) {
        s->enabled = true;
        s->weight = 0.0f;
    }
    s->fadeTo(1.0f, fadeLength, false);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) s->halt();
}

void Animation::stop() {
    for (Entry& e : states_) e.state->halt();
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0.0f;
}

void Animation::rewind() {
    for (Entry& e : states_) e.state->time = 0.0f;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const Entry& e) { return e.state->enabled; });
}

void Animation::onEnable() {
    if (playAutomatically && !defaultClip.empty()) play(defaultClip);
}

void Animation::update() {
    if (isPlaying()) evaluate(time().deltaTime);
}

void Animation::sample() {
    evaluate(0.0f);
}

// ---- posing ------------------------------------------------------------------

void Animation::bind(Entry& e) {
    // Fills one index per track, -1 included, so bindings[k] belongs to tracks[k]. Clips that move
    // the same object share its Binding.
    e.bindings.clear();
    for (const ClipTrack& track : e.state->clip().tracks()) {
        SceneObject* target = track.path.empty() ? &object() : object().findChild(track.path);
        if (!target) {
            log::warning("animation clip '{}' on '{}': no object at '{}'", e.state->name(), object().name(),
                         track.path);
            e.bindings.push_back(-1);
            continue;
        }
        int index = -1;
        for (std::size_t i = 0; i < bindings_.size() && index < 0; ++i)
            if (bindings_[i].target.get() == target) index = static_cast<int>(i);
        // The rest pose is read only when an object is first bound, so a clip added in mid-play
        // does not turn a bound object's animated pose into its rest pose.
        if (index < 0) {
            Binding b;
            b.target.reset(target);
            b.restPosition = target->transform().localPosition();
            b.restRotation = target->transform().localRotation();
            bindings_.push_back(b);
            index = static_cast<int>(bindings_.size() - 1);
        }
        e.bindings.push_back(index);
    }
}

void Animation::bindAll() {
    for (Entry& e : states_) bind(e);
    bound_ = true;
}

// The first pass totals the weight asked of each object, separately for position and rotation; the
// second hands out shares of what higher layers left. Weights of 1 and 0.5 in one layer become 2/3
// and 1/3, while 0.3 and 0.2 stay as they are and leave half for lower layers.
void Animation::blendLayer(int layer) {
    auto inLayer = [layer](const AnimationState& s) { return s.enabled && s.layer == layer && s.weight > 0.0f; };
    for (Binding& b : bindings_) b.layerPosition = b.layerRotation = 0.0f;
    for (const Entry& e : states_) {
        if (!inLayer(*e.state)) continue;
        const auto& tracks = e.state->clip().tracks();
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            if (e.bindings[k] < 0) continue;
            Binding& b = bindings_[static_cast<std::size_t>(e.bindings[k])];
            if (!tracks[k].position.empty()) b.layerPosition += e.state->weight;
            if (!tracks[k].rotation.empty()) b.layerRotation += e.state->weight;
        }
    }
    for (const Entry& e : states_) {
        const AnimationState& s = *e.state;
        if (!inLayer(s)) continue;
        float t = s.sampleTime();
        const auto& tracks = s.clip().tracks();
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            if (e.bindings[k] < 0) continue;
            Binding& b = bindings_[static_cast<std::size_t>(e.bindings[k])];
            if (!tracks[k].position.empty()) {
                float share = s.weight / std::max(1.0f, b.layerPosition) * b.positionLeft;
                b.positionSum += samplePosition(tracks[k], t) * share;
            }
            if (!tracks[k].rotation.empty()) {
                float share = s.weight / std::max(1.0f, b.layerRotation) * b.rotationLeft;
                glm::quat q = sampleRotation(tracks[k], t);
                glm::vec4 v(q.x, q.y, q.z, q.w);
                // q and -q are the same rotation but would cancel in a sum, so each sample is
                // flipped to the rest rotation's side.
                if (glm::dot(q, b.restRotation) < 0.0f) v = -v;
                b.rotationSum += v * share;
            }
        }
    }
    // Lowered only after the whole layer is summed, so its states share the same remainder.
    for (Binding& b : bindings_) {
        b.positionLeft *= 1.0f - std::min(b.layerPosition, 1.0f);
        b.rotationLeft *= 1.0f - std::min(b.layerRotation, 1.0f);
    }
}

void Animation::evaluate(float dt) {
    if (!bound_) bindAll();
    for (Entry& e : states_) e.state->advance(dt);

    for (Binding& b : bindings_) {
        b.positionSum = glm::vec3(0.0f);
        b.rotationSum = glm::vec4(0.0f);
        b.positionLeft = b.rotationLeft = 1.0f;
    }
    // Layers from the highest down.
    int above = INT_MAX;
    // Each round finds the highest playing layer below the last one, so layer numbers may have
    // gaps or be negative: 5, 0 and -3 are blended in that order.
    while (true) {
        int layer = INT_MIN;
        bool found = false;
        for (const Entry& e : states_) {
            const AnimationState& s = *e.state;
            if (s.enabled && s.weight > 0.0f && s.layer < above) {
                layer = std::max(layer, s.layer);
                found = true;
            }
        }
        if (!found) break;
        blendLayer(layer);
        above = layer;
    }
    for (Binding& b : bindings_) {
        SceneObject* target = b.target.get();
        if (!target) continue;
        // A remainder still at 1 means no playing track claimed the position, and the object keeps
        // its own. At a remainder of 0.7 the pose is 0.3 clip and 0.7 rest.
        if (b.positionLeft < 1.0f)
            target->transform().setLocalPosition(b.positionSum + b.restPosition * b.positionLeft);
        if (b.rotationLeft < 1.0f) {
            const glm::quat& r = b.restRotation;
            glm::vec4 v = b.rotationSum + glm::vec4(r.x, r.y, r.z, r.w) * b.rotationLeft;
            if (glm::dot(v, v) > 0.0f)
                target->transform().setLocalRotation(glm::normalize(glm::quat(v.w, v.x, v.y, v.z)));
        }
    }
    // Halted only after posing, so a finishing state still counts in this frame's blend.
    for (Entry& e : states_)
        if (e.state->finishing_) e.state->halt();
}

// Calls by name use the default PlayMode, and play's result is dropped.
void Animation::describe(Describe<Animation>& d) {
    d.field("defaultClip", &Animation::defaultClip);
    d.field("playAutomatically", &Animation::playAutomatically);
    d.method("play", &Animation::playNamed);
    d.method("crossFade", &Animation::crossFadeNamed);
    d.method("stop", &Animation::stopNamed);
    d.method("rewind", &Animation::rewindNamed);
    d.method("isPlaying", &Animation::isPlayingNamed);
}

}  // namespace engine
