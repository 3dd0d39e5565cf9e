/*
 * Reads the view's frame once, then sizes both strips from its width and height in the view's own
 * layer coordinates, starting at zero.
 */
#include "shared_ui/Hairlines.h"

#include "quartzcore/Layer.h"

void addTopAndBottomBorder(uikit::View& view, const uikit::Color& color,
                           coregraphics::CGFloat thickness) {
    const coregraphics::Rect frame = view.frame();
    auto top = quartzcore::Layer::create();
    top->setBackgroundColor(color.cgColor());
    top->setFrame(coregraphics::Rect(0, 0, frame.width(), thickness));
    auto bottom = quartzcore::Layer::create();
    bottom->setBackgroundColor(color.cgColor());
    // The bottom strip starts one thickness above the height: a 44-point view with thickness 1
    // gets y 43, ending flush with the bottom edge.
    bottom->setFrame(coregraphics::Rect(0, frame.height() - thickness, frame.width(), thickness));
    view.layer()->addSublayer(top);
    view.layer()->addSublayer(bottom);
}
