// Shared set-up of the promotion kit tests: the Java side played in-process (no app
// installed unless a test says so), a writable directory of each test's own, a fresh
// promotion manager, and units made from list entries.
#pragma once

#include <gtest/gtest.h>

#include "ZEVav/QVLanguageHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "platform/JavaStandIn.h"
#include "promo/QVAdKitHelper.h"
#include "promo/QVAdUnit.h"

/// A featured-list entry: every value is a text, as the list gives them.
inline engine::Dictionary* listEntry(std::initializer_list<std::pair<const char*, const char*>> values)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    for (const auto& [key, value] : values)
        entry->setObject(engine::String::create(value), key);
    return entry;
}

inline quenvale::QVAdUnit* unitFor(const char* appId, const char* price = "1")
{
    return quenvale::QVAdUnit::create(listEntry({{"AppID", appId}, {"Name", appId}, {"Price", price}}));
}

class AdKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->setWritablePath(directory.path + "/");
        java.setInstalled({});
        java.answer(quenvale::QVJniMethod::GetQVAdKitFolderPath, directory.path + "/adkit");
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
        quenvale::QVAdKitHelper::purgeSharedAdKitHelper();
    }
    void TearDown() override
    {
        quenvale::QVAdKitHelper::purgeSharedAdKitHelper();
        engine::AutoreleasePool::getInstance()->drain();
    }

    std::string dataFile() const { return directory.path + "/qvadkitdata.bin"; }

    TemporaryDirectory directory;
    JavaStandIn java;
};
