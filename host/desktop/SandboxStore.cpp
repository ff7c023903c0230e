/*
 * Answers the game's four store calls (start, prices, purchase, finish) and reports back by
 * posting native callbacks to the context. A purchase goes from the dialog to charge(), which
 * writes a line to the ledger file before reporting success; finish() removes that line. The file
 * is the only record of unfinished purchases: it is read anew each time, with no copy in memory.
 * The callbacks registered here hold this object, so it must outlive them.
 */
#include "host/desktop/SandboxStore.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "host/desktop/DesktopContext.h"
#include "host/desktop/DesktopOverlays.h"
#include "host/desktop/DesktopTexts.h"
#include "platform/QVJniHelperNative.h"

using quenvale::QVJniHelperNative;
using quenvale::QVJniMethod;
using Arguments = std::vector<engine::JavaValue>;
using C = DesktopContext;

SandboxStore::SandboxStore(DesktopContext& desktop) : context(desktop)
{
}

void SandboxStore::registerMethods()
{
    C::registerMethod(QVJniMethod::InitIAP, [this](const Arguments&) {
        deliverUnfinished();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::FinishPurchase, [this](const Arguments& a) {
        finish(C::text(a, 0), C::text(a, 1));
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::RequestLocalizedPrice, [this](const Arguments& a) {
        answerPrices(C::texts(a, 0));
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::PurchaseProduct, [this](const Arguments& a) {
        purchase(C::text(a, 0));
        return engine::JavaValue();
    });
}

std::string SandboxStore::freshTransactionId()
{
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // The counter separates two ids made in the same microsecond. It restarts with each launch,
    // where the clock part keeps the ids apart.
    return "SANDBOX." + std::to_string(micros) + "." + std::to_string(++transactions);
}

void SandboxStore::answerPrices(const std::vector<std::string>& productIds)
{
    // A product the catalogue does not know gets no price, as a real store would answer.
    std::vector<std::string> ids, prices;
    for (const std::string& id : productIds) {
        IAPProductCfg* cfg = IAPConfig::sharedIAPConfig()->getProductCfg(id);
        if (!cfg)
            continue;
        engine::String* price = cfg->getPriceString(IAPPriceLocaleUSD);
        ids.push_back(id);
        // ids and prices are read as pairs, so both grow together: a known product without a price
        // string still adds an empty text, while an unknown one adds to neither.
        prices.push_back(price ? price->getString() : std::string());
    }
    context.post([ids, prices] { QVJniHelperNative::didUpdateAllLocalizedPrice(ids, prices); });
}

void SandboxStore::purchase(const std::string& productId)
{
    if (purchasing) {
        // The failure names the refused product; the purchase already waiting and its dialog are
        // left alone.
        context.post([productId] {
            QVJniHelperNative::purchaseProductFailed(productId, "Another purchase is in progress", kBusyCode);
        });
        return;
    }
    // Set before the dialog is asked for, because the overlay may queue it behind another view. A
    // second request in that time is refused as well.
    purchasing = true;
    // A product missing from the catalogue is still offered, with its id in place of coins and
    // price.
    std::string offer = productId + "?";
    if (IAPProductCfg* cfg = IAPConfig::sharedIAPConfig()->getProductCfg(productId)) {
        engine::String* price = cfg->getPriceString(IAPPriceLocaleUSD);
        offer = DesktopTexts::offer(cfg->getRewardNumber(), price ? price->getString() : "?");
    }
    // The order of the titles fixes the index the callback gets: 0 is Cancel, which the back key
    // also gives, and 1 is kBuyButton.
    context.getOverlays().showDialog(DesktopTexts::get(DesktopText::PurchaseTitle),
        offer + "\n" + DesktopTexts::get(DesktopText::NoCharge),
        {DesktopTexts::get(DesktopText::Cancel), DesktopTexts::get(DesktopText::Buy)}, [this, productId](int button) {
            purchasing = false;
            if (button == kBuyButton) {
                charge(productId);
            } else {
                context.post([productId] {
                    QVJniHelperNative::purchaseProductFailed(productId, "Purchase cancelled", kCancelledCode);
                });
            }
        });
}

// Charged first, on the disk, then reported: a game ended before it credits the coins hears
// of the purchase again at its next start.
void SandboxStore::charge(const std::string& productId)
{
    std::string transaction = freshTransactionId();
    std::vector<std::string> purchases = unfinishedPurchases();
    purchases.push_back(productId + " " + transaction);
    writeLedger(purchases);
    engine::log("Sandbox purchase of %s: transaction %s", productId.c_str(), transaction.c_str());
    context.post([productId, transaction] { QVJniHelperNative::didPurchaseProduct(productId, transaction); });
}

void SandboxStore::deliverUnfinished()
{
    // Delivery leaves the ledger as it is. A line goes only when finish() names it, so each start
    // of the store reports the same transaction id again until then.
    for (const std::string& line : unfinishedPurchases()) {
        // The first space splits the line, so a product id must not contain one.
        // unfinishedPurchases() has already dropped lines without a space, so find() succeeds
        // here.
        const size_t space = line.find(' ');
        std::string productId = line.substr(0, space), transaction = line.substr(space + 1);
        engine::log("Sandbox store delivers the unfinished purchase of %s again: transaction %s", productId.c_str(),
            transaction.c_str());
        context.post([productId, transaction] { QVJniHelperNative::didPurchaseProduct(productId, transaction); });
    }
}

void SandboxStore::finish(const std::string& productId, const std::string& transactionId)
{
    std::vector<std::string> purchases = unfinishedPurchases();
    // Product and transaction must both match the stored line exactly. An unknown pair, or one
    // finished before, returns below without touching the file.
    auto left = std::remove(purchases.begin(), purchases.end(), productId + " " + transactionId);
    if (left == purchases.end())
        return;
    purchases.erase(left, purchases.end());
    writeLedger(purchases);
    engine::log("Sandbox purchase finished: transaction %s", transactionId.c_str());
}

std::string SandboxStore::ledgerPath() const
{
    return context.getDataDir() + "/sandbox-purchases.txt";
}

std::vector<std::string> SandboxStore::unfinishedPurchases() const
{
    std::vector<std::string> purchases;
    // Before the first purchase there is no file; the stream then fails to open, the loop does not
    // run and the list is empty.
    std::ifstream ledger(ledgerPath());
    for (std::string line; std::getline(ledger, line);) {
        if (line.find(' ') != std::string::npos)
            purchases.push_back(line);
    }
    return purchases;
}

void SandboxStore::writeLedger(const std::vector<std::string>& purchases) const
{
    // The whole ledger is replaced, so callers pass the full list and not just the change. An
    // empty list leaves an empty text, which reads back as no purchases.
    std::string text;
    for (const std::string& line : purchases)
        text += line + "\n";
    engine::FileUtils::getInstance()->writeStringToFile(text, ledgerPath());
}
