/*
 * Creates map views and registers the class as "MKMapView" under "UIView", decodable from a coder,
 * with mapType given through its setter and getter as an enumeration with the values standard and
 * mutedStandard.
 */
#include "mapkit/MapView.h"

#include "foundation/objects/ClassBuilder.h"

namespace mapkit {

std::shared_ptr<MapView> MapView::create(const Rect& frame) {
    return make<MapView>(frame);
}

foundation::ClassInfo MapView::describeClass() {
    return foundation::ClassBuilder<MapView>("MKMapView", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<MapView>(c); })
        .enumeration("mapType", &MapView::setMapType, &MapView::mapType, MapType::standard,
                     MapType::mutedStandard)
        .build();
}

}  // namespace mapkit
