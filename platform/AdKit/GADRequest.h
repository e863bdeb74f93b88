// What a banner's load operation is handed: a request for one ad. The default request asks for
// nothing in particular, which is all the network offers.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>

class GADRequest : public NSObject {
public:
    static Ref<GADRequest> request();
};
