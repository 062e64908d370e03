#pragma once
// A particle system simulated on the CPU: bursts and continuous emission from a shape, start
// ranges for lifetime, speed, size and colour, gravity, colour and size over life, local or
// world simulation, a particle cap. ParticleSimulation steps every enabled system after the
// behaviours' LateUpdate; the GL back end draws each as billboards in one call, or the UI
// draws it on the canvas when a UiParticleRenderer sits on the same object.
//
// Particles live in one array reserved to maxParticles; dead ones are swapped out, so steady
// emission allocates nothing. Randomness comes from the system's own generator, never the
// game's, so effects do not change the game's random sequence.

#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleCurves.h"

#include <cstdint>
#include <span>
#include <vector>

namespace heft {

enum class SimulationSpace { Local, World };
enum class EmitShape {
    Point,      // from the centre in every direction
    Sphere,     // inside a sphere of `radius`, outwards
    Hemisphere, // the upper (+y) half of the sphere
    Cone,       // from a disc of `radius`, spreading `angle` degrees around local +y
    Circle,     // from a circle of `radius` in the local xy plane (screen plane on the UI), outwards
    Box,        // inside `boxSize`, along local +y
};
enum class ParticleBlend { Alpha, Additive };
// How a particle is drawn in the world: a soft round dot, or a flake of paper (a hard-edged
// rectangle, 1 x 0.6 of its size, that flutters: it narrows and widens as it spins, as a piece of
// confetti tumbling edge-on and back). The canvas draws every particle as a dot.
enum class ParticleShape { Disc, Flake };

struct Burst {
    float time = 0; // seconds into each cycle of `duration`
    int count = 10;
};

class ParticleSystem : public Behaviour {
public:
    struct MainSettings {
        float duration = 1.0f; // seconds of one emission cycle
        bool looping = true;
        RandomRange startLifetime{1.0f, 1.0f}; // seconds
        RandomRange startSpeed{3.0f, 3.0f};    // units per second
        RandomRange startSize{0.3f, 0.3f};
        RandomRange startRotation{0.0f, 0.0f}; // degrees
        RandomRange startSpin{0.0f, 0.0f};     // degrees per second
        Color startColorA{1.0f};               // each particle picks a colour between A and B
        Color startColorB{1.0f};
        float gravityModifier = 0.0f; // times 9.81 units/s^2 downwards (world -y)
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 500;
        bool playOnAwake = true;
        bool useUnscaledTime = false; // real time (UI effects during a pause)
    };
    struct EmissionSettings {
        float rateOverTime = 10.0f; // particles per second while emitting
        std::vector<Burst> bursts;
    };
    struct ShapeSettings {
        EmitShape shape = EmitShape::Cone;
        float radius = 0.1f;
        float angle = 25.0f; // cone half-angle, degrees
        Vec3 boxSize{1.0f};
    };

    MainSettings main;
    EmissionSettings emission;
    ShapeSettings shape;
    Gradient colorOverLifetime{Color(1.0f), Color(1.0f)}; // multiplies the start colour
    FloatCurve sizeOverLifetime{1.0f, 1.0f};              // multiplies the start size
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleShape look = ParticleShape::Disc;
    float drag = 0.0f; // fraction of speed lost per second

    // Starts (or restarts) emission from the beginning of a cycle; live particles stay.
    void Play();
    // Stops emitting; `clear` also removes the live particles.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not (never beyond maxParticles).
    void Emit(int count);
    // Advances by dt seconds; called by ParticleSimulation, and by tests.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; } // seconds into the current cycle

    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the first `count` of `in`; particles with no remaining
    // life are dropped.
    void SetParticles(std::span<const Particle> in, int count);
    std::span<const Particle> particles() const { return particles_; }

    // Colour and size of a particle now, over-life curves applied.
    Color ColorOf(const Particle& p) const { return p.startColor * colorOverLifetime.Evaluate(p.Age01()); }
    float SizeOf(const Particle& p) const { return p.startSize * sizeOverLifetime.Evaluate(p.Age01()); }

    // Set by UiParticleRenderer while it draws this system on the canvas.
    bool drawnOnCanvas = false;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();
    void EmitOne();
    void EmitFromSchedule(float from, float to);

    std::vector<Particle> particles_;
    std::uint32_t rng_;
    float time_ = 0;
    float emitDebt_ = 0; // fractional particles owed by rateOverTime
    bool playing_ = false;
    bool emitting_ = false;
    bool burstAtStart_ = false; // bursts at time 0 fire on the first step after Play
};

} // namespace heft
