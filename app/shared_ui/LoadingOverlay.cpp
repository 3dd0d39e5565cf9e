#include "shared_ui/LoadingOverlay.h"

#include "uikit/views/ActivityIndicatorView.h"

void showLoader(uikit::ViewController& controller) {
    const auto& root = controller.view();
    if (root->viewWithTag(loadingOverlayTag)) {
        return;
    }
    auto overlay = uikit::View::create(root->bounds());
    overlay->setBackgroundColor(uikit::Color::withWhite(0, 0.5));
    overlay->setTag(loadingOverlayTag);

    auto spinner = uikit::ActivityIndicatorView::create(uikit::ActivityIndicatorStyle::whiteLarge);
    // The middle of the overlay in its own coordinates, so the spinner stays centred even
    // when the root view's bounds do not start at the origin.
    const auto bounds = overlay->bounds();
    spinner->setCenter({bounds.midX(), bounds.midY()});
    spinner->startAnimating();
    overlay->addSubview(spinner);

    root->addSubview(overlay);
}

void hideLoader(uikit::ViewController& controller) {
    const auto& root = controller.view();
    auto overlay = root->viewWithTag(loadingOverlayTag);
    // The root view carrying the tag by mistake must not take the screen away with it.
    if (overlay && overlay != root) {
        overlay->removeFromSuperview();
    }
}
