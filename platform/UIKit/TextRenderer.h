// Lays out and draws one string in a font: wrapping, a line limit, truncation with an ellipsis and
// alignment, as labels and text views show text. Measures in points, independent of the screen's
// scale, so what a label measures is what the screen draws.
#pragma once

#include <CoreGraphics/CGContext.h>

#include <string>

class UIColor;
class UIFont;
typedef struct _PangoLayout PangoLayout;

enum UITextAlignment : int {
    UITextAlignmentLeft = 0,
    UITextAlignmentCenter = 1,
    UITextAlignmentRight = 2,
};

enum UILineBreakMode : int {
    UILineBreakModeWordWrap = 0,
    UILineBreakModeCharacterWrap = 1,
    UILineBreakModeClip = 2,
    UILineBreakModeHeadTruncation = 3,
    UILineBreakModeTailTruncation = 4,
    UILineBreakModeMiddleTruncation = 5,
};

class TextRenderer {
public:
    struct Box {
        // 0: no limit. A width limit wraps (or truncates) the text; a height limit keeps only the
        // lines that fit, at least one.
        CGFloat width { 0 };
        CGFloat height { 0 };
    };

    // numberOfLines 0 means as many as the box allows. The truncation modes end the last shown line
    // with an ellipsis when text is left over; the wrap and clip modes just leave it out.
    TextRenderer(const std::string& text, const UIFont* font, Box box, int numberOfLines = 0,
                 UILineBreakMode mode = UILineBreakModeWordWrap, UITextAlignment alignment = UITextAlignmentLeft);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The size of the shown lines: the widest line and the height down to the last one.
    CGSize size() const { return size_; }
    int lineCount() const { return shownLines_; }
    // Whether some of the text is not shown (ellipsised or left out).
    bool isTruncated() const;

    // Draws the shown lines with the box's top-left corner at origin (alignment is within the box's width).
    void draw(CGContextRef context, CGPoint origin, const UIColor* color) const;

    // The height of one line of text in the font.
    static CGFloat lineHeight(const UIFont* font);
    // The width of the text on one unbroken line.
    static CGFloat singleLineWidth(const std::string& text, const UIFont* font);
    // The largest size, down to minimumSize, at which the text fits the width on one line: the font's
    // own size when it fits already, minimumSize when nothing larger does.
    static CGFloat fittingFontSize(const std::string& text, const UIFont* font, CGFloat width, CGFloat minimumSize);

private:
    PangoLayout* layout_;
    int shownLines_ { 0 };
    CGSize size_;
};
