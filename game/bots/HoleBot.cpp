#include "game/bots/HoleBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/ScreenBot.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/Joystick.h"
#include "game/maps/ItemWeight.h"
#include "game/maps/MapData.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numeric>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {
constexpr float kBodyMargin = 0.45f;   // metres kept from anything solid: the capsule and a bit
constexpr int kLookAhead = 4;          // cells along the path to head for
constexpr float kStuckDistance = 0.3f; // metres it must cover...
constexpr double kStuckTime = 1.5;     // ...in this many seconds while steering, or it gives up the target
constexpr double kSkipTime = 5.0;      // seconds a given-up target is left alone
constexpr float kThumbBelowCentre = 0.28f; // of the screen's height (pointer y grows upwards)
constexpr float kFingerReach = 0.9f;       // the finger stays this many knob ranges from the base
// A target's worth is the experience of the heap round it (within kHeapRadius metres) over the
// walk to it plus kWalkHeadStart metres: a pile at hand beats a slightly bigger one across the map.
constexpr float kHeapRadius = 4.0f;
constexpr float kWalkHeadStart = 5.0f;
// Grid cells along a side of a bucket of targets: targets within kHeapRadius of each other lie
// fewer than this many cells apart along x and along z, so a heap's targets all lie in its
// bucket and the eight round it.
constexpr int kBucketCells = static_cast<int>(kHeapRadius / HoleBot::kCell) + 1;
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

void HoleBot::Start() {
    BuildGrid();
}

void HoleBot::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUiTimeup,
                                               Callback::Of(this, &HoleBot::OnLevelOver));
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIBonus,
                                               Callback::Of(this, &HoleBot::OnLevelOver));
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &HoleBot::OnAnimationEndLoading));
}

void HoleBot::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUiTimeup,
                                               Callback::Of(this, &HoleBot::OnLevelOver));
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUIBonus,
                                               Callback::Of(this, &HoleBot::OnLevelOver));
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &HoleBot::OnAnimationEndLoading));
}

const ScreenBot* HoleBot::ScreenHand() {
    return UIController::instance ? UIController::instance->gameObject().GetComponent<ScreenBot>() : nullptr;
}

void HoleBot::OnAnimationEndLoading() {
    if (phase_ == Phase::Wait) phase_ = Phase::Tap;
}

void HoleBot::OnLevelOver() {
    if (quitAfterLevel) Invoke(&HoleBot::Quit, kQuitDelay);
}

void HoleBot::Quit() {
    engine().RequestQuit(0);
}

// --- The grid ---

void HoleBot::BuildGrid() {
    if (!map) return;
    nx_ = static_cast<int>(std::ceil(map->width / kCell));
    nz_ = static_cast<int>(std::ceil(map->depth / kCell));
    grid_.assign(static_cast<std::size_t>(nx_ * nz_), Cell{});
    movesLevel_ = -1;
    // The fence: keep off the border.
    for (int k = 0; k < nx_ * nz_; ++k) {
        const heft::Vec3 c = CellCentre(k);
        if (std::abs(c.x) > map->width / 2 - kBodyMargin || std::abs(c.z) > map->depth / 2 - kBodyMargin)
            grid_[static_cast<std::size_t>(k)].blocked = true;
    }
    for (const MapLedge& l : map->ledges) {
        const MapFootprint top = l.Footprint();
        Mark(top.x, top.z, top.halfW, top.halfD, 0, 0, -1, false, l.h);
        if (l.ramp == RampSide::None) continue;
        const MapFootprint ramp = l.RampFootprint();
        // The ramp's height falls from h at the ledge to 0 at its foot.
        ForCellsIn(ramp, 0, [&](int k, const heft::Vec3& c) {
            float along = 0; // 0 at the ledge, 1 at the foot
            switch (l.ramp) {
            case RampSide::PlusX:
                along = (c.x - (ramp.x - ramp.halfW)) / (2 * ramp.halfW);
                break;
            case RampSide::MinusX:
                along = ((ramp.x + ramp.halfW) - c.x) / (2 * ramp.halfW);
                break;
            case RampSide::PlusZ:
                along = (c.z - (ramp.z - ramp.halfD)) / (2 * ramp.halfD);
                break;
            case RampSide::MinusZ:
                along = ((ramp.z + ramp.halfD) - c.z) / (2 * ramp.halfD);
                break;
            case RampSide::None:
                break;
            }
            grid_[static_cast<std::size_t>(k)].height = l.h * (1 - std::clamp(along, 0.0f, 1.0f));
        });
    }
    for (const MapObstacle& o : map->obstacles) {
        const MapFootprint f = o.Footprint();
        Mark(f.x, f.z, f.halfW, f.halfD, f.rotY, kBodyMargin, -1, true, 0);
    }
    for (const MapWall& w : map->walls) {
        const MapFootprint f = w.Footprint();
        Mark(f.x, f.z, f.halfW, f.halfD, f.rotY, kBodyMargin, w.level, false, 0);
    }
    dist_.assign(grid_.size(), kInf);
    worthAt_.assign(grid_.size(), 0.0f);
    prev_.assign(grid_.size(), -1);
    targetAt_.assign(grid_.size(), nullptr);
    heap_.reserve(grid_.size());
    reachedCells_.reserve(grid_.size());
    path_.reserve(grid_.size());
}

