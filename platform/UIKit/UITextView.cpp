/*
 * Holds text, font, colour and alignment as state that the setters change through setDrawnValue,
 * and builds a new TextRenderer from it on each draw. Missing values are replaced as they come in,
 * so drawRect uses the font and colour without checking them.
 */
#include <UIKit/UITextView.h>

#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>

namespace {

constexpr CGFloat defaultFontSize = 12;

}

UITextView::UITextView(CGRect frame)
    : UIView(frame)
    , font_(UIFont::systemFontOfSize(defaultFontSize))
    , textColor_(UIColor::blackColor())
{
    setBackgroundColor(UIColor::whiteColor());
}

void UITextView::setText(const std::optional<std::string>& text)
{
    setDrawnValue(text_, text.value_or(std::string()));
}

void UITextView::setFont(UIFont* font)
{
    setDrawnValue(font_, font ? Ref<UIFont>(font) : UIFont::systemFontOfSize(defaultFontSize));
}

void UITextView::setTextColor(UIColor* color)
{
    setDrawnValue(textColor_, color ? Ref<UIColor>(color) : UIColor::blackColor());
}

void UITextView::setTextAlignment(UITextAlignment alignment)
{
    setDrawnValue(textAlignment_, alignment);
}

void UITextView::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGRect area = CGRectInset(bounds(), textInset, textInset);
    // The inset takes 8 points from both sides, so a view 16 points wide or less has no width left
    // to wrap words in and draws no text.
    if (!context || text_.empty() || area.size.width <= 0)
        return;
    TextRenderer text(text_, font_.get(), { area.size.width, 0 }, 0, UILineBreakModeWordWrap, textAlignment_);
    text.draw(context, area.origin, textColor_.get());
}

void UITextView::dumpProperties(UIViewDumpProperties& properties) const
{
    UIView::dumpProperties(properties);
    properties.text = text_;
}
