#include "game/platform/soft/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/platform/soft/SoftTexture.h"

namespace {

// Lines are sampled 3/8 of a pixel right of and below where they are given.
constexpr float kLineBias = 0.375f;

// A float as an integer, held to +-10^9 first (NaN counts as the low end), so coordinates and
// colours that blew up never overflow the conversion.
int safeInt(float f) {
    if (!(f > -1e9f)) return -1000000000;
    if (!(f < 1e9f)) return 1000000000;
    return int(f);
}

// ceil(v - 0.5), the first pixel whose centre lies at or after v, held to lo..hi before it
// becomes an integer (coordinates far off the target would not fit one).
int firstCentreAtOrAfter(float v, int lo, int hi) {
    float c = std::ceil(v - 0.5f);
    if (!(c > float(lo))) return lo;
    if (c > float(hi)) return hi;
    return int(c);
}

std::uint16_t depthValue(float z) {
    if (!(z > 0)) return 0;
    if (z >= 1) return 65535;
    return std::uint16_t(z * 65535.0f + 0.5f);
}

bool depthPasses(SoftCompare compare, std::uint16_t z, std::uint16_t stored) {
    switch (compare) {
        case SoftCompare::Always:
            return true;
        case SoftCompare::Less:
            return z < stored;
        case SoftCompare::LessEqual:
            return z <= stored;
        case SoftCompare::Equal:
            return z == stored;
    }
    return true;
}

std::uint32_t modulate(std::uint32_t t, std::uint32_t d) {
    return (softMul255(t >> 24, d >> 24) << 24) | (softMul255((t >> 16) & 0xff, (d >> 16) & 0xff) << 16) |
           (softMul255((t >> 8) & 0xff, (d >> 8) & 0xff) << 8) | softMul255(t & 0xff, d & 0xff);
}

// Source over destination with the source's alpha, channel by channel, alpha included.
inline std::uint32_t blendPixel(std::uint32_t source, std::uint32_t destination) {
    std::uint32_t alpha = source >> 24;
    if (alpha == 255) return source;
    if (alpha == 0) return destination;
    std::uint32_t inverse = 255 - alpha;
    // Two channels at a time, each in 16 bits of its own: red and blue, then alpha and green.
    std::uint32_t rb = (source & 0x00ff00ffu) * alpha + (destination & 0x00ff00ffu) * inverse + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag =
        ((source >> 8) & 0x00ff00ffu) * alpha + ((destination >> 8) & 0x00ff00ffu) * inverse + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// Four texels mixed with weights wx, wy in 1/256 of a texel (0..255): per channel
// ((t00 * (256 - wx) + t10 * wx) * (256 - wy) + (t01 * (256 - wx) + t11 * wx) * wy + 2^15) / 2^16.
[[gnu::always_inline]] inline std::uint32_t mixTexels(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01,
                                                      std::uint32_t t11, std::uint32_t wx, std::uint32_t wy) {
#if defined(__SSE2__)
    // The rows' mixes of all four channels at once in 16 bits (255 * 256 fits); moved down by
    // 2^15 they fit signed 16 bits, so one multiply-add takes top * (256 - wy) + bottom * wy
    // into 32 bits, and 2^15 * 256 comes back with the rounding.
    const __m128i zero = _mm_setzero_si128();
    const __m128i left =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(t00)), _mm_cvtsi32_si128(int(t01))), zero);
    const __m128i right =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(t10)), _mm_cvtsi32_si128(int(t11))), zero);
    const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(short(256 - wx))),
                                       _mm_mullo_epi16(right, _mm_set1_epi16(short(wx))));
    const __m128i centred = _mm_xor_si128(rows, _mm_set1_epi16(short(0x8000)));
    const __m128i pairs = _mm_unpacklo_epi16(centred, _mm_srli_si128(centred, 8));
    const __m128i weights = _mm_set1_epi32(int((wy << 16) | (256 - wy)));
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairs, weights), _mm_set1_epi32((1 << 23) + 0x8000));
    sum = _mm_srli_epi32(sum, 16);
    sum = _mm_packs_epi32(sum, sum);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    // Two channels a multiply: blue and red, then green and alpha, each in 32 bits of its own.
    const std::uint64_t ix = 256 - wx, iy = 256 - wy;
    auto pair = [&](int shift) {
        auto lanes = [shift](std::uint32_t t) {
            return std::uint64_t((t >> shift) & 0xffu) | (std::uint64_t((t >> (shift + 16)) & 0xffu) << 32);
        };
        const std::uint64_t top = lanes(t00) * ix + lanes(t10) * wx;
        const std::uint64_t bottom = lanes(t01) * ix + lanes(t11) * wx;
        const std::uint64_t value = (top * iy + bottom * wy + 0x0000800000008000ull) >> 16;
        return std::uint32_t(value & 0xffu) << shift | std::uint32_t((value >> 32) & 0xffu) << (shift + 16);
    };
    return pair(0) | pair(8);
