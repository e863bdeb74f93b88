/*
 * Builds views, composites their layers onto a canvas at two pixels per point, and checks where
 * ink lands and in what colour. A small wrapper renders once on construction and converts the ink
 * box back to points, so expectations can be written in the view's own coordinates. Around that,
 * the tests query state directly: fitted font sizes, hit testing, fallbacks between control
 * states, and the text dump of a view tree. Windows appear where touches are tested; rendering
 * works on a view alone.
 */
#include "support/Canvas.h"
#include "ShownWindow.h"

#include <UIKit/TextRenderer.h>
#include <UIKit/UIButton.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UITextView.h>
#include <UIKit/UIViewDump.h>

#include <gtest/gtest.h>

namespace {

// Pixels per point. Pixel probes take device coordinates, so a point position is multiplied by
// this first.
constexpr double scale = 2;

// A window-sized canvas with the view composited at its frame.
struct Rendered {
    // The rendering is a snapshot taken here: later changes to the view do not reach it, so tests
    // build a new one after changing state.
    explicit Rendered(UIView* view, CGSize size = CGSizeMake(320, 120))
        : canvas(int(size.width * scale), int(size.height * scale), scale)
    {
        canvas.composite(view->layer(), scale);
    }
    // The ink box in points.
    CGRect ink() const
    {
        Canvas::Box box = canvas.inkBox();
        if (box.empty())
            return CGRectZero;
        // Pixel columns 18 to 78 become x = 9 and a width of 30. Halving keeps half-point edges,
        // so positions are exact to one device pixel.
        return CGRectMake(box.left / scale, box.top / scale, (box.right - box.left) / scale, (box.bottom - box.top) / scale);
    }
    Canvas canvas;
};

// A solid image of one colour, w x h pixels.
Ref<UIImage> solid(int width, int height, double red, double green, double blue)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_paint(cairo);
    // The context holds its own reference to the surface; dropping it leaves the surface alive for
    // the image.
    cairo_destroy(cairo);
    return make<UIImage>(surface);
}

// Its frame spans x 49 to 236. It allows shrinking from 14.5 down to 10, which needs the single
// line set here, since a two-line label keeps its size.
Ref<UILabel> titleLabel(const std::string& title)
{
    // The banner's title label.
    auto label = make<UILabel>(CGRectMake(49, 5, 187, 22));
    label->setFont(UIFont::boldSystemFontOfSize(14.5f));
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(10.0f);
    label->setText(title);
    return label;
}

// The unnamed namespace keeps these apart from the strings of the same names in the text
// renderer's tests.
const std::string longTitle = "Quorvane Pro is out now";
const std::string endlessTitle = "Quorvane Pro: every benchmark, every device, every day, all in one place";
const std::string description = "Time your device against the newest phones and tablets, and share your "
                                "results with friends around the world.";

}

TEST(UILabelRendering, ShowsItsTextInsideItsFrame)
{
    auto label = make<UILabel>(CGRectMake(20, 30, 200, 30));
    label->setText("Hello");
    CGRect ink = Rendered(label).ink();
    ASSERT_FALSE(CGRectIsEmpty(ink));
    EXPECT_GE(ink.origin.x, 20);
    // Text is left-aligned by default; the three points allow for the gap before the first glyph.
    EXPECT_LT(ink.origin.x, 23);
    // Centred vertically in its 30 points.
    EXPECT_NEAR(CGRectGetMidY(ink), 45, 3);
    EXPECT_LE(CGRectGetMaxX(ink), 20 + TextRenderer::singleLineWidth("Hello", label->font()) + 1);

    // Removing the text must remove the ink too, with nothing left over from the earlier drawing.
    label->setText(std::nullopt);
    EXPECT_TRUE(CGRectIsEmpty(Rendered(label).ink()));
}

TEST(UILabelRendering, TheShadowFallsByItsOffset)
{
    auto label = make<UILabel>(CGRectMake(10, 10, 200, 40));
    label->setText("Shadow");
    label->setTextColor(UIColor::clearColor());
    CGRect plain = Rendered(label).ink();
    // Establishes that clear text without a shadow leaves no ink, before a shadow is added.
    EXPECT_TRUE(CGRectIsEmpty(plain));

    label->setShadowColor(UIColor::blackColor());
    label->setShadowOffset(CGSizeMake(0, 1));
    // White text adds no ink on the white canvas, so what gets measured is the part of the black
    // shadow left showing.
    label->setTextColor(UIColor::whiteColor());
    CGRect shadowed = Rendered(label).ink();

    // Same frame, text and font in the default black, to give the position the shadow is measured
    // from.
    auto reference = make<UILabel>(CGRectMake(10, 10, 200, 40));
    reference->setText("Shadow");
    CGRect unshadowed = Rendered(reference).ink();
    // The black ink of the shadowed label (white text over its shadow) is the reference ink moved
    // down by one point: its top edge lines up one point lower, its bottom one point lower.
    EXPECT_NEAR(shadowed.origin.y - unshadowed.origin.y, 1, 0.5);
    EXPECT_NEAR(CGRectGetMaxY(shadowed) - CGRectGetMaxY(unshadowed), 1, 0.5);
    // Exact, because the shadow's horizontal offset is 0.
    EXPECT_EQ(shadowed.origin.x, unshadowed.origin.x);
}

