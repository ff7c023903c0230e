// Test support: put the resolution helper on a given frame with a given supported list.
#pragma once

#include <initializer_list>

#include "ZEVav/QVResolution.h"
#include "ZEVav/QVResolutionHelper.h"
#include "engine/base/Array.h"
#include "engine/scene/Director.h"

inline quenvale::QVResolutionHelper* fitFrame(float width, float height,
                                              std::initializer_list<quenvale::QVResolutionType> supported)
{
    engine::Director::getInstance()->setFrameSize({width, height});
    engine::Array* list = engine::Array::create();
    for (quenvale::QVResolutionType type : supported)
        list->addObject(quenvale::QVResolution::create(type));
    quenvale::QVResolutionHelper* helper = quenvale::QVResolutionHelper::sharedResolutionHelper();
    helper->setSupportResolutions(list);
    return helper;
}

/// Makes the given device the picked one, so its design resolution is current.
inline void useDevice(quenvale::QVResolutionType device)
{
    engine::Size size = quenvale::QVResolution::getSizeFromType(device);
    engine::Director::getInstance()->setFrameSize(size);
    fitFrame(size.width, size.height, {device});
}
