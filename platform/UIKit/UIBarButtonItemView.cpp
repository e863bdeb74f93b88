/*
 * Shows one bar button item and turns a tap on it into the item's action. The constructor
 * registers the view with the item, whose setters then call itemDidChange to refresh the enabled
 * state, the alpha, the drawing and the bar's layout. Measuring and drawing read the title, style
 * and tint from the item each time, and both ask isBordered, so the padding matches the face that
 * is drawn.
 */
#include <UIKit/UIBarButtonItemView.h>

#include <UIKit/ChromeDrawing.h>
#include <UIKit/TextRenderer.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat titleSize = 12;
constexpr CGFloat borderedPadding = 10;
constexpr CGFloat plainPadding = 6;
constexpr CGFloat minimumWidth = 32;
// Drawn at half strength while the item is disabled.
constexpr CGFloat disabledAlpha = 0.45f;

}

UIBarButtonItemView::UIBarButtonItemView(UIBarButtonItem* item, Bar bar)
    : item_(item)
    , bar_(bar)
{
    // A bare title leaves much of the bounds unpainted, and the bar must show through there.
    setOpaque(false);
    item_->view_ = this;
    addTargetActionForControlEvents(this, SEL(UIBarButtonItemView, tapped), UIControlEventTouchUpInside);
    itemDidChange();
}

Ref<UIBarButtonItemView> UIBarButtonItemView::addedToBar(UIView* barView, Bar bar, UIBarButtonItem* item, UIColor* barTint)
{
    auto view = make<UIBarButtonItemView>(item, bar);
    view->setBarTint(barTint);
    barView->addSubview(view.get());
    return view;
}

UIBarButtonItemView::~UIBarButtonItemView()
{
    // If a newer view has been made for the same item, view_ points to that one and must stay;
    // clearing it would cut the newer view off from the item's changes.
    if (item_->view_ == this)
        item_->view_ = nullptr;
}

void UIBarButtonItemView::setBarTint(UIColor* tint)
{
    barTint_ = tint;
    setNeedsDisplay();
}

bool UIBarButtonItemView::isBordered() const
{
    // So only a plain item with no system picture, on a toolbar, is drawn bare.
    return bar_ == Bar::Navigation || item_->style() != UIBarButtonItemStylePlain || item_->systemItem();
}

void UIBarButtonItemView::itemDidChange()
{
    item_->view_ = this;
    setEnabled(item_->isEnabled());
    setAlpha(item_->isEnabled() ? 1 : disabledAlpha);
    setNeedsDisplay();
    // A new title or style can change the width, so the bar has to place its items again. During
    // construction there is no superview yet.
    if (superview())
        superview()->setNeedsLayout();
}

void UIBarButtonItemView::tapped()
{
    // The item goes on living for the action even if the action takes it off its bar.
    Ref<UIBarButtonItem> item = item_;
    item->sendAction();
}

CGSize UIBarButtonItemView::sizeThatFits(CGSize) const
{
    // The picture has a fixed size, so the view is always 36 by 30.
    if (item_->systemItem())
        return CGSizeMake(minimumWidth + 4, height);
    Ref<UIFont> font = UIFont::boldSystemFontOfSize(titleSize);
    CGFloat padding = isBordered() ? borderedPadding : plainPadding;
    // A text 40.3 wide rounds up to 41 and gives 61 bordered or 53 bare; a bordered one 8 wide
    // gives 28 and is raised to the minimum of 32.
    CGFloat width = std::ceil(TextRenderer::singleLineWidth(item_->displayTitle(), font.get())) + 2 * padding;
    return CGSizeMake(std::max(width, minimumWidth), height);
}

void UIBarButtonItemView::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    setNeedsDisplay();
}

void UIBarButtonItemView::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGRect rect = bounds();
    if (isBordered()) {
        // The first that applies wins: the item's own tint, the done tint, the bar's tint, the
        // default. A done button thus keeps its colour on a tinted bar.
        Ref<UIColor> tint = item_->tintColor() ? Ref<UIColor>(item_->tintColor())
            : item_->style() == UIBarButtonItemStyleDone ? ChromeDrawing::doneTint()
            : barTint_ ? barTint_
                       : ChromeDrawing::defaultBarTint();
        ChromeDrawing::drawButtonFace(context, rect, tint.get(), isHighlighted());
    } else if (isHighlighted()) {
        // A bare title glows while pressed.
        cairo_t* cairo = context->cairo();
        cairo_set_source_rgba(cairo, 1, 1, 1, 0.3);
        // At the height of 30 the radius is 15, and the minimum width of 32 leaves room for the
        // full circle.
        cairo_arc(cairo, rect.size.width / 2, rect.size.height / 2, rect.size.height / 2, 0, 2 * M_PI);
        cairo_fill(cairo);
    }

    // The picture replaces the text, though dumpProperties still reports the item in words.
    if (item_->systemItem()) {
        drawRefreshPicture(context);
        return;
    }
    ChromeDrawing::drawTitle(context, rect, item_->displayTitle(), UIFont::boldSystemFontOfSize(titleSize).get());
}

void UIBarButtonItemView::drawRefreshPicture(CGContextRef context) const
{
    cairo_t* cairo = context->cairo();
    CGRect rect = bounds();
    double cx = rect.size.width / 2, cy = rect.size.height / 2, radius = 7;
    // With y pointing down, angles grow clockwise: from -60 to 240 degrees is an arc of 300
    // degrees with a gap of 60 at the top.
    double start = -M_PI / 3, end = 4 * M_PI / 3;
    cairo_save(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_width(cairo, 2.5);
    cairo_arc(cairo, cx, cy, radius, start, end);
    cairo_stroke(cairo);
    // The arrow head at the open end, pointing along the turn.
    double tipX = cx + radius * std::cos(start), tipY = cy + radius * std::sin(start);
    cairo_move_to(cairo, tipX + 4.5, tipY + 0.5);
    cairo_line_to(cairo, tipX - 2.5, tipY - 4.5);
    cairo_line_to(cairo, tipX - 1.5, tipY + 4);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void UIBarButtonItemView::dumpProperties(UIViewDumpProperties& properties) const
{
    UIControl::dumpProperties(properties);
    properties.text = item_->displayTitle();
    properties.enabled = item_->isEnabled();
}
