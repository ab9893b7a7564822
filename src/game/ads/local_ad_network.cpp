/*
 * Stands in for both ad networks on the local machine. Created ads are listed in ads_ and video
 * placements in placements_; beginLoad() gives each load a due time and an outcome, and update()
 * settles it once that time has come. Showing a loaded ad opens the single card in card_ and
 * pauses the game; the card ends through its timer or a tap, and closeCard() then resets it and
 * lifts the pause. All timing uses unscaled time, because the pause sets the time scale to 0.
 */
#include "game/ads/local_ad_network.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/system/links.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/full_screen_pause.h"
#include "game/ads/local_ads.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kCanvasSortOrder = 1000;  // over every scene's own interface
constexpr float kBannerWidthDp = 320.0f;
constexpr float kBannerHeightDp = 50.0f;

// Handlers are optional, so an event nobody listens to is skipped instead of calling an empty
// function.
template <typename Handler, typename... Args>
void raise(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}
}  // namespace

LocalAdNetwork::LocalAdNetwork() = default;

LocalAdNetwork::~LocalAdNetwork() {
    // The ads belong to whoever asked for them and may outlive the network, so their pointers back
    // to it are cleared here.
    for (LocalAd* ad : ads_) ad->network = nullptr;
}

// ---- settings ----

bool LocalAdNetwork::modeIs(const char* name) const {
    return mode == name;
}

void LocalAdNetwork::warnUnknownMode() {
    if (warnedMode_) return;
    warnedMode_ = true;
    engine::log::warning("LocalAdNetwork.mode: \"{}\" is not a mode (local, none or failing); no ad loads", mode);
}

float LocalAdNetwork::latencyOf(Kind kind) const {
    float latency = 0.0f;
    switch (kind) {
        case Kind::Banner:
            latency = bannerLatency;
            break;
        case Kind::Interstitial:
            latency = interstitialLatency;
            break;
        case Kind::Rewarded:
            latency = rewardedLatency;
            break;
        case Kind::Video:
            latency = videoLatency;
            break;
    }
    // std::clamp would let a NaN through, and a NaN due time counts as already reached in
    // finishDueLoads(). Infinite settings take the maximum as well.
    if (!std::isfinite(latency)) latency = kMaximumLatency;
    return std::clamp(latency, kMinimumLatency, kMaximumLatency);
}

const std::string& LocalAdNetwork::servedUnit(Kind kind) const {
    switch (kind) {
        case Kind::Banner:
            return bannerUnitId;
        case Kind::Interstitial:
            return interstitialUnitId;
        case Kind::Rewarded:
            return rewardedUnitId;
        case Kind::Video:
            break;
    }
    return videoGameId;
}

// ---- loading ----

void LocalAdNetwork::beginLoad(Load& load, Kind kind, const std::string& unitId, const AdRequest* request) {
    // Video loads pass no request, so they change neither the counter nor lastRequest.
    if (request) {
        ++loadsRequested;
        lastRequest = request->steps;
    }
    // Starting from a fresh Load wipes the failure flag and message of the previous attempt.
    load = Load{};
    load.state = Slot::Loading;
    const bool known = modeIs("local") || modeIs("none") || modeIs("failing");
    if (!known) warnUnknownMode();
    if (!known || modeIs("none")) {
        // An infinite due time is never reached, so the load stays in Loading and reports neither
        // success nor failure.
        load.readyAt = std::numeric_limits<double>::infinity();
        return;
    }
    load.readyAt = time().unscaledTime + latencyOf(kind);
    if (modeIs("failing")) {
        load.fails = true;
        // The outcome is decided now but reported only when the latency has passed, so failures
        // arrive as late as successes. The first matching reason wins: failing mode, then an
        // unknown unit, then fill.
        load.message = "the local ad network is set to fail every load";
    } else if (kind != Kind::Video && unitId != servedUnit(kind)) {
        load.fails = true;
        load.message = "the local ad network serves no ad unit \"" + unitId + "\"";
    } else if (fill < 1.0f) {
        fillSeed_ = fillSeed_ * 1664525u + 1013904223u;  // own numbers: the game's stay its own
        // The shifted state over 2^24 is compared with fill: at a fill of 0.25, a draw of 0.30
        // fails and one of 0.20 loads. A fill of 1 or more skips the draw altogether.
        if (static_cast<float>(fillSeed_ >> 8) / static_cast<float>(1u << 24) >= fill) {
            load.fails = true;
            load.message = "no fill";
        }
    }
}

