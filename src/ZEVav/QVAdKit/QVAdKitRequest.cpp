/*
 * Creates requests already autoreleased, so whoever keeps one must retain it; destruction is
 * logged.
 */
#include "ZEVav/QVAdKit/QVAdKitRequest.h"

#include "engine/base/Log.h"

namespace quenvale {

QVAdKitRequest* QVAdKitRequest::create()
{
    auto* request = new QVAdKitRequest();
    request->autorelease();
    return request;
}

QVAdKitRequest::~QVAdKitRequest() { engine::log("~QVAdKitRequest"); }

} // namespace quenvale
