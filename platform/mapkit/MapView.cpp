#include "mapkit/MapView.h"

#include "foundation/objects/ClassBuilder.h"

namespace mapkit {

std::shared_ptr<MapView> MapView::create(const Rect& frame) {
    return make<MapView>(frame);
}

bool MapView::initWithCoder(const foundation::Coder& coder) {
    if (!View::initWithCoder(coder)) {
        return false;
    }
    applyCodedValues(coder, "MKMapView");
    return true;
}

void MapView::encodeWithCoder(foundation::Coder& coder) const {
    View::encodeWithCoder(coder);
    encodeRegisteredValues(coder, "MKMapView");
}

foundation::ClassInfo MapView::describeClass() {
    return foundation::ClassBuilder<MapView>("MKMapView", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<MapView>(c); })
        .property(
            "mapType",
            [](MapView& map, const foundation::Value& v) {
                auto n = std::get_if<double>(&v);
                if (n != nullptr && *n >= 0 && *n <= 5 && *n == static_cast<int>(*n)) {
                    map.setMapType(static_cast<MapType>(static_cast<int>(*n)));
                }
            },
            [](const MapView& map) {
                return foundation::Value(static_cast<double>(map.mapType()));
            })
        .build();
}

}  // namespace mapkit
