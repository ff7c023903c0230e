// The native half of the phone session test, inside the loaded libjubilora_jni beside the
// game: PhoneSessionTest.callNative(name, args) sets up what the phone would have (the
// session's clock and seed, the time and promotion server, an EGL context made current on
// the caller's thread, as the platform makes one before it calls the renderer), takes
// screenshots with glReadPixels, and answers the game's state for the Java side to check
// and to compare with the desktop host's state document.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ZEVav/QVLanguageHelper.h"
#include "game/QVRandomHelper.h"
#include "config/BuildSettings.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/app/SurfaceLoop.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/jvm/JniText.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "game/RandomUtil.h"
#include "game/Round.h"
#include "host/server/LoopbackServer.h"
#include "platform/QVGameCommon.h"
#include "promo/QVAdRequestManager.h"
#include "screens/GameLayer.h"
#include "store/IAPHelper.h"

using Args = std::vector<std::string>;
using Command = std::function<std::string(const Args&)>;

namespace {

// What the phone's platform and the session's set-up hold for the whole run.
struct Session {
    std::unique_ptr<engine::ClockPin> wallClock;
    std::unique_ptr<engine::ElapsedClockPin> elapsedClock;
    std::atomic<double> now{0};
    std::unique_ptr<LoopbackServer> server;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    std::map<std::string, std::vector<uint8_t>> screenshots;
    int pricesOnGLThread = 0;
    int pricesElsewhere = 0;
    std::vector<std::string> logLines;
};

Session& session()
{
    static Session* shared = new Session();
    return *shared;
}

std::string prepare(const Args& a)
{
    Session& s = session();
    engine::FileUtils::getInstance()->setResourceRoot(a.at(0));
    // As the desktop host does with --language and --seed.
    engine::Device::getInstance()->setLanguageCode(a.at(3));
    quenvale::QVLanguageHelper::setCurrentLanguage(a.at(3) == "zh" ? quenvale::kQVLanguageChinese
                                                                     : quenvale::kQVLanguageEnglish);
    RandomUtil::lazyInitialize();
    quenvale::QVRandomHelper::initialize();
    srand48(std::atol(a.at(1).c_str()));
    // The wall clock starts where the host's --clock does; the frame clock from zero, so
    // that frame times keep every bit of their interval.
    s.now = std::stod(a.at(2));
    s.wallClock = std::make_unique<engine::ClockPin>(s.now.load());
    s.elapsedClock = std::make_unique<engine::ElapsedClockPin>(0);
    s.server = std::make_unique<LoopbackServer>([] { return session().now.load(); },
        quenvale::QVGameCommon::getStoreWebHost());
    if (!s.server->start({}))
        return "cannot start the loopback server";
    // The host's rule for a pinned clock on its own server: each answer reaches the game in
    // the frame that asked for it.
    engine::HttpClient::getInstance()->setAnswerWait(2);
    // The server speaks https with its own authority, which the game trusts, as on the host.
    engine::HttpClient::getInstance()->setExtraCertificateAuthorities(s.server->getAuthorityPem());
    // The second time endpoint lives on the promotion server.
    quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls(s.server->getBaseUrl(), s.server->getBaseUrl());
    quenvale::QVAdRequestManager::setServerUrl(s.server->getBaseUrl());
    engine::setLogHandler([](const std::string& line) {
        session().logLines.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    return "ok";
}

std::string advance(const Args& a)
{
    Session& s = session();
    const double seconds = std::stod(a.at(0));
    s.now = s.now.load() + seconds;
    s.wallClock->set(s.now.load());
    s.elapsedClock->advance(seconds);
    return "ok";
}

std::string eglFailure(const char* what)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%x)", what, eglGetError());
    return text;
}

EGLDisplay openDisplay()
{
    // Mesa's surfaceless platform needs no window system; the default display otherwise.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
            return EGL_NO_DISPLAY;
    }
    return display;
}

