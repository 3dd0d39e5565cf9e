/*
 * Default delegate answers: no layout, every change animates, and nothing is drawn.
 */
#include "quartzcore/LayerDelegate.h"

namespace quartzcore {

void LayerDelegate::layoutSublayersOfLayer(Layer&) {}

LayerAction LayerDelegate::actionForLayer(const Layer&, std::string_view) {
    return LayerAction::implicitAnimation;
}

void LayerDelegate::drawLayer(Layer&, coregraphics::Context&) {}

}  // namespace quartzcore
