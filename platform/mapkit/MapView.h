#pragma once

#include <memory>

#include "uikit/views/View.h"

namespace mapkit {

// What a map shows, as the platform numbers it.
enum class MapType {
    standard = 0,
    satellite = 1,
    hybrid = 2,
    satelliteFlyover = 3,
    hybridFlyover = 4,
    mutedStandard = 5,
};

// A map. It draws nothing here: it keeps the settings the app gives it.
class MapView : public uikit::View {
  public:
    static std::shared_ptr<MapView> create(const Rect& frame = {});

    MapType mapType() const { return mapType_; }
    void setMapType(MapType type) { mapType_ = type; }

    static foundation::ClassInfo describeClass();

  private:
    MapType mapType_ = MapType::standard;
};

}  // namespace mapkit
