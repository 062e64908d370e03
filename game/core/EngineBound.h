#pragma once
// A pointer to a behaviour that the game keeps in a static (a manager's `instance`), tied to
// the engine that was running when it was set. It reads as null once that engine is gone, so
// a process that runs several engines one after another (every test does) never follows a
// pointer into a world that was freed without callbacks.
//
// Reads like a plain pointer: `DataManager::instance = this;`, `if (DataManager::instance)`,
// `DataManager::instance->listLevel`.

#include "engine/core/Engine.h"

#include <cstdint>

template <typename T>
class EngineBound {
public:
    EngineBound() = default;

    EngineBound& operator=(T* value) {
        ptr_ = value;
        const heft::Engine* engine = heft::Engine::TryGet();
        serial_ = engine ? engine->serial() : 0;
        return *this;
    }

    // Null when nothing was set or the engine it was set under has been replaced.
    T* get() const {
        const heft::Engine* engine = heft::Engine::TryGet();
        return ptr_ && engine && engine->serial() == serial_ ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::uint64_t serial_ = 0; // Engine::serial() when ptr_ was set
};
