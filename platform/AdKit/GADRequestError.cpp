/*
 * Renders an error as its numeric code, then its reason.
 */
#include <AdKit/GADRequestError.h>

std::string GADRequestError::description() const
{
    return "<GADRequestError " + std::to_string(code_) + ": " + reason_ + ">";
}
