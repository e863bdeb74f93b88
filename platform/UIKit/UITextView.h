// A view of multi-line text, wrapped at words inside an 8-point margin and drawn from the top.
// There is no editing and no scrolling: text beyond the bounds is cut off.
#pragma once

#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIView.h>

#include <optional>
#include <string>

class UITextView : public UIView {
public:
    // Between the bounds and the text, on every side.
    static constexpr CGFloat textInset = 8;

    // White, with the system font of 12 points in black, and taking touches (turn that off to let
    // them through to the view beneath).
    explicit UITextView(CGRect frame = CGRectZero);

    // None reads back as empty.
    const std::string& text() const { return text_; }
    void setText(const std::optional<std::string>& text);
    // None restores the default.
    UIFont* font() const { return font_.get(); }
    void setFont(UIFont* font);
    UIColor* textColor() const { return textColor_.get(); }
    void setTextColor(UIColor* color);
    UITextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(UITextAlignment alignment);

    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    std::string text_;
    Ref<UIFont> font_;
    Ref<UIColor> textColor_;
    UITextAlignment textAlignment_ { UITextAlignmentLeft };
};
