/*
 * Fills the shared class registry from each class's own describeClass, then installs the
 * storyboard loader on the application. Among the classes whose descriptions are shown, each
 * superclass is registered before its subclasses: UIView before UIControl, and UIControl before
 * UIButton.
 */
#include "uikit/RegisterClasses.h"

#include "foundation/objects/ClassRegistry.h"
#include "uikit/application/Application.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/Control.h"
#include "uikit/controls/DatePicker.h"
#include "uikit/controls/TextField.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewCell.h"
#include "uikit/scrolling/CollectionViewFlowLayout.h"
#include "uikit/scrolling/ScrollView.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewCell.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/text/Label.h"
#include "uikit/views/ActivityIndicatorView.h"
#include "uikit/views/ImageView.h"
#include "uikit/views/Responder.h"
#include "uikit/views/View.h"

namespace uikit {

void registerClasses() {
    auto& registry = foundation::ClassRegistry::shared();
    // Responder comes first, ahead of the view and application classes built on it.
    registry.registerClass(Responder::describeClass());
    registry.registerClass(LayoutConstraint::describeClass());
    registry.registerClass(View::describeClass());
    registry.registerClass(Window::describeClass());
    registry.registerClass(Control::describeClass());
    registry.registerClass(Button::describeClass());
    registry.registerClass(ScrollView::describeClass());
    registry.registerClass(TableView::describeClass());
    registry.registerClass(TableViewCell::describeClass());
    registry.registerClass(CollectionView::describeClass());
    registry.registerClass(CollectionViewCell::describeClass());
    registry.registerClass(CollectionViewFlowLayout::describeClass());
    registry.registerClass(Label::describeClass());
    registry.registerClass(TextField::describeClass());
    registry.registerClass(ImageView::describeClass());
    registry.registerClass(ActivityIndicatorView::describeClass());
    registry.registerClass(DatePicker::describeClass());
    registry.registerClass(Application::describeClass());
    registry.registerClass(ViewController::describeClass());
    registry.registerClass(AlertController::describeClass());
    registry.registerClass(NavigationController::describeClass());
    registry.registerClass(TabBarController::describeClass());
    // Application::connectScene calls this for a scene configuration that names a storyboard;
    // without it, that connection throws std::logic_error. The loader returns the storyboard's
    // initial view controller, which becomes the new window's root.
    Application::setStoryboardLoader([](const std::string& name) {
        return Storyboard::named(name)->instantiateInitialViewController();
    });
}

}  // namespace uikit
