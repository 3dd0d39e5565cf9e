#pragma once

namespace uikit {

// Registers the framework's classes that storyboards make by name ("UIResponder", "UIView",
// "UIWindow", "UIViewController", "UINavigationController", "UITabBarController") with their
// initialisers from a coder and the properties a storyboard sets by key:
//   views: frame, bounds (Rect), center (Point), backgroundColor (Color or none), tag, alpha,
//     contentMode (number), hidden, userInteractionEnabled, clipsToBounds,
//     translatesAutoresizingMaskIntoConstraints (bool or number), accessibilityIdentifier
//     (string);
//   controllers: title (string), modalPresentationStyle (number); tab bar controllers also
//     selectedIndex (number).
// A value of the wrong type is ignored.
void registerClasses();

}  // namespace uikit
