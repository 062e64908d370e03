#pragma once
// Where the floating texts over a character end their rise, so that every one reads: a text
// keeps the anchor it is spawned at (the chest for a capture, the feet for "Size Up!") and rises
// from there to the first spot of a fan over his head where it covers neither him nor his ring
// (`clearOf`), nor a text still showing, and stays inside `bounds` (the screen clear of the
// controls). The spots lie in rows over the top of `clearOf`, fanned out like bricks (each row
// half a text aside from the last), the nearest row first and on each the middle first, then
// right and left by turns; last come the two spots beside his head. When no spot is
// free the oldest text makes way (it switches off, back to the pool) and the search runs again.
// The texts it placed go with him: each new frame moves them by as much as he moved on screen,
// so that they stay in their spots round him when the camera does not follow him (at the edge
// of the map) and never end up over him.
//
// Rectangles and points are in canvas units from the canvas's centre, y up: the texts' anchored
// positions. Without a frame (Release) nothing is placed and texts rise straight up.
//
// It holds the texts it placed until they switch off or the frame is released. A pooled text
// is destroyed only once the pool was flushed at the start of a game scene, after the game that
// framed it ended and released the frame, so no text it holds is ever freed under it.
//
// Cost per text: the spots (kRows x kSpotsPerRow + 2) against the texts it holds (at most
// kMaxTexts), once; the holdings live in a fixed array.

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <optional>

class FxTxtCountFly;

class FloatingTextFan {
public:
    static constexpr int kRows = 3;
    static constexpr int kSpotsPerRow = 5;
    static constexpr std::size_t kMaxTexts = 16;

    // Where he is now and where the texts may go; moves the texts held along with him.
    void Frame(const heft::Rect& clearOf, const heft::Rect& bounds);
    void Release();
    bool framing() const { return framing_; }

    // The centre the text of `size` should rise to, holding that spot while it shows; null
    // without a frame.
    std::optional<heft::Vec2> Place(FxTxtCountFly& text, const heft::Vec2& size);

private:
    struct Held {
        FxTxtCountFly* text = nullptr; // null: a free slot
        heft::Rect rect;
        std::uint64_t order = 0; // when it was placed: the smallest is the oldest
    };

    std::optional<heft::Rect> FreeSpot(const heft::Vec2& size) const;
    void MoveHeld(const heft::Vec2& by);
    // Forgets the texts that no longer show; returns the slot to fill next.
    Held& Slot(const FxTxtCountFly& text);
    // Switches off the oldest text held; false when none is.
    bool RetireOldest();

    heft::Rect clearOf_, bounds_;
    bool framing_ = false;
    std::array<Held, kMaxTexts> held_{};
    std::uint64_t placed_ = 0;
};
