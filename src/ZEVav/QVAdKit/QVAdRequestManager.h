// QVAdRequestManager: downloads the list of promoted games from the promotion server and
// keeps the ones worth showing: not this game, not installed, and in a language the
// player reads; new games and games of this game's kind first.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class HttpClient;
class HttpResponse;
}

namespace quenvale {

class QVAdRequestManagerDelegate;

class QVAdRequestManager : public engine::Ref {
public:
    /// Autoreleased.
    static QVAdRequestManager* create();

    /// Not owned; the delegate outlives the manager or clears itself.
    void setDelegate(QVAdRequestManagerDelegate* value) { delegate = value; }
    bool isLoading() const { return loading; }

    /// The list of the platform (QVAdKitHelper::getPlatform()) on the promotion server.
    static std::string getFeatureListUrl();
    /// Scheme, host and port of the promotion server; the build's one until replaced.
    static const std::string& getServerUrl();
    static void setServerUrl(const std::string& url);
    /// Starts the download unless one is running; the manager lives until it ends.
    void loadFeatureList();
    /// The point-wall list is not downloaded in this build.
    static std::string getWallListUrl() { return {}; }
    void loadWallList() {}

    /// The download's completion, on the main thread.
    void didLoadFeatureList(engine::HttpClient* client, engine::HttpResponse* response);
    /// The list document's accepted units in their order; null when it is no list.
    static engine::Array* parseFeatureList(const std::string& body);

private:
    QVAdRequestManager() = default;

    bool loading = false;
    QVAdRequestManagerDelegate* delegate = nullptr;
};

} // namespace quenvale
