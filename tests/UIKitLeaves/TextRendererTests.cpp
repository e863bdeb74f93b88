/*
 * Measures, wraps, truncates and draws text in a column 187 points wide, then compares the outcome
 * with the renderer's own metrics. A fitted font size is fed back into the width measurement, line
 * counts are held against multiples of the line height, and drawn text is located by the box of
 * ink it leaves on a canvas. The closing tests pin the font faces themselves, because the widths
 * behind the title cases depend on the family and weight that get loaded.
 */
#include "support/Canvas.h"

#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

namespace {

// The wording matters: in bold 14.5 against 187 points the first title fits as it is, the second
// has to shrink, and the third is still too wide at 10. A reworded title may change class and
// break the tables that use it.
const std::string shortTitle = "New app";
const std::string longTitle = "Quorvane Pro is out now";
const std::string endlessTitle = "Quorvane Pro: every benchmark, every device, every day, all in one place";
const std::string description = "Time your device against the newest phones and tablets, and share your "
                                "results with friends around the world.";

}

TEST(TextRendererShrink, ABoldTitleShrinksToItsWidthButNeverBelowTheMinimum)
{
    Ref<UIFont> bold = UIFont::boldSystemFontOfSize(14.5f);
    struct Case {
        const std::string& title;
        bool fitsAtFullSize;
        bool fitsAtMinimum;
    } cases[] = { { shortTitle, true, true }, { longTitle, false, true }, { endlessTitle, false, false } };
    for (const Case& c : cases) {
        CGFloat size = TextRenderer::fittingFontSize(c.title, bold, 187, 10.0f);
        // Measured afresh at the returned size, so the fit is judged by real width and not by the
        // search's own result.
        CGFloat width = TextRenderer::singleLineWidth(c.title, bold->fontWithSize(size));
        if (c.fitsAtFullSize) {
            EXPECT_EQ(size, 14.5f) << c.title;
        } else if (c.fitsAtMinimum) {
            // Both bounds are strict: hitting either end would mean that the title belongs to one
            // of the other two classes.
            EXPECT_LT(size, 14.5f) << c.title;
            EXPECT_GT(size, 10.0f) << c.title;
            EXPECT_LE(width, 187) << c.title;
            // The largest size that fits: a step larger no longer does.
            EXPECT_GT(TextRenderer::singleLineWidth(c.title, bold->fontWithSize(size + 0.2f)), 187) << c.title;
        } else {
            // The search stops at the minimum even though the text still overflows, so a caller
            // has to truncate such a title.
            EXPECT_EQ(size, 10.0f) << c.title;
            EXPECT_GT(width, 187) << c.title;
        }
    }
}

TEST(TextRendererLines, TwoLinesWrapAtWordsAndEndWithAnEllipsis)
{
    Ref<UIFont> font = UIFont::systemFontOfSize(14.5f);
    // Two limits apply together here, at most 2 lines and at most 36 points of height.
    TextRenderer twoLines(description, font, { 187, 36 }, 2, UILineBreakModeTailTruncation);
    EXPECT_EQ(twoLines.lineCount(), 2);
    EXPECT_TRUE(twoLines.isTruncated());
    EXPECT_LE(twoLines.size().width, 187);
    EXPECT_LE(twoLines.size().height, 36);

    // Zero means no limit, for the height as well as for the line count, so the whole description
    // is laid out.
    TextRenderer unlimited(description, font, { 187, 0 }, 0, UILineBreakModeWordWrap);
    EXPECT_GT(unlimited.lineCount(), 2);
    EXPECT_FALSE(unlimited.isTruncated());
    EXPECT_NEAR(unlimited.size().height, unlimited.lineCount() * TextRenderer::lineHeight(font), 0.5);
}

TEST(TextRendererLines, AHeightLimitKeepsOnlyTheLinesThatFitAndAtLeastOne)
{
    Ref<UIFont> font = UIFont::systemFontOfSize(14.5f);
    CGFloat line = TextRenderer::lineHeight(font);
    // Traces the rounding: three lines and a point give 3, exactly two line heights still give 2,
    // one and a half give 1, and 3 points, less than a line, give 1 rather than nothing.
    struct Case {
        CGFloat height;
        int lines;
    } cases[] = { { line * 3 + 1, 3 }, { line * 2, 2 }, { line * 1.5f, 1 }, { 3, 1 } };
    for (const Case& c : cases) {
        TextRenderer text(description, font, { 187, c.height }, 0, UILineBreakModeTailTruncation);
        EXPECT_EQ(text.lineCount(), c.lines) << c.height;
        EXPECT_TRUE(text.isTruncated()) << c.height;
    }
}

TEST(TextRendererLines, ASingleTruncatedLineStaysInsideItsWidth)
{
    Ref<UIFont> bold = UIFont::boldSystemFontOfSize(10);
    TextRenderer text(endlessTitle, bold, { 187, 0 }, 1, UILineBreakModeTailTruncation);
    EXPECT_EQ(text.lineCount(), 1);
    EXPECT_TRUE(text.isTruncated());
    EXPECT_LE(text.size().width, 187);
    // The lower bound catches a cut made far too early; the ellipsis has to come near the right
    // edge.
    EXPECT_GT(text.size().width, 150);
}

