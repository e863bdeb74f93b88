// Why a banner got no ad: what kind of failure, and a line that says what went wrong.
#pragma once

#include <Foundation/NSObject.h>

#include <string>

enum GADErrorCode {
    // No ad server is configured (or the request could not be made).
    kGADErrorInvalidRequest,
    // The server could not be reached or did not answer in time or within the size caps.
    kGADErrorNetworkError,
    // The server answered something that is not an ad this client shows.
    kGADErrorInvalidResponse,
};

class GADRequestError : public NSObject {
public:
    GADRequestError(GADErrorCode code, std::string reason)
        : code_(code)
        , reason_(std::move(reason))
    {
    }

    GADErrorCode code() const { return code_; }
    const std::string& localizedDescription() const { return reason_; }
    std::string description() const override;

private:
    GADErrorCode code_;
    std::string reason_;
};