TEST(UILabelShrink, TheBannerTitleShrinksToItsWidthButNeverBelowTen)
{
    struct Case {
        std::string title;
        bool shrinks;
        bool atMinimum;
    } cases[] = { { "New app", false, false }, { longTitle, true, false }, { endlessTitle, true, true } };
    for (const Case& c : cases) {
        Ref<UILabel> label = titleLabel(c.title);
        // Asks for the size the label would draw with, which may differ from the size of its font.
        CGFloat size = label->fontSizeForDrawing();
        if (!c.shrinks)
            EXPECT_EQ(size, 14.5f) << c.title;
        else if (c.atMinimum)
            EXPECT_EQ(size, 10.0f) << c.title;
        else
            EXPECT_TRUE(size > 10.0f && size < 14.5f) << size << " " << c.title;
        // Whatever the size, the drawn text stays inside the 187 points (truncated at the minimum).
        CGRect ink = Rendered(label).ink();
        ASSERT_FALSE(CGRectIsEmpty(ink)) << c.title;
        EXPECT_GE(ink.origin.x, 49) << c.title;
        // The right edge is 236. The longest title is too wide even at 10 points, so it stays
        // inside by being truncated.
        EXPECT_LE(CGRectGetMaxX(ink), 49 + 187) << c.title;
        // The font asked for is kept; only the drawing shrinks.
        EXPECT_EQ(label->font()->pointSize(), 14.5f);
    }
}

TEST(UILabelShrink, ATwoLineLabelWrapsAndDoesNotShrink)
{
    // The banner's description label, even with shrinking asked for.
    auto label = make<UILabel>(CGRectMake(49, 32, 187, 36));
    label->setFont(UIFont::systemFontOfSize(14.5f));
    label->setNumberOfLines(2);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(10.0f);
    label->setText(description);
    // Shrinking is switched on but has no effect with two lines: wrapping takes its place.
    EXPECT_EQ(label->fontSizeForDrawing(), 14.5f);
    CGRect ink = Rendered(label).ink();
    // The ink is taller than 1.3 line heights, more than one line could fill, yet at most two, so
    // exactly two lines were drawn.
    CGFloat line = TextRenderer::lineHeight(label->font());
    // Two lines of ink, inside the frame.
    EXPECT_GT(ink.size.height, line * 1.3);
    EXPECT_LE(ink.size.height, line * 2);
    EXPECT_GE(ink.origin.y, 32);
    EXPECT_LE(CGRectGetMaxY(ink), 32 + 36);
    EXPECT_LE(CGRectGetMaxX(ink), 49 + 187);
}

TEST(UILabelDefaults, TakesNoTouchesSoTheViewBeneathGetsThem)
{
    auto window = shownWindow(CGRectMake(0, 0, 100, 100));
    auto label = make<UILabel>(CGRectMake(0, 0, 100, 100));
    window->addSubview(label);
    EXPECT_FALSE(label->isUserInteractionEnabled());
    // The label covers the whole window, so the point lies inside it; the touch reaches the window
    // because the label has interaction off.
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(50, 50), nullptr), window.get());
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->font()->pointSize(), 17);
    EXPECT_TRUE(label->textColor()->isEqual(UIColor::blackColor()));
}

TEST(UITextViewRendering, WrapsItsTextOverSeveralLinesFromTheTop)
{
    auto textView = make<UITextView>(CGRectMake(0, 0, 200, 100));
    textView->setBackgroundColor(UIColor::clearColor());
    textView->setFont(UIFont::boldSystemFontOfSize(14));
    textView->setText(description);
    CGRect ink = Rendered(textView).ink();
    // The inset applies on both sides, leaving 200 minus twice the inset for the text.
    EXPECT_GE(ink.origin.x, UITextView::textInset);
    EXPECT_LE(CGRectGetMaxX(ink), 200 - UITextView::textInset);
    // Ink begins slightly below the top of the first line, hence the tolerance of 4 points.
    EXPECT_NEAR(ink.origin.y, UITextView::textInset, 4);
    EXPECT_GT(ink.size.height, 3 * TextRenderer::lineHeight(textView->font()));

    textView->setText(std::nullopt);
    // Clearing with no value reads back as an empty string, not as a missing one.
    EXPECT_EQ(textView->text(), "");
    EXPECT_TRUE(CGRectIsEmpty(Rendered(textView).ink()));
}

