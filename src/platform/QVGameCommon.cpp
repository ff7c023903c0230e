/*
 * Answers questions about the app and passes alerts, links and sharing on to the Java bridge and
 * the share kit. The store link is put together on each call from the replaceable web host and the
 * escaped package name, so a new host shows in the next link.
 */
#include "platform/QVGameCommon.h"

#include <cctype>

#include "config/BuildSettings.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "platform/QVJniHelper.h"
#include "platform/QVShareKitHelper.h"

namespace quenvale {

namespace {

std::string textOf(engine::String* text)
{
    // A null text from the bridge becomes "", so callers need no null check of their own.
    return text ? text->getString() : std::string();
}

std::string& storeWebHost()
{
    // Set from the build's host on first use, then shared: setStoreWebHost writes through this
    // reference, and a reference obtained earlier from getStoreWebHost sees the new value.
    static std::string host = buildsettings::kStoreWebHost;
    return host;
}

/// The package name goes into a query: only the characters of a package name pass as they are.
std::string queryEscaped(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned because std::isalnum needs a non-negative value and the shift
    // below must give an index from 0 to 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            // A space, byte 0x20, becomes "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string QVGameCommon::getAppName() { return textOf(QVJniGetAppName()); }
std::string QVGameCommon::getAppVersion() { return textOf(QVJniGetAppVersion()); }
std::string QVGameCommon::getPackageName() { return textOf(QVJniGetAppPackageName()); }

std::string QVGameCommon::getAppUrl()
{
    return "https://" + storeWebHost() + "/store/apps/details?id=" + queryEscaped(getPackageName());
}

const std::string& QVGameCommon::getStoreWebHost() { return storeWebHost(); }
void QVGameCommon::setStoreWebHost(const std::string& host) { storeWebHost() = host; }

void QVGameCommon::showAlert(const std::string& title, const std::string& message, const std::string& button)
{
    QVJniShowAlert(title, message, button);
}

void QVGameCommon::showRateAlert() { QVJniShowRateAlert(); }
void QVGameCommon::openRateUrl() { QVJniOpenRateUrl(); }
void QVGameCommon::showGameSupport() { QVJniOpenSupportMail(); }
void QVGameCommon::showMoreGamesPage() { QVJniShowMoreGamesPage(); }
void QVGameCommon::checkUpdate() { QVJniCheckUpdate(); }

void QVGameCommon::gameExit()
{
    QVJniGameExit();
    engine::Director::getInstance()->end();
}

void QVGameCommon::shareGame(const std::string& firstText, const std::string& secondText, engine::Image* image,
    const std::string& thirdText)
{
    QVShareKitHelper::shareContent(firstText, secondText, image, thirdText);
}

} // namespace quenvale
