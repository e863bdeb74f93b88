/*
 * Works out where the image goes for the current content mode and draws it there, clipped to the
 * bounds. imageRect does the arithmetic and drawRect calls it on each redraw, so no placement is
 * stored. sizeOf reads a missing image as zero size, which lets the constructor, imageRect and
 * sizeThatFits do without null checks of their own.
 */
#include <UIKit/UIImageView.h>

#include <UIKit/UIGraphics.h>
#include <UIKit/UIImage.h>

#include <algorithm>

namespace {

CGSize sizeOf(const UIImage* image)
{
    return image ? image->size() : CGSizeZero;
}

}

UIImageView::UIImageView(CGRect frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(UIImage* image)
    : UIImageView(CGRect { CGPointZero, sizeOf(image) })
{
    image_ = image;
}

void UIImageView::setImage(UIImage* image)
{
    // Compares pointers, not pixels: setting the image already shown asks for no redraw.
    if (image_.get() == image)
        return;
    image_ = image;
    setNeedsDisplay();
}

CGRect UIImageView::imageRect() const
{
    CGRect area = bounds();
    CGSize size = sizeOf(image_.get());
    // No image, or one with an empty side, takes the whole bounds; this also keeps zero out of the
    // divisions below.
    if (size.width <= 0 || size.height <= 0)
        return area;
    CGFloat x = area.origin.x, y = area.origin.y, w = area.size.width, h = area.size.height;
    switch (contentMode()) {
    case UIViewContentModeScaleAspectFit:
    case UIViewContentModeScaleAspectFill: {
        CGFloat scaleX = w / size.width, scaleY = h / size.height;
        // Fit takes the smaller factor, fill the larger. A 200 by 100 image in bounds of 100 by
        // 100 has factors 0.5 and 1: fit gives 100 by 50 at y 25, fill gives 200 by 100 at x -50,
        // with a quarter cut off on each side.
        CGFloat scale = contentMode() == UIViewContentModeScaleAspectFit ? std::min(scaleX, scaleY) : std::max(scaleX, scaleY);
        size = CGSizeMake(size.width * scale, size.height * scale);
        return CGRectMake(x + (w - size.width) / 2, y + (h - size.height) / 2, size.width, size.height);
    }
    case UIViewContentModeCenter:
        return CGRectMake(x + (w - size.width) / 2, y + (h - size.height) / 2, size.width, size.height);
    case UIViewContentModeTop:
        return CGRectMake(x + (w - size.width) / 2, y, size.width, size.height);
    case UIViewContentModeBottom:
        return CGRectMake(x + (w - size.width) / 2, y + h - size.height, size.width, size.height);
    case UIViewContentModeLeft:
        return CGRectMake(x, y + (h - size.height) / 2, size.width, size.height);
    case UIViewContentModeRight:
        return CGRectMake(x + w - size.width, y + (h - size.height) / 2, size.width, size.height);
    case UIViewContentModeTopLeft:
        return CGRectMake(x, y, size.width, size.height);
    case UIViewContentModeTopRight:
        return CGRectMake(x + w - size.width, y, size.width, size.height);
    case UIViewContentModeBottomLeft:
        return CGRectMake(x, y + h - size.height, size.width, size.height);
    case UIViewContentModeBottomRight:
        return CGRectMake(x + w - size.width, y + h - size.height, size.width, size.height);
    case UIViewContentModeScaleToFill:
    case UIViewContentModeRedraw:
        break;
    }
    return area;
}

// The offered size is ignored: the answer is the image's own size, zero with no image.
CGSize UIImageView::sizeThatFits(CGSize) const
{
    return sizeOf(image_.get());
}

void UIImageView::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context || !image_)
        return;
    // Modes that keep the image's own size may reach past the bounds; the bounds cut it.
    CGContextSaveGState(context);
    CGContextClipToRect(context, bounds());
    image_->drawInRect(context, imageRect());
    CGContextRestoreGState(context);
}

void UIImageView::dumpProperties(UIViewDumpProperties& properties) const
{
    UIView::dumpProperties(properties);
    if (image_ && !image_->bundleName().empty())
        properties.image = image_->bundleName();
}
