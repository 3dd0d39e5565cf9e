#pragma once

#include <optional>
#include <string_view>

namespace uikit {

// The parts of a view's alignment rect that a layout constraint can bind (values as the
// platform numbers them). Leading and trailing are left and right: layout runs left to right.
enum class LayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
};

enum class LayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

// The axis of a view's content hugging and compression resistance.
enum class LayoutConstraintAxis { horizontal = 0, vertical = 1 };

// The names the storyboard format and console messages use: "leading", "centerX", ...
std::string_view layoutAttributeName(LayoutAttribute attribute);
std::optional<LayoutAttribute> layoutAttributeNamed(std::string_view name);
// "==", "<=" or ">=".
std::string_view layoutRelationSymbol(LayoutRelation relation);
// "equal", "lessThanOrEqual" or "greaterThanOrEqual".
std::optional<LayoutRelation> layoutRelationNamed(std::string_view name);

bool isDimension(LayoutAttribute attribute);
// Width and the horizontal locations; every other attribute but notAnAttribute is vertical.
bool isHorizontal(LayoutAttribute attribute);

}  // namespace uikit
