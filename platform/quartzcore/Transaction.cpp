#include "quartzcore/Transaction.h"

#include <optional>
#include <vector>

#include "dispatch/MainQueue.h"

namespace quartzcore {

namespace {

struct Frame {
    std::optional<bool> disableActions;
};

// The implicit transaction's frame (present once something set a value in it) and the open
// explicit transactions, innermost last.
struct State {
    std::optional<Frame> implicit;
    std::vector<Frame> explicitFrames;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Transaction::begin() {
    state().explicitFrames.emplace_back();
}

void Transaction::commit() {
    if (!state().explicitFrames.empty()) {
        state().explicitFrames.pop_back();
    }
}

void Transaction::flush() {
    state().implicit.reset();
}

bool Transaction::disableActions() {
    const State& s = state();
    for (auto it = s.explicitFrames.rbegin(); it != s.explicitFrames.rend(); ++it) {
        if (it->disableActions) {
            return *it->disableActions;
        }
    }
    return s.implicit && s.implicit->disableActions.value_or(false);
}

void Transaction::setDisableActions(bool disable) {
    State& s = state();
    if (!s.explicitFrames.empty()) {
        s.explicitFrames.back().disableActions = disable;
        return;
    }
    if (!s.implicit) {
        s.implicit.emplace();
        dispatch::MainQueue::shared().async(&Transaction::flush);
    }
    s.implicit->disableActions = disable;
}

int Transaction::depth() {
    return static_cast<int>(state().explicitFrames.size());
}

}  // namespace quartzcore
