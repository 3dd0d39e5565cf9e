#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Coder.h"
#include "uikit/controls/TextField.h"
#include "uikit/views/ImageView.h"
#include "uikit/views/View.h"

// An icon and a text field side by side, laid out by constraints when the view is created: a
// 20 by 20 icon 8 points in from the leading edge and centred vertically, and a text field 8
// points after the icon that fills the rest of the width and the whole height. It sets no
// image, placeholder, colour or behaviour of its own: users configure the two parts directly.
// The view keeps its own autoresizing setting and gets no size constraint of its own.
class SearchTextField : public uikit::View {
  public:
    static std::shared_ptr<SearchTextField> create(const Rect& frame = {});
    // Made by storyboards and nibs through its coder initialiser.
    static foundation::ClassInfo describeClass();

    const std::shared_ptr<uikit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<uikit::TextField>& textField() const { return textField_; }

  protected:
    void initWithFrame(const Rect& frame) override;
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    // Adds the two parts and activates their constraints; each initialiser runs it once.
    void setUpLayout();

    // Made with the view, before its initialisers run.
    const std::shared_ptr<uikit::ImageView> imageView_ = uikit::ImageView::create();
    const std::shared_ptr<uikit::TextField> textField_ = uikit::TextField::create();
};
