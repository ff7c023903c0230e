// DesktopTexts: the stand-in's own words (its dialogs and advert placeholders) in the
// game's current language, as the phone's system views would speak it.
#pragma once

#include <string>

enum class DesktopText {
    PurchaseTitle,
    NoCharge,
    Cancel,
    Buy,
    Banner,
    Advert,
    TapToClose,
    VideoAdvert,
    NoOffers,
    Close,
    Share,
    OK,
    SupportMail,
    Count
};

class DesktopTexts {
public:
    static std::string get(DesktopText text);
    /// "1000 coins for $0.99?"
    static std::string offer(int coins, const std::string& price);
    /// "Reward in 3 s"
    static std::string rewardIn(int seconds);
    /// "A mail to ADDRESS (SUBJECT) would open in your mail program here."
    static std::string supportMail(const std::string& address, const std::string& subject);

private:
    static bool chinese();
};
