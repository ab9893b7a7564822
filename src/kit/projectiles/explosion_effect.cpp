/*
 * play() starts the effect, update() moves it on, and advance() works out the whole look from the
 * elapsed time alone before ending it through stopNow(). Because nothing but the time builds up
 * from frame to frame, a replay begins from the same picture. The puffs' starting places are
 * recorded at the first play and put back at the end.
 */
#include "kit/projectiles/explosion_effect.h"

#include "engine/core/scene_object.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace kit {

void ExplosionEffect::start() {
    // play() may come before start(), and hiding then would cut off a running effect.
    if (!playing_) show(false);
}

void ExplosionEffect::recordPuffStarts() {
    // Read before the first play, while the puffs still sit where they were built.
    if (puffStarts_.size() == smokePuffs.size()) return;
    // Recorded again only when the number of puffs changes; otherwise a replay halfway through
    // would take risen puffs for their starting places. A null puff still gets a slot, so indices
    // match.
    puffStarts_.clear();
    for (const auto& puff : smokePuffs)
        puffStarts_.push_back(puff ? puff->transform().localPosition() : glm::vec3(0.0f));
}

void ExplosionEffect::show(bool visible) {
    if (auto* f = fireball.get()) f->setEnabled(visible);
    if (auto* l = flashLight.get()) l->setEnabled(visible);
    for (const auto& puff : smokePuffs)
        if (auto* p = puff.get()) p->setEnabled(visible);
}

void ExplosionEffect::play() {
    recordPuffStarts();
    // Upright whatever the grenade or barrel lies like: smoke rises.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    elapsed_ = 0.0f;
    playing_ = true;
    show(true);
    // Sets sizes and colours at time 0, so the first frame does not show the end of the last play.
    advance(0.0f);
}

void ExplosionEffect::stopNow() {
    playing_ = false;
    show(false);
    // Bounded by both lists, since nothing is recorded before the first play.
    for (std::size_t i = 0; i < smokePuffs.size() && i < puffStarts_.size(); ++i)
        if (auto* p = smokePuffs[i].get()) p->transform().setLocalPosition(puffStarts_[i]);
}

void ExplosionEffect::update() {
    if (playing_) advance(time().deltaTime);
}

void ExplosionEffect::advance(float dt) {
    elapsed_ += dt;
    // Falls from 1 to 0 over the flash.
    const float flashShare = std::clamp(1.0f - elapsed_ / flashSeconds, 0.0f, 1.0f);
    if (auto* f = fireball.get()) {
        f->setEnabled(flashShare > 0.0f);
        // Grows as the flash fades: with a radius of 3 the scale is 1.2 at the start, 2.1 halfway
        // and 3 at the end.
        const float grow = 0.4f + 0.6f * (1.0f - flashShare);
        f->transform().setLocalScale(glm::vec3(fireballRadius * grow));
        engine::Color c = f->tintColor;
        c.a = flashShare;
        f->tintColor = c;
    }
    if (auto* l = flashLight.get()) {
        l->intensity = flashIntensity * flashShare;
        l->setEnabled(flashShare > 0.0f);
    }
    const float smokeShare = std::clamp(elapsed_ / smokeSeconds, 0.0f, 1.0f);
    for (std::size_t i = 0; i < smokePuffs.size(); ++i) {
        auto* p = smokePuffs[i].get();
        if (!p) continue;
        const glm::vec3 start = i < puffStarts_.size() ? puffStarts_[i] : glm::vec3(0.0f);
        // Added to the recorded start, not to the current place, so the rise does not compound.
        p->transform().setLocalPosition(start + glm::vec3(0.0f, smokeRise * elapsed_, 0.0f));
        p->transform().setLocalScale(glm::vec3(1.0f + 2.5f * smokeShare));
        engine::Color c = p->color;
        // After 1.25 s of 2.5 the puff has risen 1.5 m, is 2.25 times its size and has an opacity
        // of 0.3.
        c.a = 0.6f * (1.0f - smokeShare);
        p->color = c;
    }
    // The longer of the two times decides, so neither part is cut short.
    if (elapsed_ >= std::max(flashSeconds, smokeSeconds)) stopNow();
}

void ExplosionEffect::describe(engine::Describe<ExplosionEffect>& d) {
    d.field("fireball", &ExplosionEffect::fireball);
    d.field("flashLight", &ExplosionEffect::flashLight);
    d.field("smokePuffs", &ExplosionEffect::smokePuffs);
    d.field("flashSeconds", &ExplosionEffect::flashSeconds);
    d.field("smokeSeconds", &ExplosionEffect::smokeSeconds);
    d.field("flashIntensity", &ExplosionEffect::flashIntensity);
    d.field("fireballRadius", &ExplosionEffect::fireballRadius);
    d.field("smokeRise", &ExplosionEffect::smokeRise);
}

}  // namespace kit