TEST(UITextViewTouches, TakesTouchesUntilTurnedOff)
{
    auto window = shownWindow(CGRectMake(0, 0, 100, 100));
    auto textView = make<UITextView>(CGRectMake(0, 0, 100, 100));
    window->addSubview(textView);
    // Unlike a label, a text view takes touches by default, so it wins over the window beneath it.
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(50, 50), nullptr), textView.get());
    textView->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(50, 50), nullptr), window.get());
}

TEST(UIImageViewSizing, TakesItsImagesSizeOrNoneAndKeepsItsFrameAfterwards)
{
    Ref<UIImage> close = UIImage::imageNamed("growl-close-button.png");
    ASSERT_TRUE(close);
    auto sized = make<UIImageView>(close.get());
    // The frame gets its size from the image at construction, with its origin at zero.
    EXPECT_EQ(sized->frame(), CGRectMake(0, 0, 26, 26));
    EXPECT_FALSE(sized->isUserInteractionEnabled());
    sized->setImage(UIImage::imageNamed("growl-box"));
    // Setting another image later does not resize the view, even though the new one is 25 by 75.
    EXPECT_EQ(sized->frame(), CGRectMake(0, 0, 26, 26));

    // The null is typed as an image pointer, which selects construction from an image; without one
    // the frame is empty.
    auto none = make<UIImageView>(static_cast<UIImage*>(nullptr));
    EXPECT_EQ(none->frame(), CGRectZero);
    auto framed = make<UIImageView>(CGRectMake(9, 33, 30, 30));
    EXPECT_EQ(framed->frame(), CGRectMake(9, 33, 30, 30));
    EXPECT_EQ(framed->contentMode(), UIViewContentModeScaleToFill);
}

TEST(UIImageViewRendering, ScalesItsImageToFillAndShowsNothingWithoutOne)
{
    auto view = make<UIImageView>(CGRectMake(9, 33, 30, 30));
    EXPECT_TRUE(CGRectIsEmpty(Rendered(view).ink()));
    // Two pixels a side are blown up to 30 points, or 60 device pixels.
    view->setImage(solid(2, 2, 1, 0, 0));
    Rendered rendered(view);
    EXPECT_EQ(rendered.ink(), CGRectMake(9, 33, 30, 30));
    // The probes lie one point inside opposite corners of the frame, which runs from (9, 33) to
    // (39, 63).
    EXPECT_EQ(rendered.canvas.pixel(int(10 * scale), int(34 * scale)), 0xffff0000u);
    EXPECT_EQ(rendered.canvas.pixel(int(38 * scale), int(62 * scale)), 0xffff0000u);
}

TEST(UIButtonStates, BackgroundImagesFollowTheHighlightAndFallBackToNormal)
{
    auto button = make<UIButton>(CGRectMake(0, 0, 244, 75));
    // Caps of 12 and 37 leave one column and one row of the 25 by 75 image to stretch.
    Ref<UIImage> normal = solid(25, 75, 1, 0, 0)->stretchableImageWithLeftCapWidthTopCapHeight(12, 37);
    Ref<UIImage> pressed = solid(25, 75, 0, 0, 1)->stretchableImageWithLeftCapWidthTopCapHeight(12, 37);
    button->setBackgroundImageForState(normal, UIControlStateNormal);
    button->setBackgroundImageForState(pressed, UIControlStateHighlighted);
    EXPECT_EQ(button->currentBackgroundImage(), normal.get());
    // No image was set for the selected state, so the normal one answers for it.
    EXPECT_EQ(button->backgroundImageForState(UIControlStateSelected), normal.get());
    // Background and foreground images are stored apart: setting the first leaves the second null.
    EXPECT_EQ(button->imageForState(UIControlStateNormal), nullptr);

    Rendered idle(button, CGSizeMake(244, 75));
    EXPECT_EQ(idle.ink(), CGRectMake(0, 0, 244, 75));
    // Device pixel (240, 75) is the point (120, 37.5), near the middle of the button.
    EXPECT_EQ(idle.canvas.pixel(240, 75), 0xffff0000u);

    button->setHighlighted(true);
    EXPECT_EQ(button->currentBackgroundImage(), pressed.get());
    // The state is a set of bits, and pressing must set this one alone.
    EXPECT_EQ(button->state(), unsigned(UIControlStateHighlighted));
    Rendered held(button, CGSizeMake(244, 75));
    EXPECT_EQ(held.canvas.pixel(240, 75), 0xff0000ffu);

    // Without its highlighted image the normal one shows while pressed.
    button->setBackgroundImageForState(nullptr, UIControlStateHighlighted);
    EXPECT_EQ(button->currentBackgroundImage(), normal.get());
}

