/*
 * Renders a view's layer into a bitmap, laying the view out first; the scale defaults to the main
 * screen's.
 */
#include "uikit/views/ViewSnapshot.h"

#include "render/LayerRenderer.h"
#include "uikit/views/Screen.h"

namespace uikit {

coregraphics::Bitmap snapshotView(View& view) {
    return snapshotView(view, Screen::main().scale());
}

coregraphics::Bitmap snapshotView(View& view, coregraphics::CGFloat scale) {
    view.layoutIfNeeded();
    return render::LayerRenderer::snapshot(*view.layer(), scale);
}

}  // namespace uikit
