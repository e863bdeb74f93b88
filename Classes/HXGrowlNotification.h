// One banner's worth of news that a client fills in and posts to the banner manager: a title, a
// description, an image, a context object for the poster, and an unretained delegate told of taps.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>

#include <optional>
#include <string>

class UIImage;

class HXGrowlNotification : public NSObject {
public:
    // The delegate, when its class adopts HXGrowlNotificationDelegate, hears of taps; any other
    // object (or none) is a delegate that does not answer.
    HXGrowlNotification(std::optional<std::string> title, std::optional<std::string> description, UIImage* image,
                        NSObject* context, NSObject* delegate);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    // A notification describes itself by its text: a log line shows what the banner says.
    std::string description() const override { return description_.value_or(""); }
    void setDescription(std::optional<std::string> description) { description_ = std::move(description); }
    UIImage* image() const { return image_.get(); }
    void setImage(UIImage* image);
    NSObject* context() const { return context_.get(); }
    void setContext(NSObject* context) { context_ = context; }
    NSObject* delegate() const { return delegate_; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }

protected:
    ~HXGrowlNotification() override;

private:
    std::optional<std::string> title_;
    std::optional<std::string> description_;
    Ref<UIImage> image_;
    Ref<NSObject> context_;
    NSObject* delegate_ { nullptr };
};
