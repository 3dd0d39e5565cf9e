#pragma once

namespace uikit {

// Registers the framework's classes that storyboards make by name ("UIResponder", "UIView",
// "UIWindow", "UIControl", "UIButton", "UIScrollView", "UITableView", "UITableViewCell",
// "UICollectionView", "UICollectionViewCell", "UICollectionViewFlowLayout",
// "UIViewController", "UINavigationController", "UITabBarController", ...) with their
// initialisers from a coder and the properties a storyboard sets by key:
//   views: frame, bounds (Rect), center (Point), backgroundColor (Color or none), tag, alpha,
//     contentMode (number), hidden, userInteractionEnabled, clipsToBounds,
//     translatesAutoresizingMaskIntoConstraints (bool or number), accessibilityIdentifier
//     (string);
//   tables: rowHeight (number) and the outlets dataSource and delegate;
//   table and collection cells: reuseIdentifier (string); table cells also selectionStyle
//     (number);
//   collections: the outlets dataSource and delegate, and the measures of their flow layout
//     itemSize (Size), minimumLineSpacing, minimumInteritemSpacing (number), sectionInset
//     (EdgeInsets) and scrollDirection (number: 0 vertical, 1 horizontal);
//   controllers: title (string), modalPresentationStyle (number); tab bar controllers also
//     selectedIndex (number).
// A value of the wrong type is ignored.
void registerClasses();

}  // namespace uikit
