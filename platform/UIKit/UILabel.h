// A view that draws a read-only text: font, colour, an optional shadow, alignment, a line limit
// and truncation, and for one-line labels shrinking the font to the width, down to a minimum.
// Labels take no touches unless told to: a touch on one goes to the view beneath.
#pragma once

#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIView.h>

#include <optional>
#include <string>

class UILabel : public UIView {
public:
    explicit UILabel(CGRect frame = CGRectZero);

    const std::optional<std::string>& text() const { return text_; }
    void setText(const std::optional<std::string>& text);
    // Default: the system font of 17 points; none restores it.
    UIFont* font() const { return font_.get(); }
    void setFont(UIFont* font);
    // Default black; none restores it.
    UIColor* textColor() const { return textColor_.get(); }
    void setTextColor(UIColor* color);
    // No shadow by default; the offset (default 0, -1) applies once a colour is set.
    UIColor* shadowColor() const { return shadowColor_.get(); }
    void setShadowColor(UIColor* color);
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset);
    UITextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(UITextAlignment alignment);
    // Default 1; 0 means as many as the bounds hold.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    // Default tail truncation.
    UILineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(UILineBreakMode mode);
    // Only one-line labels shrink; longer ones wrap and truncate at their own size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(CGFloat size);

    // The point size the text is drawn at now: the font's, or what shrinking to the width gave.
    CGFloat fontSizeForDrawing() const;
    // The text's own size within the given width (0: unlimited) and the line limit.
    CGSize sizeThatFits(CGSize size) const override;

    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    Ref<UIFont> drawingFont() const;

    std::optional<std::string> text_;
    Ref<UIFont> font_;
    Ref<UIColor> textColor_;
    Ref<UIColor> shadowColor_;
    CGSize shadowOffset_ { 0, -1 };
    UITextAlignment textAlignment_ { UITextAlignmentLeft };
    int numberOfLines_ { 1 };
    UILineBreakMode lineBreakMode_ { UILineBreakModeTailTruncation };
    bool adjustsFontSizeToFitWidth_ { false };
    CGFloat minimumFontSize_ { 0 };
};
