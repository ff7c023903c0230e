/*
 * Computes distances, rectangle overlaps and affine transforms on plain values, with no shared
 * state. The rectangle tests work on the minimum and maximum edges, so they expect sizes that are
 * not negative. Transforms are built from the identity, combined with concat() and applied to
 * points; a rectangle is transformed through its corners.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Point::length() const
{
    return std::sqrt(x * x + y * y);
}

bool Point::fuzzyEquals(const Point& other, float tolerance) const
{
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
}

bool Rect::containsPoint(const Point& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    // Apart only when a gap lies between them, so rectangles that share just an edge intersect.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& other) const
{
    float left = std::max(getMinX(), other.getMinX());
    float right = std::min(getMaxX(), other.getMaxX());
    float bottom = std::max(getMinY(), other.getMinY());
    float top = std::min(getMaxY(), other.getMaxY());
    // Touching rectangles pass this test: (0, 0, 10, 10) and (10, 0, 5, 5) give (10, 0, 0, 5),
    // with no width but a real position.
    if (right < left || top < bottom)
        return Rect();
    return Rect(left, bottom, right - left, top - bottom);
}

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform transform;
    transform.tx = x;
    transform.ty = y;
    return transform;
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    AffineTransform transform;
    transform.a = sx;
    transform.d = sy;
    return transform;
}

AffineTransform AffineTransform::rotation(float radians)
{
    AffineTransform transform;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    transform.a = cosine;
    transform.b = sine;
    // A quarter turn takes (1, 0) to (0, 1) and (0, 1) to (-1, 0).
    transform.c = -sine;
    transform.d = cosine;
    return transform;
}

AffineTransform AffineTransform::concat(const AffineTransform& other) const
{
    AffineTransform result;
    result.a = a * other.a + c * other.b;
    result.b = b * other.a + d * other.b;
    result.c = a * other.c + c * other.d;
    result.d = b * other.c + d * other.d;
    // The other's offset goes through this matrix too: scaling by 2 after a translation by 10
    // takes x = 1 to 22, the reverse order to 12.
    result.tx = a * other.tx + c * other.ty + tx;
    result.ty = b * other.tx + d * other.ty + ty;
    return result;
}

AffineTransform AffineTransform::inverted() const
{
    float determinant = a * d - b * c;
    // A transform that flattens the plane, such as a scaling by 0, has no inverse; the caller gets
    // the identity and no sign of it.
    if (determinant == 0)
        return identity();
    AffineTransform result;
    result.a = d / determinant;
    result.b = -b / determinant;
    result.c = -c / determinant;
    result.d = a / determinant;
    // Chosen so that the inverse takes the point (tx, ty) back to the origin.
    result.tx = (c * ty - d * tx) / determinant;
    result.ty = (b * tx - a * ty) / determinant;
    return result;
}

Point AffineTransform::apply(const Point& point) const
{
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const
{
    // All four corners are needed, since after a rotation any of them can be the outermost.
    Point corners[4] = {apply(Point(rect.getMinX(), rect.getMinY())),
                        apply(Point(rect.getMaxX(), rect.getMinY())),
                        apply(Point(rect.getMinX(), rect.getMaxY())),
                        apply(Point(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // The size is never negative for finite input, even when mirrored: scaling x by -1 turns (0,
    // 0, 10, 5) into (-10, 0, 10, 5).
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
