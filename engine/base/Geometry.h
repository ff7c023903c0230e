// Points, sizes, rectangles and 2D affine transforms, in points (floats). The y axis
// points up, the origin is the bottom-left corner, as in the scene graph.
#pragma once

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float xValue, float yValue) : x(xValue), y(yValue) {}

    Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
    Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Point& operator+=(const Point& other) { x += other.x; y += other.y; return *this; }
    Point& operator-=(const Point& other) { x -= other.x; y -= other.y; return *this; }
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }

    float length() const;
    float distance(const Point& other) const { return (*this - other).length(); }
    float dot(const Point& other) const { return x * other.x + y * other.y; }
    /// True when both coordinates differ by at most tolerance.
    bool fuzzyEquals(const Point& other, float tolerance) const;
};

struct Size {
    float width = 0;
    float height = 0;

    Size() = default;
    Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}

    Size operator*(float factor) const { return {width * factor, height * factor}; }
    Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
    bool operator!=(const Size& other) const { return !(*this == other); }
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    Rect(const Point& originValue, const Size& sizeValue) : origin(originValue), size(sizeValue) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    /// Edges count as inside.
    bool containsPoint(const Point& point) const;
    bool intersectsRect(const Rect& other) const;
    /// The overlap of both rectangles; an empty rectangle at the origin when they do not meet.
    Rect intersection(const Rect& other) const;
    bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    /// radians, counter-clockwise.
    static AffineTransform rotation(float radians);

    /// this applied after other: (this * other)(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverted() const;
    Point apply(const Point& point) const;
    /// The bounding box of the transformed rectangle.
    Rect apply(const Rect& rect) const;
};

} // namespace engine
