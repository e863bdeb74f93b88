// A network banner: made with a frame of one of the network's sizes, given a publisher identifier
// and a root view controller, it loads an ad for a request from the ad server (see GADAdServer),
// draws the ad's image, opens the ad's link when a tap ends on it, and loads a new ad every
// refreshInterval seconds while it is in a superview. The delegate hears of each ad and each
// failure on the main thread, in a later turn than the load call.
#pragma once

#include <UIKit/UIView.h>

#include <optional>
#include <string>

class GADAdLoader;
class GADBannerViewDelegate;
class GADRequest;
class UIImage;
class UIViewController;

class GADBannerView : public UIView {
public:
    static constexpr double refreshInterval = 60.0;

    explicit GADBannerView(CGRect frame = CGRectZero);

    const std::string& adUnitID() const { return adUnitID_; }
    void setAdUnitID(std::string identifier) { adUnitID_ = std::move(identifier); }
    // Not retained.
    UIViewController* rootViewController() const { return rootViewController_; }
    void setRootViewController(UIViewController* controller) { rootViewController_ = controller; }
    // Not retained.
    GADBannerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(GADBannerViewDelegate* delegate) { delegate_ = delegate; }

    // Asks for an ad of the banner's size; a request still out is dropped.
    void loadRequest(GADRequest* request);
    // Whether a request is out.
    bool isLoading() const { return loader_.get() != nullptr; }

    // What the banner shows: none before the first ad.
    UIImage* adImage() const { return image_.get(); }
    const std::optional<std::string>& adLink() const { return link_; }

    void drawRect(CGRect rect) override;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void didMoveToSuperview() override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

    // The request's loader hands over its outcome.
    void loaderDidFinish(GADAdLoader* loader);
    // The delayed refresh.
    void refresh();

protected:
    ~GADBannerView() override;

private:
    void scheduleRefresh();

    std::string adUnitID_;
    UIViewController* rootViewController_ { nullptr };
    GADBannerViewDelegate* delegate_ { nullptr };
    Ref<GADRequest> request_;
    Ref<GADAdLoader> loader_;
    Ref<UIImage> image_;
    std::optional<std::string> link_;
};
