/*
 * Writes the outcome of a share, success or failure, to the engine log and keeps no state between
 * calls.
 */
#include "platform/QVShareKitCallback.h"

#include "engine/base/Log.h"

namespace quenvale {

void QVShareKitCallback::didShare(int platform) { engine::log("QVShareKitCallback::didShare: %d", platform); }

void QVShareKitCallback::didShareFailed(int platform, const std::string& message)
{
    engine::log("QVShareKitCallback::didShareFailed: %d, errMsg: %s", platform, message.c_str());
}

} // namespace quenvale