void LocalAdNetwork::finishDueLoads(double now) {
    // Walks by index and rereads the size, because loaded() and failed() run callbacks that may
    // create further ads and so grow the list.
    for (std::size_t i = 0; i < ads_.size(); ++i) {
        LocalAd* ad = ads_[i];
        if (ad->load.state != Slot::Loading || now < ad->load.readyAt) continue;
        if (ad->load.fails) {
            // The state is set before the callback, so a handler that asks about the ad already
            // sees the result. Leaving Loading also ensures that each load reports once.
            ad->load.state = Slot::Failed;
            ad->failed(ad->load.message);
        } else {
            ad->load.state = Slot::Loaded;
            ad->loaded();
        }
    }
    for (Placement& p : placements_)
        if (p.load.state == Slot::Loading && now >= p.load.readyAt)
            p.load.state = p.load.fails ? Slot::Failed : Slot::Loaded;
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    return std::make_unique<LocalBanner>(*this, unitId, size, position);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<LocalInterstitial>(*this, unitId);
}

std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewardedAd(const std::string& unitId) {
    return std::make_unique<LocalRewarded>(*this, unitId);
}

// ---- video ----

void LocalAdNetwork::Initialize(const std::string& gameId, bool /*testMode*/) {
    initialized_ = true;
    servesThisGame_ = gameId == videoGameId;
    // A repeated call rebuilds the placements from the settings and drops whatever they had
    // loaded.
    placements_.clear();
    for (const std::string& name : videoPlacements) placements_.push_back({name, {}});
    // Another game's identifier: the network knows no video for it.
    if (!servesThisGame_) return;
    for (Placement& p : placements_) beginLoad(p.load, Kind::Video, {}, nullptr);
}

bool LocalAdNetwork::IsReady() const {
    // Speaks for the first placement only; the others may be loaded or not.
    return initialized_ && !placements_.empty() && placements_.front().load.state == Slot::Loaded;
}

void LocalAdNetwork::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
    // The list's size stands for "not found". An empty id picks the first placement, otherwise the
    // first matching name wins, and an unknown name stays at the size and ends as Failed below.
    std::size_t index = placements_.size();
    if (placementId.empty() && !placements_.empty()) index = 0;
    for (std::size_t i = 0; i < placements_.size() && index == placements_.size(); ++i)
        if (placements_[i].name == placementId) index = i;
    const bool ready = initialized_ && index < placements_.size() && placements_[index].load.state == Slot::Loaded;
    if (!ready || !openCard(CardKind::Video, time().unscaledTime)) {
        // A refused show is queued for deliverResults(), so onResult never runs before Show() has
        // returned.
        results_.push_back({std::move(onResult), ShowResult::Failed});
        return;
    }
    card_.videoDone = std::move(onResult);
    card_.placement = index;
    // Showing uses the load up; the placement is loaded again when its card ends.
    placements_[index].load.state = Slot::Idle;
}

void LocalAdNetwork::deliverResults() {
    if (results_.empty()) return;
    // A result may lead to another show; it is delivered next frame.
    delivering_.swap(results_);
    for (PendingResult& r : delivering_) raise(r.done, r.result);
    delivering_.clear();
}

// ---- cards ----

engine::SceneObject& LocalAdNetwork::canvas() {
    // The canvas is made on first need, as a child of this object, and made again if the earlier
    // one is gone.
    if (auto* existing = canvas_.get()) return *existing;
    engine::SceneObject& made = world().createObject("AdCanvas", &object());
    made.addComponent<engine::Canvas>().sortOrder = kCanvasSortOrder;
    canvas_ = made;
    return made;
}

