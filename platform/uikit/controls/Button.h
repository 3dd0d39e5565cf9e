#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "uikit/controls/Control.h"
#include "uikit/text/Label.h"
#include "uikit/views/Image.h"
#include "uikit/views/ImageView.h"

namespace uikit {

// A control that shows a title, a title colour, an image and a background image for each
// state, and sends its actions when tapped. A value not set for the current state falls back
// to the one for the state without its highlight (selected and pressed shows the selected
// values), then to the normal state's, as on the platform. The title label and image view are
// the button's subviews and always show the current title, title colour and image; the
// background image view fills the button behind them. Layout centres the image and the title
// after it as one group.
//
// A pressed or disabled button that has no title colour or image of its own for that state
// shows the fallback dimmed, so a press and a disabled button read as such: pressed at
// highlightedAlpha, disabled at disabledAlpha.
class Button : public Control {
  public:
    static std::shared_ptr<Button> create(const coregraphics::Rect& frame = {});

    // The title set for the state, else the one for the normal state.
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitle(const std::optional<std::string>& title, unsigned state);
    // The title shown now, for the button's current state.
    std::optional<std::string> currentTitle() const { return titleForState(this->state()); }

    // None when neither the state nor the normal state has a colour.
    std::optional<Color> titleColorForState(unsigned state) const;
    void setTitleColor(const std::optional<Color>& color, unsigned state);
    // Without any colour set, titles are white, as on the platform's custom buttons.
    Color currentTitleColor() const;

    std::shared_ptr<Image> imageForState(unsigned state) const;
    void setImage(std::shared_ptr<Image> image, unsigned state);
    std::shared_ptr<Image> currentImage() const { return imageForState(this->state()); }
    std::shared_ptr<Image> backgroundImageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, unsigned state);
    std::shared_ptr<Image> currentBackgroundImage() const {
        return backgroundImageForState(this->state());
    }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ImageView>& backgroundImageView() const { return backgroundView_; }

    static constexpr CGFloat highlightedAlpha = 0.2;
    static constexpr CGFloat disabledAlpha = 0.35;

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    // A tap by the person: a touch at the middle of the button goes down and up, so the
    // tracking hooks run and touchDown (while highlighted), then touchUpInside, are sent. A
    // disabled, hidden or non-interactive button takes no tap; false then.
    bool tap();

    // The image's size beside the title's estimated size (see Font). Buttons hug their
    // content at 251.
    coregraphics::Size intrinsicContentSize() const override;
    void layoutSubviews() override;

    static foundation::ClassInfo describeClass();

  protected:
    void initWithFrame(const Rect& frame) override;
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    void setUpContentViews();
    // Shows the current state's title, colour and image.
    void updateContent();

    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, std::shared_ptr<Image>> images_;
    std::map<unsigned, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> backgroundView_;
};

}  // namespace uikit
