#pragma once

namespace mapkit {

// Registers the framework's classes that storyboards make by name: "MKMapView", with its
// initialiser from a coder and the key mapType (number, a MapType value; any other number is
// refused). Each class describes itself in its own describeClass().
void registerClasses();

}  // namespace mapkit
