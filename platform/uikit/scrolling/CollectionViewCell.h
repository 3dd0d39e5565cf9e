#pragma once

#include <memory>
#include <string>

#include "uikit/views/View.h"

namespace uikit {

// One item of a collection. What a cell shows goes into its content view, which fills the
// cell; the collection places the cell and keeps it for reuse under its reuse identifier.
class CollectionViewCell : public View {
  public:
    static std::shared_ptr<CollectionViewCell> create(const Rect& frame = {});

    // Made on first use, behind every other subview.
    const std::shared_ptr<View>& contentView();
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Set by whoever makes the cell for an identifier: the collection, a storyboard or a nib.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    // Called when the collection hands the cell out again; a cell keeps whatever else it
    // built.
    virtual void prepareForReuse();

    void layoutSubviews() override;

    static foundation::ClassInfo describeClass();

  private:
    std::shared_ptr<View> contentView_;
    std::string reuseIdentifier_;
    bool selected_ = false;
};

}  // namespace uikit
