// Symbol: one square of the ring, holding its kind.
#pragma once

#include "engine/base/Ref.h"
#include "game/SymbolType.h"

namespace engine {
class String;
}

class Symbol : public engine::Ref {
public:
    /// Autoreleased; null for a kind outside 1 to 18.
    static Symbol* createWithType(SymbolType type);

    Symbol() = default;
    /// False for a kind outside 1 to 18.
    bool initWithType(SymbolType type);

    virtual SymbolType getSymbolType() const { return symbolType; }
    virtual void setSymbolType(SymbolType type) { symbolType = type; }

    /// Autoreleased copy of the kind's display name in the current language, from
    /// "Text/UIText.plist"; null for a kind outside 1 to 18.
    engine::String* getSymbolName() const;
    /// The multiple the square pays on its slot's bet; 0 for the lucky kinds.
    int getSymbolReward() const;

    /// The text key of a kind's display name; null outside 1 to 18.
    static const char* getSymbolNameKey(SymbolType type);

private:
    SymbolType symbolType = SymbolTypeNone;
};
