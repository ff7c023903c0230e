/*
 * Holds one process-wide scale factor that starts at 1 and stays above zero, because the setter
 * ignores other values.
 */
#include "engine/render/ContentScale.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {
float contentScaleFactor = 1;
}

float getContentScaleFactor()
{
    return contentScaleFactor;
}

void setContentScaleFactor(float factor)
{
    ENGINE_ASSERT(factor > 0);
    if (factor > 0)
        contentScaleFactor = factor;
}

} // namespace engine
