/*
 * Creates gradient layers and sets their properties; each setter first reports the change through
 * willChangeAnimatable, which marks the layer changed and may record an animation.
 */
#include "quartzcore/GradientLayer.h"

namespace quartzcore {

std::shared_ptr<GradientLayer> GradientLayer::create() {
    return std::make_shared<GradientLayer>();
}

void GradientLayer::setColors(std::vector<Color> colors) {
    // No old value is passed, so the recorded animation holds none and the new value shows at
    // once.
    willChangeAnimatable("colors");
    colors_ = std::move(colors);
}

void GradientLayer::setLocations(std::optional<std::vector<double>> locations) {
    willChangeAnimatable("locations");
    locations_ = std::move(locations);
}

void GradientLayer::setStartPoint(const Point& point) {
    willChangeAnimatable("startPoint");
    startPoint_ = point;
}

void GradientLayer::setEndPoint(const Point& point) {
    willChangeAnimatable("endPoint");
    endPoint_ = point;
}

}  // namespace quartzcore
