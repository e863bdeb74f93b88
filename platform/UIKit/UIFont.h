// Fonts at a point size: the system font and its bold weight, both from one sans family
// (DejaVu Sans, through fontconfig). A font is immutable.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/Ref.h>

#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

class UIFont : public NSObject {
public:
    static Ref<UIFont> systemFontOfSize(CGFloat pointSize);
    static Ref<UIFont> boldSystemFontOfSize(CGFloat pointSize);

    CGFloat pointSize() const { return pointSize_; }
    bool isBold() const { return bold_; }
    std::string familyName() const;
    // The same face at another size (what shrinking a label's text to its width uses).
    Ref<UIFont> fontWithSize(CGFloat pointSize) const;

    // For the text renderer; owned by the font.
    const PangoFontDescription* pangoDescription() const { return description_; }

    bool isEqual(const NSObject* other) const override;
    std::string description() const override;

    UIFont(CGFloat pointSize, bool bold);

protected:
    ~UIFont() override;

private:
    CGFloat pointSize_;
    bool bold_;
    PangoFontDescription* description_;
};
