/*
 * Draws a shaded face and a bold title over it, from the title, colour and font size fixed at
 * construction.
 */
#include <UIKit/UIModalButton.h>

#include <UIKit/ChromeDrawing.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>

UIModalButton::UIModalButton(std::string title, UIColor* color, CGFloat fontSize)
    : title_(std::move(title))
    , color_(color)
    , fontSize_(fontSize)
{
    setOpaque(false);
}

void UIModalButton::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    // The face is drawn from isHighlighted, so a new state needs a redraw to show; the base class
    // takes the state first.
    setNeedsDisplay();
}

void UIModalButton::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    ChromeDrawing::drawButtonFace(context, bounds(), color_.get(), isHighlighted());
    ChromeDrawing::drawTitle(context, bounds(), title_, UIFont::boldSystemFontOfSize(fontSize_).get());
}

void UIModalButton::dumpProperties(UIViewDumpProperties& properties) const
{
    UIControl::dumpProperties(properties);
    properties.text = title_;
}
