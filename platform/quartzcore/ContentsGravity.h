#pragma once

namespace quartzcore {

// Where a layer's contents bitmap sits in its bounds, and whether it is scaled. Edges are as
// seen on screen (top is the top of the screen).
enum class ContentsGravity {
    resize,            // stretched to the bounds
    resizeAspect,      // as large as fits, keeping its aspect ratio, centred
    resizeAspectFill,  // as small as covers, keeping its aspect ratio, centred
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

}  // namespace quartzcore
