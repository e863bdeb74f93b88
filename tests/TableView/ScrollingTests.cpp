/*
 * Moves a table of 20 rows, and one bare scroll view, by set offsets and injected touches, and
 * checks where the content goes and where it comes to rest. A table subclass notes its offset and
 * visible rows in each layout pass, so a test can check the steps on the way as well as the end.
 * The fixture shows the table and then empties that record, which leaves only the passes a test
 * causes itself. Bounces and animated changes are read at chosen instants of a manual clock.
 */
#include "TableFixtures.h"

namespace {

using Rows = std::vector<std::string>;

// Records the content offset at every layout pass, as a table that decorates its rows would see it.
class LayoutRecordingTable : public UITableView {
public:
    using UITableView::UITableView;
    void layoutSubviews() override
    {
        // The base pass comes first, so what is noted below is the state after the table has laid
        // out its rows.
        UITableView::layoutSubviews();
        offsets.push_back(contentOffset().y);
        // Each pass overwrites this, while the offsets pile up: it tells of the latest pass only.
        visibleAtLayout = names(indexPathsForVisibleRows());
    }
    std::vector<CGFloat> offsets;
    Rows visibleAtLayout;
};

// 20 rows of 44 in a view of 200: the content ends at 880, so the last full offset is 680.
constexpr CGFloat maximumOffset = 20 * 44 - 200;

class Scrolling : public TableInWindow {
protected:
    void SetUp() override
    {
        // The swap has to come before show(), which connects whatever table points to with the
        // source, the delegate and the window.
        table = recording;
        show({ 20 });
        recording->offsets.clear();
    }
    // The same object as table once SetUp has run, kept under its own type to reach the recorded
    // values.
    Ref<LayoutRecordingTable> recording = make<LayoutRecordingTable>(CGRectMake(0, 0, 320, 200));
};

struct VisibleCase {
    const char* name;
    CGFloat offset;
    Rows visible;
};

class VisibleRows : public Scrolling, public testing::WithParamInterface<VisibleCase> { };

TEST_P(VisibleRows, AreTheRowsThatOverlapTheVisibleArea)
{
    // The offset is taken as given even past the ends: -200 and 780 are not pulled back into
    // 0..680.
    table->setContentOffset(CGPointMake(0, GetParam().offset));
    EXPECT_EQ(table->contentOffset().y, GetParam().offset);
    EXPECT_EQ(names(table->indexPathsForVisibleRows()), GetParam().visible);
    EXPECT_EQ(recording->visibleAtLayout, GetParam().visible) << "the layout pass already sees them";
}

// Row i covers 44 * i to 44 * (i + 1) and counts when it overlaps offset..offset + 200. At 30 the
// view ends at 230, so row 5, starting at 220, is in. At 44 row 0 ends just where the view begins
// and is out. At -200 the view ends at 0 and touches row 0 without overlapping it.
INSTANTIATE_TEST_SUITE_P(Offsets, VisibleRows,
                         testing::Values(VisibleCase { "top", 0, { "0.0", "0.1", "0.2", "0.3", "0.4" } },
                                         VisibleCase { "partOfTwoMoreRows", 30, { "0.0", "0.1", "0.2", "0.3", "0.4", "0.5" } },
                                         VisibleCase { "rowEdgeAtTheTop", 44, { "0.1", "0.2", "0.3", "0.4", "0.5" } },
                                         VisibleCase { "pulledBeyondTheTop", -50, { "0.0", "0.1", "0.2", "0.3" } },
                                         VisibleCase { "pulledFarBeyondTheTop", -200, {} },
                                         VisibleCase { "bottom", maximumOffset, { "0.15", "0.16", "0.17", "0.18", "0.19" } },
                                         VisibleCase { "pulledBeyondTheBottom", maximumOffset + 100, { "0.17", "0.18", "0.19" } }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Scrolling, EveryChangeOfTheOffsetLaysTheTableOutAtOnce)
{
    table->setContentOffset(CGPointMake(0, 10));
    table->setContentOffset(CGPointMake(0, 10));
    table->setContentOffset(CGPointMake(0, -5));
    EXPECT_EQ(recording->offsets, (std::vector<CGFloat> { 10, -5 })) << "one pass per step, none without a change";
}

TEST_F(Scrolling, TheContentFollowsTheFingerAndEachMoveIsALayoutStep)
{
    // The offset is the finger's way up from y 180: 30 at 150, 80 at 100 and 120 at 60.
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 180));
    window->injectTouch(UITouchPhaseMoved, CGPointMake(100, 150));
    window->injectTouch(UITouchPhaseMoved, CGPointMake(100, 100));
    window->injectTouch(UITouchPhaseMoved, CGPointMake(130, 60));
    EXPECT_TRUE(table->isDragging());
    EXPECT_EQ(recording->offsets, (std::vector<CGFloat> { 30, 80, 120 })) << "sideways motion does not scroll";
    EXPECT_EQ(table->contentOffset(), CGPointMake(0, 120));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(130, 60));
    EXPECT_FALSE(table->isDragging());
    // The clock runs on after the finger lifts, so any motion left over would show in the offset.
    time_.runUntil(1);
    EXPECT_EQ(table->contentOffset(), CGPointMake(0, 120)) << "within the content it stays where it was left";
}

TEST_F(Scrolling, ASmallMoveIsNoDrag)
{
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 100));
    // The finger moves 4 across and 6 up, too little to start a drag, so the offset does not
    // follow it at all.
    window->injectTouch(UITouchPhaseMoved, CGPointMake(104, 94));
    EXPECT_FALSE(table->isDragging());
    EXPECT_EQ(table->contentOffset().y, 0);
}

