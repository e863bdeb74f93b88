/*
 * Turns a text and its style into a new TextRenderer whenever the label is measured or drawn, so
 * no layout is kept between calls. The setters pass the field and its new value to setDrawnValue.
 * drawRect uses the font from drawingFont, which may be smaller than the one set, while
 * sizeThatFits measures with the font as set.
 */
#include <UIKit/UILabel.h>

#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>

namespace {

constexpr CGFloat defaultFontSize = 17;

}

UILabel::UILabel(CGRect frame)
    : UIView(frame)
    , font_(UIFont::systemFontOfSize(defaultFontSize))
    , textColor_(UIColor::blackColor())
{
    setUserInteractionEnabled(false);
}

void UILabel::setText(const std::optional<std::string>& text)
{
    setDrawnValue(text_, text);
}

void UILabel::setFont(UIFont* font)
{
    // drawingFont dereferences font_, so null becomes the default font here.
    setDrawnValue(font_, font ? Ref<UIFont>(font) : UIFont::systemFontOfSize(defaultFontSize));
}

void UILabel::setTextColor(UIColor* color)
{
    setDrawnValue(textColor_, color ? Ref<UIColor>(color) : UIColor::blackColor());
}

void UILabel::setShadowColor(UIColor* color)
{
    setDrawnValue(shadowColor_, color);
}

void UILabel::setShadowOffset(CGSize offset)
{
    setDrawnValue(shadowOffset_, offset);
}

void UILabel::setTextAlignment(UITextAlignment alignment)
{
    setDrawnValue(textAlignment_, alignment);
}

void UILabel::setNumberOfLines(int lines)
{
    // A negative count is stored as 0, which sets no line limit.
    setDrawnValue(numberOfLines_, lines < 0 ? 0 : lines);
}

void UILabel::setLineBreakMode(UILineBreakMode mode)
{
    setDrawnValue(lineBreakMode_, mode);
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    setDrawnValue(adjustsFontSizeToFitWidth_, adjusts);
}

void UILabel::setMinimumFontSize(CGFloat size)
{
    setDrawnValue(minimumFontSize_, size);
}

Ref<UIFont> UILabel::drawingFont() const
{
    if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || !text_)
        return font_;
    CGFloat size = TextRenderer::fittingFontSize(*text_, font_.get(), bounds().size.width, minimumFontSize_);
    // An unchanged size returns the font itself, so no second font is made.
    return size == font_->pointSize() ? font_ : font_->fontWithSize(size);
}

CGFloat UILabel::fontSizeForDrawing() const
{
    return drawingFont()->pointSize();
}

CGSize UILabel::sizeThatFits(CGSize size) const
{
    if (!text_)
        return CGSizeZero;
    // The offered height is not used: the renderer gets 0 for it, and only the width and the line
    // count limit the text.
    TextRenderer text(*text_, font_.get(), { size.width, 0 }, numberOfLines_, lineBreakMode_, textAlignment_);
    return text.size();
}

void UILabel::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context || !text_ || text_->empty())
        return;
    CGRect area = bounds();
    TextRenderer text(*text_, drawingFont().get(), { area.size.width, area.size.height }, numberOfLines_,
                      lineBreakMode_, textAlignment_);
    // The lines are centred vertically in the bounds.
    CGPoint origin = CGPointMake(area.origin.x, area.origin.y + (area.size.height - text.size().height) / 2);
    // The shadow goes first so that the text covers it. With the default offset of 0, -1, a text
    // at y 10 has its shadow at y 9.
    if (shadowColor_)
        text.draw(context, CGPointMake(origin.x + shadowOffset_.width, origin.y + shadowOffset_.height), shadowColor_.get());
    text.draw(context, origin, textColor_.get());
}

void UILabel::dumpProperties(UIViewDumpProperties& properties) const
{
    UIView::dumpProperties(properties);
    if (text_)
        properties.text = *text_;
}