#endif
}

// A texture's addressing: masks for power-of-two sizes, modulo otherwise.
struct Sampler {
    const std::uint32_t* texels = nullptr;
    int width = 0, height = 0;
    bool pow2 = false;

    Sampler() = default;
    explicit Sampler(const SoftTexture& t)
        : texels(t.texels()),
          width(t.width()),
          height(t.height()),
          pow2((t.width() & (t.width() - 1)) == 0 && (t.height() & (t.height() - 1)) == 0) {}

    int wrapX(int x) const {
        if (pow2) return x & (width - 1);
        x %= width;
        return x < 0 ? x + width : x;
    }
    int wrapY(int y) const {
        if (pow2) return y & (height - 1);
        y %= height;
        return y < 0 ? y + height : y;
    }
    std::uint32_t at(int x, int y) const { return texels[wrapY(y) * width + wrapX(x)]; }

    // u, v in texels.
    std::uint32_t point(float u, float v) const { return at(safeInt(std::floor(u)), safeInt(std::floor(v))); }
    std::uint32_t linear(float u, float v) const {
        if (!(std::fabs(u) < 1e9f) || !(std::fabs(v) < 1e9f)) return point(u, v);
        u -= 0.5f;
        v -= 0.5f;
        float fu = std::floor(u), fv = std::floor(v);
        return mix(safeInt(fu), safeInt(fv), std::uint32_t((u - fu) * 256.0f),
                   std::uint32_t((v - fv) * 256.0f));
    }
    // The four texels from (x, y) to (x + 1, y + 1) mixed with weights wx, wy in 1/256 of a
    // texel (0..255).
    std::uint32_t mix(int x, int y, std::uint32_t wx, std::uint32_t wy) const {
        const int x0 = wrapX(x), x1 = wrapX(x + 1);
        const std::uint32_t* row0 = texels + wrapY(y) * width;
        const std::uint32_t* row1 = texels + wrapY(y + 1) * width;
        return mixTexels(row0[x0], row0[x1], row1[x0], row1[x1], wx, wy);
    }
};

// A plane over the triangle: value = base + dx * x + dy * y at pixel position (x, y).
struct Plane {
    float base = 0, dx = 0, dy = 0;
    float at(float x, float y) const { return base + dx * x + dy * y; }
};

struct Gradients {
    float x0, y0, e1x, e1y, e2x, e2y, inverseDet;
    Plane plane(float a0, float a1, float a2) const {
        Plane p;
        float d1 = a1 - a0, d2 = a2 - a0;
        p.dx = (d1 * e2y - d2 * e1y) * inverseDet;
        p.dy = (d2 * e1x - d1 * e2x) * inverseDet;
        p.base = a0 - p.dx * x0 - p.dy * y0;
        return p;
    }
};

float channel(std::uint32_t argb, int shift) {
    return float((argb >> shift) & 0xff);
}

std::uint32_t packChannel(float value, int shift) {
    int v = safeInt(value + 0.5f);
    return std::uint32_t(std::clamp(v, 0, 255)) << shift;
}

// The x where an edge crosses row centre py, computed from its endpoints in one fixed order
// so that two triangles sharing the edge get the same value.
float edgeX(const SoftVertex& p, const SoftVertex& q, float py) {
    const SoftVertex* a = &p;
    const SoftVertex* b = &q;
    if (b->y < a->y || (b->y == a->y && b->x < a->x)) std::swap(a, b);
    if (b->y == a->y) return a->x;
    return a->x + (py - a->y) * ((b->x - a->x) / (b->y - a->y));
}

struct Shading {
    const SoftPipelineState& state;
    const SoftTarget& target;
    Plane a, r, g, b, u, v, z;
    bool gouraud;
    std::uint32_t flat;
};

// floor(f) for |f| < 10^8.
inline int floorToInt(float f) {
    int i = int(f);
    return float(i) > f ? i - 1 : i;
}

// How a texel takes a flat diffuse colour: as it is (no modulation, or white opaque), only its
// alpha scaled (white with some alpha: a byte times 255 / 255 stays as it was), or every channel.
enum class Tint { None, Alpha, Full };

