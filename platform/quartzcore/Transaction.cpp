#include "quartzcore/Transaction.h"

#include <optional>
#include <vector>

#include "dispatch/MainQueue.h"

namespace quartzcore {

namespace {

struct Frame {
    std::optional<bool> disableActions;
    std::optional<double> animationDuration;
};

constexpr double defaultAnimationDuration = 0.25;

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

// The frame a setting goes to: the innermost explicit transaction, else the implicit one
// (begun, with its flush posted, by its first setting).
Frame& currentFrame() {
    State& s = state();
    if (!s.explicitFrames.empty()) {
        return s.explicitFrames.back();
    }
    if (!s.implicit) {
        s.implicit.emplace();
        dispatch::MainQueue::shared().async(&Transaction::flush);
    }
    return *s.implicit;
}

// The innermost setting of a value, the explicit transactions first.
template <class T>
std::optional<T> innermost(std::optional<T> Frame::*member) {
    const State& s = state();
    for (auto it = s.explicitFrames.rbegin(); it != s.explicitFrames.rend(); ++it) {
        if ((*it).*member) {
            return (*it).*member;
        }
    }
    return s.implicit ? (*s.implicit).*member : std::nullopt;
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
    return innermost(&Frame::disableActions).value_or(false);
}

void Transaction::setDisableActions(bool disable) {
    currentFrame().disableActions = disable;
}

double Transaction::animationDuration() {
    return innermost(&Frame::animationDuration).value_or(defaultAnimationDuration);
}

void Transaction::setAnimationDuration(double seconds) {
    currentFrame().animationDuration = seconds;
}

int Transaction::depth() {
    return static_cast<int>(state().explicitFrames.size());
}

}  // namespace quartzcore
