/*
 * Maps layout attributes and relations to the names that storyboards and console messages use, and
 * back again, by linear scans of small fixed tables. It also sorts attributes by axis and into
 * dimensions.
 */
#include "uikit/constraints/LayoutAttribute.h"

#include <array>
#include <utility>

namespace uikit {

namespace {

// The table covers each of the 11 enumerators once. Lookups by name are exact and case-sensitive,
// so "Leading" finds nothing.
constexpr std::array<std::pair<LayoutAttribute, std::string_view>, 11> attributeNames = {{
    {LayoutAttribute::notAnAttribute, "notAnAttribute"},
    {LayoutAttribute::left, "left"},
    {LayoutAttribute::right, "right"},
    {LayoutAttribute::top, "top"},
    {LayoutAttribute::bottom, "bottom"},
    {LayoutAttribute::leading, "leading"},
    {LayoutAttribute::trailing, "trailing"},
    {LayoutAttribute::width, "width"},
    {LayoutAttribute::height, "height"},
    {LayoutAttribute::centerX, "centerX"},
    {LayoutAttribute::centerY, "centerY"},
}};

constexpr std::array<std::pair<LayoutRelation, std::string_view>, 3> relationNames = {{
    {LayoutRelation::lessThanOrEqual, "lessThanOrEqual"},
    {LayoutRelation::equal, "equal"},
    {LayoutRelation::greaterThanOrEqual, "greaterThanOrEqual"},
}};

}  // namespace

std::string_view layoutAttributeName(LayoutAttribute attribute) {
    for (const auto& [value, name] : attributeNames) {
        if (value == attribute) {
            return name;
        }
    }
    // A value outside the enumerators falls back to this name.
    return "notAnAttribute";
}

std::optional<LayoutAttribute> layoutAttributeNamed(std::string_view name) {
    for (const auto& [value, text] : attributeNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string_view layoutRelationSymbol(LayoutRelation relation) {
    switch (relation) {
        case LayoutRelation::lessThanOrEqual:
            return "<=";
        case LayoutRelation::greaterThanOrEqual:
            return ">=";
        case LayoutRelation::equal:
            // Equal, and any value not listed, prints as "==".
            break;
    }
    return "==";
}

std::optional<LayoutRelation> layoutRelationNamed(std::string_view name) {
    for (const auto& [value, text] : relationNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

bool isDimension(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::width || attribute == LayoutAttribute::height;
}

// Top, bottom, centerY and height are false, and so is notAnAttribute.
bool isHorizontal(LayoutAttribute attribute) {
    switch (attribute) {
        case LayoutAttribute::left:
        case LayoutAttribute::right:
        case LayoutAttribute::leading:
        case LayoutAttribute::trailing:
        case LayoutAttribute::width:
        case LayoutAttribute::centerX:
            return true;
        default:
            return false;
    }
}

}  // namespace uikit
