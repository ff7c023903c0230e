// The promotion server's list of promoted games: any body is refused or read into units
// that keep the list's rules (never this game, price at most 10, points = price x 50), and
// no app id from the server can move the cached icon out of the kit's folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "promo/QVAdKitConstants.h"
#include "promo/QVAdRequestManager.h"
#include "promo/QVAdUnit.h"

namespace {

bool sameText(engine::String* a, engine::String* b)
{
    return (a ? a->getString() : std::string()) == (b ? b->getString() : std::string());
}

void checkUnit(quenvale::QVAdUnit* unit)
{
    FUZZ_CHECK(!unit->getAppID() || unit->getAppID()->getString() != quenvale::kAppID);
    FUZZ_CHECK(unit->getPrice() <= 10.0f || std::isnan(unit->getPrice()));
    FUZZ_CHECK(std::isnan(unit->getPrice()) || unit->getPoints() == unit->getPrice() * quenvale::kPointWallRate);
    std::string icon = unit->getIconFile();
    size_t slash = icon.rfind('/');
    std::string name = slash == std::string::npos ? icon : icon.substr(slash + 1);
    FUZZ_CHECK(icon.empty() || (name != "." && name != ".." && icon.find("/../") == std::string::npos));
    // The kit keeps its list in its data file: a unit must survive its own record.
    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    unit->encodeWithCoder(coder);
    quenvale::QVAdUnit* again = quenvale::QVAdUnit::create();
    again->initWithCoder(coder);
    FUZZ_CHECK(sameText(unit->getAppID(), again->getAppID()));
    FUZZ_CHECK(sameText(unit->getIconUrl(), again->getIconUrl()));
    FUZZ_CHECK(unit->getIconVersion() == again->getIconVersion());
    FUZZ_CHECK(unit->getIsNew() == again->getIsNew());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string body(reinterpret_cast<const char*>(data), size);
    engine::Array* units = quenvale::QVAdRequestManager::parseFeatureList(body);
    if (!units)
        return 0;
    for (const engine::RefPtr<engine::Ref>& element : *units) {
        auto* unit = engine::refCast<quenvale::QVAdUnit>(element.get());
        FUZZ_CHECK(unit != nullptr);
        checkUnit(unit);
    }
    return 0;
}
