/*
 * Checks when a change to a layer property starts an animation by itself, and what the layer shows
 * meanwhile. The fixture's clock starts at 10 seconds and is moved on with runUntil, so the middle
 * and the end of an animation are read at chosen times. Where a test needs implicit animations it
 * first ends a transaction, by a flush or a run loop turn, since a new layer takes its values at
 * once. It then changes the model value and compares it with the presentation value.
 */
#include "support/ManualTime.h"

#include <QuartzCore/CABasicAnimation.h>
#include <QuartzCore/CALayer.h>
#include <QuartzCore/CATransaction.h>

#include <gtest/gtest.h>

namespace {

class ImplicitAnimation : public testing::Test {
protected:
    // A standalone layer that has been through one transaction, so its changes animate.
    Ref<CALayer> shownLayer()
    {
        auto layer = CALayer::layer();
        layer->setFrame(CGRectMake(0, 0, 100, 20));
        // Ends the transaction in which the layer got its first frame. Without this the layer
        // would still count as new and later changes would take effect at once.
        CATransaction::flush();
        return layer;
    }
    ManualTime time_ { 10.0 };
};

TEST_F(ImplicitAnimation, AStandaloneLayerAnimatesAChangeOverAQuarterSecond)
{
    auto layer = shownLayer();
    layer->setOpacity(0);
    EXPECT_EQ(layer->opacity(), 0) << "the model value changes at once";
    EXPECT_EQ(layer->presentationOpacity(), 1);
    auto* animation = layer->animationForKey(kCALayerOpacity);
    ASSERT_NE(animation, nullptr);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.25);

    time_.runUntil(10.125);
    float halfway = layer->presentationOpacity();
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    time_.runUntil(10.25);
    EXPECT_EQ(layer->presentationOpacity(), 0);
    EXPECT_EQ(layer->animationForKey(kCALayerOpacity), nullptr);
}

TEST_F(ImplicitAnimation, FrameChangesAnimatePositionAndBounds)
{
    auto layer = shownLayer();
    layer->setFrame(CGRectMake(0, 40, 200, 20));
    // The old frame is still shown. The change is split into position, from (50, 10) to (100, 50),
    // and bounds width, from 100 to 200, and both have arrived by 10.25.
    EXPECT_EQ(layer->presentationFrame(), CGRectMake(0, 0, 100, 20));
    time_.runUntil(10.25);
    EXPECT_EQ(layer->presentationFrame(), CGRectMake(0, 40, 200, 20));
}

TEST_F(ImplicitAnimation, ATransactionThatDisablesActionsChangesAtOnce)
{
    auto layer = shownLayer();
    CATransaction::begin();
    CATransaction::setValueForKey(true, kCATransactionDisableActions);
    layer->setFrame(CGRectMake(0, 64, 100, 20));
    CATransaction::commit();
    EXPECT_EQ(layer->presentationFrame(), CGRectMake(0, 64, 100, 20));
    EXPECT_TRUE(layer->animationKeys().empty());

    // Only inside: the next change animates again.
    layer->setOpacity(0.5f);
    EXPECT_NE(layer->animationForKey(kCALayerOpacity), nullptr);
}

TEST_F(ImplicitAnimation, NestedTransactionsTakeTheInnermostSetting)
{
    auto layer = shownLayer();
    CATransaction::begin();
    CATransaction::setDisableActions(true);
    CATransaction::begin();
    // The inner transaction sets only the duration, so whether actions are disabled is still taken
    // from the outer one.
    CATransaction::setAnimationDuration(1.0);
    layer->setOpacity(0.5f);
    EXPECT_TRUE(layer->animationKeys().empty()) << "still disabled by the outer transaction";
    CATransaction::setDisableActions(false);
    layer->setOpacity(0.25f);
    ASSERT_NE(layer->animationForKey(kCALayerOpacity), nullptr);
    EXPECT_DOUBLE_EQ(layer->animationForKey(kCALayerOpacity)->duration(), 1.0);
    CATransaction::commit();
    CATransaction::commit();
    EXPECT_FALSE(CATransaction::disableActions());
    EXPECT_DOUBLE_EQ(CATransaction::animationDuration(), 0.25);
}

