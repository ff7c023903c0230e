/*
 * Turns a DesktopText value into English or Chinese words by indexing one constant table, and
 * builds the sentences that carry amounts, prices, addresses or seconds in code, since the values
 * stand at different places in the two languages. The game's language is asked for again on each
 * call, so a change shows in the next text fetched, not in one already drawn.
 */
#include "host/desktop/DesktopTexts.h"

#include "ZEVav/QVLanguageHelper.h"

namespace {

struct Words {
    DesktopText text;
    const char* english;
    const char* chinese;
};

constexpr Words kWords[] = {
    {DesktopText::PurchaseTitle, "Sandbox purchase", "沙盒购买"},
    {DesktopText::NoCharge, "No money is charged.", "不会扣费。"},
    {DesktopText::Cancel, "Cancel", "取消"},
    {DesktopText::Buy, "Buy", "购买"},
    {DesktopText::Banner, "Sandbox banner advert", "沙盒横幅广告"},
    {DesktopText::Advert, "Sandbox advert", "沙盒广告"},
    {DesktopText::TapToClose, "Tap anywhere to close", "点击任意处关闭"},
    {DesktopText::VideoAdvert, "Sandbox video advert", "沙盒视频广告"},
    {DesktopText::NoOffers, "Sandbox: there are no offers on the desktop.", "沙盒：桌面版没有任务。"},
    {DesktopText::Close, "Close", "关闭"},
    {DesktopText::Share, "Share", "分享"},
    {DesktopText::OK, "OK", "确定"},
    {DesktopText::SupportMail, "Support mail", "客服邮件"},
};

// get() indexes kWords by enum value, so order matters as much as count: without the Cancel row,
// Buy (value 3) would sit at index 2 and fail the loop.
constexpr bool wordsFollowTheEnumeration()
{
    for (size_t i = 0; i < sizeof(kWords) / sizeof(kWords[0]); ++i)
        if (size_t(kWords[i].text) != i)
            return false;
    // Rows missing at the end pass the loop and are caught here.
    return sizeof(kWords) / sizeof(kWords[0]) == size_t(DesktopText::Count);
}
static_assert(wordsFollowTheEnumeration(), "kWords must hold one row per DesktopText, in order");

} // namespace

bool DesktopTexts::chinese()
{
    // Any language other than Chinese gets the English words.
    return quenvale::QVLanguageHelper::getCurrentLanguage() == quenvale::kQVLanguageChinese;
}

std::string DesktopTexts::get(DesktopText text)
{
    // Count has no row and must not be passed.
    const Words& words = kWords[size_t(text)];
    return chinese() ? words.chinese : words.english;
}

std::string DesktopTexts::offer(int coins, const std::string& price)
{
    if (chinese())
        return "以 " + price + " 购买 " + std::to_string(coins) + " 金币？";
    return std::to_string(coins) + " coins for " + price + "?";
}

std::string DesktopTexts::supportMail(const std::string& address, const std::string& subject)
{
    if (chinese())
        return "此处会在邮件程序中打开一封发往 " + address + " 的邮件（" + subject + "）。";
    return "A mail to " + address + " (" + subject + ") would open in your mail program here.";
}

std::string DesktopTexts::rewardIn(int seconds)
{
    if (chinese())
        return std::to_string(seconds) + " 秒后获得奖励";
    return "Reward in " + std::to_string(seconds) + " s";
}
