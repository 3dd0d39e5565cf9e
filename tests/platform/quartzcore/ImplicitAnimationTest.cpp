#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dispatch/MainQueue.h"
#include "quartzcore/GradientLayer.h"
#include "quartzcore/Layer.h"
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
    void TearDown() override {
        while (Transaction::depth() > 0) {
            Transaction::commit();
        }
        Transaction::flush();
        dispatch::MainQueue::shared().drain();
    }
};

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

TEST_F(ImplicitAnimationTest, AFrameChangeAnimatesPositionAndBoundsNameDoesNotAnimate) {
    auto layer = Layer::create();
    layer->setName("hairline");
    EXPECT_TRUE(layer->animationKeys().empty());
    layer->setFrame(Rect(0, 0, 10, 10));
    EXPECT_EQ(layer->animationKeys(), (Keys{"position", "bounds"}));
}

TEST_F(ImplicitAnimationTest, SettingTheCurrentValueStillAnimatesOncePerKey) {
    auto layer = Layer::create();
    layer->setOpacity(1);
    layer->setOpacity(1);
    EXPECT_EQ(layer->animationKeys(), Keys{"opacity"});
    layer->removeAllAnimations();
    EXPECT_FALSE(layer->hasAnimationForKey("opacity"));
}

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

}  // namespace
