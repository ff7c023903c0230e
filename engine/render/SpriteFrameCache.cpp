/*
 * Turns atlas dictionaries into named sprite frames and records which atlas brought each name. The
 * file loaders check whether the atlas is known, read the property list, settle the texture and
 * end in addSpriteFramesWithDictionary(), where the frames are made. Two maps share the state:
 * frames holds the frames by name, framesByAtlas the names by atlas key. An atlas load takes its
 * names out of the other atlases' sets, and the removal methods update both maps.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of an atlas geometry text such as "{{2,4},{30,40}}", in order.
std::vector<float> numbersIn(const std::string& text)
{
    // Separators and braces are skipped, so only the count and order of the numbers matter to
    // callers: "{3,-4}" gives 3 and -4, and empty text gives an empty vector.
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor) {
        if ((*cursor >= '0' && *cursor <= '9') || *cursor == '-' || *cursor == '+' || *cursor == '.') {
            char* end = nullptr;
            float value = std::strtof(cursor, &end);
            // A sign or dot with no digits after it parses as nothing and leaves end at cursor.
            // Stepping over it by hand keeps the loop from standing still.
            if (end == cursor) {
                ++cursor;
                continue;
            }
            numbers.push_back(value);
            cursor = end;
        } else {
            ++cursor;
        }
    }
    return numbers;
}

std::string textOf(const Dictionary* dictionary, const char* key)
{
    // A value that is not a String reads as empty text, which numbersIn() turns into no numbers,
    // so callers treat it like a blank one.
    const auto* text = refCast<String>(dictionary->objectForKey(key));
    return text ? text->getString() : std::string();
}

bool flagOf(const Dictionary* dictionary, const char* key)
{
    // A flag may be stored as a boolean, an integer or a text; the types are tried in turn, and a
    // value of none of them counts as false.
    Ref* value = dictionary->objectForKey(key);
    if (const auto* flag = refCast<Bool>(value))
        return flag->getValue();
    if (const auto* number = refCast<Integer>(value))
        return number->getValue() != 0;
    if (const auto* text = refCast<String>(value))
        return text->boolValue();
    return false;
}

// One frame entry; null (logged) when its "frame" rectangle is missing or malformed.
SpriteFrame* frameFromEntry(const Dictionary* entry, Texture2D* texture, const std::string& name, const std::string& source)
{
    // Exactly four numbers are needed: "{{2,4},{30,40}}" gives x 2, y 4, width 30 and height 40. A
    // zero or negative width or height is refused.
    std::vector<float> rect = numbersIn(textOf(entry, "frame"));
    if (rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0) {
        log("SpriteFrameCache: frame %s of %s has no valid \"frame\" rectangle", name.c_str(), source.c_str());
        return nullptr;
    }
    std::vector<float> offset = numbersIn(textOf(entry, "offset"));
    std::vector<float> original = numbersIn(textOf(entry, "sourceSize"));
    // Offset and source size are optional. Without two numbers the offset is zero and the original
    // size is the rect's own, which describes an untrimmed picture.
    Point offsetPixels = offset.size() == 2 ? Point(offset[0], offset[1]) : Point();
    Size originalPixels = original.size() == 2 ? Size(original[0], original[1]) : Size(rect[2], rect[3]);
    return SpriteFrame::createWithTexture(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
        flagOf(entry, "rotated"), offsetPixels, originalPixels);
}

std::string directoryOf(const std::string& path)
{
    // The slash stays on, so a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // and a bare "menu.plist" gives an empty directory.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string atlasKey(const std::string& plist)
{
    // Resolving the path lets different spellings of one file share a key. A source that is not a
    // file, such as a label for a dictionary built in memory, is its own key.
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(plist) ? files->fullPathForFilename(plist) : plist;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // Checked before anything is read, so a repeated load costs only the path lookup.
    if (framesByAtlas.count(atlasKey(plist)))
        return true;
    Dictionary* atlas = PropertyList::readDictionary(plist);
    if (!atlas)
        return false;
    std::string textureFile;
    if (const auto* metadata = refCast<Dictionary>(atlas->objectForKey("metadata")))
        textureFile = textOf(metadata, "textureFileName");
    if (textureFile.empty()) {
        // With no texture named, "ui/menu.plist" leads to "ui/menu.png"; the directory is already
        // part of that path, so only the other branch adds it.
        size_t dot = plist.find_last_of('.');
        textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else {
        textureFile = directoryOf(plist) + textureFile;
    }
    // A texture that cannot be loaded has had its one line, naming the file and the reason.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture)
        return false;
    return addSpriteFramesWithDictionary(atlas, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    // For an atlas already loaded, the texture passed in is ignored and the existing frames stay
    // on theirs.
    if (framesByAtlas.count(atlasKey(plist)))
        return true;
    Dictionary* atlas = PropertyList::readDictionary(plist);
    return atlas && addSpriteFramesWithDictionary(atlas, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary* atlas, Texture2D* texture, const std::string& source)
{
    // This check comes before framesByAtlas is touched, so a failed load leaves no record and can
    // be tried again.
    const auto* entries = atlas ? refCast<Dictionary>(atlas->objectForKey("frames")) : nullptr;
    if (!entries || !texture) {
        log("SpriteFrameCache: %s has no \"frames\" dictionary or no texture", source.c_str());
        return false;
    }
    const std::string key = atlasKey(source);
    // The set is created even if no entry below proves valid, so the atlas counts as loaded from
    // here on. The reference stays good through the loop because map elements do not move and none
    // are erased.
    std::set<std::string>& names = framesByAtlas[key];
    for (const Dictionary::Element& element : *entries) {
        const auto* entry = refCast<Dictionary>(element.value.get());
        SpriteFrame* frame = entry ? frameFromEntry(entry, texture, element.textKey, source) : nullptr;
        // A bad entry is skipped and the rest still load; the result is true all the same.
        if (!frame)
            continue;
        // A name another atlas brought now belongs to this one, so removing that atlas
        // leaves this frame alone.
        for (auto& other : framesByAtlas) {
            if (other.first != key)
                other.second.erase(element.textKey);
        }
        frames[element.textKey].reset(frame);
        names.insert(element.textKey);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A null frame is ignored; an existing frame of that name is replaced.
    if (frame)
        frames[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames.find(name);
    return found == frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto atlas = framesByAtlas.find(atlasKey(plist));
    if (atlas == framesByAtlas.end())
        return;
    // The names are read from the atlas's set, so the set must outlive this loop and is erased
    // after it.
    for (const std::string& name : atlas->second)
        frames.erase(name);
    framesByAtlas.erase(atlas);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames.erase(name);
    // The name leaves the atlas sets too; otherwise removing an atlas later would also take a new
    // frame added under this name.
    for (auto& atlas : framesByAtlas)
        atlas.second.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames.clear();
    framesByAtlas.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto entry = frames.begin(); entry != frames.end();) {
        // A count of 1 is the cache's own reference. The name must leave the atlas sets before the
        // entry is erased, because entry->first is part of that entry.
        if (entry->second->getReferenceCount() == 1) {
            for (auto& atlas : framesByAtlas)
                atlas.second.erase(entry->first);
            entry = frames.erase(entry);
        } else {
            ++entry;
        }
    }
}

} // namespace engine
