/*
 * Blends two property values of the same kind by breaking them down into numbers, each moved in a
 * straight line. The public function settles the ends and mismatched kinds first, so the overloads
 * only see progress strictly between 0 and 1.
 */
#include <QuartzCore/CAAnimationValue.h>

namespace {

CGFloat blend(CGFloat from, CGFloat to, double progress)
{
    // From 2 to 6 at progress 0.25 gives 2 + 4 * 0.25 = 3.
    return static_cast<CGFloat>(from + (to - from) * progress);
}

CGPoint blend(CGPoint from, CGPoint to, double progress)
{
    return { blend(from.x, to.x, progress), blend(from.y, to.y, progress) };
}

CGRect blend(CGRect from, CGRect to, double progress)
{
    return { blend(from.origin, to.origin, progress),
             { blend(from.size.width, to.size.width, progress), blend(from.size.height, to.size.height, progress) } };
}

// Component by component: exact for the translations and scales that views animate.
CGAffineTransform blend(const CGAffineTransform& from, const CGAffineTransform& to, double progress)
{
    return { blend(from.a, to.a, progress), blend(from.b, to.b, progress), blend(from.c, to.c, progress),
             blend(from.d, to.d, progress), blend(from.tx, to.tx, progress), blend(from.ty, to.ty, progress) };
}

Ref<CGColor> blend(const Ref<CGColor>& from, const Ref<CGColor>& to, double progress)
{
    // A missing colour has no components to blend, so the start colour holds until the end.
    if (!from || !to)
        return progress < 1 ? from : to;
    return make<CGColor>(blend(from->red(), to->red(), progress), blend(from->green(), to->green(), progress),
                         blend(from->blue(), to->blue(), progress), blend(from->alpha(), to->alpha(), progress));
}

}

CAAnimationValue CAAnimationValueBlend(const CAAnimationValue& from, const CAAnimationValue& to, double progress)
{
    if (progress <= 0)
        return from;
    // The kinds must match before the visit below, because std::get<T> throws when the other value
    // holds a different alternative.
    if (progress >= 1 || from.index() != to.index())
        return to;
    return std::visit(
        [&](const auto& start) -> CAAnimationValue {
            using T = std::decay_t<decltype(start)>;
            return blend(start, std::get<T>(to), progress);
        },
        from);
}
