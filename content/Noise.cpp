// Rng and gradient noise: integer hashing of lattice points, quintic interpolation.
#include "content/Noise.h"

#include <cmath>

namespace content {

// Supplies the random numbers and noise fields that recipes draw on. Rng::next advances a 64-bit
// counter and scrambles it, and the other Rng members turn its output into ranges and
// distributions, so the sequence of calls decides each value. The noise functions keep no state:
// they hash lattice coordinates with a seed through hash3, choose a gradient or point from the
// hash, and blend or compare the results. The fbm functions stack several such layers.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // The top 53 bits fill a double's mantissa exactly; the divisor is 2^53, so the largest result
    // stays just below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}

int Rng::range(int lo, int hi) {
    // The + 1 makes hi reachable: range(1, 6) scales to [0, 6), truncates to 0..5 and yields 1..6.
    return lo + static_cast<int>(uniform() * (hi - lo + 1));
}

double Rng::gaussian() {
    // Box-Muller on two uniforms; the (1 - u) keeps the logarithm finite.
    double u = 1.0 - uniform();
    double v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

std::uint64_t seedFrom(const char* text, std::uint64_t salt) {
    // FNV-1a hashing, with the salt folded into the start value so one name can give several
    // independent seeds.
    std::uint64_t h = 1469598103934665603ull ^ salt;
    for (const char* p = text; *p; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    return h;
}

namespace {

std::uint32_t hash3(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    // The rotations between the coordinates make their order count, so swapped x and y hash
    // differently. Negative coordinates wrap to unsigned, which is well defined.
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h = (h << 17) | (h >> 15);
    h ^= static_cast<std::uint32_t>(z) * 0x165667b1u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double fade(double t) {
    // Slope and curvature are both zero at 0 and 1, so neighbouring cells join without creases;
    // fade(0.25) is about 0.104 and fade(0.5) is 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double grad2(std::uint32_t h, double x, double y) {
    // Eight evenly spread directions.
    static const double dirs[8][2] = {{1, 0},  {0.7071, 0.7071},   {0, 1},  {-0.7071, 0.7071},
                                      {-1, 0}, {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
    const double* d = dirs[h & 7];
    return d[0] * x + d[1] * y;
}

double grad3(std::uint32_t h, double x, double y, double z) {
    switch (h % 12) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x + z;
    case 5:
        return -x + z;
    case 6:
        return x - z;
    case 7:
        return -x - z;
    case 8:
        return y + z;
    case 9:
        return -y + z;
    case 10:
        return y - z;
    default:
        return -y - z;
    }
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

double noise2(double x, double y, std::uint32_t seed) {
    // floor, not a plain cast, keeps cells uniform below zero: x = -0.3 gives cell -1 and fraction
    // 0.7.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    double u = fade(fx), v = fade(fy);
    double n00 = grad2(hash3(x0, y0, 0, seed), fx, fy);
    double n10 = grad2(hash3(x0 + 1, y0, 0, seed), fx - 1, fy);
    double n01 = grad2(hash3(x0, y0 + 1, 0, seed), fx, fy - 1);
    double n11 = grad2(hash3(x0 + 1, y0 + 1, 0, seed), fx - 1, fy - 1);
    // A unit gradient reaches at most about 0.707 at the cell centre, so 1.41 stretches the result
    // to nearly 1.
    return 1.41 * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

double noise3(double x, double y, double z, std::uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y)),
        z0 = static_cast<int>(std::floor(z));
    double fx = x - x0, fy = y - y0, fz = z - z0;
    double u = fade(fx), v = fade(fy), w = fade(fz);
    auto g = [&](int dx, int dy, int dz) {
        return grad3(hash3(x0 + dx, y0 + dy, z0 + dz, seed), fx - dx, fy - dy, fz - dz);
    };
    double x00 = lerp(g(0, 0, 0), g(1, 0, 0), u), x10 = lerp(g(0, 1, 0), g(1, 1, 0), u);
    double x01 = lerp(g(0, 0, 1), g(1, 0, 1), u), x11 = lerp(g(0, 1, 1), g(1, 1, 1), u);
    return 0.9 * lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

double fbm2(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise2(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= 0.5;
        // Noise is zero at every integer point, and doubling keeps integers whole; the shift stops
        // those zeros lining up across octaves.
        x = x * 2.0 + 17.3;
        y = y * 2.0 - 9.1;
    }
    return sum / norm;
}

double fbm3(double x, double y, double z, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise3(x, y, z, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x = x * 2.0 + 17.3;
        y = y * 2.0 - 9.1;
        z = z * 2.0 + 3.7;
    }
    return sum / norm;
}

Cellular cellular2(double x, double y, std::uint32_t seed) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    // 9 exceeds any distance within the 3 x 3 cells searched, so the first point always replaces
    // it.
    Cellular out{9, 9, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            std::uint32_t h = hash3(xi + dx, yi + dy, 7, seed);
            double px = xi + dx + (h & 0xffff) / 65535.0 * 0.9 + 0.05;
            double py = yi + dy + (h >> 16) / 65535.0 * 0.9 + 0.05;
            double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < out.f1) {
                // The old nearest must move to f2 before f1 is overwritten.
                out.f2 = out.f1;
                out.f1 = d;
                out.id = h;
            } else if (d < out.f2) {
                out.f2 = d;
            }
        }
    return out;
}

} // namespace content
