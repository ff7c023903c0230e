// Test support for sprite-frame labels and sprites: a texture registered in the texture
// cache under a file name, and frames of it of chosen sizes registered by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace atlastest {

constexpr const char* kAtlasFile = "TestAtlas/digits.png";

class FrameAtlasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4, 255);
        engine::Image* image = engine::Image::create();
        image->initWithRawData(pixels, kSide, kSide, true);
        texture = engine::TextureCache::getInstance()->addImage(image, kAtlasFile);
    }
    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeTextureForKey(kAtlasFile);
        engine::AutoreleasePool::getInstance()->drain();
    }

    /// A frame of the atlas, width x height points, named name.
    void addFrame(const std::string& name, float width, float height)
    {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    static constexpr int kSide = 128;
    engine::Texture2D* texture = nullptr;
};

} // namespace atlastest
