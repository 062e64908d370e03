#pragma once
// The tween system: owns every running tween and sequence in a pool and advances them once a
// frame, after the behaviours' Update and the scheduler (app/SystemTable.cpp installs it). Game
// code starts tweens through Tweens (Tweens.h) and steers them through their handles
// (TweenOptions.h).
//
// A frame's pass, for each top-level tween in the order they were started:
//   1. skip it in the frame it was started in (its clock starts at that moment),
//   2. run down its delay on its clock (game time, or real time for Clock::Real),
//   3. read its start value from the target when the delay is over,
//   4. advance its loops, apply the eased value, run OnUpdate; at the end run OnComplete.
// A tween whose target object is destroyed is killed without completing (OnObjectDestroyed).
//
// Cost: one walk over the running tweens per frame; records are reused from a free list and
// the per-frame lists keep their capacity, so steady play allocates nothing. Starting a tween
// from a warm pool allocates only for callbacks whose captures outgrow std::function's small
// buffer. Kill(target) scans the live tweens; an object's destruction scans them only when a
// tween may be linked to it (counts of linked tweens in buckets by object say when none is), so
// tearing down a large scene costs a lookup per object.

#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRecord.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace heft {

class TweenManager : public System {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update() override;
    void OnObjectDestroyed(GameObject& object) override;
    void Dump(nlohmann::json& root) const override;

    // --- Starting (Tweens.h wraps these) ---
    // `end` and `param` in the kind's form (see TweenKind).
    TweenId StartTransform(TweenKind kind, Transform& transform, const Vec4& end, float duration,
                           const Vec4& param = Vec4(0.0f));
    TweenId StartValue(TweenAccess access, const Vec4& end, float duration, const void* target);
    TweenId StartSequence();

    // --- Sequences (TweenSequence wraps these) ---
    enum class Placement { Append, Join, Insert };
    // Puts a top-level tween that has not run yet on the sequence's time line; false (with an
    // error line) when either handle is stale or the item cannot be placed.
    bool Place(TweenId sequence, TweenId item, Placement placement, float seconds = 0);
    void AppendInterval(TweenId sequence, float seconds);
    // At `seconds`, or at the end of the time line when negative.
    void AddCallback(TweenId sequence, float seconds, std::function<void()> callback);
    float Duration(TweenId id) const;

    // --- Settings and control by handle; stale handles are ignored ---
    void SetEase(TweenId id, const Easing& ease);
    void SetCurve(TweenId id, const EaseCurve& curve);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetClock(TweenId id, Clock clock);
    void SetOnUpdate(TweenId id, std::function<void()> callback);
    void SetOnComplete(TweenId id, std::function<void()> callback);
    void SetTarget(TweenId id, const void* target);
    void SetLink(TweenId id, GameObject* object);
    void Kill(TweenId id, bool complete);
    bool IsActive(TweenId id) const;

    // Kills every live tween (top level or inside a sequence) whose target is `target`;
    // complete: each first jumps to its end value and runs OnComplete. Returns how many. A null
    // target matches nothing.
    int KillTarget(const void* target, bool complete);
    bool IsTweening(const void* target) const;
    // Live top-level tweens and sequences.
    std::size_t ActiveCount() const;
    // Those of them whose linked object (null for a tween linked to none) passes `counts`.
    std::size_t ActiveCountLinked(const std::function<bool(const GameObject* link)>& counts) const;

private:
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    std::uint32_t Allocate(TweenKind kind, float duration);
    void Release(std::uint32_t index);
    // Frees the records the last pass found dead.
    void ReleaseDead();

    void Advance(std::uint32_t index, float dt);
    void Begin(std::uint32_t index);
    // Applies the tween at `position` seconds into loop `loop`, then its OnUpdate.
    void ApplyAt(std::uint32_t index, float position, int loop);
    void ApplySequence(std::uint32_t index, float time);
    void ApplyItem(std::uint32_t index, float local);
    // Jumps to the final value (as if every loop had run) and runs OnComplete.
    void Finish(std::uint32_t index);
    void KillRecord(std::uint32_t index, bool complete);
    // Makes the tween and a sequence's items stale at once; the slots are freed later.
    void MarkDead(std::uint32_t index);
    void RunComplete(std::uint32_t index);
    // Item length on a sequence's time line: delay plus every loop (endless counts once).
    float SpanOf(const TweenRecord& record) const;
    // Sets a live record's link, keeping linked_ in step.
    void Link(TweenRecord& record, GameObject* object);
    // The record no longer counts towards its link (it is dying or going).
    void Unlink(const TweenRecord& record);

    std::vector<TweenRecord> records_;
    // Same index as records_, in chunks that never move: the pool grows a chunk at a time.
    static constexpr std::size_t kHookChunk = 256;
    std::vector<std::unique_ptr<TweenHooks[]>> hookChunks_;
    TweenHooks& Hooks(std::uint32_t index) { return hookChunks_[index / kHookChunk][index % kHookChunk]; }
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_; // top-level tweens in start order; dead ones dropped after the pass
    std::vector<std::uint32_t> releasing_; // dead records found by the pass, freed after it
    std::vector<std::uint32_t> scratch_;   // kill-by-target sets, stacked when nested
    // Live tweens that are not dying, counted by their linked object's bucket: a bucket at 0 says
    // no tween is linked to any object in it. A fixed table, so it never allocates.
    static constexpr std::size_t kLinkBuckets = 4096;
    static std::size_t LinkBucket(const GameObject* object);
    std::vector<std::uint32_t> linked_ = std::vector<std::uint32_t>(kLinkBuckets, 0);
};

} // namespace heft
