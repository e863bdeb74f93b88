// The house-ad view: the app's own ads from the bundle list "houseAds", one at a time (image at
// the left, text beside it) over a blue-grey gradient, the next one every 60 seconds. It darkens
// while pressed and opens the shown ad's link when a tap ends on it.
#pragma once

#include <UIKit/UIView.h>

#include <cstdint>
#include <optional>
#include <string>

class WJHouse : public UIView {
public:
    using UIView::UIView;

    // Starts the rotation: shows a first ad, picked at random, at once.
    void go();
    void awakeFromNib() override;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    // A cancelled touch lifts its overlay as a touch-up outside would, opening nothing.
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;
    // One rotation pass; each pass schedules the next.
    void startAds();
    void drawRect(CGRect rect) override;

protected:
    ~WJHouse() override;

private:
    void removeOverlay();

    std::optional<std::string> link_;
    Ref<UIView> grad_;
    bool shouldRef_ { false };
    int32_t cachedval_ { 0 };
};