TEST_F(ImplicitAnimation, ALayerTakesItsFirstValuesAtOnce)
{
    auto layer = CALayer::layer();
    layer->setFrame(CGRectMake(0, 0, 320, 20));
    layer->setOpacity(0.5f);
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(layer->presentationOpacity(), 0.5f);
}

TEST_F(ImplicitAnimation, EachRunLoopTurnEndsTheImplicitTransaction)
{
    auto layer = CALayer::layer();
    // No flush here: the turn itself must end the implicit transaction, or the opacity would count
    // as a first value and not animate.
    RunLoop::main().runOneTurn();
    layer->setOpacity(0.5f);
    EXPECT_NE(layer->animationForKey(kCALayerOpacity), nullptr);
}

TEST_F(ImplicitAnimation, AChangeDuringAnAnimationStartsFromWhatIsShownAndEndsAtTheNewest)
{
    auto layer = shownLayer();
    layer->setPosition(CGPointMake(50, 110));
    time_.runUntil(10.125);
    CGPoint shown = layer->presentationPosition();
    layer->setPosition(CGPointMake(50, 200));
    // A null result means either no animation or one of another type; fromValue is read through
    // CABasicAnimation.
    auto* animation = dynamic_cast<CABasicAnimation*>(layer->animationForKey(kCALayerPosition));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(std::get<CGPoint>(animation->fromValue()), shown);
    EXPECT_EQ(layer->presentationPosition(), shown);
    // The second change was made at 10.125 and runs its own 0.25 seconds, so it ends at 10.375
    // rather than at 10.25.
    time_.runUntil(10.375);
    EXPECT_EQ(layer->presentationPosition(), CGPointMake(50, 200));
}

TEST_F(ImplicitAnimation, AnExplicitAnimationReplacesTheOneUnderItsKey)
{
    auto layer = shownLayer();
    layer->setOpacity(0);
    // firstFinished starts as true so that the false checked below can only have come from the
    // completion.
    bool first = false, second = false, firstFinished = true;
    layer->animationForKey(kCALayerOpacity)->setCompletion([&](bool finished) {
        first = true;
        firstFinished = finished;
    });
    auto fade = CABasicAnimation::animationWithKeyPath(kCALayerOpacity, CGFloat(1), CGFloat(0));
    // Linear from 1 to 0 over two seconds from 10: halfway, at 11, the opacity is 0.5, and 12 is
    // the end.
    fade->setBeginTime(time_.now());
    fade->setDuration(2);
    fade->setTimingFunction(CAMediaTimingFunction::linear());
    fade->setCompletion([&](bool finished) { second = finished; });
    layer->addAnimationForKey(fade.get(), kCALayerOpacity);
    EXPECT_TRUE(first);
    EXPECT_FALSE(firstFinished);
    time_.runUntil(11);
    EXPECT_FLOAT_EQ(layer->presentationOpacity(), 0.5f);
    time_.runUntil(12);
    EXPECT_TRUE(second);
    EXPECT_FALSE(CALayer::anyAnimationRunningAt(time_.now()));
}

TEST(TimingFunction, EaseInEaseOutIsSymmetricAboutTheMiddle)
{
    auto curve = CAMediaTimingFunction::easeInEaseOut();
    EXPECT_NEAR(curve.progress(0.5), 0.5, 1e-6);
    EXPECT_NEAR(curve.progress(0.25) + curve.progress(0.75), 1.0, 1e-6);
    EXPECT_LT(curve.progress(0.1), 0.1);
    EXPECT_EQ(curve.progress(0), 0);
    EXPECT_EQ(curve.progress(1), 1);
    EXPECT_NEAR(CAMediaTimingFunction::linear().progress(0.3), 0.3, 1e-6);
}

}
