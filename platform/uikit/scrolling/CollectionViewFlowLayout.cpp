/*
 * Computes a frame for every item of a collection, section by section, in lines that fill the
 * length across the scroll direction. prepare reads the bounds, item counts and per-section
 * measures (a flow-layout delegate's answers over the layout's own values) and rebuilds frames_
 * and contentSize_, which the query methods only read. Setters store a value and ask the recorded
 * collection for another pass. Axes lets one line-filling routine serve both scroll directions.
 */
#include "uikit/scrolling/CollectionViewFlowLayout.h"

#include <algorithm>

#include "foundation/objects/ClassBuilder.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewDelegateFlowLayout.h"

namespace uikit {

namespace {

using coregraphics::CGFloat;
using coregraphics::Rect;
using coregraphics::Size;

// Sums of fractional sizes may miss the available length by a rounding error; an item that
// fits but for that still joins the line.
constexpr CGFloat fitTolerance = 1e-9;

// Lengths along a line ("along": the width when scrolling vertically) and across the lines.
struct Axes {
    // True for vertical scrolling, where a line runs along x and lines stack along y; false swaps
    // the two.
    bool vertical;

    CGFloat along(const Size& size) const { return vertical ? size.width : size.height; }
    CGFloat across(const Size& size) const { return vertical ? size.height : size.width; }
    Rect rect(CGFloat alongPosition, CGFloat acrossPosition, const Size& size) const {
        return vertical ? Rect({alongPosition, acrossPosition}, size)
                        : Rect({acrossPosition, alongPosition}, size);
    }
};

}  // namespace

std::shared_ptr<CollectionViewFlowLayout> CollectionViewFlowLayout::create() {
    return std::make_shared<CollectionViewFlowLayout>();
}

void CollectionViewFlowLayout::setItemSize(const Size& size) {
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    sectionInset_ = inset;
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::invalidateLayout() {
    if (auto view = collectionView()) {
        view->setNeedsLayout();
    }
}

void CollectionViewFlowLayout::prepare(CollectionView& collectionView) {
    // Recorded here so that later setter calls can reach the collection; before the first prepare,
    // invalidateLayout does nothing.
    collectionView_ = collectionView.weakAs<CollectionView>();
    const Axes axes{scrollDirection_ == ScrollDirection::vertical};
    auto delegate =
        std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(collectionView.delegate());
    const Size extent = collectionView.bounds().size;
    const CGFloat lineLength = axes.along(extent);

    frames_.clear();
    CGFloat position = 0;  // across the lines, where the next line starts
    for (std::size_t section = 0; section < collectionView.numberOfSections(); ++section) {
        // Without a flow-layout delegate, ask is never called and the layout's own value is used;
        // an empty answer also falls back to it.
        auto answer = [&](auto ask, auto own) {
            auto value = delegate ? ask() : std::nullopt;
            return value ? *value : own;
        };
        const EdgeInsets inset =
            answer([&] { return delegate->insetForSectionAt(collectionView, *this, section); },
                   sectionInset_);
        const CGFloat lineSpacing = answer(
            [&] {
                return delegate->minimumLineSpacingForSectionAt(collectionView, *this, section);
            },
            minimumLineSpacing_);
        const CGFloat interitemSpacing = answer(
            [&] {
                return delegate->minimumInteritemSpacingForSectionAt(collectionView, *this,
                                                                     section);
            },
            minimumInteritemSpacing_);
        const CGFloat lineStart = axes.vertical ? inset.left : inset.top;
        // Length a line may fill; an item longer than this still gets a line of its own, starting
        // at lineStart.
        const CGFloat available =
            lineLength - lineStart - (axes.vertical ? inset.right : inset.bottom);

        const std::size_t count = collectionView.numberOfItems(section);
        std::vector<Size> sizes;
        for (std::size_t item = 0; item < count; ++item) {
            const auto indexPath = foundation::IndexPath::forItem(item, section);
            sizes.push_back(
                answer([&] { return delegate->sizeForItemAt(collectionView, *this, indexPath); },
                       itemSize_));
        }

        // One frame slot per item, filled line by line below; an empty section leaves it empty but
        // still adds both its insets to position.
        auto& frames = frames_.emplace_back(count);
        position += axes.vertical ? inset.top : inset.left;
        for (std::size_t first = 0; first < count;) {
            // The line takes items while they fit; its first item always goes in.
            std::size_t end = first + 1;
            CGFloat itemsLength = axes.along(sizes[first]);
            CGFloat thickness = axes.across(sizes[first]);
            // Adding item end would make end - first gaps. Example: width 320, no insets, 50-wide
            // items, spacing 10: a sixth item needs 250 + 50 + 50 = 350 > 320, so the line holds
            // five.
            while (end < count && itemsLength +
                                          interitemSpacing * static_cast<CGFloat>(end - first) +
                                          axes.along(sizes[end]) <=
                                      available + fitTolerance) {
                itemsLength += axes.along(sizes[end]);
                thickness = std::max(thickness, axes.across(sizes[end]));
                ++end;
            }
            const bool lastLine = end == count;
            const std::size_t itemsInLine = end - first;
            const CGFloat freeSpace = available - itemsLength;
            CGFloat next = lineStart;
            CGFloat gap = interitemSpacing;
            if (!lastLine && itemsInLine > 1) {
                // In that example the free space is 320 - 250 = 70, so the gap becomes 17.5 and
                // the items start at 0, 67.5, 135, 202.5 and 270, the last ending at 320.
                gap = freeSpace / static_cast<CGFloat>(itemsInLine - 1);
            } else if (!lastLine) {
                // A lone item in a line that is not the last is centred; when it is longer than
                // the line, the clamp keeps it at lineStart instead of pushing it before the
                // inset.
                next += std::max<CGFloat>(0, freeSpace / 2);
            }
            for (std::size_t item = first; item < end; ++item) {
                const CGFloat centred = position + (thickness - axes.across(sizes[item])) / 2;
                frames[item] = axes.rect(next, centred, sizes[item]);
                next += axes.along(sizes[item]) + gap;
            }
            // No line spacing after the last line, so the section's end inset follows it directly.
            // Seven such items give lines starting at 0 and 60, ending at 110.
            position += thickness + (lastLine ? 0 : lineSpacing);
            first = end;
        }
        position += axes.vertical ? inset.bottom : inset.right;
    }
    // Across the scroll direction the content matches the bounds; along it, it ends after the last
    // section's inset, so seven items above give 320 by 110.
    contentSize_ = axes.vertical ? Size{extent.width, position} : Size{position, extent.height};
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElements(
    const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> attributes;
    for (std::size_t section = 0; section < frames_.size(); ++section) {
        for (std::size_t item = 0; item < frames_[section].size(); ++item) {
            // Every cached frame is tested, so the cost grows with the number of items, not with
            // the size of the rect.
            if (frames_[section][item].intersects(rect)) {
                attributes.push_back(
                    {foundation::IndexPath::forItem(item, section), frames_[section][item]});
            }
        }
    }
    return attributes;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItem(
    const foundation::IndexPath& indexPath) const {
    // An index path outside the last prepare's sections or items yields nothing instead of reading
    // past the caches.
    if (indexPath.section() >= frames_.size() ||
        indexPath.item() >= frames_[indexPath.section()].size()) {
        return std::nullopt;
    }
    return CollectionViewLayoutAttributes{indexPath,
                                          frames_[indexPath.section()][indexPath.item()]};
}

foundation::ClassInfo CollectionViewFlowLayout::describeClass() {
    using L = CollectionViewFlowLayout;
    // Properties go through the setters, so decoded values also ask for a new pass once a
    // collection is known.
    return foundation::ClassBuilder<L>("UICollectionViewFlowLayout", "")
        .property("itemSize", &L::setItemSize, &L::itemSize)
        .property("minimumLineSpacing", &L::setMinimumLineSpacing, &L::minimumLineSpacing)
        .property("minimumInteritemSpacing", &L::setMinimumInteritemSpacing,
                  &L::minimumInteritemSpacing)
        .property("sectionInset", &L::setSectionInset, &L::sectionInset)
        .enumeration("scrollDirection", &L::setScrollDirection, &L::scrollDirection,
                     ScrollDirection::vertical, ScrollDirection::horizontal)
        .build();
}

}  // namespace uikit
