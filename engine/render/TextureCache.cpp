/*
 * Keeps textures in a map from resolved path, or a caller's own key, to a counted reference. A
 * request for a file resolves its key, looks in the map, then takes the pixels from the background
 * preloader or decodes them on the spot. The pixels then become a texture that can decode its file
 * again, which is stored and uploaded at once. Textures from ready-made images enter the same map
 * without a pixel source, and the methods that drop unused textures treat the two kinds
 * differently.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureContainer.h"

namespace engine {

namespace {
// Read when a decode is started and copied into each file texture's pixel source, so a change
// affects later loads and not textures already cached.
bool containerPixelsArePremultiplied = true;
}

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

void TextureCache::setPvrEncryptionKey(uint32_t key1, uint32_t key2, uint32_t key3, uint32_t key4)
{
    TextureKey key;
    key.words[0] = key1;
    key.words[1] = key2;
    key.words[2] = key3;
    key.words[3] = key4;
    TextureContainer::setKey(key);
}

void TextureCache::setPvrImagesHavePremultipliedAlpha(bool premultiplied)
{
    containerPixelsArePremultiplied = premultiplied;
}

// Absolute paths, and names that isFileExist() does not find, come back unchanged. That lets a
// made-up key for an image from elsewhere pass through here and still match its entry.
std::string TextureCache::keyFor(const std::string& path) const
{
    FileUtils* files = FileUtils::getInstance();
    if (FileUtils::isAbsolutePath(path) || !files->isFileExist(path))
        return path;
    return files->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string key = keyFor(path);
    if (Texture2D* cached = textureForKey(key))
        return cached;
    TexturePreloader::Picture picture;
    // take() blocks while this picture is still being decoded and removes it from the preloader,
    // so the same file requested after its texture was dropped is decoded in the branch below.
    if (preloader.take(key, picture)) {
        for (const std::string& line : picture.logLines)
            log("%s", line.c_str());
    } else {
        picture.decoded = Image::decodeFileToPremultiplied(path, containerPixelsArePremultiplied, picture.pixels,
            picture.width, picture.height);
    }
    // A failure leaves nothing in the map, so the next request for the path tries the file again.
    if (!picture.decoded)
        return nullptr;
    return cacheTexture(key, std::move(picture.pixels), picture.width, picture.height);
}

void TextureCache::addImagesInBackground(const std::vector<std::string>& paths)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& path : paths) {
        std::string key = keyFor(path);
        // The preloader skips keys it already holds but knows nothing of cached textures, so those
        // are filtered out here.
        if (!textureForKey(key))
            files.emplace_back(key, path);
    }
    preloader.start(files, containerPixelsArePremultiplied);
}

Texture2D* TextureCache::cacheTexture(const std::string& key, PixelBuffer pixels, int width, int height)
{
    Texture2D* texture = Texture2D::createWithPixels(std::move(pixels), width, height, true);
    if (!texture)
        return nullptr;
    // The file is the pixels' source: the CPU copy goes once the device has them.
    const bool premultiplied = containerPixelsArePremultiplied;
    // The key and flag are captured by value because this runs long after the call. The texture
    // itself is not captured, so the source does not keep its own texture alive.
    texture->setPixelSource([key, premultiplied](PixelBuffer& restored) {
        int restoredWidth = 0, restoredHeight = 0;
        return Image::decodeFileToPremultiplied(key, premultiplied, restored, restoredWidth, restoredHeight);
    });
    textures[key].reset(texture);
    // Must follow setPixelSource(): the upload drops the CPU copy only if the texture already has
    // a source.
    Renderer::getCurrent()->uploadTexture(texture);
    return texture;
}

// The key is stored as given, without keyFor(). No pixel source is set, so the texture keeps its
// CPU copy.
Texture2D* TextureCache::addImage(const Image* image, const std::string& key)
{
    if (!image || image->isEmpty()) {
        log("TextureCache: no image for %s", key.c_str());
        return nullptr;
    }
    Texture2D* texture = nullptr;
    if (image->hasPremultipliedAlpha()) {
        texture = Texture2D::createWithImage(image);
    } else {
        // Every texture is drawn premultiplied, so straight-alpha pictures are converted once here.
        Image* converted = Image::create();
        converted->initWithRawData(image->getData(), image->getWidth(), image->getHeight(), false);
        converted->premultiplyAlpha();
        texture = Texture2D::createWithImage(converted);
    }
    if (texture)
        textures[key].reset(texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    // The key is tried as given first, which finds made-up keys and resolved paths without asking
    // the file system; only a miss is resolved and tried again.
    auto found = textures.find(key);
    if (found == textures.end())
        found = textures.find(keyFor(key));
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto entry = textures.begin(); entry != textures.end();) {
        if (entry->second.get() == texture)
            entry = textures.erase(entry);
        else
            ++entry;
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (textures.erase(key) == 0)
        textures.erase(keyFor(key));
}

void TextureCache::removeAllTextures()
{
    textures.clear();
    // Joins the decoding threads, so this call can block until every file they were given is done.
    preloader.clear();
}

void TextureCache::removeUnusedFileTextures()
{
    for (auto entry = textures.begin(); entry != textures.end();) {
        // A count of 1 is the cache's own reference. A file texture changed through
        // updateWithData() has lost its source and therefore stays.
        if (entry->second->getReferenceCount() == 1 && entry->second->hasPixelSource())
            entry = textures.erase(entry);
        else
            ++entry;
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto entry = textures.begin(); entry != textures.end();) {
        if (entry->second->getReferenceCount() == 1)
            entry = textures.erase(entry);
        else
            ++entry;
    }
}

} // namespace engine
