#include "uikit/RegisterClasses.h"

#include <optional>
#include <string>

#include "foundation/objects/ClassBuilder.h"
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

namespace {

using foundation::ClassBuilder;
using foundation::Value;

using foundation::flagValue;
using foundation::numberValue;

template <class T>
ClassBuilder<T>& flagProperty(ClassBuilder<T>& builder, const std::string& key,
                              void (T::*set)(bool), bool (T::*get)() const) {
    return builder.property(
        key,
        [set](T& object, const Value& v) {
            if (auto b = flagValue(v)) {
                (object.*set)(*b);
            }
        },
        [get](const T& object) { return Value((object.*get)()); });
}

void registerView() {
    ClassBuilder<View> builder("UIView", "UIResponder");
    builder.withCoder([](foundation::Coder& c) { return View::makeWithCoder<View>(c); })
        .property(
            "frame",
            [](View& view, const Value& v) {
                if (auto r = std::get_if<coregraphics::Rect>(&v)) {
                    view.setFrame(*r);
                }
            },
            [](const View& view) { return Value(view.frame()); })
        .property(
            "bounds",
            [](View& view, const Value& v) {
                if (auto r = std::get_if<coregraphics::Rect>(&v)) {
                    view.setBounds(*r);
                }
            },
            [](const View& view) { return Value(view.bounds()); })
        .property(
            "center",
            [](View& view, const Value& v) {
                if (auto p = std::get_if<coregraphics::Point>(&v)) {
                    view.setCenter(*p);
                }
            },
            [](const View& view) { return Value(view.center()); })
        .property(
            "backgroundColor",
            [](View& view, const Value& v) {
                if (auto c = std::get_if<coregraphics::Color>(&v)) {
                    view.setBackgroundColor(Color(*c));
                } else if (foundation::isNone(v)) {
                    view.setBackgroundColor(std::nullopt);
                }
            },
            [](const View& view) {
                auto color = view.backgroundColor();
                return color ? Value(color->cgColor()) : Value();
            })
        .property(
            "tag",
            [](View& view, const Value& v) {
                if (auto n = numberValue(v)) {
                    view.setTag(static_cast<int>(*n));
                }
            },
            [](const View& view) { return Value(static_cast<double>(view.tag())); })
        .property(
            "alpha",
            [](View& view, const Value& v) {
                if (auto n = numberValue(v)) {
                    view.setAlpha(*n);
                }
            },
            [](const View& view) { return Value(view.alpha()); })
        .property(
            "contentMode",
            [](View& view, const Value& v) {
                if (auto n = numberValue(v)) {
                    view.setContentMode(static_cast<ContentMode>(static_cast<int>(*n)));
                }
            },
            [](const View& view) {
                return Value(static_cast<double>(static_cast<int>(view.contentMode())));
            })
        .property(
            "accessibilityIdentifier",
            [](View& view, const Value& v) {
                if (auto s = std::get_if<std::string>(&v)) {
                    view.setAccessibilityIdentifier(*s);
                }
            },
            [](const View& view) { return Value(view.accessibilityIdentifier()); });
    flagProperty(builder, "hidden", &View::setHidden, &View::isHidden);
    flagProperty(builder, "userInteractionEnabled", &View::setUserInteractionEnabled,
                 &View::isUserInteractionEnabled);
    flagProperty(builder, "clipsToBounds", &View::setClipsToBounds, &View::clipsToBounds);
    // Inherited from LayoutItem: a View member pointer to it would need a conversion that the
    // sanitizers reject as a call on the wrong type.
    builder.property(
        "translatesAutoresizingMaskIntoConstraints",
        [](View& view, const Value& v) {
            if (auto b = flagValue(v)) {
                view.setTranslatesAutoresizingMaskIntoConstraints(*b);
            }
        },
        [](const View& view) { return Value(view.translatesAutoresizingMaskIntoConstraints()); });
    foundation::ClassRegistry::shared().registerClass(builder.build());
}

void registerViewController() {
    foundation::ClassRegistry::shared().registerClass(
        ClassBuilder<ViewController>("UIViewController", "UIResponder")
            .withCoder([](foundation::Coder& c) {
                return ViewController::makeWithCoder<ViewController>(c);
            })
            .property(
                "title",
                [](ViewController& controller, const Value& v) {
                    if (auto s = std::get_if<std::string>(&v)) {
                        controller.setTitle(*s);
                    }
                },
                [](const ViewController& controller) { return Value(controller.title()); })
            .property(
                "modalPresentationStyle",
                [](ViewController& controller, const Value& v) {
                    if (auto n = numberValue(v)) {
                        controller.setModalPresentationStyle(
                            static_cast<ModalPresentationStyle>(static_cast<int>(*n)));
                    }
                },
                [](const ViewController& controller) {
                    return Value(
                        static_cast<double>(static_cast<int>(controller.modalPresentationStyle())));
                })
            .build());
}

}  // namespace

void registerClasses() {
    auto& registry = foundation::ClassRegistry::shared();
    registry.registerClass(ClassBuilder<Responder>("UIResponder", "").build());
    registry.registerClass(LayoutConstraint::describeClass());
    registerView();
    registry.registerClass(
        ClassBuilder<Window>("UIWindow", "UIView")
            .withCoder([](foundation::Coder& c) { return View::makeWithCoder<Window>(c); })
            .build());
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
    registry.registerClass(ClassBuilder<Application>("UIApplication", "UIResponder").build());
    registerViewController();
    registry.registerClass(
        ClassBuilder<AlertController>("UIAlertController", "UIViewController").build());
    registry.registerClass(
        ClassBuilder<NavigationController>("UINavigationController", "UIViewController")
            .withCoder([](foundation::Coder& c) {
                return ViewController::makeWithCoder<NavigationController>(c);
            })
            .build());
    registry.registerClass(
        ClassBuilder<TabBarController>("UITabBarController", "UIViewController")
            .withCoder([](foundation::Coder& c) {
                return ViewController::makeWithCoder<TabBarController>(c);
            })
            .property(
                "selectedIndex",
                [](TabBarController& controller, const Value& v) {
                    if (auto n = numberValue(v); n && *n >= 0) {
                        controller.setSelectedIndex(static_cast<std::size_t>(*n));
                    }
                },
                [](const TabBarController& controller) {
                    return Value(static_cast<double>(controller.selectedIndex()));
                })
            .build());
    Application::setStoryboardLoader([](const std::string& name) {
        return Storyboard::named(name)->instantiateInitialViewController();
    });
}

}  // namespace uikit
