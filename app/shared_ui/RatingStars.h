#pragma once

#include <memory>

#include "coregraphics/Geometry.h"
#include "uikit/views/Image.h"
#include "uikit/views/View.h"

// Adds a strip of `count` star image views to the view: a container at x 10, centred
// vertically on the view's frame height at the time of the call, `count` stars wide with
// `spacing` between them. The first stars, as many as the rating's whole part (truncated
// towards zero, no half stars, at most `count`), show the filled image and the rest the
// empty one, each scaled to fit. Each call adds another strip.
//
// Inputs the callers never give are handled soundly: a negative count makes an empty strip,
// an empty strip is 0 wide, and a rating that is not a number fills no star.
void addRatingStars(uikit::View& view, int count, const std::shared_ptr<uikit::Image>& filledImage,
                    const std::shared_ptr<uikit::Image>& emptyImage, double rating,
                    coregraphics::CGFloat starWidth, coregraphics::CGFloat starHeight,
                    coregraphics::CGFloat spacing);
