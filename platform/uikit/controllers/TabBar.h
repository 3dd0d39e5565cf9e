#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "uikit/controllers/BarStyle.h"
#include "uikit/controllers/TabBarItem.h"
#include "uikit/views/View.h"

namespace uikit {

// The bar along the bottom of a tab bar controller: one slot per item, each its image over
// its title, the selected one in the tint colour and the others grey, on a light bar with a
// hairline along its top (a dark bar with a light hairline in the black style). The bottom
// part is left for the home indicator.
class TabBar : public View {
  public:
    // The bar's height above the home indicator's strip, and the strip's.
    static constexpr CGFloat barHeight = 49;
    static constexpr CGFloat homeIndicatorHeight = 34;

    static std::shared_ptr<TabBar> create();

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    std::size_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::size_t index);
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    // The slot of an item, in the bar's coordinates.
    Rect itemRect(std::size_t index) const;

    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

    // Called with an item's index when a touch that began on the item's slot ends there.
    void setItemTapHandler(std::function<void(std::size_t)> handler);
    void touchesBegan(const Touches& touches, const Event* event) override;
    void touchesMoved(const Touches& touches, const Event* event) override;
    void touchesEnded(const Touches& touches, const Event* event) override;
    void touchesCancelled(const Touches& touches, const Event* event) override;

  private:
    // The item whose slot holds the touch's location; none between or below the slots.
    std::optional<std::size_t> itemUnder(const Touches& touches) const;

    std::optional<std::size_t> touchedItem_;
    std::function<void(std::size_t)> itemTapped_;
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::size_t selectedIndex_ = 0;
    BarStyle barStyle_ = BarStyle::defaultStyle;
};

}  // namespace uikit