TEST(TextRendererDrawing, InkLiesWhereTheAlignmentPutsIt)
{
    Ref<UIFont> font = UIFont::boldSystemFontOfSize(14.5f);
    CGFloat textWidth = TextRenderer::singleLineWidth(shortTitle, font);
    // The line box starts at x = 10 and is 187 wide. A text 67 points wide would start at 10 when
    // left-aligned, at 10 + 120 / 2 = 70 when centred and at 10 + 120 = 130 when right-aligned.
    struct Case {
        UITextAlignment alignment;
        CGFloat expectedLeft;
    } cases[] = { { UITextAlignmentLeft, 10 }, { UITextAlignmentCenter, 10 + (187 - textWidth) / 2 },
                  { UITextAlignmentRight, 10 + 187 - textWidth } };
    for (const Case& c : cases) {
        // 207 by 40 points at two pixels per point, which leaves 10 points free on both sides of
        // the text box. Ink edges come back in pixels, hence the divisions by 2 below.
        Canvas canvas(2 * 207, 2 * 40, 2);
        TextRenderer text(shortTitle, font, { 187, 0 }, 1, UILineBreakModeTailTruncation, c.alignment);
        text.draw(canvas.context(), CGPointMake(10, 5), UIColor::blackColor());
        Canvas::Box ink = canvas.inkBox();
        ASSERT_FALSE(ink.empty());
        // Glyphs sit a little inside their advance: within two points of where the line starts.
        EXPECT_NEAR(ink.left / 2.0, c.expectedLeft, 2.0) << c.alignment;
        EXPECT_NEAR(ink.right / 2.0, c.expectedLeft + textWidth, 2.0) << c.alignment;
        // The drawing point is the top of the line, not its baseline, so no ink may appear above y
        // = 5.
        EXPECT_GE(ink.top / 2.0, 5);
        EXPECT_LE(ink.bottom / 2.0, 5 + TextRenderer::lineHeight(font) + 0.5);
    }
}

TEST(TextRendererDrawing, DrawsInTheGivenColourAndNothingWhenClear)
{
    Ref<UIFont> font = UIFont::boldSystemFontOfSize(20);
    Canvas red(120, 40);
    TextRenderer("IIII", font, {}).draw(red.context(), CGPointMake(4, 4), UIColor::redColor());
    Canvas::Box ink = red.inkBox();
    ASSERT_FALSE(ink.empty());
    // The middle of a stem of the first I is fully covered.
    bool foundRed = false;
    // Walks the middle row of the ink and stops at the first exact match; antialiased stem edges
    // blend with the background and do not count.
    for (int x = ink.left; x < ink.right && !foundRed; ++x)
        foundRed = red.pixel(x, (ink.top + ink.bottom) / 2) == 0xffff0000;
    EXPECT_TRUE(foundRed);

    Canvas clear(120, 40);
    TextRenderer("IIII", font, {}).draw(clear.context(), CGPointMake(4, 4), UIColor::clearColor());
    EXPECT_TRUE(clear.inkBox().empty());
}

TEST(UIFontFaces, SystemAndBoldAreOneFamilyAtTheirSizes)
{
    Ref<UIFont> plain = UIFont::systemFontOfSize(14.5f);
    Ref<UIFont> bold = UIFont::boldSystemFontOfSize(14.5f);
    EXPECT_EQ(plain->pointSize(), 14.5f);
    EXPECT_FALSE(plain->isBold());
    EXPECT_TRUE(bold->isBold());
    EXPECT_EQ(plain->familyName(), "DejaVu Sans");
    // Equality takes in the weight: a plain font of the same size is a different font.
    EXPECT_TRUE(bold->isEqual(UIFont::boldSystemFontOfSize(14.5f)));
    EXPECT_FALSE(bold->isEqual(plain));
    // Bold is wider, and twice the size is twice the width.
    EXPECT_GT(TextRenderer::singleLineWidth(longTitle, bold), TextRenderer::singleLineWidth(longTitle, plain));
    // 29 is twice 14.5; the one-point tolerance absorbs rounding.
    EXPECT_NEAR(TextRenderer::singleLineWidth(longTitle, UIFont::systemFontOfSize(29)),
                2 * TextRenderer::singleLineWidth(longTitle, plain), 1.0);
}

TEST(UIFontFaces, FontconfigHasTheFamilyInstalledInBothWeights)
{
    // Fontconfig falls back to any font silently: ask which face it really gives.
    for (bool bold : { false, true }) {
        Ref<UIFont> font = bold ? UIFont::boldSystemFontOfSize(12) : UIFont::systemFontOfSize(12);
        // The default map belongs to Pango and is not released here, unlike the context, the
        // loaded font and its description.
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* context = pango_font_map_create_context(map);
        PangoFont* loaded = pango_font_map_load_font(map, context, font->pangoDescription());
        ASSERT_TRUE(loaded);
        PangoFontDescription* face = pango_font_describe(loaded);
        // The family string is owned by the description, so it has to be read before the
        // description is freed.
        EXPECT_STREQ(pango_font_description_get_family(face), "DejaVu Sans");
        // The comparison yields a bool that must equal the requested weight, so a regular face
        // passed off as bold fails, and so does the reverse.
        EXPECT_EQ(pango_font_description_get_weight(face) >= PANGO_WEIGHT_BOLD, bold);
        pango_font_description_free(face);
        g_object_unref(loaded);
        g_object_unref(context);
    }
}
