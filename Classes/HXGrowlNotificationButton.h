// The banner view: a button that shows one notification in one of the manager's slots, with a
// small close button at its top left whose taps go to the banner's delegate.
#pragma once

#include <UIKit/UIButton.h>

#include <optional>

class HXGrowlNotification;

class HXGrowlNotificationButton : public UIButton {
public:
    HXGrowlNotificationButton(CGRect frame, HXGrowlNotification* notification);

    // The close button's action. The delegate is told with the banner, not with the sender.
    void tappedCloseButton(UIButton* sender);

    HXGrowlNotification* notification() const { return notification_.get(); }
    void setNotification(HXGrowlNotification* notification);
    // The slot (0, 1 or 2) of the banner's last showing; none until its first.
    std::optional<int> positionIndex() const { return positionIndex_; }
    void setPositionIndex(std::optional<int> positionIndex) { positionIndex_ = positionIndex; }
    // Hears close taps when its class adopts HXGrowlNotificationButtonDelegate; not retained.
    NSObject* delegate() const { return delegate_; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }

protected:
    ~HXGrowlNotificationButton() override;

private:
    Ref<HXGrowlNotification> notification_;
    std::optional<int> positionIndex_;
    NSObject* delegate_ { nullptr };
};
