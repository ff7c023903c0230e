// Shared set-up of the platform tests: a Java stand-in answering every bridge method and
// a writable directory of the process for the save file.
#pragma once

#include <gtest/gtest.h>

#include "JavaStandIn.h"
#include "data/DataSource.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/QVAdController.h"
#include "platform/QVThirdPartyLib.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static TemporaryDirectory processDirectory;
        writablePath = processDirectory.path + "/";
        engine::FileUtils::getInstance()->setWritablePath(writablePath);
        quenvale::QVAdController::resetForTesting();
        quenvale::QVThirdPartyLib::resetForTesting();
        // Loading the save file asks the platform for the app's version: not part of any test.
        DataSource::sharedDataSource();
        java.calls.clear();
    }
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    JavaStandIn java;
    std::string writablePath;
};
