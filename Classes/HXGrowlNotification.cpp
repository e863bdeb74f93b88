#include "Classes/HXGrowlNotification.h"

#include <UIKit/UIImage.h>

HXGrowlNotification::HXGrowlNotification(std::optional<std::string> title, std::optional<std::string> description,
                                         UIImage* image, NSObject* context, NSObject* delegate)
{
    setTitle(std::move(title));
    setDescription(std::move(description));
    setImage(image);
    setContext(context);
    setDelegate(delegate);
}

HXGrowlNotification::~HXGrowlNotification()
{
    // Released in field order; the delegate was never retained, so it is only forgotten.
    setTitle(std::nullopt);
    setDescription(std::nullopt);
    setImage(nullptr);
    setContext(nullptr);
    setDelegate(nullptr);
}

void HXGrowlNotification::setImage(UIImage* image)
{
    image_ = image;
}