void HoleBot::Mark(float x, float z, float halfW, float halfD, float rotY, float margin, int wallLevel,
                   bool blocked, float height) {
    ForCellsIn({x, z, halfW, halfD, rotY}, margin, [&](int k, const heft::Vec3&) {
        Cell& cell = grid_[static_cast<std::size_t>(k)];
        cell.blocked |= blocked;
        cell.wallLevel = std::max(cell.wallLevel, wallLevel);
        if (height > 0) cell.height = height;
    });
}

template <typename Visit>
void HoleBot::ForCellsIn(const MapFootprint& f, float margin, Visit visit) const {
    // Turned any way, the rectangle stays within this distance of its centre along x and z.
    const float reach = f.halfW + f.halfD + 2 * std::max(margin, 0.0f) + kCell;
    const int low = CellAt({f.x - reach, 0, f.z - reach});
    const int high = CellAt({f.x + reach, 0, f.z + reach});
    for (int j = low / nx_; j <= high / nx_; ++j)
        for (int i = low % nx_; i <= high % nx_; ++i) {
            const int k = j * nx_ + i;
            const heft::Vec3 c = CellCentre(k);
            if (f.Contains(c.x, c.z, margin)) visit(k, c);
        }
}

int HoleBot::CellAt(const heft::Vec3& p) const {
    const int i = static_cast<int>(std::floor((p.x + map->width / 2) / kCell));
    const int j = static_cast<int>(std::floor((p.z + map->depth / 2) / kCell));
    return std::clamp(j, 0, nz_ - 1) * nx_ + std::clamp(i, 0, nx_ - 1);
}

heft::Vec3 HoleBot::CellCentre(int cell) const {
    const int i = cell % nx_;
    const int j = cell / nx_;
    return heft::Vec3(-map->width / 2 + (float(i) + 0.5f) * kCell, 0,
                      -map->depth / 2 + (float(j) + 0.5f) * kCell);
}

bool HoleBot::Passable(int cell, int sizeLevel) const {
    const Cell& c = grid_[static_cast<std::size_t>(cell)];
    return !c.blocked && c.wallLevel <= sizeLevel;
}

// --- Planning: Dijkstra over the grid from the character's cell to the weight worth the walk most ---

namespace {
// The eight steps to a neighbouring cell, in the order they are tried, and their lengths.
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr float kStepLength[8] = {1, 1, 1, 1, 1.4142f, 1.4142f, 1.4142f, 1.4142f};
} // namespace

