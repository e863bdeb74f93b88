/*
 * Checks the view tree and the geometry that rests on it: sibling order, ownership, tag lookup,
 * notices about window and superview, and conversion between coordinate systems. The tree tests
 * share a root with three children tagged 1, 2 and 3 and compare sibling order as a list of tags,
 * from back to front. Changes to the tree must show in the layer tree too, so some tests look at
 * both. The geometry tests set one of frame, centre, bounds or transform and check what the others
 * become.
 */
#include <UIKit/UIColor.h>
#include <UIKit/UIWindow.h>

#include <QuartzCore/CATransaction.h>

#include <gtest/gtest.h>

namespace {

// Lists direct children, back to front, so the last tag belongs to the view on top.
std::vector<int> tags(const UIView* view)
{
    std::vector<int> out;
    for (auto& subview : view->subviews())
        out.push_back(subview->tag());
    return out;
}

// The caller receives a reference and must keep it or give the view to a superview before it goes.
Ref<UIView> tagged(int tag, CGRect frame = CGRectMake(0, 0, 10, 10))
{
    auto view = UIView::viewWithFrame(frame);
    view->setTag(tag);
    return view;
}

class ViewTree : public testing::Test {
protected:
    void SetUp() override
    {
        // The list copies the three references, but the copies end with the loop. Each child is
        // then held twice, by the fixture and by root, which the retain counts below rely on.
        for (auto& view : { a, b, c })
            root->addSubview(view.get());
    }
    Ref<UIView> root = tagged(100, CGRectMake(0, 0, 320, 480));
    Ref<UIView> a = tagged(1), b = tagged(2), c = tagged(3);
};

TEST_F(ViewTree, AddSubviewPutsTheViewOnTopAndMovesIt)
{
    // Adding a view that is already a child moves it to the end instead of listing it twice: 1, 2,
    // 3 becomes 2, 3, 1.
    root->addSubview(a.get());
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 2, 3, 1 }));
    auto other = tagged(200);
    // A view has one superview, so this takes b out of root, and root's reference goes with it.
    other->addSubview(b.get());
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 3, 1 }));
    EXPECT_EQ(b->superview(), other.get());
    EXPECT_EQ(b->layer()->superlayer(), other->layer());
    EXPECT_EQ(b->retainCount(), 2u) << "held by the test and its one superview";
}

TEST_F(ViewTree, SublayersFollowTheSubviewOrderAroundForeignLayers)
{
    // A decoration layer kept at the bottom (as a table's shadow is) stays there.
    auto shadow = CALayer::layer();
    root->layer()->insertSublayerAtIndex(shadow.get(), 0);
    // View index 0 becomes layer index 1, because the shadow already sits at the bottom. The
    // layers are then shadow, c, a, b.
    root->insertSubviewAtIndex(c.get(), 0);
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 3, 1, 2 }));
    const auto& layers = root->layer()->sublayers();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].get(), shadow.get());
    EXPECT_EQ(layers[1].get(), c->layer());
    EXPECT_EQ(layers[3].get(), b->layer());
}

TEST_F(ViewTree, InsertsRelativeToSiblingsAndReorders)
{
    // Each step works on the order the last one left: 1 2 3, then 2 1 3, 3 2 1, 2 1 3, 1 2 3 and
    // at last 3 2 1. Both sibling inserts move a view that is already a child.
    root->insertSubviewAboveSubview(a.get(), b.get());
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 2, 1, 3 }));
    root->insertSubviewBelowSubview(c.get(), b.get());
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 3, 2, 1 }));
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 2, 1, 3 }));
    root->sendSubviewToBack(a.get());
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 1, 2, 3 }));
    root->exchangeSubviewAtIndexWithSubviewAtIndex(0, 2);
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 3, 2, 1 }));
}