template <Tint T>
inline std::uint32_t tint(std::uint32_t texel, std::uint32_t diffuse) {
    if constexpr (T == Tint::Alpha)
        return (softMul255(texel >> 24, diffuse >> 24) << 24) | (texel & 0x00ffffffu);
    else if constexpr (T == Tint::Full)
        return modulate(texel, diffuse);
    else
        return texel;
}

// The spans of a flat-coloured textured triangle with no depth to test or write, the pixels of
// a sprite: the same pixels as shadeSpan's, with the choices made once for the span. Under
// blending a texel of alpha 0 (for magnified texels, four of them) leaves the pixel as it was.
template <bool Blend, Tint T>
void magnifiedRun(std::uint32_t* dst, int n, const Sampler& texture, std::int64_t uf, std::int64_t vf,
                  std::int64_t duf, std::int64_t dvf, std::uint32_t diffuse) {
    // A copy the compiler keeps in registers: the pixels written may not alias it.
    const Sampler sampler = texture;
    for (int i = 0; i < n; ++i, uf += duf, vf += dvf) {
        const int x = int(uf >> 16), y = int(vf >> 16);
        const int x0 = sampler.wrapX(x), x1 = sampler.wrapX(x + 1);
        const std::uint32_t* row0 = sampler.texels + sampler.wrapY(y) * sampler.width;
        const std::uint32_t* row1 = sampler.texels + sampler.wrapY(y + 1) * sampler.width;
        const std::uint32_t t00 = row0[x0], t10 = row0[x1], t01 = row1[x0], t11 = row1[x1];
        if (Blend && ((t00 | t10 | t01 | t11) >> 24) == 0) continue;
        const std::uint32_t texel = tint<T>(
            mixTexels(t00, t10, t01, t11, std::uint32_t((uf >> 8) & 0xff), std::uint32_t((vf >> 8) & 0xff)),
            diffuse);
        dst[i] = Blend ? blendPixel(texel, dst[i]) : texel;
    }
}

template <bool Blend, Tint T>
void pointRun(std::uint32_t* dst, int n, const Sampler& texture, float u, float v, float du, float dv,
              std::uint32_t diffuse) {
    const Sampler sampler = texture;
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        const std::uint32_t texel = sampler.at(floorToInt(u), floorToInt(v));
        if (Blend && (texel >> 24) == 0) continue;
        const std::uint32_t colour = tint<T>(texel, diffuse);
        dst[i] = Blend ? blendPixel(colour, dst[i]) : colour;
    }
}

template <bool Blend, bool Linear>
void spriteRun(Tint t, std::uint32_t* dst, int n, const Sampler& sampler, float u, float v, float du,
               float dv, std::int64_t uf, std::int64_t vf, std::int64_t duf, std::int64_t dvf,
               std::uint32_t diffuse) {
    if constexpr (Linear) {
        if (t == Tint::None)
            magnifiedRun<Blend, Tint::None>(dst, n, sampler, uf, vf, duf, dvf, diffuse);
        else if (t == Tint::Alpha)
            magnifiedRun<Blend, Tint::Alpha>(dst, n, sampler, uf, vf, duf, dvf, diffuse);
        else
            magnifiedRun<Blend, Tint::Full>(dst, n, sampler, uf, vf, duf, dvf, diffuse);
    } else {
        if (t == Tint::None)
            pointRun<Blend, Tint::None>(dst, n, sampler, u, v, du, dv, diffuse);
        else if (t == Tint::Alpha)
            pointRun<Blend, Tint::Alpha>(dst, n, sampler, u, v, du, dv, diffuse);
        else
            pointRun<Blend, Tint::Full>(dst, n, sampler, u, v, du, dv, diffuse);
    }
}