// Travel is positive downwards, which lowers the offset. Only the part past an end is halved: from
// 40, a travel of 100 would lead to -60, and the pull shows -30.
struct PullCase {
    const char* name;
    CGFloat startOffset;
    CGFloat fingerTravel;
    CGFloat pulledOffset;
    CGFloat restingOffset;
};

class Pull : public Scrolling, public testing::WithParamInterface<PullCase> { };

TEST_P(Pull, GivesWayByHalfPastAnEndThenSpringsBackOnTheClock)
{
    const PullCase& pull = GetParam();
    table->setContentOffset(CGPointMake(0, pull.startOffset));
    // Drops the pass made by the starting offset, so the record holds just the drag and the way
    // back.
    recording->offsets.clear();
    drag(CGPointMake(100, 100), CGPointMake(100, 100 + pull.fingerTravel));
    EXPECT_EQ(table->contentOffset().y, pull.pulledOffset);
    // The finger lifts where it last moved to, so the release adds no travel.
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 100 + pull.fingerTravel));
    EXPECT_TRUE(table->isDecelerating());

    // The arguments are instants on one clock, not spans to add up: the second run ends at
    // bounceDuration, not at one and a half times it.
    time_.runUntil(UIScrollView::bounceDuration / 2);
    CGFloat halfway = table->contentOffset().y;
    // The exact curve is left open: halfway, the content must have left the pulled offset and be
    // nearer to rest.
    EXPECT_GT(std::abs(halfway - pull.pulledOffset), 0);
    EXPECT_LT(std::abs(halfway - pull.restingOffset), std::abs(pull.pulledOffset - pull.restingOffset));
    time_.runUntil(UIScrollView::bounceDuration);
    EXPECT_EQ(table->contentOffset().y, pull.restingOffset);
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_GT(recording->offsets.size(), 10u) << "the way back is laid out step by step";
    EXPECT_EQ(recording->offsets.back(), pull.restingOffset);
}

INSTANTIATE_TEST_SUITE_P(Ends, Pull,
                         testing::Values(PullCase { "beyondTheTop", 0, 100, -50, 0 },
                                         PullCase { "partlyPastTheTop", 40, 100, -30, 0 },
                                         PullCase { "beyondTheBottom", maximumOffset, -100, maximumOffset + 50, maximumOffset }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Scrolling, AFingerCatchesContentThatSpringsBack)
{
    drag(CGPointMake(100, 50), CGPointMake(100, 150));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 150));
    time_.runUntil(0.1);
    CGFloat caught = table->contentOffset().y;
    // The catch proves something only while the content is still on its way back, so the test
    // stops here if it has already arrived.
    ASSERT_LT(caught, 0);
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 100));
    EXPECT_FALSE(table->isDecelerating());
    // The finger stays down while time passes, and the content must hang where it was caught,
    // short of its resting offset.
    time_.runUntil(1);
    EXPECT_EQ(table->contentOffset().y, caught);
}

TEST_F(Scrolling, WithoutBouncingTheContentStopsAtItsEnds)
{
    table->setBounces(false);
    // With bouncing this pull would show -50; here the offset is held at 0, yet the touch still
    // counts as a drag.
    drag(CGPointMake(100, 50), CGPointMake(100, 150));
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_TRUE(table->isDragging());
}

TEST_F(Scrolling, AnAnimatedOffsetChangeArrivesOnTheClockStepByStep)
{
    table->setContentOffsetAnimated(CGPointMake(0, 300), true);
    // The call itself moves nothing; the first step needs the clock to run.
    EXPECT_EQ(table->contentOffset().y, 0);
    time_.runUntil(UIScrollView::animatedScrollDuration / 2);
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_LT(table->contentOffset().y, 300);
    time_.runUntil(UIScrollView::animatedScrollDuration);
    EXPECT_EQ(table->contentOffset().y, 300);
    EXPECT_EQ(recording->offsets.back(), 300);
    // At 300 the top edge cuts row 6, which covers 264 to 308.
    EXPECT_EQ(recording->visibleAtLayout.front(), "0.6");
}

TEST(ScrollView, ScrollsSidewaysOnlyOverWiderContent)
{
    ManualTime time;
    auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    auto scroll = make<UIScrollView>(CGRectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    window->addSubview(scroll.get());
    // Content of 320 x 400 fits the 320 x 480 view both ways, so the diagonal move has nothing to
    // scroll.
    scroll->setContentSize(CGSizeMake(320, 400));
    window->injectTouch(UITouchPhaseBegan, CGPointMake(200, 200));
    window->injectTouch(UITouchPhaseMoved, CGPointMake(100, 100));
    EXPECT_EQ(scroll->contentOffset(), CGPointZero) << "content that fits stays put";
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 100));

    // Now only the width exceeds the view, so of the move by 100 left and 100 up only the sideways
    // part counts.
    scroll->setContentSize(CGSizeMake(1000, 400));
    window->injectTouch(UITouchPhaseBegan, CGPointMake(200, 200));
    window->injectTouch(UITouchPhaseMoved, CGPointMake(100, 100));
    EXPECT_EQ(scroll->contentOffset(), CGPointMake(100, 0));
    EXPECT_TRUE(scroll->clipsToBounds());
    // The second touch is still down and a plain TEST has no TearDown, so it is ended by hand.
    window->cancelCurrentTouch();
}

}
