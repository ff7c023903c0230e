// ProgressTimer: shows part of a sprite as a bar that fills with the percentage. The
// midpoint is where the bar grows from (0, y: from the left; 1, y: from the right; 0.5:
// from the middle out), and the change rate says which axes grow ((1, 0): only across).
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    /// Autoreleased; null when sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite.get(); }
    void setSprite(Sprite* sprite);
    void setType(Type value) { type = value; }
    Type getType() const { return type; }
    void setMidpoint(const Point& point);
    const Point& getMidpoint() const { return midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate; }
    /// 0 to 100 (values outside are clamped).
    void setPercentage(float percent);
    float getPercentage() const { return percentage; }

    /// The shown part of the sprite, as fractions (0 to 1) of its content.
    Rect getVisibleFraction() const;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    ProgressTimer() = default;

    RefPtr<Sprite> sprite;
    Type type = Type::Bar;
    Point midpoint = Point(0.5f, 0.5f);
    Point barChangeRate = Point(1, 1);
    float percentage = 0;
};

} // namespace engine