template <bool Textured, bool Gouraud, bool Linear>
void shadeSpan(const Shading& s, const Sampler* sampler, int y, int x0, int x1) {
    const SoftPipelineState& state = s.state;
    std::uint32_t* dst = s.target.colour + std::size_t(y) * std::size_t(s.target.width);
    std::uint16_t* depth = (state.depthTest || state.depthWrite) && s.target.depth != nullptr
                               ? s.target.depth + std::size_t(y) * std::size_t(s.target.width)
                               : nullptr;
    float px = float(x0) + 0.5f, py = float(y) + 0.5f;
    float u = 0, v = 0, du = 0, dv = 0;
    if constexpr (Textured) {
        u = s.u.at(px, py) * float(sampler->width);
        v = s.v.at(px, py) * float(sampler->height);
        du = s.u.dx * float(sampler->width);
        dv = s.v.dx * float(sampler->height);
    }
    float ca = 0, cr = 0, cg = 0, cb = 0;
    if constexpr (Gouraud) {
        ca = s.a.at(px, py);
        cr = s.r.at(px, py);
        cg = s.g.at(px, py);
        cb = s.b.at(px, py);
    }
    // Magnified texels are addressed in 1/65536 of a texel, stepped in integers; the weights
    // are the top eight bits of the fraction. Far off coordinates keep the float steps.
    std::int64_t uf = 0, vf = 0, duf = 0, dvf = 0;
    bool fixed = false;
    if constexpr (Textured && Linear) {
        const float n = float(x1 - x0);
        constexpr float kFixedLimit = 1 << 20;
        fixed = std::fabs(u) < kFixedLimit && std::fabs(v) < kFixedLimit &&
                std::fabs(u + du * n) < kFixedLimit && std::fabs(v + dv * n) < kFixedLimit;
        if (fixed) {
            uf = std::int64_t(std::floor((double(u) - 0.5) * 65536.0));
            vf = std::int64_t(std::floor((double(v) - 0.5) * 65536.0));
            duf = std::llround(double(du) * 65536.0);
            dvf = std::llround(double(dv) * 65536.0);
        }
    }
    if constexpr (Textured && !Gouraud) {
        // Point sampling takes floor(u) of u stepped in floats, as below; held well inside
        // an int over the whole span, the steps stay monotonic between its two ends.
        constexpr float kPointLimit = 1e8f;
        const float n = float(x1 - x0);
        if (depth == nullptr &&
            (Linear ? fixed
                    : std::fabs(u) < kPointLimit && std::fabs(v) < kPointLimit &&
                          std::fabs(u + du * n) < kPointLimit && std::fabs(v + dv * n) < kPointLimit)) {
            const std::uint32_t diffuse = s.flat;
            const Tint t = !state.modulate || diffuse == 0xffffffffu ? Tint::None
                           : (diffuse & 0x00ffffffu) == 0x00ffffffu  ? Tint::Alpha
                                                                     : Tint::Full;
            if (state.blend)
                spriteRun<true, Linear>(t, dst + x0, x1 - x0, *sampler, u, v, du, dv, uf, vf, duf, dvf,
                                        diffuse);
            else
                spriteRun<false, Linear>(t, dst + x0, x1 - x0, *sampler, u, v, du, dv, uf, vf, duf, dvf,
                                         diffuse);
            return;
        }
    }
    float z = s.z.at(px, py);
    for (int x = x0; x < x1; ++x) {
        bool pass = true;
        std::uint16_t zv = 0;
        if (depth != nullptr) {
            zv = depthValue(z);
            if (state.depthTest) pass = depthPasses(state.depthCompare, zv, depth[x]);
        }
        if (pass) {
            std::uint32_t diffuse = s.flat;
            if constexpr (Gouraud)
                diffuse = packChannel(ca, 24) | packChannel(cr, 16) | packChannel(cg, 8) | packChannel(cb, 0);
            std::uint32_t colour = diffuse;
            bool clear = false;
            if constexpr (Textured) {
                std::uint32_t texel = 0;
                if (fixed)
                    texel = sampler->mix(int(uf >> 16), int(vf >> 16), std::uint32_t((uf >> 8) & 0xff),
                                         std::uint32_t((vf >> 8) & 0xff));
                else
                    texel = Linear ? sampler->linear(u, v) : sampler->point(u, v);
                // A texel of alpha 0 stays 0 when modulated and blends to the destination.
                clear = state.blend && (texel >> 24) == 0;
                if (!clear)
                    colour = state.modulate && diffuse != 0xffffffffu ? modulate(texel, diffuse) : texel;
            }
            if (!clear) dst[x] = state.blend ? blendPixel(colour, dst[x]) : colour;
            if (depth != nullptr && state.depthWrite) depth[x] = zv;
        }
        if constexpr (Textured) {
            u += du;
            v += dv;
            uf += duf;
            vf += dvf;
        }
        if constexpr (Gouraud) {
            ca += s.a.dx;
            cr += s.r.dx;
            cg += s.g.dx;
            cb += s.b.dx;
        }
        z += s.z.dx;
    }
}

