/*
 * Creates the kit's requests autoreleased and logs when each one is destroyed.
 */
#include "promo/QVAdKitRequest.h"

#include "engine/base/Log.h"

namespace quenvale {

QVAdKitRequest* QVAdKitRequest::create()
{
    return engine::autoreleased(new QVAdKitRequest());
}

QVAdKitRequest::~QVAdKitRequest() { engine::log("~QVAdKitRequest"); }

} // namespace quenvale
