// A bundle of the test's own for the house ad: a "houseAds" list written by the test and bundle
// images made on the spot, in a fresh directory that the main bundle points at while it lives.
#pragma once

#include "UIKitLeaves/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <Foundation/NSBundle.h>
#include <Foundation/PropertyList.h>
#include <UIKit/UIImage.h>

#include <fstream>
#include <string>

class HouseBundle {
public:
    HouseBundle()
        : previous_(NSBundle::mainBundle()->resourcePath())
    {
        NSBundle::mainBundle()->setResourcePath(directory_.path().string());
        UIImage::flushNamedCache();
    }
    ~HouseBundle()
    {
        NSBundle::mainBundle()->setResourcePath(previous_);
        UIImage::flushNamedCache();
    }

    static PropertyList entry(const std::string& image, const std::string& link, const std::string& text)
    {
        return PropertyList::Dictionary { { "image", image }, { "link", link }, { "text", text } };
    }
    // Entries "ad 0" ... "ad n-1", each with the image ad.png and the link https://ads.example/N.
    static PropertyList::Array numbered(int count)
    {
        PropertyList::Array list;
        for (int i = 0; i < count; ++i)
            list.push_back(entry("ad.png", "https://ads.example/" + std::to_string(i), "ad " + std::to_string(i)));
        return list;
    }

    void writeList(const PropertyList& list) const { writeFile("houseAds.plist", list.toXML()); }
    void writeFile(const std::string& name, const std::string& contents) const
    {
        std::ofstream(directory_.file(name), std::ios::binary) << contents;
    }
    void removeList() const { std::filesystem::remove(directory_.file("houseAds.plist")); }
    void writeImage(const std::string& name, int width, int height) const
    {
        ImageFixtures::Bytes png = ImageFixtures::png(width, height);
        writeFile(name, std::string(png.begin(), png.end()));
    }

private:
    TemporaryDirectory directory_;
    std::string previous_;
};
