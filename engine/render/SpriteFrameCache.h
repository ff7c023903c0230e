// SpriteFrameCache: sprite frames by name, filled from atlas property lists (the format
// is in docs/formats.md). Each loaded atlas remembers its frame names, so removing the
// atlas removes exactly its frames.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Dictionary;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Loads the frames of an atlas; its texture is the "metadata" "textureFileName" (next
    /// to the plist), else the plist's name with ".png". Loading an atlas twice does
    /// nothing. false and one log line when the plist or its texture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The frames of an atlas on a texture given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// The frames of an atlas dictionary already read, on texture.
    bool addSpriteFramesWithDictionary(const Dictionary* atlas, Texture2D* texture, const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// Null when there is no such frame (not logged: callers probe for optional frames).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    /// Drops frames that nothing outside the cache holds.
    void removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return frames.size(); }

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames;
    std::map<std::string, std::set<std::string>> framesByAtlas;
};

} // namespace engine
