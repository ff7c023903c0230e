// TextureCache: textures by file, loaded once. Keys are the paths as resolved through the
// file search paths, so "Common/AlertBg_1.pvr.ccz" names the same texture wherever it is
// asked for. PNG, JPEG and the encrypted container (.pvr.ccz) are recognised by content.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePreloader.h"

namespace engine {

class Image;

class TextureCache {
public:
    static TextureCache* getInstance();

    /// The cached texture of path, loading it on first use. Null and one log line when
    /// the file is missing or refused (a wrong key, a damaged file). The file is the
    /// texture's pixel source: the texture goes to the current renderer's device at once
    /// and keeps no CPU copy.
    Texture2D* addImage(const std::string& path);
    /// Starts decoding the files on a thread of its own (a screen's pictures while the one
    /// before it shows), so that addImage() of one of them takes the decoded pixels, waiting
    /// only for what is still being decoded. Files already cached are left alone; a file
    /// that does not decode logs its line when addImage() asks for it.
    void addImagesInBackground(const std::vector<std::string>& paths);
    /// Waits until the files started in the background are decoded (a loading screen's end).
    void waitForBackgroundDecoding() const { preloader.waitUntilDecoded(); }
    /// Whether the files started in the background are all decoded (never waits): a
    /// screen that can show a few frames more (a splash) waits for this, not in one frame.
    bool isBackgroundDecodingDone() const { return preloader.isDecoded(); }
    /// A texture of an image decoded elsewhere, cached under key (replacing an older one).
    Texture2D* addImage(const Image* image, const std::string& key);
    /// Null when not cached; never loads.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Also drops the pictures decoded in the background that nobody took.
    void removeAllTextures();
    /// Drops textures that nothing outside the cache holds.
    void removeUnusedTextures();
    /// Drops the textures of files that nothing outside the cache holds (a file is read
    /// again when asked for); textures of images decoded elsewhere stay, as nothing could
    /// make them again.
    void removeUnusedFileTextures();
    size_t getTextureCount() const { return textures.size(); }

    /// Key words for enciphered texture files; the game installs them at launch.
    static void setPvrEncryptionKey(uint32_t key1, uint32_t key2, uint32_t key3, uint32_t key4);
    /// Whether container files hold premultiplied pixels (they do, as written by our tools).
    static void setPvrImagesHavePremultipliedAlpha(bool premultiplied);

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    Texture2D* cacheTexture(const std::string& key, PixelBuffer pixels, int width, int height);

    std::map<std::string, RefPtr<Texture2D>> textures;
    TexturePreloader preloader;
};

} // namespace engine
