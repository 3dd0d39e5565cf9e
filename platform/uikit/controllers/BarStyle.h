#pragma once

namespace uikit {

// How a navigation bar or a tab bar looks: light, or dark with light contents. Numbered as
// the platform numbers its bar styles, which storyboards use.
enum class BarStyle { defaultStyle = 0, black = 1 };

}  // namespace uikit