// A GL ES 2 context on a pbuffer of the surface's size, current on the calling thread.
std::string makeContext(const Args& a)
{
    Session& s = session();
    if (s.display == EGL_NO_DISPLAY && (s.display = openDisplay()) == EGL_NO_DISPLAY)
        return eglFailure("eglInitialize");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    if (!eglChooseConfig(s.display, configAttributes, &config, 1, &found) || found < 1)
        return eglFailure("eglChooseConfig");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, std::stoi(a.at(0)), EGL_HEIGHT, std::stoi(a.at(1)), EGL_NONE};
    s.surface = eglCreatePbufferSurface(s.display, config, surfaceAttributes);
    if (s.surface == EGL_NO_SURFACE)
        return eglFailure("eglCreatePbufferSurface");
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (s.context == EGL_NO_CONTEXT)
        return eglFailure("eglCreateContext");
    if (!eglMakeCurrent(s.display, s.surface, s.surface, s.context))
        return eglFailure("eglMakeCurrent");
    return "ok";
}

// The context and its surface destroyed, with every GL object in them.
std::string destroyContext(const Args&)
{
    Session& s = session();
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(s.display, s.context);
    eglDestroySurface(s.display, s.surface);
    s.context = EGL_NO_CONTEXT;
    s.surface = EGL_NO_SURFACE;
    return "ok";
}

// The running scene drawn again (no time passes) and read back, kept under a name.
std::string screenshot(const Args& a)
{
    engine::Director::getInstance()->drawScene();
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!engine::Renderer::getCurrent()->readPixels(rgba, width, height))
        return "no pixels";
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 0 ? 1 : 0;
    session().screenshots[a.at(0)] = std::move(rgba);
    return std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(lit);
}

std::string differingPixels(const Args& a)
{
    const auto& first = session().screenshots.at(a.at(0));
    const auto& second = session().screenshots.at(a.at(1));
    if (first.size() != second.size())
        return "sizes differ";
    size_t differing = 0;
    for (size_t i = 0; i + 3 < first.size(); i += 4)
        differing += std::equal(first.begin() + long(i), first.begin() + long(i) + 4, second.begin() + long(i)) ? 0 : 1;
    return std::to_string(differing);
}

GameLayer* playScreen()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child.get()))
            return layer;
    return nullptr;
}

// The parts of the host's state document (docs/host.md) that a session is compared on.
nlohmann::json state()
{
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    nlohmann::json document{{"coins", user->getCoinsCount()},
        {"user",
            {{"coinsCount", user->getCoinsCount()}, {"rateModify", user->getRateModify()},
                {"playTimes", user->getPlayTimes()}, {"totalBet", user->getTotalBet()},
                {"totalBonus", user->getTotalBonus()}, {"dailyRewardStep", user->getDailyRewardStep()},
                {"lastGetCoinTime", user->getLastGetCoinTime()},
                {"lastDailyRewardTime", user->getLastDailyRewardTime()},
                {"didLoadServerTime", user->getDidLoadServerTime()}}},
        {"play", nullptr}};
    if (GameLayer* play = playScreen()) {
        const Round& round = play->getRound();
        nlohmann::json bets = nlohmann::json::array();
        for (int slot = 1; slot <= 8; ++slot)
            bets.push_back(round.getBetCount(slot));
        constexpr const char* kStateNames[] = {"idle", "running", "winPending"};
        const int gameState = int(round.getGameState());
        document["play"] = {{"state", gameState >= 0 && gameState < 3 ? kStateNames[gameState] : "unknown"},
            {"bets", bets}, {"totalBet", round.getTotalBet()}, {"winIndex", round.getWinIndex()},
            {"winCoins", round.getWinCoins()}, {"stakeCoins", round.getStakeCoins()},
            {"rollNumber", round.getRollNumber()}, {"bigSmallChoice", round.getBigSmallChoice()},
            {"roundCount", round.getRoundCount()}, {"isHelpMode", round.getIsHelpMode()}};
    }
    return document;
}

const nlohmann::json* find(const nlohmann::json& document, const std::string& path)
{
    const nlohmann::json* at = &document;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (at->is_object() && at->contains(name))
            at = &(*at)[name];
        else if (at->is_array() && !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))
                 && std::stoul(name) < at->size())
            at = &(*at)[std::stoul(name)];
        else
            return nullptr;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return at;
}

