// A control that shows, for its current state, a background image stretched to its bounds, an
// image and a title centred over it. What a state lacks it takes from the normal state.
#pragma once

#include <UIKit/UIColor.h>
#include <UIKit/UIControl.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImage.h>

#include <map>
#include <optional>
#include <string>

enum UIButtonType {
    UIButtonTypeCustom = 0,
    UIButtonTypeRoundedRect = 1,
};

class UIButton : public UIControl {
public:
    explicit UIButton(CGRect frame = CGRectZero);
    // Every type draws as a custom button: only its images and title show.
    static Ref<UIButton> buttonWithType(UIButtonType type);
    UIButtonType buttonType() const { return buttonType_; }

    // None takes the state's own value away (it then falls back to the normal state's).
    void setImageForState(UIImage* image, unsigned state);
    void setBackgroundImageForState(UIImage* image, unsigned state);
    void setTitleForState(const std::optional<std::string>& title, unsigned state);
    void setTitleColorForState(UIColor* color, unsigned state);

    UIImage* imageForState(unsigned state) const;
    UIImage* backgroundImageForState(unsigned state) const;
    std::optional<std::string> titleForState(unsigned state) const;
    UIColor* titleColorForState(unsigned state) const;
    UIImage* currentImage() const { return imageForState(state()); }
    UIImage* currentBackgroundImage() const { return backgroundImageForState(state()); }
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    UIColor* currentTitleColor() const { return titleColorForState(state()); }

    UIFont* titleFont() const { return titleFont_.get(); }
    void setTitleFont(UIFont* font);
    // While highlighted, an image with no highlighted variant of its own is drawn darker.
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);

    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    template<typename Value>
    using PerState = std::map<unsigned, Value>;
    template<typename Value>
    static Value lookUp(const PerState<Value>& values, unsigned state);
    void drawImage(CGContextRef context, CGRect rect) const;

    UIButtonType buttonType_ { UIButtonTypeCustom };
    PerState<Ref<UIImage>> images_;
    PerState<Ref<UIImage>> backgroundImages_;
    PerState<std::optional<std::string>> titles_;
    PerState<Ref<UIColor>> titleColors_;
    Ref<UIFont> titleFont_;
    bool adjustsImageWhenHighlighted_ { true };
};
