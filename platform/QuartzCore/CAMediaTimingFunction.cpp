#include <QuartzCore/CAMediaTimingFunction.h>

#include <algorithm>
#include <cmath>

namespace {

// One coordinate of the curve through 0, p1, p2, 1 at parameter s.
double bezier(double p1, double p2, double s)
{
    double inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

double bezierSlope(double p1, double p2, double s)
{
    double inverse = 1 - s;
    return 3 * inverse * inverse * p1 + 6 * inverse * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}

double CAMediaTimingFunction::progress(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0 || t == 1)
        return t;
    // Find the curve parameter whose x is t: Newton steps, then bisection where the slope is flat.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double error = bezier(c1x_, c2x_, s) - t;
        if (std::fabs(error) < 1e-7)
            return bezier(c1y_, c2y_, s);
        double slope = bezierSlope(c1x_, c2x_, s);
        if (std::fabs(slope) < 1e-6)
            break;
        s = std::clamp(s - error / slope, 0.0, 1.0);
    }
    double low = 0, high = 1;
    s = t;
    for (int i = 0; i < 40; ++i) {
        double x = bezier(c1x_, c2x_, s);
        if (std::fabs(x - t) < 1e-7)
            break;
        (x < t ? low : high) = s;
        s = (low + high) / 2;
    }
    return bezier(c1y_, c2y_, s);
}
