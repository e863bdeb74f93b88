/*
 * Describes a font by size and weight over one fixed family, and keeps a matching Pango
 * description for the text renderer. The description is made in the constructor and freed in the
 * destructor, and changing the size makes a new font.
 */
#include <UIKit/UIFont.h>

#include <cstdio>
#include <pango/pango.h>

namespace {

// The install script installs this family (fonts-dejavu-core); fontconfig finds it.
constexpr const char* systemFamily = "DejaVu Sans";

}

// Zero, negative and NaN sizes all become 0. Pango counts in units of PANGO_SCALE (1024), so 12
// points are stored as 12288.
UIFont::UIFont(CGFloat pointSize, bool bold)
    : pointSize_(pointSize > 0 ? pointSize : 0)
    , bold_(bold)
    , description_(pango_font_description_new())
{
    // The static variant keeps the pointer without copying the name, which works because the
    // string literal outlives every font.
    pango_font_description_set_family_static(description_, systemFamily);
    pango_font_description_set_weight(description_, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute: one point is one unit of the drawing context, whatever the screen's scale.
    pango_font_description_set_absolute_size(description_, pointSize_ * PANGO_SCALE);
}

UIFont::~UIFont()
{
    pango_font_description_free(description_);
}

Ref<UIFont> UIFont::systemFontOfSize(CGFloat pointSize)
{
    return make<UIFont>(pointSize, false);
}

Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat pointSize)
{
    return make<UIFont>(pointSize, true);
}

std::string UIFont::familyName() const
{
    return systemFamily;
}

Ref<UIFont> UIFont::fontWithSize(CGFloat pointSize) const
{
    return make<UIFont>(pointSize, bold_);
}

bool UIFont::isEqual(const NSObject* other) const
{
    auto* font = dynamic_cast<const UIFont*>(other);
    // Size and weight are enough, as every font shares the family.
    return font && font->pointSize_ == pointSize_ && font->bold_ == bold_;
}

std::string UIFont::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "UIFont(%s%s, %g)", systemFamily, bold_ ? " Bold" : "", pointSize_);
    return text;
}
