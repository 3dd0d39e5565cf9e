#pragma once

namespace mapkit {

// Registers the framework's classes that storyboards make by name: "MKMapView", with its
// initialiser from a coder and the key mapType (number, a MapType value; others are
// ignored).
void registerClasses();

}  // namespace mapkit
