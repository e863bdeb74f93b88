// The ad strip (a view, whatever its name says): shows a house ad at once, asks the ad network
// for a banner along its schedule, and swaps the house ad for the network banner when one
// arrives. A failed request drops its banner and takes the next schedule step; the step after
// the last code waits 15 seconds and starts over.
#pragma once

#include <AdKit/GADBannerView.h>
#include <AdKit/GADBannerViewDelegate.h>
#include <UIKit/UIView.h>

#include <cstdint>
#include <string>
#include <vector>

class UIViewController;
class WJHouse;

class AdViewController : public UIView, public GADBannerViewDelegate {
public:
    using UIView::UIView;

    // One schedule step: "a" requests a network banner, any other code does nothing.
    void startNewAd();
    // Sizes the strip, takes the first schedule step and slides the house ad in.
    void start();
    void removeAdmob();
    // Empties the strip and drops the house ad with its rotation.
    void houseNone();
    void startAdmob();
    void adViewDidReceiveAd(GADBannerView* bannerView) override;
    void adViewDidFailToReceiveAdWithError(GADBannerView* bannerView, GADRequestError* error) override;
    void addSubviewOutsideAtBottom(UIView* view);
    void addSubviewAtBottom(UIView* view);
    void slideInSubview(UIView* view);

    UIViewController* currentViewController() const { return currentViewController_; }
    void setCurrentViewController(UIViewController* controller) { currentViewController_ = controller; }
    const std::vector<std::string>& arraySche() const { return arraySche_; }
    void setArraySche(std::vector<std::string> schedule) { arraySche_ = std::move(schedule); }
    WJHouse* thisHouse() const { return thisHouse_; }
    void setThisHouse(WJHouse* house) { thisHouse_ = house; }

    // What tests and the view dump read of the strip's state.
    GADBannerView* adMobBannerView() const { return adMobBannerView_.get(); }
    int32_t index() const { return index_; }
    bool isHouseShowing() const { return isHouseShowing_; }
    bool isAdmobUp() const { return isAdmobUp_; }
    void dumpProperties(UIViewDumpProperties& properties) const override;

protected:
    ~AdViewController() override;

private:
    Ref<GADBannerView> adMobBannerView_;
    int32_t index_ { 0 };
    std::vector<std::string> arraySche_;
    WJHouse* thisHouse_ { nullptr };
    UIViewController* currentViewController_ { nullptr };
    bool isHouseShowing_ { false };
    bool isAdmobUp_ { false };
};
