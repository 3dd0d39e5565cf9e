/*
 * Tests MapView as an object made by name, set through key-value coding, archived with a Coder,
 * and built from a storyboard file. Each test first registers the uikit classes and then the
 * mapkit ones, so the class registry can make "MKMapView" and the storyboard can name it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"
#include "mapkit/MapView.h"
#include "mapkit/RegisterClasses.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using mapkit::MapType;
using mapkit::MapView;

class MapViewTest : public ::testing::Test {
  protected:
    // Runs before every test. Registration must happen before any instantiate call or storyboard
    // load.
    void SetUp() override {
        uikit::registerClasses();
        mapkit::registerClasses();
    }
};

// The mapType key takes the platform's numbers 0 to 5, and valueForKey returns the same number as
// a foundation::Value.
TEST_F(MapViewTest, TheMapTypeIsSetByKeyWithThePlatformsNumbers) {
    auto map = std::dynamic_pointer_cast<MapView>(
        foundation::ClassRegistry::shared().instantiate("MKMapView"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isKindOfClass("UIView"));
    EXPECT_EQ(map->mapType(), MapType::standard);
    const std::pair<double, MapType> cases[] = {
        {0, MapType::standard},         {1, MapType::satellite},     {2, MapType::hybrid},
        {3, MapType::satelliteFlyover}, {4, MapType::hybridFlyover}, {5, MapType::mutedStandard},
    };
    for (const auto& [number, type] : cases) {
        EXPECT_TRUE(map->setValueForKey("mapType", number));
        EXPECT_EQ(map->mapType(), type) << number;
        EXPECT_EQ(map->valueForKey("mapType"), foundation::Value(number));
    }
    // After the loop the type is mutedStandard (5). Out-of-range and non-integral numbers must
    // leave it unchanged. The return value is not checked here.
    for (double invalid : {6.0, -1.0, 2.5}) {
        map->setValueForKey("mapType", invalid);
        EXPECT_EQ(map->mapType(), MapType::mutedStandard) << invalid << " is ignored";
    }

    // The archive is read back from the same Coder it was written to, and the decoded copy must
    // keep the type set last.
    foundation::Coder coder;
    map->encodeWithCoder(coder);
    auto copy = uikit::View::makeWithCoder<MapView>(coder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mapType(), MapType::mutedStandard) << "the archive keeps the map type";
}

TEST_F(MapViewTest, AStoryboardMakesTheMapWithItsType) {
    // The storyboard is written to a temporary directory. Its mapType number 4 must become
    // hybridFlyover, and its frame property must become the view's frame.
    testsupport::TemporaryDirectory directory;
    auto file = directory.path() / "Map.storyboard";
    std::ofstream(file) << R"(
<storyboard initialScene="map">
  <scene id="map">
    <controller class="UIViewController">
      <view id="root" class="UIView">
        <view id="map.view" class="MKMapView">
          <property key="frame" type="rect" value="0 0 390 500"/>
          <property key="mapType" type="number" value="4"/>
        </view>
      </view>
    </controller>
  </scene>
</storyboard>)";
    auto controller = uikit::Storyboard::fromFile(file, "Map")->instantiateInitialViewController();
    // The map is the first subview of the controller's root view, in the order the storyboard
    // lists them.
    auto map = std::dynamic_pointer_cast<MapView>(controller->view()->subviews().at(0));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapType(), MapType::hybridFlyover);
    EXPECT_EQ(map->frame(), coregraphics::Rect(0, 0, 390, 500));
}

}  // namespace
