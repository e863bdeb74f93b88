// A view that shows an image, scaled to its bounds by its content mode (scale-to-fill by default).
// An image view takes no touches unless told to.
#pragma once

#include <UIKit/UIImage.h>
#include <UIKit/UIView.h>

class UIImageView : public UIView {
public:
    explicit UIImageView(CGRect frame = CGRectZero);
    // Sized to the image (zero for none), at the origin.
    explicit UIImageView(UIImage* image);

    UIImage* image() const { return image_.get(); }
    // Keeps the frame: only the constructor sizes the view to its image.
    void setImage(UIImage* image);

    // Where the image lands in the bounds for the content mode.
    CGRect imageRect() const;

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    Ref<UIImage> image_;
};
