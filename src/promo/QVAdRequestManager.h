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
    /// The list document's units worth showing, ranked; null when it is no list.
    static engine::Array* parseFeatureList(const std::string& body);
    /// The units of the document's first kMaxFeatureListEntries entries, in their order
    /// (the rest dropped with one log line, an entry without a usable price left out); null
    /// when it is no list. It asks nothing of the platform, so it may run on a worker.
    static engine::Array* readFeatureList(const std::string& body);
    /// The units worth showing (not this game, not installed, in a language the player
    /// reads): new ones and this game's kind first, each group in its order.
    static engine::Array* rankFeatureList(const engine::Array* units);

private:
    QVAdRequestManager() = default;

    bool loading = false;
    QVAdRequestManagerDelegate* delegate = nullptr;
};

} // namespace quenvale
