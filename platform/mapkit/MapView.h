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

// A map. There is no map data here: it keeps the settings the app gives it and draws a
// neutral surface (land colour, a street grid) that differs per map type, labelled as a map
// without data.
class MapView : public uikit::View {
  public:
    static std::shared_ptr<MapView> create(const Rect& frame = {});

    MapType mapType() const { return mapType_; }
    void setMapType(MapType type) {
        mapType_ = type;
        setNeedsDisplay();
    }
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

    static foundation::ClassInfo describeClass();

  private:
    MapType mapType_ = MapType::standard;
};

}  // namespace mapkit
