/*
 * Measures and draws text with Pango on one shared context per thread. The constructor fixes the
 * wrapping, works out how many lines may show, and records that count and the size they cover;
 * draw() and isTruncated() then rely on the same layout and count, so drawing matches measuring.
 * The static measures use throwaway layouts without a width.
 */
#include <UIKit/TextRenderer.h>

#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <pango/pangocairo.h>

namespace {

// One layout context per thread (pango's font maps are per thread). Unhinted metrics and unrounded
// glyph positions keep every measure the same at any scale the text is later drawn at.
class SharedContext {
public:
    SharedContext()
        : context_(pango_font_map_create_context(pango_cairo_font_map_get_default()))
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        // At 72 dots per inch one point is one layout unit, so font sizes and box sizes share a
        // scale.
        pango_cairo_context_set_resolution(context_, 72);
        pango_context_set_round_glyph_positions(context_, FALSE);
    }
    ~SharedContext() { g_object_unref(context_); }
    PangoContext* get() const { return context_; }

private:
    PangoContext* context_;
};

PangoContext* sharedContext()
{
    thread_local SharedContext context;
    return context.get();
}

// The caller owns the layout and must release it with g_object_unref. Without a font, the
// context's default applies.
PangoLayout* createLayout(const std::string& text, const UIFont* font)
{
    PangoLayout* layout = pango_layout_new(sharedContext());
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    if (font)
        pango_layout_set_font_description(layout, font->pangoDescription());
    return layout;
}

// Pango counts in 1/PANGO_SCALE of a unit, and PANGO_SCALE is 1024: 1536 becomes 1.5.
CGFloat fromPango(int units)
{
    return static_cast<CGFloat>(units) / PANGO_SCALE;
}

CGSize unwrappedSize(const std::string& text, const UIFont* font)
{
    PangoLayout* layout = createLayout(text, font);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return CGSizeMake(fromPango(logical.width), fromPango(logical.height));
}

bool isTruncationMode(UILineBreakMode mode)
{
    return mode == UILineBreakModeHeadTruncation || mode == UILineBreakModeTailTruncation
        || mode == UILineBreakModeMiddleTruncation;
}

PangoEllipsizeMode ellipsizeMode(UILineBreakMode mode)
{
    switch (mode) {
    case UILineBreakModeHeadTruncation:
        return PANGO_ELLIPSIZE_START;
    case UILineBreakModeMiddleTruncation:
        return PANGO_ELLIPSIZE_MIDDLE;
    case UILineBreakModeTailTruncation:
        return PANGO_ELLIPSIZE_END;
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment pangoAlignment(UITextAlignment alignment)
{
    switch (alignment) {
    case UITextAlignmentCenter:
        return PANGO_ALIGN_CENTER;
    case UITextAlignmentRight:
        return PANGO_ALIGN_RIGHT;
    default:
        return PANGO_ALIGN_LEFT;
    }
}

}

TextRenderer::TextRenderer(const std::string& text, const UIFont* font, Box box, int numberOfLines,
                           UILineBreakMode mode, UITextAlignment alignment)
    : layout_(createLayout(text, font))
{
    // Left unset, the width puts no limit on a line, and only line breaks in the text start a new
    // one.
    if (box.width > 0)
        pango_layout_set_width(layout_, static_cast<int>(std::lround(box.width * PANGO_SCALE)));
    // Word wrapping breaks a word that is wider than the whole line between characters.
    pango_layout_set_wrap(layout_, mode == UILineBreakModeCharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout_, pangoAlignment(alignment));

    int lineLimit = numberOfLines > 0 ? numberOfLines : INT_MAX;
    if (box.height > 0) {
        int fitting = static_cast<int>(std::floor(box.height / lineHeight(font) + 1e-3f));
        lineLimit = std::min(lineLimit, std::max(fitting, 1));
    }
    if (box.width > 0 && lineLimit != INT_MAX && isTruncationMode(mode)) {
        pango_layout_set_ellipsize(layout_, ellipsizeMode(mode));
        // Pango reads a negative height as a number of lines per paragraph, so text with several
        // paragraphs can still exceed the limit; the minimum below cuts it to the total.
        pango_layout_set_height(layout_, -lineLimit);
    }
    shownLines_ = std::min(pango_layout_get_line_count(layout_), lineLimit);

    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    int widest = 0, bottom = 0;
    for (int line = 0; line < shownLines_; ++line, pango_layout_iter_next_line(iter)) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        widest = std::max(widest, logical.width);
        // Lines run downwards, so the value left by the last shown line is the height of them all.
        bottom = logical.y + logical.height;
    }
    pango_layout_iter_free(iter);
    size_ = CGSizeMake(fromPango(widest), fromPango(bottom));
}

TextRenderer::~TextRenderer()
{
    g_object_unref(layout_);
}

bool TextRenderer::isTruncated() const
{
    // Pango reports an ellipsis itself; lines dropped by the limit show only as a layout with more
    // lines than are shown.
    return pango_layout_is_ellipsized(layout_) || pango_layout_get_line_count(layout_) > shownLines_;
}

void TextRenderer::draw(CGContextRef context, CGPoint origin, const UIColor* color) const
{
    if (!context || !color || color->alpha() <= 0)
        return;
    cairo_t* cairo = context->cairo();
    // The save and restore keep the text's colour from leaking into the caller's later drawing.
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, color->red(), color->green(), color->blue(), color->alpha());
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    // Draws line by line because the layout may hold more lines than are shown, and drawing it
    // whole would bring them back.
    for (int line = 0; line < shownLines_; ++line, pango_layout_iter_next_line(iter)) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // Cairo places a line by its baseline, not its top; logical.x carries the shift from the
        // alignment.
        cairo_move_to(cairo, origin.x + fromPango(logical.x), origin.y + fromPango(pango_layout_iter_get_baseline(iter)));
        pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(iter));
    }
    pango_layout_iter_free(iter);
    cairo_restore(cairo);
}

CGFloat TextRenderer::lineHeight(const UIFont* font)
{
    return unwrappedSize("Ag", font).height;
}

CGFloat TextRenderer::singleLineWidth(const std::string& text, const UIFont* font)
{
    return unwrappedSize(text, font).width;
}

// The font is dereferenced here, so unlike in the other measures it must not be null.
CGFloat TextRenderer::fittingFontSize(const std::string& text, const UIFont* font, CGFloat width, CGFloat minimumSize)
{
    CGFloat size = font->pointSize();
    CGFloat natural = singleLineWidth(text, font);
    if (natural <= width || size <= minimumSize)
        return size;
    // Text widths scale almost linearly with the size: start from the proportional guess and step
    // down until the text fits (kerning can make the guess a hair too large).
    constexpr CGFloat step = 0.1f;
    // Rounds down to a tenth of a point: size 17 with a natural width of 200 in a width of 150
    // gives 12.75, so the search starts at about 12.7.
    CGFloat candidate = std::floor(size * width / natural / step) * step;
    while (candidate > minimumSize && singleLineWidth(text, font->fontWithSize(candidate)) > width)
        candidate -= step;
    // Both the guess and the last step can land below the minimum. At the minimum the text may
    // still be too wide.
    return std::max(candidate, minimumSize);
}
