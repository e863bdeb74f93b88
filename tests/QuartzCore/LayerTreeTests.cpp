/*
 * Checks two sides of CALayer: the sublayer list with its ownership, and the arithmetic between
 * frame, position and coordinates. The tree tests start from a root holding a, b and c, move
 * layers about and compare the order by name, along with superlayer pointers and retain counts.
 * The geometry tests build their own layers and compare results worked out by hand.
 */
#include <QuartzCore/CALayer.h>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> names(const CALayer* layer)
{
    std::vector<std::string> out;
    for (auto& sublayer : layer->sublayers())
        out.push_back(sublayer->name());
    return out;
}

Ref<CALayer> named(const char* name)
{
    auto layer = CALayer::layer();
    layer->setName(name);
    return layer;
}

class LayerTree : public testing::Test {
protected:
    void SetUp() override
    {
        // The braced list holds copies of the three references, which are gone once the loop ends.
        // After SetUp each child is held twice, by the fixture and by the root.
        for (auto& layer : { a, b, c })
            root->addSublayer(layer.get());
    }
    Ref<CALayer> root = named("root");
    Ref<CALayer> a = named("a"), b = named("b"), c = named("c");
};

TEST_F(LayerTree, InsertingAtAnIndexMovesALayerWithinItsSuperlayer)
{
    root->insertSublayerAtIndex(c.get(), 0);
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "c", "a", "b" }));
    root->insertSublayerAtIndex(c.get(), 0);
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "c", "a", "b" }));
    // An index past the end puts the layer last. The layer is taken out of its old place as well,
    // so it does not appear twice.
    root->insertSublayerAtIndex(a.get(), 99);
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "c", "b", "a" }));
    root->addSublayer(c.get());
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "b", "a", "c" }));
}

TEST_F(LayerTree, InsertingALayerFromElsewhereTakesItOutThere)
{
    auto other = named("other");
    other->insertSublayerAtIndex(b.get(), 0);
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(b->superlayer(), other.get());
    EXPECT_EQ(b->retainCount(), 2u) << "held by the test and its one superlayer";
}

TEST_F(LayerTree, RemovingLeavesTheLayerToItsOwners)
{
    b->removeFromSuperlayer();
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(b->superlayer(), nullptr);
    b->removeFromSuperlayer();
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(LayerTree, InsertsBelowAndAboveASibling)
{
    root->insertSublayerBelow(c.get(), a.get());
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "c", "a", "b" }));
    root->insertSublayerAbove(c.get(), b.get());
    EXPECT_EQ(names(root.get()), (std::vector<std::string> { "a", "b", "c" }));
}

TEST_F(LayerTree, ALayerCannotContainItsOwnAncestor)
{
    // Accepting this would make root and a each other's ancestor, a cycle, so the call must leave
    // root without a superlayer.
    a->addSublayer(root.get());
    EXPECT_EQ(root->superlayer(), nullptr);
    EXPECT_EQ(a->sublayers().size(), 0u);
}

TEST(LayerGeometry, TheFrameFollowsPositionAnchorAndTransform)
{
    auto layer = CALayer::layer();
    layer->setFrame(CGRectMake(10, 20, 100, 50));
    EXPECT_EQ(layer->position(), CGPointMake(60, 45));
    EXPECT_EQ(layer->bounds(), CGRectMake(0, 0, 100, 50));
    layer->setAffineTransform(CGAffineTransformMakeTranslation(0, 50));
    EXPECT_EQ(layer->frame(), CGRectMake(10, 70, 100, 50));
    // Setting the frame keeps the transform and places the transformed box there.
    layer->setFrame(CGRectMake(0, 0, 100, 50));
    EXPECT_EQ(layer->frame(), CGRectMake(0, 0, 100, 50));
    // The box's centre must come to (50, 25) after the translation by 50 downwards, so the
    // position is 25 - 50 = -25.
    EXPECT_EQ(layer->position(), CGPointMake(50, -25));
    layer->setAnchorPoint(CGPointMake(0, 0));
    layer->setAffineTransform(CGAffineTransformIdentity);
    EXPECT_EQ(layer->frame(), CGRectMake(50, -25, 100, 50));
}

TEST(LayerGeometry, ConvertsPointsThroughTransformsAndBoundsOrigins)
{
    auto root = CALayer::layer();
    root->setFrame(CGRectMake(0, 0, 320, 480));
    auto scroller = CALayer::layer();
    scroller->setFrame(CGRectMake(0, 100, 320, 200));
    scroller->setBounds(CGRectMake(0, 40, 320, 200));
    auto child = CALayer::layer();
    child->setFrame(CGRectMake(10, 50, 20, 20));
    child->setAffineTransform(CGAffineTransformMakeScale(2, 2));
    root->addSublayer(scroller.get());
    scroller->addSublayer(child.get());
    CGPoint inRoot = child->convertPointToLayer(CGPointMake(0, 0), root.get());
    EXPECT_FLOAT_EQ(inRoot.x, 0);
    // The child's position is (20, 60), and scaling by 2 about it moves its top left corner from
    // (10, 50) to (0, 40). The scroller's bounds start at 40 and its frame at 100, giving (0,
    // 100).
    EXPECT_FLOAT_EQ(inRoot.y, 100 + (50 - 40) - 10);
    CGPoint back = child->convertPointFromLayer(inRoot, root.get());
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

}
