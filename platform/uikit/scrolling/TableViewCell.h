#pragma once

#include <memory>
#include <string>

#include "uikit/views/View.h"

namespace uikit {

// One row of a table. What a cell shows goes into its content view, which fills the cell;
// the table places the cell and keeps it for reuse under its reuse identifier.
class TableViewCell : public View {
  public:
    // Values as the platform numbers them.
    enum class Style { defaultStyle = 0, value1 = 1, value2 = 2, subtitle = 3 };
    enum class SelectionStyle { none = 0, blue = 1, gray = 2, defaultStyle = 3 };

    // A cell of the platform's standard row size (320 by 44).
    static std::shared_ptr<TableViewCell> create(Style style = Style::defaultStyle,
                                                 const std::string& reuseIdentifier = {});

    // Made on first use, behind every other subview.
    const std::shared_ptr<View>& contentView();
    Style style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Set by whoever makes the cell for an identifier: the table, a storyboard or a nib.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    // Called when the table hands the cell out again; a cell keeps whatever else it built.
    virtual void prepareForReuse();

    void layoutSubviews() override;

    static foundation::ClassInfo describeClass();

  private:
    std::shared_ptr<View> contentView_;
    Style style_ = Style::defaultStyle;
    std::string reuseIdentifier_;
    SelectionStyle selectionStyle_ = SelectionStyle::defaultStyle;
    bool selected_ = false;
};

}  // namespace uikit
