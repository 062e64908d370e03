#pragma once
// A sound source on an object: one clip it plays from the start (once or looping) at its
// volume, and any number of one-shots on top, each at volume x its own scale. The volume
// applies at once to everything the source is playing; volume 0 keeps playing silently, so
// raising it again is heard at once. Stop ends the clip and the one-shots.
//
// The source plays through the AudioSystem while it is enabled on an active object;
// disabling it stops it. It joins the system when it is enabled, so install the system
// before building scenes: without one it keeps its settings and plays nothing.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace heft {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // Copies the settings (clip, volume, loop), never what is playing.
    AudioSource(const AudioSource& other);

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the one playing; Play starts the new one.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    // 0..1 (values outside are clamped).
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Plays the clip from its start (restarting it if it was playing).
    void Play();
    // Plays `clip` once on top of whatever plays, at volume() x volumeScale (scale >= 0).
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop();

    // The clip (not a one-shot) is playing; a clip that does not loop stops at its end.
    bool isPlaying() const;
    // Seconds into the clip while it plays, else 0.
    double time() const;
    // One-shots still sounding.
    int OneShotsPlaying() const;
    // The back-end voice playing the clip, -1 when none.
    int voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    AudioSystem* system_ = nullptr; // set while registered (enabled with a system present)
    int voice_ = -1;
};

} // namespace heft
