/*
 * Tests implicit animations. Setting an animatable property on a Layer records an animation under
 * that property's key path, unless the current Transaction disables actions or the layer's
 * delegate returns LayerAction::none. Transactions nest through begin and commit, and an inner one
 * inherits the outer one's settings until it changes them. Setting a value with no transaction
 * open uses an implicit transaction that ends when the main queue drains. The model value changes
 * at once, and the animation starts from the old value for 0.25 s unless the transaction sets
 * another duration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dispatch/MainQueue.h"
#include "quartzcore/GradientLayer.h"
#include "quartzcore/Layer.h"
#include "quartzcore/MediaTime.h"
#include "quartzcore/TimingFunction.h"
#include "quartzcore/Transaction.h"

namespace {

using coregraphics::Color;
using coregraphics::Rect;
using quartzcore::GradientLayer;
using quartzcore::Layer;
using quartzcore::LayerAction;
using quartzcore::Transaction;
using Keys = std::vector<std::string>;

class ImplicitAnimationTest : public ::testing::Test {
  protected:
    // Transaction state is shared across tests. Committing any open transactions, flushing and
    // draining the main queue keeps one test's settings from reaching the next.
    void TearDown() override {
        while (Transaction::depth() > 0) {
            Transaction::commit();
        }
        Transaction::flush();
        dispatch::MainQueue::shared().drain();
    }
};

// Each case uses a fresh layer, so animationKeys must hold exactly the one key the setter records.
// Setting a colour to nullopt still counts as a change.
TEST_F(ImplicitAnimationTest, EachAnimatablePropertyRecordsItsKeyPath) {
    struct Case {
        std::string key;
        std::function<void(GradientLayer&)> change;
    };
    const std::vector<Case> cases = {
        {"position",
         [](GradientLayer& l) {
             l.setPosition({1, 2});
         }},
        {"bounds", [](GradientLayer& l) { l.setBounds(Rect(0, 0, 3, 4)); }},
        {"backgroundColor",
         [](GradientLayer& l) {
             l.setBackgroundColor(Color{1, 0, 0, 1});
         }},
        {"opacity", [](GradientLayer& l) { l.setOpacity(0.5f); }},
        {"cornerRadius", [](GradientLayer& l) { l.setCornerRadius(4); }},
        {"borderWidth", [](GradientLayer& l) { l.setBorderWidth(1); }},
        {"borderColor", [](GradientLayer& l) { l.setBorderColor(std::nullopt); }},
        {"shadowOpacity", [](GradientLayer& l) { l.setShadowOpacity(0.2f); }},
        {"shadowOffset",
         [](GradientLayer& l) {
             l.setShadowOffset({0, 1});
         }},
        {"shadowRadius", [](GradientLayer& l) { l.setShadowRadius(1); }},
        {"shadowColor", [](GradientLayer& l) { l.setShadowColor(std::nullopt); }},
        {"colors",
         [](GradientLayer& l) {
             l.setColors({Color{}, Color{1, 1, 1, 1}});
         }},
        {"locations",
         [](GradientLayer& l) {
             l.setLocations(std::vector<double>{0, 1});
         }},
        {"startPoint",
         [](GradientLayer& l) {
             l.setStartPoint({0, 0.5});
         }},
        {"hidden", [](GradientLayer& l) { l.setHidden(true); }},
    };
    for (const Case& c : cases) {
        auto layer = GradientLayer::create();
        c.change(*layer);
        EXPECT_EQ(layer->animationKeys(), Keys{c.key});
    }
}

// setFrame records "position" and then "bounds", in that order. setName records nothing.
TEST_F(ImplicitAnimationTest, AFrameChangeAnimatesPositionAndBoundsNameDoesNotAnimate) {
    auto layer = Layer::create();
    layer->setName("hairline");
    EXPECT_TRUE(layer->animationKeys().empty());
    layer->setFrame(Rect(0, 0, 10, 10));
    EXPECT_EQ(layer->animationKeys(), (Keys{"position", "bounds"}));
}

// Setting a value equal to the current one still records an animation. A second animation under
// the same key replaces the first, so there is one key.
TEST_F(ImplicitAnimationTest, SettingTheCurrentValueStillAnimatesOncePerKey) {
    auto layer = Layer::create();
    layer->setOpacity(1);
    layer->setOpacity(1);
    EXPECT_EQ(layer->animationKeys(), Keys{"opacity"});
    layer->removeAllAnimations();
    EXPECT_FALSE(layer->hasAnimationForKey("opacity"));
}

// After both commits, setPosition with no explicit transaction animates again.
TEST_F(ImplicitAnimationTest, ATransactionWithDisabledActionsRecordsNothing) {
    auto layer = Layer::create();
    Transaction::begin();
    Transaction::setDisableActions(true);
    layer->setPosition({10, 10});
    Transaction::begin();  // an inner transaction sees the outer one's setting
    layer->setOpacity(0);
    Transaction::commit();
    Transaction::commit();
    EXPECT_TRUE(layer->animationKeys().empty());

    layer->setPosition({20, 20});
    EXPECT_EQ(layer->animationKeys(), Keys{"position"}) << "the setting ends with its transaction";
}

// The inner false wins while it is open. Committing it restores the outer true, and committing the
// outer one restores the default false.
TEST_F(ImplicitAnimationTest, AnInnerTransactionCanEnableActionsAgain) {
    auto layer = Layer::create();
    Transaction::begin();
    Transaction::setDisableActions(true);
    Transaction::begin();
    Transaction::setDisableActions(false);
    layer->setCornerRadius(2);
    Transaction::commit();
    EXPECT_TRUE(Transaction::disableActions());
    Transaction::commit();
    EXPECT_FALSE(Transaction::disableActions());
    EXPECT_EQ(layer->animationKeys(), Keys{"cornerRadius"});
}

// No begin is called here, so the setting applies to the implicit transaction. It stays in force
// until the main queue is drained.
TEST_F(ImplicitAnimationTest, TheImplicitTransactionLastsUntilTheMainQueueRuns) {
    auto layer = Layer::create();
    Transaction::setDisableActions(true);
    layer->setOpacity(0.5f);
    EXPECT_TRUE(layer->animationKeys().empty());

    dispatch::MainQueue::shared().drain();
    EXPECT_FALSE(Transaction::disableActions());
    layer->setOpacity(0.25f);
    EXPECT_EQ(layer->animationKeys(), Keys{"opacity"});
}

// Records every key it is asked about and refuses each one.
class NoActionDelegate : public quartzcore::LayerDelegate {
  public:
    std::vector<std::string> asked;
    LayerAction actionForLayer(const Layer&, std::string_view key) override {
        asked.emplace_back(key);
        return LayerAction::none;
    }
};

TEST_F(ImplicitAnimationTest, TheDelegateCanRefuseTheAnimation) {
    auto delegate = std::make_shared<NoActionDelegate>();
    auto layer = Layer::create();
    layer->setDelegate(delegate);
    layer->setBackgroundColor(Color{0, 0, 1, 1});
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(delegate->asked, Keys{"backgroundColor"});
}

// The first change is made with actions disabled so the model value is 0.5 before the animated
// change. The animation must begin within the window of the two clock reads, last 0.25 s, and hold
// 0.5 as a double fromValue.
TEST_F(ImplicitAnimationTest, AnAnimationRunsFromTheOldValueForADurationFromNow) {
    auto layer = Layer::create();
    Transaction::begin();
    Transaction::setDisableActions(true);
    layer->setOpacity(0.5f);
    Transaction::commit();

    const double before = quartzcore::currentMediaTime();
    layer->setOpacity(1);
    const double after = quartzcore::currentMediaTime();
    const quartzcore::LayerAnimation* animation = layer->animationForKey("opacity");
    ASSERT_NE(animation, nullptr);
    EXPECT_GE(animation->beginTime, before);
    EXPECT_LE(animation->beginTime, after);
    EXPECT_EQ(animation->duration, 0.25);
    EXPECT_EQ(std::get<double>(animation->fromValue), 0.5);
    EXPECT_EQ(layer->opacity(), 1) << "the model value changes at once";

    Transaction::begin();
    Transaction::setAnimationDuration(2);
    layer->setCornerRadius(8);
    Transaction::commit();
    EXPECT_EQ(layer->animationForKey("cornerRadius")->duration, 2);
}

// The tree is built with actions disabled so the setup records nothing. The animation counts as
// running for times in [begin, begin + 0.25), and the root reports its grandchild's animation.
// removeFinishedAnimations removes it only once its end time is reached.
TEST_F(ImplicitAnimationTest, RunningAnimationsAreThoseUnderWayInTheTreeAtTheMoment) {
    auto root = Layer::create();
    auto child = Layer::create();
    auto grandchild = Layer::create();
    Transaction::begin();
    Transaction::setDisableActions(true);
    root->addSublayer(child);
    child->addSublayer(grandchild);
    Transaction::commit();
    EXPECT_FALSE(root->hasRunningAnimations(quartzcore::currentMediaTime()));

    grandchild->setPosition({10, 10});
    const double begin = grandchild->animationForKey("position")->beginTime;
    struct Case {
        double at;
        bool running;
    };
    for (const Case& c : {Case{begin - 0.01, false}, Case{begin, true}, Case{begin + 0.2, true},
                          Case{begin + 0.25, false}, Case{begin + 1, false}}) {
        EXPECT_EQ(root->hasRunningAnimations(c.at), c.running) << "at +" << c.at - begin;
        EXPECT_EQ(grandchild->hasRunningAnimations(c.at), c.running);
        EXPECT_FALSE(child->animationForKey("position"));
    }

    grandchild->removeFinishedAnimations(begin + 0.1);
    EXPECT_TRUE(grandchild->hasAnimationForKey("position")) << "still under way";
    grandchild->removeFinishedAnimations(begin + 0.25);
    EXPECT_FALSE(grandchild->hasAnimationForKey("position"));
}

// Two reads in a row must be positive, non-decreasing and less than a second apart.
TEST_F(ImplicitAnimationTest, MediaTimeIsMonotonicSeconds) {
    const double first = quartzcore::currentMediaTime();
    const double second = quartzcore::currentMediaTime();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    EXPECT_LT(second - first, 1.0);
}

TEST(TimingFunctionTest, EaseInEaseOutIsSlowAtBothEndsAndSymmetric) {
    const auto ease = quartzcore::TimingFunction::easeInEaseOut();
    struct Case {
        double time;
        double value;
    };
    // Values of the curve (0.42, 0, 0.58, 1) solved independently to many digits.
    for (const Case& c :
         {Case{-1, 0}, Case{0, 0}, Case{0.1, 0.0197224535}, Case{0.25, 0.1291619310},
          Case{0.5, 0.5}, Case{0.75, 0.8708380690}, Case{1, 1}, Case{2, 1}}) {
        EXPECT_NEAR(ease.valueAt(c.time), c.value, 1e-9) << "at " << c.time;
    }
    EXPECT_NEAR(quartzcore::TimingFunction::linear().valueAt(0.3), 0.3, 1e-9);
}

}  // namespace
