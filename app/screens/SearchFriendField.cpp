/*
 * Builds the field and its icon in the container's coordinates, styles both and adds the field to
 * the container before handing it back.
 */
#include "screens/SearchFriendField.h"

#include <algorithm>

#include "shared_ui/TextFieldStyling.h"
#include "uikit/views/Image.h"
#include "uikit/views/ImageView.h"

std::shared_ptr<uikit::TextField> configureSearchField(
    uikit::View& container, const std::weak_ptr<uikit::TextFieldDelegate>& delegate) {
    using coregraphics::Rect;
    const Rect bounds = container.bounds();
    const coregraphics::CGFloat width = bounds.width();
    const coregraphics::CGFloat height = bounds.height();

    // Example: a 300 by 40 container gives a field at x 10, 280 wide and 40 tall; a 15-wide one
    // would give -5, so the width floors at 0.
    auto field = uikit::TextField::create(Rect(10, 0, std::max(0.0, width - 20), height));
    field->setAccessibilityIdentifier("searchFriend.field");
    field->setDelegate(delegate);
    field->setPlaceholder("Search Friend");
    field->setClearButtonMode(uikit::TextFieldViewMode::whileEditing);
    field->setBackgroundColor(uikit::Color::clear());
    container.setBackgroundColor(uikit::Color::clear());
    field->setTextColor(uikit::Color::white());
    setPlaceholderColor(*field, uikit::Color::lightGray());

    // A 300-wide container puts the icon's origin at x 270.
    auto icon = uikit::ImageView::create(Rect(width - 30, 0, 20, 20));
    icon->setImage(uikit::Image::named("search"));
    icon->setContentMode(uikit::ContentMode::scaleAspectFit);
    field->setRightView(icon);
    field->setRightViewMode(uikit::TextFieldViewMode::always);

    container.addSubview(field);
    return field;
}