std::string stateAt(const Args& a)
{
    const nlohmann::json document = state();
    const nlohmann::json* value = find(document, a.at(0));
    return value ? value->dump() : "<none>";
}

// Each named path of this session's state against the host's document: "" when all agree.
std::string compareWithHost(const Args& a)
{
    std::ifstream file(a.at(0));
    const nlohmann::json host = nlohmann::json::parse(file, nullptr, false);
    if (host.is_discarded())
        return "the host's state " + a.at(0) + " is not JSON";
    const nlohmann::json mine = state();
    std::string differences;
    for (size_t i = 1; i < a.size(); ++i) {
        const nlohmann::json* ours = find(mine, a[i]);
        const nlohmann::json* theirs = find(host, a[i]);
        const std::string left = ours ? ours->dump() : "<none>", right = theirs ? theirs->dump() : "<none>";
        // Clock readings to the millisecond, as the servers give them: the host sums the
        // same frame times into its clock with other rounding.
        const bool sameTime = ours && theirs && ours->is_number_float() && theirs->is_number()
                              && std::abs(ours->get<double>() - theirs->get<double>()) < 1e-3;
        if (left != right && !sameTime)
            differences += a[i] + ": phone " + left + ", host " + right + "; ";
    }
    return differences;
}

// The balance in the save file as it is on disk now.
std::string savedCoins(const Args&)
{
    engine::Dictionary* saved = quenvale::QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kSaveKey), engine::String::create(DataSource::savePath()));
    auto* coder = saved ? engine::refCast<quenvale::QVCoder>(saved->objectForKey("gameUser")) : nullptr;
    return coder ? std::to_string(coder->decodeIntForKey("CoinsCount")) : "<no save>";
}

// The save file and its backup gone from the disk, once every queued write has landed: what
// is there after the pause, the pause wrote.
std::string forgetSaveOnDisk(const Args&)
{
    engine::BackgroundFileWriter::getInstance()->waitForAll();
    std::remove(DataSource::savePath().c_str());
    std::remove((DataSource::savePath() + ".bak").c_str());
    return "ok";
}

// Where the prices announcement of the Java side's callback runs: it must be the GL thread.
std::string watchPrices(const Args&)
{
    static engine::Ref* target = [] {
        engine::Ref* made = engine::Integer::create(0);
        made->retain();
        return made;
    }();
    engine::NotificationCenter::getInstance()->addObserver(target, [](engine::Ref*) {
        if (engine::SurfaceLoop::getInstance()->isOnGLThread())
            ++session().pricesOnGLThread;
        else
            ++session().pricesElsewhere;
    }, kNotificationDidUpdateAllLocalizedPrice);
    return "ok";
}

std::string logged(const Args& a)
{
    for (const std::string& line : session().logLines)
        if (line.find(a.at(0)) != std::string::npos)
            return "true";
    return "false";
}

const std::map<std::string, Command>& commands()
{
    static const std::map<std::string, Command> all = {
        {"prepare", prepare},
        {"advance", advance},
        {"makeContext", makeContext},
        {"destroyContext", destroyContext},
        {"screenshot", screenshot},
        {"differingPixels", differingPixels},
        {"state", stateAt},
        {"compareWithHost", compareWithHost},
        {"savedCoins", savedCoins},
        {"forgetSaveOnDisk", forgetSaveOnDisk},
        {"watchPrices", watchPrices},
        {"prices", [](const Args&) {
             return std::to_string(session().pricesOnGLThread) + ":" + std::to_string(session().pricesElsewhere);
         }},
        {"logged", logged},
    };
    return all;
}

} // namespace

extern "C" JNIEXPORT jstring JNICALL Java_PhoneSessionTest_callNative(JNIEnv* env, jclass, jstring name, jobjectArray args)
{
    const std::string command = engine::toStdString(env, name);
    auto found = commands().find(command);
    std::string answer;
    try {
        answer = found == commands().end() ? "<no such command " + command + ">"
                                           : found->second(engine::toStdStrings(env, args));
    } catch (const std::exception& error) {
        answer = "<" + command + " failed: " + error.what() + ">";
    }
    return engine::toJavaString(env, answer);
}
