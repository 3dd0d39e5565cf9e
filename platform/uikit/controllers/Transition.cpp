#include "uikit/controllers/Transition.h"

#include <algorithm>

#include "quartzcore/Layer.h"
#include "quartzcore/LayerAnimation.h"
#include "quartzcore/MediaTime.h"
#include "quartzcore/Transaction.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/View.h"

namespace uikit {

namespace {

// Under this key a leaving view's stand-in layer holds the view, so that its drawing (text,
// shapes) goes on while nothing else keeps it.
const char leavingViewKey = 0;

quartzcore::LayerAnimation animation(std::string key, quartzcore::AnimatedValue from) {
    quartzcore::LayerAnimation a;
    a.keyPath = std::move(key);
    a.fromValue = std::move(from);
    a.beginTime = quartzcore::currentMediaTime();
    a.duration = Transition::duration;
    return a;
}

}  // namespace

bool Transition::isDrawn(const View& view) {
    auto window = view.window();
    return window && window->layer()->damage().drawnArea.has_value();
}

void Transition::slideIn(View& view, Point offset) {
    const Point to = view.layer()->position();
    animateFrom(view, "position", Point{to.x + offset.x, to.y + offset.y});
}

void Transition::popIn(View& view) {
    animateFrom(view, "opacity", 0.0);
    animateFrom(view, "transform.scale", 1.2);
}

void Transition::animateFrom(View& view, const std::string& key, quartzcore::AnimatedValue from) {
    if (isDrawn(view)) {
        view.layer()->addAnimation(animation(key, std::move(from)));
    }
}

void Transition::leave(View& container, const std::shared_ptr<View>& view, Point offset, bool fade,
                       const View* below, std::function<void()> whenGone) {
    if (!view || view->superview() || !isDrawn(container)) {
        if (whenGone) {
            whenGone();
        }
        return;
    }
    // The stand-in covers the container's bounds exactly, so the view's layer sits in it where
    // it sat in the container, and the view's own values stay as they are.
    const auto& parent = container.layer();
    auto standIn = quartzcore::Layer::create();
    quartzcore::Transaction::begin();
    quartzcore::Transaction::setDisableActions(true);
    standIn->setFrame(parent->bounds());
    standIn->setBounds(parent->bounds());
    standIn->addSublayer(view->layer());
    const auto& siblings = parent->sublayers();
    auto at = below ? std::find(siblings.begin(), siblings.end(), below->layer()) : siblings.end();
    parent->insertSublayer(standIn, static_cast<std::size_t>(at - siblings.begin()));
    const Point from = standIn->position();
    standIn->setPosition({from.x + offset.x, from.y + offset.y});
    if (fade) {
        standIn->setOpacity(0);
    }
    quartzcore::Transaction::commit();
    standIn->setAssociatedValue(&leavingViewKey, foundation::ObjectRef(view));

    auto move = animation("position", from);
    std::weak_ptr<quartzcore::Layer> weakStandIn = standIn;
    std::weak_ptr<View> weakView = view;
    move.didFinish = [weakStandIn, weakView, whenGone = std::move(whenGone)] {
        auto done = weakStandIn.lock();
        if (!done) {
            return;
        }
        done->removeFromSuperlayer();
        // A view shown again since is in its new place already; any other goes with its
        // stand-in.
        for (const auto& layer : std::vector(done->sublayers())) {
            layer->removeFromSuperlayer();
        }
        if (auto gone = weakView.lock(); gone && !gone->superview() && whenGone) {
            whenGone();
        }
        done->setAssociatedValue(&leavingViewKey, {});
    };
    standIn->addAnimation(std::move(move));
    if (fade) {
        standIn->addAnimation(animation("opacity", 1.0));
    }
}

}  // namespace uikit
