/*
 * Builds the same icon-and-field layout whether the view comes from a frame or from an archive,
 * running one shared setup after the base initialiser succeeds.
 */
#include "shared_ui/SearchTextField.h"

#include "foundation/objects/ClassBuilder.h"

std::shared_ptr<SearchTextField> SearchTextField::create(const Rect& frame) {
    return make<SearchTextField>(frame);
}

foundation::ClassInfo SearchTextField::describeClass() {
    // Registered under its own name with "UIView" as base, so archives that name it are built
    // through the coder initialiser.
    return foundation::ClassBuilder<SearchTextField>("SearchTextField", "UIView")
        .withCoder([](foundation::Coder& coder) { return makeWithCoder<SearchTextField>(coder); })
        .build();
}

void SearchTextField::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setUpLayout();
}

bool SearchTextField::initWithCoder(const foundation::Coder& coder) {
    // A failed base decode returns false before any subview or constraint is added.
    if (!View::initWithCoder(coder)) {
        return false;
    }
    setUpLayout();
    return true;
}

void SearchTextField::setUpLayout() {
    addSubview(imageView_);
    // Turned off before any anchor is constrained, so autoresizing constraints cannot conflict
    // with the ones activated below.
    imageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    imageView_->leadingAnchor().constraintEqualTo(leadingAnchor(), 8)->setActive(true);
    imageView_->centerYAnchor().constraintEqualTo(centerYAnchor())->setActive(true);
    imageView_->widthAnchor().constraintEqualToConstant(20)->setActive(true);
    imageView_->heightAnchor().constraintEqualToConstant(20)->setActive(true);

    addSubview(textField_);
    textField_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Anchored to the icon, so the icon must already be a subview; adding it first gives both a
    // common ancestor.
    textField_->leadingAnchor().constraintEqualTo(imageView_->trailingAnchor(), 8)->setActive(true);
    textField_->topAnchor().constraintEqualTo(topAnchor())->setActive(true);
    textField_->bottomAnchor().constraintEqualTo(bottomAnchor())->setActive(true);
    textField_->trailingAnchor().constraintEqualTo(trailingAnchor())->setActive(true);
}