// The common case of fills: one colour, no texture, no depth buffer in the way.
void fillSpan(const Shading& s, int y, int x0, int x1) {
    std::uint32_t* dst = s.target.colour + std::size_t(y) * std::size_t(s.target.width);
    std::uint32_t colour = s.flat;
    std::uint32_t alpha = colour >> 24;
    if (!s.state.blend || alpha == 255) {
        std::fill(dst + x0, dst + x1, colour);
        return;
    }
    if (alpha == 0) return;
    // Source terms once for the span, then one multiply per destination channel.
    std::uint32_t inverse = 255 - alpha;
    std::uint32_t sa = alpha * alpha, sr = ((colour >> 16) & 0xff) * alpha,
                  sg = ((colour >> 8) & 0xff) * alpha, sb = (colour & 0xff) * alpha;
    auto mix = [](std::uint32_t source, std::uint32_t d, std::uint32_t inv) {
        std::uint32_t t = source + d * inv + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int x = x0; x < x1; ++x) {
        std::uint32_t d = dst[x];
        dst[x] = (mix(sa, d >> 24, inverse) << 24) | (mix(sr, (d >> 16) & 0xff, inverse) << 16) |
                 (mix(sg, (d >> 8) & 0xff, inverse) << 8) | mix(sb, d & 0xff, inverse);
    }
}

using SpanFunction = void (*)(const Shading&, const Sampler*, int, int, int);

}  // namespace

std::uint32_t softBlendPixel(std::uint32_t source, std::uint32_t destination) {
    return blendPixel(source, destination);
}

void softDrawTriangle(const SoftTarget& target, const SoftPipelineState& state, const SoftVertex& a,
                      const SoftVertex& b, const SoftVertex& c) {
    if (target.colour == nullptr || target.width <= 0 || target.height <= 0) return;
    float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    float det = e1x * e2y - e2x * e1y;
    if (!(det != 0) || !std::isfinite(det)) return;
    // With y downwards a positive determinant is a clockwise turn on the screen.
    if (state.cull == SoftCull::Clockwise && det > 0) return;
    if (state.cull == SoftCull::CounterClockwise && det < 0) return;

    const SoftVertex* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const SoftVertex* p, const SoftVertex* q) { return p->y < q->y; });
    int yBegin = firstCentreAtOrAfter(v[0]->y, 0, target.height);
    int yEnd = firstCentreAtOrAfter(v[2]->y, 0, target.height);
    if (yBegin >= yEnd) return;

    Gradients grad{a.x, a.y, e1x, e1y, e2x, e2y, 1.0f / det};
    Shading s{state, target, {}, {}, {}, {}, {}, {}, {}, false, a.argb};
    s.z = grad.plane(a.z, b.z, c.z);
    s.gouraud = a.argb != b.argb || a.argb != c.argb;
    if (s.gouraud) {
        s.a = grad.plane(channel(a.argb, 24), channel(b.argb, 24), channel(c.argb, 24));
        s.r = grad.plane(channel(a.argb, 16), channel(b.argb, 16), channel(c.argb, 16));
        s.g = grad.plane(channel(a.argb, 8), channel(b.argb, 8), channel(c.argb, 8));
        s.b = grad.plane(channel(a.argb, 0), channel(b.argb, 0), channel(c.argb, 0));
    }
    const SoftTexture* texture = state.texture;
    bool textured = texture != nullptr && texture->width() > 0 && texture->height() > 0;
    bool usesDepth = target.depth != nullptr && (state.depthTest || state.depthWrite);
    // Blended at a diffuse alpha of 0 (a faded sprite), every pixel keeps its colour; with no
    // depth to write either, nothing changes.
    if (state.blend && !s.gouraud && (a.argb >> 24) == 0 && (!textured || state.modulate) &&
        !(usesDepth && state.depthWrite))
        return;
    Sampler sampler = textured ? Sampler(*texture) : Sampler();
    bool linear = false;
    if (textured) {
        s.u = grad.plane(a.u, b.u, c.u);
        s.v = grad.plane(a.v, b.v, c.v);
        // Magnified when a pixel step moves less than a texel along both screen axes.
        float w = float(texture->width()), h = float(texture->height());
        float step = std::max(std::hypot(s.u.dx * w, s.v.dx * h), std::hypot(s.u.dy * w, s.v.dy * h));
        linear = state.magFilter == SoftFilter::Linear && step < 1.0f;
    }
    bool plainFill = !textured && !s.gouraud && !usesDepth;
    SpanFunction span = nullptr;
    if (textured) {
        if (s.gouraud)
            span = linear ? shadeSpan<true, true, true> : shadeSpan<true, true, false>;
        else
            span = linear ? shadeSpan<true, false, true> : shadeSpan<true, false, false>;
    } else {
        span = s.gouraud ? shadeSpan<false, true, false> : shadeSpan<false, false, false>;
    }

    for (int y = yBegin; y < yEnd; ++y) {
        float py = float(y) + 0.5f;
        float xLong = edgeX(*v[0], *v[2], py);
        float xShort = py < v[1]->y ? edgeX(*v[0], *v[1], py) : edgeX(*v[1], *v[2], py);
        float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
        int x0 = firstCentreAtOrAfter(left, 0, target.width);
        int x1 = firstCentreAtOrAfter(right, 0, target.width);
        if (x0 >= x1) continue;
        if (plainFill)
            fillSpan(s, y, x0, x1);
        else
            span(s, textured ? &sampler : nullptr, y, x0, x1);
    }
}

