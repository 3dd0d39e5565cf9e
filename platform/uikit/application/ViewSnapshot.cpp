/*
 * Renders a view's layer tree into a bitmap after layout. For a window, it draws a newly made
 * status bar on top.
 */
#include "uikit/application/ViewSnapshot.h"

#include "render/LayerRenderer.h"
#include "uikit/application/StatusBar.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Screen.h"

namespace uikit {

coregraphics::Bitmap snapshotView(View& view) {
    return snapshotView(view, Screen::main().scale());
}

coregraphics::Bitmap snapshotView(View& view, coregraphics::CGFloat scale) {
    view.layoutIfNeeded();
    coregraphics::Bitmap picture = render::LayerRenderer::snapshot(*view.layer(), scale);
    // Each picture gets a new bar, so a time set with setFixedTime shows up.
    if (const auto* window = dynamic_cast<const Window*>(&view)) {
        render::LayerRenderer::drawOver(picture, *StatusBar::create(*window)->layer());
    }
    return picture;
}

}  // namespace uikit