TEST_F(ViewTree, RemovingFromTheSuperviewReleasesIt)
{
    // With the fixture's reference dropped, root holds the one that is left. Removal gives that
    // up, so raw must not be used afterwards.
    UIView* raw = b.get();
    b = nullptr;
    EXPECT_EQ(raw->retainCount(), 1u);
    raw->removeFromSuperview();
    EXPECT_EQ(tags(root.get()), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(root->layer()->sublayers().size(), 2u);
}

TEST_F(ViewTree, ViewWithTagSearchesDepthFirstInSubviewOrder)
{
    // Two views carry tag 7, one under a and one under c. The search goes down through a first and
    // so finds this one. It also starts with the receiver itself, which is why root finds its own
    // tag 100.
    auto deep = tagged(7);
    a->addSubview(deep.get());
    c->addSubview(tagged(7).get());
    EXPECT_EQ(root->viewWithTag(7), deep.get());
    EXPECT_EQ(root->viewWithTag(100), root.get());
    EXPECT_EQ(root->viewWithTag(42), nullptr);
}

TEST_F(ViewTree, AViewCannotContainItsAncestor)
{
    // Would make the tree a loop. The call is ignored and both views stay as they were.
    a->addSubview(root.get());
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(a->subviews().empty());
}

class Hooks : public UIView {
public:
    using UIView::UIView;
    // The hooks record the state seen during the call, so the log proves both the order of the
    // notices and that the view already knows its new window or superview.
    void didMoveToWindow() override { log.push_back(window() ? "window" : "no window"); }
    void didMoveToSuperview() override { log.push_back(superview() ? "superview" : "no superview"); }
    std::vector<std::string> log;
};

TEST(ViewWindow, ViewsKnowTheirWindowAndHearWhenItChanges)
{
    auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    auto container = UIView::viewWithFrame(CGRectMake(0, 0, 100, 100));
    auto view = make<Hooks>(CGRectMake(0, 0, 10, 10));
    // The container is in no window yet, so this gives a superview notice alone. The window notice
    // comes later, when the container joins the window.
    container->addSubview(view.get());
    EXPECT_EQ(view->window(), nullptr);
    window->addSubview(container.get());
    EXPECT_EQ(view->window(), window.get());
    // On removal the window notice comes before the superview notice.
    view->removeFromSuperview();
    EXPECT_EQ(view->log, (std::vector<std::string> { "superview", "window", "no window", "no superview" }));
}

TEST(ViewGeometry, FrameCenterBoundsAndTransformStayConsistent)
{
    auto view = UIView::viewWithFrame(CGRectMake(10, 20, 100, 50));
    EXPECT_EQ(view->center(), CGPointMake(60, 45));
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 100, 50));
    // The frame is the transformed rectangle, so its y goes from 20 to 70, while the centre stays
    // where it was.
    view->setTransform(CGAffineTransformMakeTranslation(0, 50));
    EXPECT_EQ(view->frame(), CGRectMake(10, 70, 100, 50));
    EXPECT_EQ(view->center(), CGPointMake(60, 45)) << "the transform does not move the centre";
    view->setTransform(CGAffineTransformIdentity);
    // The frame is worked out from the centre: 411 - 25 = 386.
    view->setCenter(CGPointMake(view->center().x, 411));
    EXPECT_EQ(view->frame(), CGRectMake(10, 386, 100, 50));
    // The centre x stays at 60, so a width of 200 puts the left edge at 60 - 100 = -40.
    view->setBounds(CGRectMake(0, 0, 200, 50));
    EXPECT_EQ(view->frame(), CGRectMake(-40, 386, 200, 50)) << "bounds grow about the centre";
}

TEST(ViewGeometry, ConvertsBetweenViewsOfOneWindow)
{
    auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    auto strip = UIView::viewWithFrame(CGRectMake(0, 386, 320, 50));
    auto banner = UIView::viewWithFrame(CGRectMake(0, 0, 320, 50));
    // The banner is shown 50 points below the strip's top, at y = 386 + 50 = 436 in the window.
    banner->setTransform(CGAffineTransformMakeTranslation(0, 50));
    window->addSubview(strip.get());
    strip->addSubview(banner.get());
    // A null view stands for the window, so y is 5 + 436 = 441. The next conversion goes up one
    // level and adds just the 50 of the transform.
    EXPECT_EQ(banner->convertPointToView(CGPointMake(5, 5), nullptr), CGPointMake(5, 441));
    EXPECT_EQ(strip->convertPointFromView(CGPointMake(5, 5), banner.get()), CGPointMake(5, 55));
    EXPECT_EQ(banner->convertRectToView(banner->bounds(), window.get()), CGRectMake(0, 436, 320, 50));
    EXPECT_EQ(window->convertPointToView(CGPointMake(5, 441), banner.get()), CGPointMake(5, 5));
}

TEST(ViewGeometry, AlphaIsClampedAndBackedByTheLayer)
{
    auto view = UIView::viewWithFrame(CGRectZero);
    // Values outside 0 to 1 are brought to the nearer end, 1.5 to 1 and -1 to 0, and the layer
    // holds the clamped value.
    view->setAlpha(1.5f);
    EXPECT_EQ(view->alpha(), 1);
    view->setAlpha(-1);
    EXPECT_EQ(view->layer()->opacity(), 0);
    Ref<UIColor> clear = UIColor::clearColor();
    view->setBackgroundColor(clear.get());
    EXPECT_EQ(view->backgroundColor(), clear.get());
    EXPECT_TRUE(view->layer()->backgroundColor()->isEqual(clear->CGColor()));
}

TEST(ViewGeometry, ViewBackedLayersDoNotAnimateImplicitly)
{
    auto view = UIView::viewWithFrame(CGRectMake(0, 0, 10, 10));
    // Closes the transaction in which the layer was made, so the changes below reach a layer that
    // has already been committed.
    CATransaction::flush();
    view->setAlpha(0);
    // Set on the layer directly, where a layer without a view would animate by itself. One that
    // backs a view must change at once.
    view->layer()->setCornerRadius(6);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    EXPECT_EQ(view->layer()->presentationOpacity(), 0);
}

}