void softDrawLine(const SoftTarget& target, const SoftPipelineState& state, const SoftVertex& a,
                  const SoftVertex& b) {
    if (target.colour == nullptr || target.width <= 0 || target.height <= 0) return;
    float ax = a.x + kLineBias, ay = a.y + kLineBias, bx = b.x + kLineBias, by = b.y + kLineBias;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
    bool xMajor = std::fabs(bx - ax) >= std::fabs(by - ay);
    float s = xMajor ? ax : ay, e = xMajor ? bx : by;
    float sMinor = xMajor ? ay : ax, eMinor = xMajor ? by : bx;
    if (s == e) return;
    // The pixels whose border the line crosses on its way from s to e.
    double first = 0, last = 0;
    if (s < e) {
        first = std::floor(s);
        last = std::floor(e) - 1;
    } else {
        first = std::ceil(e);
        last = std::ceil(s) - 1;
    }
    int limit = xMajor ? target.width : target.height;
    int minorLimit = xMajor ? target.height : target.width;
    first = std::max(first, 0.0);
    last = std::min(last, double(limit - 1));
    if (first > last) return;
    bool gouraud = a.argb != b.argb;
    bool usesDepth = target.depth != nullptr && (state.depthTest || state.depthWrite);
    float length = e - s;
    for (int i = int(first); i <= int(last); ++i) {
        float t = std::clamp((float(i) + 0.5f - s) / length, 0.0f, 1.0f);
        float minor = sMinor + t * (eMinor - sMinor);
        int j = safeInt(std::floor(minor));
        if (j < 0 || j >= minorLimit) continue;
        int x = xMajor ? i : j, y = xMajor ? j : i;
        std::size_t index = std::size_t(y) * std::size_t(target.width) + std::size_t(x);
        if (usesDepth) {
            std::uint16_t z = depthValue(a.z + t * (b.z - a.z));
            if (state.depthTest && !depthPasses(state.depthCompare, z, target.depth[index])) continue;
            if (state.depthWrite) target.depth[index] = z;
        }
        std::uint32_t colour = a.argb;
        if (gouraud) {
            colour = 0;
            for (int shift = 0; shift < 32; shift += 8)
                colour |= packChannel(
                    channel(a.argb, shift) + t * (channel(b.argb, shift) - channel(a.argb, shift)), shift);
        }
        target.colour[index] = state.blend ? softBlendPixel(colour, target.colour[index]) : colour;
    }
}

void softBlendCoverage(const SoftTarget& target, int x, int y, int width, int height,
                       const std::uint8_t* coverage, int pitch, std::uint32_t argb) {
    if (target.colour == nullptr || coverage == nullptr) return;
    int col0 = std::max(0, -x), row0 = std::max(0, -y);
    int col1 = std::min(width, target.width - x), row1 = std::min(height, target.height - y);
    std::uint32_t alpha = argb >> 24;
    std::uint32_t rgb = argb & 0x00ffffffu;
    for (int row = row0; row < row1; ++row) {
        // Pointers only ever point inside the target: its row, from the first visible column.
        const std::uint8_t* src = coverage + std::ptrdiff_t(row) * pitch + col0;
        std::uint32_t* dst =
            target.colour + std::size_t(y + row) * std::size_t(target.width) + std::size_t(x + col0);
        for (int i = 0, n = col1 - col0; i < n; ++i) {
            std::uint32_t c = src[i];
            if (c == 0) continue;
            std::uint32_t a = softMul255(c, alpha);
            dst[i] = softBlendPixel((a << 24) | rgb, dst[i]);
        }
    }
}
