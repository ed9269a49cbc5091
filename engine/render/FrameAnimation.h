#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/FrameEvent.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

// A flip-book on the object's SpriteRenderer: shows `frames` one after another, `frameRate` a
// second, once or looping, and at each event's moment calls the operation it names on every
// component of the object that has one (an effect ending itself, an explosion dealing its damage).
// Moves on by the frame time in the animation phase while enabled on an active object.
class FrameAnimation : public Component {
public:
    std::vector<Asset<Sprite>> frames;
    float frameRate = 12;
    bool loop = false;
    float speed = 1;
    std::vector<FrameEvent> events;

    void Awake() override;

    // Starts again from the first frame.
    void Play();
    // Moves on, shows the frame now due, then calls the events passed, in time order (those at
    // 0 s on the first advance of each round).
    void Advance(float seconds);

    // Seconds of one round: the frames, or the last event if that comes later.
    float length() const;
    float time() const { return time_; }
    int frameIndex() const;
    bool finished() const { return !loop && time_ >= length(); }

private:
    void Collect(float from, float to, std::vector<FrameEvent>& due);
    void Call(const FrameEvent& event);
    void ShowFrame();

    float time_ = 0;
    bool atStart_ = true; // events at 0 s are still due this round
};

} // namespace engine
