/*
 * Runs tweens from a pool of records addressed by index and generation, so a handle to an ended
 * tween finds nothing even when its slot is reused. Starting a tween takes a slot and lists it;
 * Update steps the listed tweens, which read their start value at the first step, write eased
 * values and run callbacks. A tween placed in a sequence leaves the list and follows the
 * sequence's time. Killing only marks a record, and the end of Update frees it. Callbacks may
 * start tweens and so move the records: fetch a record again after anything that can run one.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
constexpr float kEpsilon = 1e-5f;         // sums of frame steps land a hair short of round times
constexpr std::size_t kInitialPool = 256; // records made up front; the pool doubles when full
} // namespace

TweenManager::TweenManager() {
    records_.reserve(kInitialPool);
    free_.reserve(kInitialPool);
    active_.reserve(kInitialPool);
    releasing_.reserve(kInitialPool);
    scratch_.reserve(kInitialPool);
}

TweenManager::~TweenManager() = default;

// --- Pool ---

TweenRecord* TweenManager::Find(TweenId id) {
    if (id.index >= records_.size()) return nullptr;
    TweenRecord& r = records_[id.index];
    // A dying record counts as gone although its slot is still occupied, so settings and kills
    // through its handle do nothing.
    return r.live && !r.dying && r.generation == id.generation ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

// Takes a free slot or grows the pool, and lists the tween as active. Growing can move every
// record, so references taken before this call must not be used after it.
std::uint32_t TweenManager::Allocate(TweenKind kind, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        // Hooks are made in whole chunks that stay where they are when the list of chunks grows,
        // so a reference to them survives new tweens, unlike one to a record.
        if (index % kHookChunk == 0) hookChunks_.push_back(std::make_unique<TweenHooks[]>(kHookChunk));
        // The index lists never hold more than the pool: keep their capacity in step, so
        // pushing to them later never reaches the heap.
        const std::size_t capacity = records_.capacity();
        free_.reserve(capacity);
        active_.reserve(capacity);
        releasing_.reserve(capacity);
        scratch_.reserve(capacity);
    }
    TweenRecord& r = records_[index];
    // The generation outlives the reset; starting it over would let old handles match the slot's
    // new tween.
    const std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.live = true;
    r.kind = kind;
    r.duration = duration > 0 ? duration : 0.0f; // also turns NaN into 0
    r.createdFrame = engine().time.frameCount;
    r.ease = Easing::Of(kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad);
    active_.push_back(index);
    return index;
}

std::size_t TweenManager::LinkBucket(const GameObject* object) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    // The shift by 4 drops low address bits that alignment tends to leave equal; the top 12 bits
    // of the product then pick the bucket. Different objects may share one.
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 52) % kLinkBuckets;
}

void TweenManager::Link(TweenRecord& r, GameObject* object) {
    Unlink(r);
    r.link = object;
    // The buckets count linked records that are not dying. Link, Unlink and MarkDead must keep to
    // this, or OnObjectDestroyed could skip an object that still has tweens.
    if (object && !r.dying) ++linked_[LinkBucket(object)];
}

void TweenManager::Unlink(const TweenRecord& r) {
    if (!r.link || r.dying) return;
    std::uint32_t& count = linked_[LinkBucket(r.link)];
    HEFT_ASSERT(count > 0, "a linked tween was counted in its object's bucket");
    --count;
}

void TweenManager::Release(std::uint32_t index) {
    TweenRecord& r = records_[index];
    if (!r.live) return;
    Unlink(r);
    r.link = nullptr;
    // MarkDead has already moved a dying record's generation on, so only one released without
    // dying needs it here. On overflow the generation skips 0.
    if (!r.dying && ++r.generation == 0) r.generation = 1;
    r.live = false;
    r.dying = false;
    TweenHooks& h = Hooks(index);
    for (const SequenceItem& item : h.items)
        Release(item.index);
    h.items.clear();
    h.access = std::monostate{};
    h.onUpdate = nullptr;
    h.onComplete = nullptr;
    // The slot becomes free last: clearing the hooks above can run destructors that start tweens,
    // and those must not be given this slot halfway through.
    free_.push_back(index);
}

void TweenManager::ReleaseDead() {
    // Releasing runs the destructors of callback captures, which may start tweens: the list
    // is by index and new tweens only append to active_.
    for (std::size_t k = 0; k < releasing_.size(); ++k)
        Release(releasing_[k]);
    releasing_.clear();
}

// --- The frame's pass ---

void TweenManager::Update() {
    // One walk both advances the tweens and drops the dead from the list. Tweens started by
    // callbacks land past `count` and wait for the next frame; ones killed behind the walk
    // are dropped next frame.
    const FrameTime& time = engine().time;
    const std::size_t count = active_.size();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = active_[k];
        if (const TweenRecord& r = records_[index];
            r.live && !r.dying && r.parent == kNoTween && r.createdFrame < time.frameCount)
            Advance(index, r.clock == Clock::Real ? time.unscaledDeltaTime : time.deltaTime);
        // Looked up again because the callbacks in Advance may have grown the pool and moved the
        // records.
        const TweenRecord& r = records_[index];
        if (!r.live || r.parent != kNoTween) continue; // placed in a sequence: it runs from there
        if (r.dying)
            releasing_.push_back(index);
        else
            active_[kept++] = index;
    }
    // Closes the gap between the kept entries and those added during the walk: with 5 entries, 2
    // dropped and 1 started meanwhile, entries 3 and 4 go and the new one moves from 5 to 3.
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept),
                  active_.begin() + static_cast<std::ptrdiff_t>(count));
    ReleaseDead();
}

void TweenManager::Advance(std::uint32_t index, float dt) {
    if (TweenRecord& r = records_[index]; r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > kEpsilon) return;
        // The part of the step beyond the delay goes to the tween: with 0.01 s of delay left, a
        // 0.03 s step moves it by 0.02 s.
        dt = std::max(0.0f, -r.delayLeft);
        r.delayLeft = 0;
    }
    if (!records_[index].started) Begin(index);
    TweenRecord& r = records_[index];
    if (r.dying) return;
    r.position += dt;
    // A tween without duration, an empty sequence included, completes at its first step; this also
    // keeps the divisions below from dividing by zero.
    if (r.duration <= 0) {
        KillRecord(index, true);
        return;
    }
    if (r.position + kEpsilon < r.duration) {
        ApplyAt(index, r.position, r.loopsDone);
        return;
    }
    // Counts the loop ends passed in this step, as a long frame can cross several: at position 1.2
    // with a duration of 0.5 it is 2, and 0.2 s carries into the next loop. The 64-bit sum cannot
    // overflow when added to loopsDone.
    const auto whole = static_cast<std::int64_t>(std::floor((r.position + kEpsilon) / r.duration));
    if (r.loops >= 0 && r.loopsDone + whole >= r.loops) {
        KillRecord(index, true);
        return;
    }
    const int finishedLoop = r.loopsDone;
    const std::int64_t loopsDone = r.loopsDone + whole;
    r.loopsDone = static_cast<int>(r.loops < 0 ? loopsDone % 2 : loopsDone); // endless: parity is enough
    r.position = std::max(0.0f, r.position - static_cast<float>(whole) * r.duration);
    const float position = r.position;
    const int loop = r.loopsDone;
    // A sequence first plays out the loop it leaves, so items at its end complete.
    if (r.kind == TweenKind::Sequence) ApplyAt(index, r.duration, finishedLoop);
    if (!records_[index].dying) ApplyAt(index, position, loop);
}

void TweenManager::Begin(std::uint32_t index) {
    records_[index].started = true;
    const TweenKind kind = records_[index].kind;
    if (kind == TweenKind::Sequence || kind == TweenKind::Callback) return;
    // The start is read here, after any delay, and not when the tween is created, so it picks up
    // whatever moved the value in between.
    const Vec4 value = ReadTweenValue(records_[index], Hooks(index));
    records_[index].start = value;
}

// Writes the value for one position within one loop. Odd yoyo loops mirror t before easing, so the
// way back retraces the way there: a quarter into loop 1 gives t = 0.75. Without a duration, t is
// 1, or 0 on a mirrored loop.
void TweenManager::ApplyAt(std::uint32_t index, float position, int loop) {
    const TweenRecord& r = records_[index];
    const bool forward = r.loopType == LoopType::Restart || loop % 2 == 0;
    float t = r.duration > 0 ? std::clamp(position / r.duration, 0.0f, 1.0f) : 1.0f;
    if (!forward) t = 1.0f - t;
    const float eased = r.hasCurve ? Hooks(index).curve.Evaluate(t) : r.ease.Evaluate(t);
    if (r.kind == TweenKind::Sequence)
        ApplySequence(index, eased * r.duration);
    else if (r.kind != TweenKind::Callback)
        WriteTweenValue(r, Hooks(index), eased, t);
    if (records_[index].hasOnUpdate && !records_[index].dying) Hooks(index).onUpdate();
}

void TweenManager::ApplySequence(std::uint32_t index, float time) {
    // Going back (a yoyo's return), later items are undone first so earlier ones have the
    // last word, as they had going forwards.
    const bool backward = time < records_[index].param.z;
    records_[index].param.z = time;
    const std::size_t n = Hooks(index).items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const SequenceItem item = Hooks(index).items[backward ? n - 1 - k : k];
        ApplyItem(item.index, time - item.start);
        if (records_[index].dying) return; // an item's callback ended the sequence
    }
}

// Brings a sequence's item to `local`, the time since its place in the sequence. An item begins
// only once its delay is over, so its start value includes what earlier items did.
void TweenManager::ApplyItem(std::uint32_t index, float local) {
    if (const TweenRecord& r = records_[index]; !r.live || r.dying) return;
    if (!records_[index].started) {
        if (local + kEpsilon < records_[index].delay) return; // not reached yet
        Begin(index);
    }
    TweenRecord& r = records_[index];
    if (r.dying) return;
    const float span = SpanOf(r);
    const float clamped = std::clamp(local, 0.0f, span);
    const bool atEnd = local + kEpsilon >= span;
    if (clamped == r.lastLocal && atEnd == r.reachedEnd) return; // nothing moved
    // Completion runs when the end is newly reached. Moving back before the end clears reachedEnd,
    // so the item completes again on the sequence's next loop.
    const bool completes = atEnd && !r.reachedEnd;
    r.lastLocal = clamped;
    r.reachedEnd = atEnd;
    const int loops = r.loops < 0 ? 1 : r.loops;
    if (r.duration <= 0 && !atEnd) return; // an instant item undoes nothing when passed backwards
    int loop = loops - 1;
    float position = r.duration;
    if (!atEnd) {
        const float within = std::max(0.0f, clamped - r.delay);
        // With a delay of 0.5, a duration of 1 and 2 loops, local 1.7 gives within 1.2, loop 1 and
        // position 0.2. The cap keeps rounding near the end from yielding a loop too many. The
        // duration is above 0 here because the check before has returned otherwise.
        loop = std::min(static_cast<int>(within / r.duration), loops - 1);
        position = within - static_cast<float>(loop) * r.duration;
    }
    ApplyAt(index, position, loop);
    if (completes) RunComplete(index);
}

// Delay and loops together: 0.5 + 1 * 2 = 2.5. An endless tween counts as one loop, since a
// sequence needs a finite length.
float TweenManager::SpanOf(const TweenRecord& r) const {
    return r.delay + r.duration * static_cast<float>(r.loops < 0 ? 1 : r.loops);
}

void TweenManager::Finish(std::uint32_t index) {
    if (!records_[index].started) Begin(index);
    if (records_[index].dying) return;
    // A sequence's items pass their ends on the way, running the completions not yet run.
    const TweenRecord& r = records_[index];
    // The last loop decides where the value rests: a yoyo of 2 loops ends back at its start. An
    // endless tween is finished as loop 0, on its end value.
    ApplyAt(index, r.duration, r.loops < 0 ? 0 : r.loops - 1);
}

// The order matters: the final value is written first, the record is marked dead, and only then
// does the completion run. Inside that callback the handle is therefore already inactive, and
// killing it again cannot run the completion twice.
void TweenManager::KillRecord(std::uint32_t index, bool complete) {
    if (const TweenRecord& r = records_[index]; !r.live || r.dying) return;
    if (complete) Finish(index);
    if (records_[index].dying) return; // the last update's callback killed it already
    MarkDead(index);
    if (complete) RunComplete(index);
}

void TweenManager::MarkDead(std::uint32_t index) {
    TweenRecord& r = records_[index];
    if (!r.dying) {
        // Must come before dying is set, since Unlink ignores dying records and the bucket would
        // stay counted.
        Unlink(r);
        r.dying = true;
        if (++r.generation == 0) r.generation = 1;
    }
    // A sequence takes its items with it, nested ones included. Their hooks stay until Release, so
    // a callback that kills its own tween is not destroyed while it runs.
    for (const SequenceItem& item : Hooks(index).items)
        MarkDead(item.index);
}

void TweenManager::RunComplete(std::uint32_t index) {
    if (records_[index].hasOnComplete) Hooks(index).onComplete();
}

// --- Targets going away ---

void TweenManager::OnObjectDestroyed(GameObject& object) {
    // An empty bucket proves that nothing is linked to the object and saves the walk; a filled one
    // may belong to another object, hence the comparison below.
    if (linked_[LinkBucket(&object)] == 0) return;
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].live && records_[i].link == &object) KillRecord(i, false);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0; // value tweens without a target are not one group
    // Decide the set first: completions may start new tweens on the same target. The set sits
    // on top of scratch_, so a completion that kills by target in turn stacks its own above it.
    const std::size_t base = scratch_.size();
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].live && !records_[i].dying && records_[i].target == target) scratch_.push_back(i);
    const std::size_t end = scratch_.size();
    for (std::size_t k = base; k < end; ++k)
        KillRecord(scratch_[k], complete);
    scratch_.resize(base);
    // The number of tweens matched, including any that an earlier completion in the loop killed
    // first.
    return static_cast<int>(end - base);
}

// Unlike ActiveCount, this searches the whole pool, so items inside sequences and tweens still
// waiting out a delay count too.
bool TweenManager::IsTweening(const void* target) const {
    return target && std::any_of(records_.begin(), records_.end(), [target](const TweenRecord& r) {
               return r.live && !r.dying && r.target == target;
           });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [this](std::uint32_t i) {
        const TweenRecord& r = records_[i];
        // The list can still hold tweens killed or placed in a sequence since the last walk, so
        // both are left out here.
        return r.live && !r.dying && r.parent == kNoTween;
    }));
}

std::size_t TweenManager::ActiveCountLinked(const std::function<bool(const GameObject* link)>& counts) const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [&](std::uint32_t i) {
        const TweenRecord& r = records_[i];
        // The predicate also sees tweens without a link, as null.
        return r.live && !r.dying && r.parent == kNoTween && counts(r.link);
    }));
}

void TweenManager::Dump(nlohmann::json& root) const {
    const std::size_t active = ActiveCount();
    root["tweens"] = {{"active", active}, {"pool", records_.size()}};
    root["counts"]["tweens"] = active;
}

// --- Starting ---

TweenId TweenManager::StartTransform(TweenKind kind, Transform& transform, const Vec4& end, float duration,
                                     const Vec4& param) {
    const std::uint32_t index = Allocate(kind, duration);
    TweenRecord& r = records_[index];
    r.transform = &transform;
    r.target = &transform;
    // The link makes OnObjectDestroyed end the tween, so the transform pointer is not used after
    // its object is gone.
    Link(r, &transform.gameObject());
    r.end = end;
    r.param = param;
    if (kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation)
        r.seed = engine().random.NextU32();
    return TweenId{index, r.generation};
}

// Nothing is linked here: if `access` refers to an object that can go away, SetLink or a kill has
// to end the tween in time.
TweenId TweenManager::StartValue(TweenAccess access, const Vec4& end, float duration, const void* target) {
    const std::uint32_t index = Allocate(TweenKind::Value, duration);
    Hooks(index).access = std::move(access);
    TweenRecord& r = records_[index];
    r.end = end;
    r.target = target;
    return TweenId{index, r.generation};
}

TweenId TweenManager::StartSequence() {
    const std::uint32_t index = Allocate(TweenKind::Sequence, 0);
    return TweenId{index, records_[index].generation};
}

// --- Sequences ---

bool TweenManager::Place(TweenId sequence, TweenId item, Placement placement, float seconds) {
    TweenRecord* s = Find(sequence);
    TweenRecord* it = Find(item);
    if (!s || !it || s->kind != TweenKind::Sequence || sequence == item) {
        Log::Error("tween sequence: a stale handle or a sequence placed in itself was ignored");
        return false;
    }
    // A position above 0 or a partly used delay shows that time has already passed, even if the
    // tween has not started.
    if (s->started || s->position > 0 || it->parent != kNoTween || it->started || it->delayLeft < it->delay) {
        Log::Error("tween sequence: only tweens that have not run yet go on a sequence that has not run yet");
        return false;
    }
    // Walks up through the holders, because a cycle would make MarkDead and Release recurse
    // without end.
    for (std::uint32_t p = s->parent; p != kNoTween; p = records_[p].parent)
        if (p == item.index) {
            Log::Error("tween sequence: a sequence cannot hold one of its own holders");
            return false;
        }
    float at = std::max(0.0f, seconds);
    if (placement == Placement::Append) at = s->duration;
    if (placement == Placement::Join) at = s->param.x;
    it->parent = sequence.index;
    // param.x remembers where the latest item starts, for Join. Appending 1 s and then 0.5 s puts
    // them at 0 and 1; joining a 2 s item also puts it at 1, and the duration becomes 3.
    s->param.x = at;
    // The span is taken at this moment, so an item's delay and loops have to be set before it is
    // placed.
    s->duration = std::max(s->duration, at + SpanOf(*it));
    Hooks(sequence.index).items.push_back(SequenceItem{item.index, at});
    return true;
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
    TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->started) return;
    // Only the length grows: the next Append lands after the gap, while a Join still goes with the
    // latest item.
    s->duration += std::max(0.0f, seconds);
}

// The callback becomes an item of no duration whose completion is the call. Negative seconds
// append it at the current end. `s` may dangle after Allocate, so only the handle is used from
// there on.
void TweenManager::AddCallback(TweenId sequence, float seconds, std::function<void()> callback) {
    const TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->started) return;
    const std::uint32_t index = Allocate(TweenKind::Callback, 0);
    Hooks(index).onComplete = std::move(callback);
    records_[index].hasOnComplete = static_cast<bool>(Hooks(index).onComplete);
    const TweenId item{index, records_[index].generation};
    Place(sequence, item, seconds < 0 ? Placement::Append : Placement::Insert, seconds);
}

// The length of one loop without delay, for a sequence as built so far; 0 for a stale handle.
float TweenManager::Duration(TweenId id) const {
    const TweenRecord* r = Find(id);
    return r ? r->duration : 0.0f;
}

// --- Settings ---

void TweenManager::SetEase(TweenId id, const Easing& ease) {
    if (TweenRecord* r = Find(id)) {
        r->ease = ease;
        // Whichever of SetEase and SetCurve comes last wins, even while the tween runs.
        r->hasCurve = false;
    }
}

void TweenManager::SetCurve(TweenId id, const EaseCurve& curve) {
    if (TweenRecord* r = Find(id)) {
        Hooks(id.index).curve = curve;
        r->hasCurve = true;
    }
}

void TweenManager::SetDelay(TweenId id, float seconds) {
    if (TweenRecord* r = Find(id); r && !r->started) {
        r->delay = seconds > 0 ? seconds : 0.0f;
        r->delayLeft = r->delay;
    }
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type) {
    if (TweenRecord* r = Find(id); r && !r->started) {
        // Any negative count means endless, and 0 is raised to 1.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
}

void TweenManager::SetClock(TweenId id, Clock clock) {
    // Update reads the clock only for tweens outside sequences; an item goes by its sequence's
    // time.
    if (TweenRecord* r = Find(id)) r->clock = clock;
}

void TweenManager::SetOnUpdate(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Find(id)) {
        Hooks(id.index).onUpdate = std::move(callback);
        r->hasOnUpdate = static_cast<bool>(Hooks(id.index).onUpdate);
    }
}

void TweenManager::SetOnComplete(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Find(id)) {
        Hooks(id.index).onComplete = std::move(callback);
        // An empty function leaves the flag false, so RunComplete does not call it, which would
        // throw.
        r->hasOnComplete = static_cast<bool>(Hooks(id.index).onComplete);
    }
}

void TweenManager::SetTarget(TweenId id, const void* target) {
    // Changes only the group that KillTarget and IsTweening look for, not what the tween writes
    // to.
    if (TweenRecord* r = Find(id)) r->target = target;
}

void TweenManager::SetLink(TweenId id, GameObject* object) {
    if (TweenRecord* r = Find(id)) Link(*r, object);
}

void TweenManager::Kill(TweenId id, bool complete) {
    // The handle is checked before its index is used, so a stale one cannot kill the slot's next
    // tween.
    if (Find(id)) KillRecord(id.index, complete);
}

bool TweenManager::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

} // namespace heft