const HouseCreative& LocalAdNetwork::nextCreative() {
    if (creatives.empty()) return blank_;
    // The cursor only grows and the remainder wraps it: with three creatives, cursor 4 picks entry
    // 1. All card kinds share this one sequence.
    const HouseCreative& c = creatives[creativeCursor_ % creatives.size()];
    ++creativeCursor_;
    return c;
}

bool LocalAdNetwork::openCard(CardKind kind, double now) {
    // One full-screen card at a time; a refused call leaves the open card untouched.
    if (card_.kind != CardKind::None) return false;
    if (!cards) {
        if (!warnedCards_) engine::log::warning("LocalAdNetwork: no card builder, so no full-screen ad can show");
        warnedCards_ = true;
        return false;
    }
    const HouseCreative& creative = nextCreative();
    card_ = Card{};
    card_.kind = kind;
    card_.openedAt = now;
    card_.link = creative.link;
    if (kind == CardKind::Interstitial) {
        InterstitialCardParts parts = cards->interstitial(canvas(), creative, *this);
        card_.root = parts.card;
        card_.button = parts.close;
    } else {
        VideoCardParts parts = cards->video(canvas(), creative, kind == CardKind::Rewarded, *this);
        card_.root = parts.card;
        card_.button = parts.skip;
        card_.progress = parts.progress;
        card_.countdown = parts.countdown;
    }
    // The close or skip button starts hidden, and updateCard() reveals it after the delay for this
    // kind of card.
    if (auto* b = card_.button.get()) b->setActive(false);
    fullScreenPauseOf(world()).hold(world());
    return true;
}

void LocalAdNetwork::showInterstitial(LocalAd& ad) {
    auto& interstitial = static_cast<LocalInterstitial&>(ad);
    // On refusal the ad keeps its state, so a loaded interstitial can still be shown later.
    if (!openCard(CardKind::Interstitial, time().unscaledTime)) return;
    interstitial.load.state = Slot::Idle;
    // The card takes its own copy of the handlers, so it can report its closing even if the ad
    // object has been replaced by then.
    card_.adEvents = interstitial.events;
    raise(card_.adEvents.opening);
}

void LocalAdNetwork::showRewarded(LocalAd& ad) {
    auto& rewarded = static_cast<LocalRewarded&>(ad);
    // openCard() would refuse this too, but with the same false as a missing card builder;
    // checking first lets the handler get the right message.
    if (card_.kind != CardKind::None) {
        raise(rewarded.events.failedToShow, std::string("another full-screen ad is showing"));
        return;
    }
    if (!openCard(CardKind::Rewarded, time().unscaledTime)) {
        raise(rewarded.events.failedToShow, std::string("the ad cannot be drawn"));
        return;
    }
    rewarded.shown = true;
    card_.rewardedEvents = rewarded.events;
    raise(card_.rewardedEvents.opening);
}

void LocalAdNetwork::updateCard(double now) {
    if (card_.kind == CardKind::None) return;
    const float elapsed = static_cast<float>(now - card_.openedAt);
    const float buttonAfter = card_.kind == CardKind::Interstitial ? kInterstitialCloseAfter : kVideoSkipAfter;
    if (auto* b = card_.button.get(); b && !b->activeSelf() && elapsed >= buttonAfter) b->setActive(true);
    if (card_.kind == CardKind::Interstitial) return;

    if (auto* bar = card_.progress.get()) bar->anchorMax.x = std::clamp(elapsed / kVideoLength, 0.0f, 1.0f);
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the very end. The label is
    // rewritten only when that number changes.
    const int secondsLeft = std::max(0, static_cast<int>(std::ceil(kVideoLength - elapsed)));
    if (secondsLeft != card_.shownSecond) {
        card_.shownSecond = secondsLeft;
        if (auto* label = dynamic_cast<engine::Label*>(card_.countdown.get()))
            label->text = std::to_string(secondsLeft);
    }
    if (elapsed < kVideoLength) return;
    if (card_.kind == CardKind::Rewarded) {
        // closeCard() resets card_, so the handlers are moved out first. They run after it, when
        // the pause is lifted and a handler may open the next card. The reward is raised before
        // closed.
        RewardedAdEvents events = std::move(card_.rewardedEvents);
        closeCard();
        raise(events.earnedReward, std::string(kRewardType), kRewardAmount);
        raise(events.closed);
    } else {
        auto done = std::move(card_.videoDone);
        std::size_t placement = card_.placement;
        closeCard();
        // The bounds check is needed because Initialize() may have rebuilt a shorter list while
        // the video played. The reload starts before the result is raised, so the handler finds
        // the placement loading again.
        if (placement < placements_.size()) beginLoad(placements_[placement].load, Kind::Video, {}, nullptr);
        raise(done, ShowResult::Finished);
    }
}

