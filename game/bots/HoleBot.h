#pragma once
// The hole game's bot (--autoplay): plays as a person would, through the real joystick (pointer
// 0 goes down, moves and lifts). Once the loading screen has ended (OnAnimationEndLoading) and
// the tutorial, when one runs, is over (the screens' bot presses through it) and the screens'
// bot has bought the upgrades it can pay for, it taps to start, and taps again until play has
// started (lifting its finger whenever the screens' bot is about to tap a boost); then it walks to the
// weight it can lift that is worth the walk most (the experience of the heap round it over the
// path's length) along a path over the map (round obstacles, up ramps, through walls it is strong
// enough to break), re-planning four times a second, and lets go when the hole game ends, until
// a revive gives it more time.
//
// The path runs on a grid of the map's floor (0.5 m cells) made from the level's map data:
// obstacles and too-strong walls block, ledge tops are reached by their ramps, and the
// character may drop off a ledge but not climb one.
//
// With `quitAfterLevel` it ends the run a second after the hole game posts its end.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

struct MapData;
struct MapFootprint;
class ItemWeight;
class Joystick;
class ScreenBot;

class HoleBot : public heft::Behaviour {
public:
    static constexpr float kCell = 0.5f;          // metres
    static constexpr float kReplanPeriod = 0.25f; // seconds of game time
    static constexpr float kStepUp = 0.35f;       // the most it climbs between neighbouring cells
    static constexpr float kQuitDelay = 1.0f;     // seconds from the level's end to the quit

    const MapData* map = nullptr; // the level being played
    Joystick* joystick = nullptr; // whose base the finger steers from
    bool quitAfterLevel = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLevelOver();
    void OnAnimationEndLoading();

private:
    struct Cell {
        float height = 0;   // floor height of the cell
        int wallLevel = -1; // strength of a wall over the cell, -1 for none
        bool blocked = false;
    };
    enum class Phase { Wait, Tap, Lift, Press, Steer, Done };

    void BuildGrid();
    void Mark(float x, float z, float halfW, float halfD, float rotY, float margin, int wallLevel,
              bool blocked, float height);
    // Calls visit(cell, centre) for every cell whose centre the footprint grown by margin holds.
    template <typename Visit>
    void ForCellsIn(const MapFootprint& f, float margin, Visit visit) const;
    int CellAt(const heft::Vec3& p) const;
    heft::Vec3 CellCentre(int cell) const;
    bool Passable(int cell, int sizeLevel) const;
    void Plan(int sizeLevel);
    // The steps out of every cell the character can take at this size level (moves_).
    void BuildMoves(int sizeLevel);
    void MarkTargets(int sizeLevel);
    // Sorts spots_ into buckets of grid cells (bucketed_), so a heap is weighed from its own.
    void BucketSpots();
    heft::Vec2 Heading() const;
    bool StraightWalk(int from, int to) const;
    void Press(const heft::Vec2& direction);
    heft::Vec2 ScreenCentre() const;
    heft::Vec2 ThumbPoint() const;
    // The bot's hand on the screens (on the screens' canvas), when there is one.
    static const ScreenBot* ScreenHand();
    bool GameOver() const;
    // Forgets the target once it has gone from the map (absorbed and destroyed).
    void DropVanishedTarget();
    void Quit();

    std::vector<Cell> grid_;
    int nx_ = 0, nz_ = 0;
    std::vector<std::uint8_t> moves_; // per cell: bit k set when the k-th step out of it is open
    int movesLevel_ = -1;             // the size level moves_ was made for
    std::vector<float> dist_;
    std::vector<int> prev_;
    std::vector<std::pair<float, int>> heap_;
    std::vector<int> reachedCells_;     // the cells a plan gave a distance, set back to infinite after it
    std::vector<ItemWeight*> targetAt_; // per cell: a weight to take there, while planning
    std::vector<int> markedCells_;      // the cells of targetAt_ that are set
    std::vector<float> worthAt_;        // per cell of markedCells_: the experience of the heap round it
    // Per cell of markedCells_, in its order: the cell's centre and the experience of its weight.
    struct Spot {
        float x, z, exp;
        int bucketI, bucketJ; // its bucket of targets (BucketSpots)
    };
    std::vector<Spot> spots_;
    // spots_ by bucket of kBucketCells x kBucketCells grid cells: bucket k's are the indices
    // bucketed_[bucketStart_[k]] up to bucketStart_[k + 1], each bucket's in spots_'s order.
    int bucketsAcross_ = 0, bucketsDown_ = 0;
    std::vector<int> bucketStart_, bucketFill_, bucketed_;
    std::vector<int> near_;        // the targets of a heap's nine buckets, while weighing it
    std::vector<int> path_;        // cells from the player to the target
    ItemWeight* target_ = nullptr; // one of ItemWeight::Active(engine()), checked every frame
    Phase phase_ = Phase::Wait;    // for the loading screen to end
    double nextPlan_ = 0;
    double stuckSince_ = 0;
    heft::Vec3 stuckFrom_{0.0f};
    std::vector<std::pair<const ItemWeight*, double>> skipped_; // targets it gave up on, until when
};
