#pragma once
// A list of actions run in order: what a button does when clicked, what a screen does when it
// shows or hides. Content and screens add to it.

#include <functional>
#include <vector>

namespace heft {

class ActionList {
public:
    using Action = std::function<void()>;
    void AddListener(Action action) { actions_.push_back(std::move(action)); }
    void RemoveAllListeners() { actions_.clear(); }
    int Count() const { return static_cast<int>(actions_.size()); }
    // Runs every action; an action added while running waits for the next run.
    void Invoke() const {
        const std::size_t n = actions_.size();
        for (std::size_t i = 0; i < n && i < actions_.size(); ++i)
            actions_[i]();
    }

private:
    std::vector<Action> actions_;
};

} // namespace heft
