/*
 * Builds layout constraints after checking the attribute pairing the way the platform does.
 * Activation, constant changes and priority changes go to LayoutEngine, which keeps the
 * constraint's layoutState. description formats a constraint as console messages show it. Items
 * are held weakly, so an item may be gone when the constraint is described or activated.
 */
#include "uikit/constraints/LayoutConstraint.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "foundation/objects/ClassBuilder.h"
#include "uikit/constraints/LayoutEngine.h"
#include "uikit/constraints/LayoutItem.h"

namespace uikit {

namespace {

bool isLeadingOrTrailing(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::leading || attribute == LayoutAttribute::trailing;
}

bool isLeftOrRight(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::left || attribute == LayoutAttribute::right;
}

// The checks run in order and the first failure names the problem. Examples: width == 44 passes.
// top == 0 * superview.top fails as a location tied to a constant. width == height passes, since
// only locations must share an axis. leading == view.left passes the axis check and fails on the
// last rule.
void validate(bool hasFirstItem, LayoutAttribute first, bool hasSecondItem, LayoutAttribute second,
              double multiplier, double constant) {
    if (!std::isfinite(multiplier) || !std::isfinite(constant)) {
        throw std::invalid_argument("A constraint's multiplier and constant must be finite.");
    }
    if (!hasFirstItem || first == LayoutAttribute::notAnAttribute) {
        throw std::invalid_argument("A constraint needs a first item and attribute.");
    }
    const bool hasSecond = second != LayoutAttribute::notAnAttribute;
    // A second item without an attribute, or a second attribute without an item, is refused.
    if (hasSecond != hasSecondItem) {
        throw std::invalid_argument(
            "Invalid pairing of layout attributes: a second item needs a second attribute and "
            "a second attribute needs a second item.");
    }
    // A dimension may use multiplier 0 or no second item; a location may do neither.
    if (!isDimension(first) && (!hasSecond || multiplier == 0)) {
        throw std::invalid_argument(
            "A multiplier of 0 or a nil second item together with a location for the first "
            "attribute creates an illegal constraint of a location equal to a constant. "
            "Location attributes must be specified in pairs.");
    }
    if (!hasSecond) {
        return;
    }
    if (isDimension(first) != isDimension(second) ||
        (!isDimension(first) && isHorizontal(first) != isHorizontal(second))) {
        throw std::invalid_argument("Invalid pairing of layout attributes " +
                                    std::string(layoutAttributeName(first)) + " and " +
                                    std::string(layoutAttributeName(second)) + ".");
    }
    if ((isLeadingOrTrailing(first) && isLeftOrRight(second)) ||
        (isLeftOrRight(first) && isLeadingOrTrailing(second))) {
        throw std::invalid_argument(
            "A constraint cannot be made between a leading/trailing attribute and a right/left "
            "attribute. Use leading/trailing for both or neither.");
    }
}

}  // namespace

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(
    const std::shared_ptr<LayoutItem>& firstItem, LayoutAttribute firstAttribute,
    LayoutRelation relation, const std::shared_ptr<LayoutItem>& secondItem,
    LayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant) {
    validate(firstItem != nullptr, firstAttribute, secondItem != nullptr, secondAttribute,
             multiplier, constant);
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<LayoutConstraint> constraint(new LayoutConstraint());
    constraint->firstItem_ = firstItem;
    constraint->firstAttribute_ = firstAttribute;
    constraint->relation_ = relation;
    constraint->secondItem_ = secondItem;
    constraint->secondAttribute_ = secondAttribute;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    return constraint;
}

void LayoutConstraint::setConstant(CGFloat constant) {
    if (!std::isfinite(constant)) {
        throw std::invalid_argument("A constraint's constant must be finite.");
    }
    // Setting the same value does not notify the engine.
    if (constant == constant_) {
        return;
    }
    constant_ = constant;
    LayoutEngine::constantChanged(*this);
}

void LayoutConstraint::setPriority(float priority) {
    // Clamping comes before the comparison. So 0 becomes 1, and 2000 on a required constraint
    // becomes required, which is a no-op.
    priority = std::clamp(priority, 1.0f, LayoutPriority::required);
    if (priority == priority_) {
        return;
    }
    const bool wasRequired = priority_ >= LayoutPriority::required;
    // Only an active constraint that crosses the required boundary throws. An inactive one may
    // switch freely, and 750 to 500 is allowed while active.
    if (state_.active && wasRequired != (priority >= LayoutPriority::required)) {
        std::ostringstream message;
        message << "Mutating a priority from required to not on an installed constraint (or "
                   "vice-versa) is not supported.  You passed priority "
                << priority << " and the existing priority was " << priority_ << ".";
        throw std::logic_error(message.str());
    }
    priority_ = priority;
    LayoutEngine::priorityChanged(*this);
}

// The engine does the installing, and the refusals the header lists for activation.
void LayoutConstraint::setActive(bool active) {
    if (active) {
        LayoutEngine::activate(*this);
    } else {
        LayoutEngine::deactivate(*this);
    }
}

void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        constraint->setActive(true);
    }
}

// The list is iterated as a copy, so deactivation can change the source list safely.
void LayoutConstraint::deactivate(std::vector<std::shared_ptr<LayoutConstraint>> constraints) {
    for (const auto& constraint : constraints) {
        constraint->setActive(false);
    }
}

std::string LayoutConstraint::itemDescription(const LayoutItem& item) {
    return item.layoutDescription();
}

std::string LayoutConstraint::description() const {
    std::ostringstream text;
    text << "<NSLayoutConstraint:" << static_cast<const void*>(this) << ' ';
    if (!identifier_.empty()) {
        text << '\'' << identifier_ << "' ";
    }
    auto item = [&text](const std::shared_ptr<LayoutItem>& view, LayoutAttribute attribute) {
        // An item that no longer exists prints as "(null)".
        text << (view ? itemDescription(*view) : "(null)") << '.' << layoutAttributeName(attribute);
    };
    item(firstItem(), firstAttribute_);
    text << ' ' << layoutRelationSymbol(relation_) << ' ';
    // Without a second attribute only the constant follows, as in "UIView:0x....width == 44".
    if (secondAttribute_ == LayoutAttribute::notAnAttribute) {
        text << constant_;
    } else {
        // The multiplier shows only when it is not 1: "2*". A constant of 0 is omitted, and -8
        // prints as " - 8".
        if (multiplier_ != 1) {
            text << multiplier_ << '*';
        }
        item(secondItem(), secondAttribute_);
        if (constant_ != 0) {
            text << (constant_ > 0 ? " + " : " - ") << std::abs(constant_);
        }
    }
    if (priority_ < LayoutPriority::required) {
        // The priority shows only below required, as in " @750".
        text << " @" << priority_;
    }
    text << (state_.active ? "   (active)>" : "   (inactive)>");
    return text.str();
}

foundation::ClassInfo LayoutConstraint::describeClass() {
    return foundation::ClassBuilder<LayoutConstraint>("NSLayoutConstraint", "").build();
}

}  // namespace uikit