void HoleBot::BuildMoves(int sizeLevel) {
    moves_.assign(grid_.size(), 0);
    movesLevel_ = sizeLevel;
    for (int c = 0; c < nx_ * nz_; ++c) {
        const int ci = c % nx_, cj = c / nx_;
        for (int k = 0; k < 8; ++k) {
            const int ni = ci + kSteps[k][0], nj = cj + kSteps[k][1];
            if (ni < 0 || nj < 0 || ni >= nx_ || nj >= nz_) continue;
            const int n = nj * nx_ + ni;
            if (!Passable(n, sizeLevel)) continue;
            const float rise =
                grid_[static_cast<std::size_t>(n)].height - grid_[static_cast<std::size_t>(c)].height;
            if (rise > kStepUp) continue; // dropping off a ledge is fine, climbing one is not
            // No cutting corners past something solid.
            if (kSteps[k][0] && kSteps[k][1] &&
                (!Passable(cj * nx_ + ni, sizeLevel) || !Passable(nj * nx_ + ci, sizeLevel)))
                continue;
            moves_[static_cast<std::size_t>(c)] |= static_cast<std::uint8_t>(1u << k);
        }
    }
}

void HoleBot::Plan(int sizeLevel) {
    if (sizeLevel != movesLevel_) BuildMoves(sizeLevel);
    MarkTargets(sizeLevel);
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    const int start = CellAt(manager->Player->Position());
    // dist_ is infinite everywhere between plans: only the cells reached are set back.
    heap_.clear();
    reachedCells_.clear();
    dist_[static_cast<std::size_t>(start)] = 0;
    prev_[static_cast<std::size_t>(start)] = -1; // every other cell of the path is set below
    reachedCells_.push_back(start);
    heap_.push_back({0.0f, start});
    const auto later = [](const auto& a, const auto& b) { return a.first > b.first; };
    int offsets[8];
    for (int k = 0; k < 8; ++k)
        offsets[k] = kSteps[k][1] * nx_ + kSteps[k][0];
    target_ = nullptr;
    int reached = -1;
    float richest = 0; // the most any heap holds: no cell farther than it allows can do better
    for (int c : markedCells_)
        richest = std::max(richest, worthAt_[static_cast<std::size_t>(c)]);
    float best = 0;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const auto [d, c] = heap_.back();
        heap_.pop_back();
        if (d > dist_[static_cast<std::size_t>(c)]) continue;
        // Cells leave the heap nearest first.
        const float metres = d * kCell + kWalkHeadStart;
        if (richest / metres <= best) break;
        if (ItemWeight* w = targetAt_[static_cast<std::size_t>(c)]) {
            const float worth = worthAt_[static_cast<std::size_t>(c)] / metres;
            if (worth > best) {
                best = worth;
                target_ = w;
                reached = c;
            }
        }
        const unsigned moves = moves_[static_cast<std::size_t>(c)];
        for (int k = 0; k < 8; ++k) {
            if (!(moves & (1u << k))) continue;
            const int n = c + offsets[k];
            const float nd = d + kStepLength[k];
            if (nd >= dist_[static_cast<std::size_t>(n)]) continue;
            if (dist_[static_cast<std::size_t>(n)] == kInf) reachedCells_.push_back(n);
            dist_[static_cast<std::size_t>(n)] = nd;
            prev_[static_cast<std::size_t>(n)] = c;
            heap_.push_back({nd, n});
            std::push_heap(heap_.begin(), heap_.end(), later);
        }
    }
    for (int c : markedCells_)
        targetAt_[static_cast<std::size_t>(c)] = nullptr;
    for (int c : reachedCells_)
        dist_[static_cast<std::size_t>(c)] = kInf;
    path_.clear();
    for (int c = reached; c >= 0; c = prev_[static_cast<std::size_t>(c)])
        path_.push_back(c);
    std::reverse(path_.begin(), path_.end());
}