TEST(UIButtonStates, TheImageIsCentredAtItsOwnSizeAndDarkensWhilePressed)
{
    auto button = make<UIButton>(CGRectMake(0, 0, 40, 40));
    button->setImageForState(solid(10, 10, 0, 1, 0), UIControlStateNormal);
    Rendered idle(button, CGSizeMake(40, 40));
    // The image is not scaled to the button: (40 - 10) / 2 = 15 points remain on each side.
    EXPECT_EQ(idle.ink(), CGRectMake(15, 15, 10, 10));
    EXPECT_EQ(idle.canvas.pixel(40, 40), 0xff00ff00u);

    button->setHighlighted(true);
    Rendered held(button, CGSizeMake(40, 40));
    EXPECT_EQ(held.ink(), CGRectMake(15, 15, 10, 10));
    uint32_t darker = held.canvas.pixel(40, 40);
    // Extracts the green byte, which has to drop below full while the button is held.
    EXPECT_LT(darker >> 8 & 0xff, 0xffu);
    // The mask keeps red and blue. Both stay at zero, so pressing darkens the colour without
    // tinting it.
    EXPECT_EQ(darker & 0xff00ff, 0u);
}

TEST(UIButtonStates, TitlesFallBackToNormalAndShowOverTheBackground)
{
    auto button = make<UIButton>(CGRectMake(0, 0, 120, 40));
    button->setTitleForState("Okay", UIControlStateNormal);
    button->setTitleColorForState(UIColor::blackColor(), UIControlStateNormal);
    EXPECT_EQ(button->currentTitle(), "Okay");
    EXPECT_EQ(button->titleForState(UIControlStateHighlighted), "Okay");
    CGRect ink = Rendered(button, CGSizeMake(120, 40)).ink();
    EXPECT_NEAR(CGRectGetMidX(ink), 60, 2);
    // The vertical tolerance is looser because the ink of a word need not be centred within its
    // line.
    EXPECT_NEAR(CGRectGetMidY(ink), 20, 3);
}

TEST(ViewDump, LeafViewsTellTheirTextImageAndEnabledState)
{
    auto button = make<UIButton>(CGRectMake(0, 0, 244, 75));
    // The stretchable copy has to carry the bundle name along, since the dump is expected to print
    // it.
    button->setBackgroundImageForState(UIImage::imageNamed("growl-box")->stretchableImageWithLeftCapWidthTopCapHeight(12, 37),
                                       UIControlStateNormal);
    auto close = make<UIButton>(CGRectMake(-2, -2, 40, 40));
    close->setImageForState(UIImage::imageNamed("growl-close-button.png"), UIControlStateNormal);
    // Only this button is disabled, so the dump must contain both a false and a true enabled
    // state.
    close->setEnabled(false);
    button->addSubview(close);
    auto label = make<UILabel>(CGRectMake(49, 5, 187, 22));
    // The quotes test escaping: in the dump each must be preceded by a backslash.
    label->setText("Quorvane \"Pro\"");
    button->addSubview(label);
    button->addSubview(make<UIImageView>(UIImage::imageNamed("redOne").get()));

    std::string dump = UIViewDump::json(button.get());
    // These are plain substring matches, so the space after each colon is part of the expected
    // format.
    for (const char* expected : { "\"backgroundImage\": \"growl-box.png\"", "\"image\": \"growl-close-button.png\"",
                                  "\"enabled\": false", "\"enabled\": true", "\"text\": \"Quorvane \\\"Pro\\\"\"",
                                  "\"image\": \"redOne.png\"" })
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
}

TEST(UIImageViewRendering, ARoundedLayerCutsTheImagesCorners)
{
    // The house ad's image: sized by its image, corners rounded by 6 points and masked.
    auto view = make<UIImageView>(solid(40, 40, 0, 0, 1).get());
    view->layer()->setCornerRadius(6);
    // The radius alone does not clip an image; masking makes the layer cut its contents to the
    // rounded shape.
    view->layer()->setMasksToBounds(true);
    Rendered rendered(view, CGSizeMake(40, 40));
    EXPECT_TRUE(rendered.canvas.isWhite(0, 0));
    EXPECT_TRUE(rendered.canvas.isWhite(79, 79));
    // The canvas is 80 pixels a side and the radius covers 12 of them, so the middle of the top
    // edge is clear of the curves and keeps its colour, while the corner pixels stay white.
    EXPECT_EQ(rendered.canvas.pixel(40, 0), 0xff0000ffu);
    EXPECT_EQ(rendered.canvas.pixel(40, 40), 0xff0000ffu);
}
