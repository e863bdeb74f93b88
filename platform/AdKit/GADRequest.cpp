/*
 * Makes a fresh request object on each call.
 */
#include <AdKit/GADRequest.h>

Ref<GADRequest> GADRequest::request()
{
    return make<GADRequest>();
}