void HoleBot::MarkTargets(int sizeLevel) {
    // The weights it can lift that nothing has taken yet and it has not given up on.
    const double now = heft::Time::GameTime();
    std::erase_if(skipped_, [now](const auto& s) { return s.second < now; });
    markedCells_.clear();
    for (ItemWeight* w : ItemWeight::Active(engine())) {
        if (w->idWeight > sizeLevel) continue;
        const auto* collider = w->gameObject().GetComponent<heft::Collider>();
        if (!collider || !collider->enabled()) continue; // already flying to the character
        if (std::any_of(skipped_.begin(), skipped_.end(), [w](const auto& s) { return s.first == w; }))
            continue;
        const int cell = CellAt(w->transform().Position());
        ItemWeight*& slot = targetAt_[static_cast<std::size_t>(cell)];
        if (slot) continue;
        slot = w;
        markedCells_.push_back(cell);
    }
    // A player heads for the big pile, not the nearest dumbbell.
    const auto& kinds = DataManager::instance->DataWeight;
    spots_.clear();
    for (int c : markedCells_) {
        const heft::Vec3 at = CellCentre(c);
        const std::size_t kind = static_cast<std::size_t>(targetAt_[static_cast<std::size_t>(c)]->idWeight);
        spots_.push_back({at.x, at.z, kinds[kind].exp, (c % nx_) / kBucketCells, (c / nx_) / kBucketCells});
    }
    BucketSpots();
    for (std::size_t a = 0; a < spots_.size(); ++a) {
        const Spot& at = spots_[a];
        near_.clear();
        for (int j = std::max(at.bucketJ - 1, 0); j <= std::min(at.bucketJ + 1, bucketsDown_ - 1); ++j)
            for (int i = std::max(at.bucketI - 1, 0); i <= std::min(at.bucketI + 1, bucketsAcross_ - 1);
                 ++i) {
                const auto bucket = static_cast<std::size_t>(j * bucketsAcross_ + i);
                near_.insert(near_.end(), bucketed_.begin() + bucketStart_[bucket],
                             bucketed_.begin() + bucketStart_[bucket + 1]);
            }
        std::sort(near_.begin(), near_.end()); // summed in the order of markedCells_
        float worth = 0;
        for (int n : near_) {
            const Spot& b = spots_[static_cast<std::size_t>(n)];
            const float dx = at.x - b.x, dz = at.z - b.z;
            if (dx * dx + dz * dz <= kHeapRadius * kHeapRadius) worth += b.exp;
        }
        worthAt_[static_cast<std::size_t>(markedCells_[a])] = worth;
    }
}

void HoleBot::BucketSpots() {
    bucketsAcross_ = nx_ / kBucketCells + 1;
    bucketsDown_ = nz_ / kBucketCells + 1;
    bucketStart_.assign(static_cast<std::size_t>(bucketsAcross_ * bucketsDown_) + 1, 0);
    for (const Spot& s : spots_)
        ++bucketStart_[static_cast<std::size_t>(s.bucketJ * bucketsAcross_ + s.bucketI) + 1];
    std::partial_sum(bucketStart_.begin(), bucketStart_.end(), bucketStart_.begin());
    bucketFill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    bucketed_.resize(spots_.size());
    for (std::size_t n = 0; n < spots_.size(); ++n) // in spots_'s order within each bucket
        bucketed_[static_cast<std::size_t>(bucketFill_[static_cast<std::size_t>(
            spots_[n].bucketJ * bucketsAcross_ + spots_[n].bucketI)]++)] = static_cast<int>(n);
}

heft::Vec2 HoleBot::Heading() const {
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    if (!target_ || path_.empty()) return heft::Vec2(0.0f);
    const heft::Vec3 at = manager->Player->Position();
    // The farthest of the next few path cells it can walk to in a straight line, so it cuts
    // no corner around a ramp's side or an obstacle.
    std::size_t ahead = std::min<std::size_t>(kLookAhead, path_.size() - 1);
    while (ahead > 1 && !StraightWalk(path_[0], path_[ahead]))
        --ahead;
    heft::Vec3 aim = path_.size() <= 2 ? target_->transform().Position() : CellCentre(path_[ahead]);
    const heft::Vec2 d(aim.x - at.x, aim.z - at.z);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 1e-4f ? d / len : heft::Vec2(0.0f);
}

bool HoleBot::StraightWalk(int from, int to) const {
    const heft::Vec3 a = CellCentre(from), b = CellCentre(to);
    const int samples = static_cast<int>(std::ceil(glm::length(b - a) / (kCell / 2)));
    int last = from;
    for (int k = 1; k <= samples; ++k) {
        const int cell = CellAt(a + (b - a) * (float(k) / float(samples)));
        if (cell == last) continue;
        const Cell& c = grid_[static_cast<std::size_t>(cell)];
        if (c.blocked || std::abs(c.height - grid_[static_cast<std::size_t>(last)].height) > kStepUp)
            return false;
        last = cell;
    }
    return true;
}

