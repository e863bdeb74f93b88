/*
 * Keeps a button's images, titles and title colours per control state and draws the current ones.
 * The per-state setters go through store, which drops missing values, and the getters through
 * lookUp, which falls back to the normal state. drawRect paints the background first, then the
 * image and the title beside each other, and setters that alter the look ask for a redraw.
 */
#include <UIKit/UIButton.h>

#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIImage.h>

namespace {

// A null image or colour, or no title, removes the entry, so the state shows the normal one again.
// An empty string counts as a value: it is kept, and hides the normal title in that state.
template<typename Map, typename Value>
void store(Map& values, unsigned state, Value value)
{
    if (value)
        values[state] = std::move(value);
    else
        values.erase(state);
}

}

UIButton::UIButton(CGRect frame)
    : UIControl(frame)
    , titleFont_(UIFont::boldSystemFontOfSize(15))
{
}

Ref<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    auto button = make<UIButton>();
    button->buttonType_ = type;
    return button;
}

template<typename Value>
Value UIButton::lookUp(const PerState<Value>& values, unsigned state)
{
    // Matches the whole state, not its single bits: a button both highlighted and selected, with
    // an image for highlighted only, gets the normal image.
    if (auto found = values.find(state); found != values.end())
        return found->second;
    if (auto normal = values.find(UIControlStateNormal); normal != values.end())
        return normal->second;
    return Value();
}

void UIButton::setImageForState(UIImage* image, unsigned state)
{
    store(images_, state, Ref<UIImage>(image));
    setNeedsDisplay();
}

void UIButton::setBackgroundImageForState(UIImage* image, unsigned state)
{
    store(backgroundImages_, state, Ref<UIImage>(image));
    setNeedsDisplay();
}

void UIButton::setTitleForState(const std::optional<std::string>& title, unsigned state)
{
    store(titles_, state, title);
    setNeedsDisplay();
}

void UIButton::setTitleColorForState(UIColor* color, unsigned state)
{
    store(titleColors_, state, Ref<UIColor>(color));
    setNeedsDisplay();
}

UIImage* UIButton::imageForState(unsigned state) const
{
    // The map still holds the image after the temporary Ref goes, so the pointer stays good until
    // the entry is replaced or removed.
    return lookUp(images_, state).get();
}

UIImage* UIButton::backgroundImageForState(unsigned state) const
{
    return lookUp(backgroundImages_, state).get();
}

std::optional<std::string> UIButton::titleForState(unsigned state) const
{
    return lookUp(titles_, state);
}

UIColor* UIButton::titleColorForState(unsigned state) const
{
    // A custom button's titles are white unless told otherwise.
    UIColor* color = lookUp(titleColors_, state).get();
    return color ? color : UIColor::whiteColor().get();
}

void UIButton::setTitleFont(UIFont* font)
{
    // Null brings back the font the constructor sets, so titleFont_ is not left null for drawing.
    titleFont_ = font ? Ref<UIFont>(font) : UIFont::boldSystemFontOfSize(15);
    setNeedsDisplay();
}

void UIButton::setAdjustsImageWhenHighlighted(bool adjusts)
{
    adjustsImageWhenHighlighted_ = adjusts;
    setNeedsDisplay();
}

// Needs a current image, which drawRect makes sure of before calling.
void UIButton::drawImage(CGContextRef context, CGRect rect) const
{
    UIImage* image = currentImage();
    // An image set for the highlighted state shows the press by itself, so only a button without
    // one is darkened.
    bool darken = isHighlighted() && adjustsImageWhenHighlighted_ && !images_.count(UIControlStateHighlighted);
    if (!darken) {
        image->drawInRect(context, rect);
        return;
    }
    cairo_t* cairo = context->cairo();
    // The group holds the image alone. Drawn straight onto the context, the dark layer would also
    // cover the background image beneath.
    cairo_push_group(cairo);
    image->drawInRect(context, rect);
    // Darkens only where the image has paint.
    cairo_set_operator(cairo, CAIRO_OPERATOR_ATOP);
    // Leaves 65% of the colour where the image is opaque: white goes from 1.0 to 0.65.
    cairo_set_source_rgba(cairo, 0, 0, 0, 0.35);
    cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cairo);
    cairo_pop_group_to_source(cairo);
    cairo_paint(cairo);
}

void UIButton::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect area = bounds();
    if (UIImage* background = currentBackgroundImage())
        background->drawInRect(context, area);

    // The image and the title sit side by side, the pair centred in the bounds.
    UIImage* image = currentImage();
    CGSize imageSize = image ? image->size() : CGSizeZero;
    std::optional<std::string> title = currentTitle();
    std::optional<TextRenderer> text;
    // An empty title makes no renderer and takes no width, so an image beside it is centred alone.
    if (title && !title->empty())
        text.emplace(*title, titleFont_.get(), TextRenderer::Box {}, 1, UILineBreakModeTailTruncation);
    CGSize textSize = text ? text->size() : CGSizeZero;
    // In bounds 100 wide at x 0, an image of 20 and a text of 40 start at 50 - 30 = 20: the image
    // covers 20 to 40, the text 40 to 80.
    CGFloat x = CGRectGetMidX(area) - (imageSize.width + textSize.width) / 2;
    if (image)
        drawImage(context, CGRectMake(x, CGRectGetMidY(area) - imageSize.height / 2, imageSize.width, imageSize.height));
    if (text)
        text->draw(context, CGPointMake(x + imageSize.width, CGRectGetMidY(area) - textSize.height / 2),
                   currentTitleColor());
}

void UIButton::dumpProperties(UIViewDumpProperties& properties) const
{
    UIControl::dumpProperties(properties);
    if (std::optional<std::string> title = currentTitle())
        properties.text = *title;
    // Images without a bundle name are left out of the dump, as nothing there could identify them.
    if (UIImage* image = currentImage(); image && !image->bundleName().empty())
        properties.image = image->bundleName();
    if (UIImage* background = currentBackgroundImage(); background && !background->bundleName().empty())
        properties.extra["backgroundImage"] = background->bundleName();
}