void LocalAdNetwork::closeCard() {
    if (auto* root = card_.root.get()) {
        // Hidden before it is destroyed, so the card is off the screen whenever the destruction
        // takes effect.
        root->setActive(false);
        world().destroy(*root);
    }
    card_ = Card{};
    fullScreenPauseOf(world()).release(world());
}

// Following the link leaves the card open; the player still has to close it.
void LocalAdNetwork::InterstitialTapped() {
    if (card_.kind != CardKind::Interstitial) return;
    raise(card_.adEvents.leftApplication);
    openLink(card_.link);
}

void LocalAdNetwork::InterstitialCloseTapped() {
    if (card_.kind != CardKind::Interstitial) return;
    // The delay is checked again here, so a tap that reaches the method before the button has
    // appeared does nothing.
    if (time().unscaledTime - card_.openedAt < kInterstitialCloseAfter) return;
    AdEvents events = std::move(card_.adEvents);
    closeCard();
    raise(events.closed);
}

void LocalAdNetwork::VideoSkipTapped() {
    if (card_.kind != CardKind::Video && card_.kind != CardKind::Rewarded) return;
    if (time().unscaledTime - card_.openedAt < kVideoSkipAfter) return;
    if (card_.kind == CardKind::Rewarded) {
        // A skipped rewarded ad raises closed without earnedReward; only playing to the full
        // length in updateCard() earns it.
        RewardedAdEvents events = std::move(card_.rewardedEvents);
        closeCard();
        raise(events.closed);
        return;
    }
    auto done = std::move(card_.videoDone);
    std::size_t placement = card_.placement;
    closeCard();
    if (placement < placements_.size()) beginLoad(placements_[placement].load, Kind::Video, {}, nullptr);
    raise(done, ShowResult::Skipped);
}

void LocalAdNetwork::BannerTapped() {
    for (LocalAd* ad : ads_) {
        if (ad->kind != Kind::Banner) continue;
        auto* banner = static_cast<LocalBanner*>(ad);
        if (!banner->visible()) continue;
        raise(banner->events.opening);
        raise(banner->events.leftApplication);
        raise(banner->events.closed);
        openLink(banner->link);
        // Only the first visible banner in the list answers a tap.
        return;
    }
}

void LocalAdNetwork::openLink(const std::string& link) {
    if (!link.empty()) engine::openExternalLink(link, world().headless());
}

// ---- banner placement ----