// --- The finger ---

heft::Vec2 HoleBot::ThumbPoint() const {
    // Where a thumb rests: below the character, so the stick does not hide him.
    const heft::Screen& s = engine().screen;
    return ScreenCentre() - heft::Vec2(0, float(s.height) * kThumbBelowCentre);
}

heft::Vec2 HoleBot::ScreenCentre() const {
    const heft::Screen& s = engine().screen;
    return heft::Vec2(float(s.width) / 2, float(s.height) / 2);
}

void HoleBot::Press(const heft::Vec2& direction) {
    // Keep the finger just inside the knob's reach from the base, along the heading: the stick
    // points exactly that way and the base stays where the finger went down.
    const heft::Canvas* canvas =
        joystick ? joystick->gameObject().GetComponentInParent<heft::Canvas>() : nullptr;
    if (!canvas || !joystick->center) return;
    const float scale = canvas->scaleFactor();
    const heft::Vec2 base = joystick->center->anchoredPosition() * scale + ScreenCentre();
    const float reach = joystick->center->size().x * joystick->range * scale * kFingerReach;
    if (heft::Input* input = engine().GetSystem<heft::Input>()) input->QueueMove(base + direction * reach);
}

void HoleBot::DropVanishedTarget() {
    const auto& active = ItemWeight::Active(engine());
    if (target_ && std::find(active.begin(), active.end(), target_) == active.end()) target_ = nullptr;
}

bool HoleBot::GameOver() const {
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    return !manager || manager->outOfTime || (manager->isStartGame && manager->time <= 0);
}

void HoleBot::Update() {
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    const DataManager* data = DataManager::instance;
    heft::Input* input = engine().GetSystem<heft::Input>();
    if (!manager || !data || !map || grid_.empty() || !input) return;
    switch (phase_) {
    case Phase::Wait:
        return;
    case Phase::Tap: // the first tap starts the hole game, once the tutorial is over
        if (Tutorial::instance && Tutorial::instance->IsRunning()) return;
        if (const ScreenBot* hand = ScreenHand(); hand && hand->Shopping()) return; // upgrades first
        input->QueueDown(ThumbPoint());
        phase_ = Phase::Lift;
        return;
    case Phase::Lift:
        input->QueueUp(ThumbPoint());
        phase_ = Phase::Press;
        return;
    case Phase::Press: // the finger that steers
        if (!manager->isStartGame) {
            phase_ = Phase::Tap; // the tap did not start play: tap again
            return;
        }
        if (const ScreenBot* hand = ScreenHand(); hand && hand->WantsFinger()) return;
        input->QueueDown(ThumbPoint());
        phase_ = Phase::Steer;
        stuckSince_ = heft::Time::GameTime();
        stuckFrom_ = manager->Player->Position();
        return;
    case Phase::Steer:
        break;
    case Phase::Done: // until a revive gives the round more time
        if (!GameOver() && !ItemWeight::Active(engine()).empty()) phase_ = Phase::Press;
        return;
    }
    if (GameOver() || ItemWeight::Active(engine()).empty()) {
        input->QueueUp(input->PointerPosition(0));
        phase_ = Phase::Done;
        return;
    }
    if (const ScreenBot* hand = ScreenHand(); hand && hand->WantsFinger()) {
        input->QueueUp(input->PointerPosition(0)); // the thumb goes to a boost
        phase_ = Phase::Press;
        return;
    }
    const double now = heft::Time::GameTime();
    DropVanishedTarget();
    if (now >= nextPlan_ || !target_) {
        Plan(data->LevelSize);
        nextPlan_ = now + kReplanPeriod;
    }
    const heft::Vec3 at = manager->Player->Position();
    if (glm::length(at - stuckFrom_) > kStuckDistance) {
        stuckFrom_ = at;
        stuckSince_ = now;
    } else if (target_ && now - stuckSince_ > kStuckTime) {
        skipped_.push_back({target_, now + kSkipTime});
        target_ = nullptr;
        stuckSince_ = now;
    }
    Press(Heading());
}
