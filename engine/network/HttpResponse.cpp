/*
 * Creates responses whose first reference belongs to the autorelease pool, so a caller that keeps
 * one must retain it.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request(request) {}

HttpResponse* HttpResponse::create(HttpRequest* request)
{
    auto response = new HttpResponse(request);
    response->autorelease();
    return response;
}

} // namespace engine
