/*
 * Adds the map view's class description to the shared class registry.
 */
#include "mapkit/RegisterClasses.h"

#include "foundation/objects/ClassRegistry.h"
#include "mapkit/MapView.h"

namespace mapkit {

void registerClasses() {
    foundation::ClassRegistry::shared().registerClass(MapView::describeClass());
}

}  // namespace mapkit
