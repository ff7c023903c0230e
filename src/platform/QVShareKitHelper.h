// QVShareKitHelper: sharing the game on the one share platform (0) this build has.
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace quenvale {

class QVShareKitHelper {
public:
    static void initShareKit();
    /// The image is optional.
    static void shareContent(const std::string& firstText, const std::string& secondText, engine::Image* image,
        const std::string& thirdText);
};

} // namespace quenvale
