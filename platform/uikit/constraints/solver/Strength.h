#pragma once

#include <compare>

namespace uikit::layout {

// How much a constraint matters, on the platform's priority scale from 1 to 1000. At 1000 a
// constraint is required: it holds or it is refused. Below that it is satisfied as well as the
// required ones allow, and a higher priority always wins over any number of lower ones (the
// solver compares priorities level by level, never by weighted sums). Constraints at one
// priority weigh the same.
class Strength {
  public:
    // Priorities outside 1...1000 (and NaN) are clamped into that range.
    explicit constexpr Strength(double priority)
        : priority_(priority > 1000.0 ? 1000.0 : (priority >= 1.0 ? priority : 1.0)) {}

    static const Strength required;
    static const Strength defaultHigh;
    static const Strength dragThatCanResizeScene;
    static const Strength defaultLow;
    static const Strength fittingSizeLevel;

    constexpr double priority() const { return priority_; }
    constexpr bool isRequired() const { return priority_ >= 1000.0; }

    constexpr auto operator<=>(const Strength&) const = default;

  private:
    double priority_;
};

inline constexpr Strength Strength::required{1000.0};
inline constexpr Strength Strength::defaultHigh{750.0};
inline constexpr Strength Strength::dragThatCanResizeScene{510.0};
inline constexpr Strength Strength::defaultLow{250.0};
inline constexpr Strength Strength::fittingSizeLevel{50.0};

}  // namespace uikit::layout
