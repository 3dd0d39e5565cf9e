#pragma once

namespace uikit {

// Registers the framework's classes that storyboards make by name ("UIResponder", "UIView",
// "UIWindow", "UIControl", "UIButton", "UILabel", "UITextField", "UIImageView",
// "UIActivityIndicatorView", "UIScrollView", "UITableView", "UITableViewCell",
// "UICollectionView", "UICollectionViewCell", "UICollectionViewFlowLayout",
// "UIViewController", "UINavigationController", "UITabBarController") with their
// initialisers from a coder and the properties a storyboard sets by key:
//   views: frame, bounds (Rect), center (Point), backgroundColor (Color or none), tag, alpha,
//     contentMode (number), hidden, userInteractionEnabled, clipsToBounds,
//     translatesAutoresizingMaskIntoConstraints (bool or number), accessibilityIdentifier
//     (string);
//   controls: enabled, selected; buttons: title, titleColor, image, backgroundImage for the
//     normal state and the same prefixed by highlighted, disabled or selected
//     ("selectedImage");
//   labels: text, numberOfLines; text fields: text, placeholder, borderStyle, keyboardType,
//     secureTextEntry, clearButtonMode, leftViewMode, rightViewMode, and the outlet
//     "delegate"; both: textColor, textAlignment, fontName, fontSize;
//   image views: image, highlightedImage, highlighted; activity indicators: style, animating,
//     hidesWhenStopped, color;
//   tables: rowHeight (number) and the outlets dataSource and delegate;
//   table and collection cells: reuseIdentifier (string); table cells also selectionStyle
//     (number);
//   collections: the outlets dataSource and delegate, and the measures of their flow layout
//     itemSize (Size), minimumLineSpacing, minimumInteritemSpacing (number), sectionInset
//     (EdgeInsets) and scrollDirection (number: 0 vertical, 1 horizontal);
//   controllers: title (string), modalPresentationStyle (number); tab bar controllers also
//     selectedIndex (number).
// Enumerations are numbers as the platform numbers them. A value of the wrong type is ignored.
void registerClasses();

}  // namespace uikit