void LocalAdNetwork::layoutBanner() {
    auto* canvasObject = canvas_.get();
    if (!canvasObject) return;
    auto* c = canvasObject->getComponent<engine::Canvas>();
    engine::Screen& screen = engine::screenOf(world());
    const float scale = c ? c->frame(screen).scale : 1.0f;
    // Turns dp into canvas units: with 3 pixels per dp and a canvas scale of 2, one dp is 1.5
    // units and the 320 by 50 banner becomes 480 by 75.
    const float dp = scale > 0.0f ? screen.pixelsPerDp() / scale : 1.0f;  // reference pixels per dp
    for (LocalAd* ad : ads_) {
        if (ad->kind != Kind::Banner) continue;
        auto* banner = static_cast<LocalBanner*>(ad);
        auto* view = banner->view.get();
        if (!view || !banner->visible()) continue;
        auto* rect = view->getComponent<engine::UiRect>();
        if (!rect) continue;
        const bool top = banner->position == AdPosition::Top || banner->position == AdPosition::TopLeft ||
                         banner->position == AdPosition::TopRight;
        const float y = top ? 1.0f : 0.0f;
        const float h = kBannerHeightDp * dp;
        if (banner->size == AdSize::SmartBanner) {
            // A smart banner stretches over the full width and keeps only its height: at 75 units
            // it spans -75 to 0 from the top edge, or 0 to 75 from the bottom edge.
            rect->anchorMin = {0.0f, y};
            rect->anchorMax = {1.0f, y};
            rect->offsetMin = {0.0f, top ? -h : 0.0f};
            rect->offsetMax = {0.0f, top ? 0.0f : h};
            continue;
        }
        float x = 0.5f;
        if (banner->position == AdPosition::TopLeft || banner->position == AdPosition::BottomLeft) x = 0.0f;
        if (banner->position == AdPosition::TopRight || banner->position == AdPosition::BottomRight) x = 1.0f;
        const float w = kBannerWidthDp * dp;
        rect->place({x, y}, {0.0f, 0.0f}, {w, h}, {x, y});
    }
}

// ---- frame ----

void LocalAdNetwork::update() {
    // One time reading serves the whole frame. Layout comes last, so a banner that became visible
    // during this update is placed in the same frame.
    const double now = time().unscaledTime;
    finishDueLoads(now);
    updateCard(now);
    deliverResults();
    layoutBanner();
}

void LocalAdNetwork::onDestroy() {
    // Without this release the pause would keep forcing the time scale to 0 after the network is
    // gone. The open card's handlers are dropped without being called.
    if (card_.kind != CardKind::None) fullScreenPauseOf(world()).release(world());
    card_ = Card{};
}

void LocalAdNetwork::describe(engine::Describe<LocalAdNetwork>& d) {
    d.field("mode", &LocalAdNetwork::mode);
    d.field("bannerLatency", &LocalAdNetwork::bannerLatency);
    d.field("interstitialLatency", &LocalAdNetwork::interstitialLatency);
    d.field("rewardedLatency", &LocalAdNetwork::rewardedLatency);
    d.field("videoLatency", &LocalAdNetwork::videoLatency);
    d.field("fill", &LocalAdNetwork::fill);
    d.field("videoSupported", &LocalAdNetwork::videoSupported);
    d.field("bannerUnitId", &LocalAdNetwork::bannerUnitId);
    d.field("interstitialUnitId", &LocalAdNetwork::interstitialUnitId);
    d.field("rewardedUnitId", &LocalAdNetwork::rewardedUnitId);
    d.field("videoGameId", &LocalAdNetwork::videoGameId);
    d.field("videoPlacements", &LocalAdNetwork::videoPlacements);
    d.field("lastRequest", &LocalAdNetwork::lastRequest);
    d.field("loadsRequested", &LocalAdNetwork::loadsRequested);
    // Registered as "initialized", without the member's underscore. The tap methods below take
    // their names from constants, not literals.
    d.field("initialized", &LocalAdNetwork::initialized_);
    d.method("IsSupported", &LocalAdNetwork::IsSupported);
    d.method("IsInitialized", &LocalAdNetwork::IsInitialized);
    d.method("IsReady", &LocalAdNetwork::IsReady);
    d.method("isShowingCard", &LocalAdNetwork::isShowingCard);
    d.method(kBannerTapped, &LocalAdNetwork::BannerTapped);
    d.method(kInterstitialTapped, &LocalAdNetwork::InterstitialTapped);
    d.method(kInterstitialCloseTapped, &LocalAdNetwork::InterstitialCloseTapped);
    d.method(kVideoSkipTapped, &LocalAdNetwork::VideoSkipTapped);
}

}  // namespace game
