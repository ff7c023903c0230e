// A texture atlas: named frames packed into one encrypted texture, described by a property
// list of frames, with a contact sheet of every frame for review.
#pragma once

#include "Canvas.h"
#include "Output.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class Atlas {
public:
    /// key names both files: key + ".plist" and key + ".pvr.ccz", under the design folder.
    explicit Atlas(std::string key);

    void add(const std::string& frameName, Canvas picture);
    /// The normal and pressed (tinted) look of a button under two names.
    void addButton(const std::string& normalName, const std::string& pressedName, Canvas picture);
    bool contains(const std::string& frameName) const;
    size_t size() const { return frames.size(); }

    /// Packs, writes the plist and the texture, and the contact sheet "<key with _>.png".
    bool write(const Output& out) const;

private:
    struct Placement {
        int x, y;
    };
    std::vector<Placement> pack(int& width, int& height) const;

    std::string key;
    std::vector<std::pair<std::string, Canvas>> frames;
};

/// A single picture as an encrypted texture; with a frame name, also a one-frame plist of the
/// same key so the screens can release it by key like an atlas.
bool writeSingleTexture(const Output& out, const std::string& name, const Canvas& picture, const std::string& frameName = "");
/// The pictures written so far in this run, for the mock-ups: a frame by its atlas key and
/// name, a single texture by its file name. Null when none was written.
const Canvas* writtenFrame(const std::string& atlasKey, const std::string& frameName);
const Canvas* writtenTexture(const std::string& name);

/// A contact sheet of several pictures with their names, scaled to fit a readable width.
bool writeContactSheet(const std::string& path, const std::string& title,
    const std::vector<std::pair<std::string, const Canvas*>>& pictures, double scale = 1.0);

} // namespace assetgen
