// An absolute URL: a scheme, and for most schemes an authority with a host. Made only from text
// that is one (URLWithString gives none otherwise), so what it holds is safe to log and to pass on.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>

#include <optional>
#include <string>

class NSURL : public NSObject {
public:
    // None for text that is not an absolute URL with a scheme, or that holds characters a URL
    // cannot hold unescaped (spaces, controls, anything past ASCII).
    static Ref<NSURL> URLWithString(const std::string& text);

    const std::string& absoluteString() const { return text_; }
    // Lower case, without the colon.
    const std::string& scheme() const { return scheme_; }
    // None when the URL has no authority ("mailto:a@b"); lower case.
    const std::optional<std::string>& host() const { return host_; }
    // The path with its percent escapes decoded ("" when there is none).
    std::string path() const;

    bool isEqual(const NSObject* other) const override;
    std::string description() const override { return text_; }

private:
    NSURL(std::string text, std::string scheme, std::optional<std::string> host, std::string path)
        : text_(std::move(text))
        , scheme_(std::move(scheme))
        , host_(std::move(host))
        , path_(std::move(path))
    {
    }

    std::string text_;
    std::string scheme_;
    std::optional<std::string> host_;
    std::string path_; // still escaped
};
