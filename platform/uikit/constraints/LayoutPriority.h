#pragma once

namespace uikit {

// Layout priorities run from 1 to 1000; a constraint at 1000 is required.
struct LayoutPriority {
    static constexpr float required = 1000;
    static constexpr float defaultHigh = 750;
    static constexpr float dragThatCanResizeScene = 510;
    static constexpr float defaultLow = 250;
    static constexpr float fittingSizeLevel = 50;
};

}  // namespace uikit
