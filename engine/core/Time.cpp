#include "engine/core/Time.h"

#include "engine/core/Player.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// The divisors of kTicksPerSecond (2^9 * 3^2 * 5^5 * 7^2), largest first.
constexpr std::array<Ticks, 540> kDivisors = [] {
    std::array<Ticks, 540> out{};
    std::size_t n = 0;
    Ticks p2 = 1;
    for (int a = 0; a <= 9; ++a, p2 *= 2) {
        Ticks p3 = 1;
        for (int b = 0; b <= 2; ++b, p3 *= 3) {
            Ticks p5 = 1;
            for (int c = 0; c <= 5; ++c, p5 *= 5) {
                Ticks p7 = 1;
                for (int d = 0; d <= 2; ++d, p7 *= 7) out[n++] = p2 * p3 * p5 * p7;
            }
        }
    }
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}();
static_assert(kDivisors.front() == kTicksPerSecond && kDivisors.back() == 1);

// A float stands for the reals within a step of it. Of the tick counts there, the one that the
// most frame rates and decimal steps share is the one meant: 1.0f / 3 is a third of a second,
// 0.1f a tenth, although neither float is exactly that.
Ticks Roundest(double ticks, double slack) {
    const double magnitude = std::abs(ticks);
    if (!(magnitude < static_cast<double>(kForeverTicks)))
        return ticks > 0 ? kForeverTicks : -kForeverTicks;
    Ticks found = std::llround(magnitude);
    const double lo = std::ceil(magnitude - slack);
    const double hi = std::floor(magnitude + slack);
    if (lo <= hi) {
        const Ticks low = std::max<Ticks>(0, static_cast<Ticks>(lo));
        const Ticks high = static_cast<Ticks>(hi);
        for (const Ticks d : kDivisors) {
            const Ticks multiple = (low + d - 1) / d * d;
            if (multiple <= high) {
                found = multiple;
                break;
            }
        }
    }
    return ticks < 0 ? -found : found;
}

// The distance from a float to the next one away from zero.
double Step(float x) {
    const float a = std::abs(x);
    return static_cast<double>(std::nextafter(a, std::numeric_limits<float>::infinity())) -
           static_cast<double>(a);
}

}  // namespace

Ticks ToTicks(float seconds) {
    if (std::isnan(seconds)) return 0;
    const double rate = static_cast<double>(kTicksPerSecond);
    return Roundest(static_cast<double>(seconds) * rate, Step(seconds) * rate);
}

Ticks ScaleTicks(Ticks ticks, float scale) {
    if (scale == 1.0f) return ticks;
    if (ticks == 0 || scale == 0.0f || std::isnan(scale)) return 0;
    const double exact = static_cast<double>(ticks);
    return Roundest(exact * static_cast<double>(scale), std::abs(exact) * Step(scale));
}

float FloatSeconds(Ticks ticks) {
    const double seconds = ToSeconds(ticks);
    const float view = static_cast<float>(seconds);
    if (!(static_cast<double>(view) < seconds)) return view;
    // The next float up, by its bits (the game reads the clock many times a frame): a step away
    // from zero above it, towards zero below it, and from either zero the least positive one.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(view);
    if (bits == 0x8000'0000u) bits = 0;
    return std::bit_cast<float>(bits & 0x8000'0000u ? bits - 1 : bits + 1);
}

void TimeState::Advance(float dt) {
    // Bitwise, so that 0 and -0 or NaN are read afresh.
    if (std::bit_cast<std::uint32_t>(dt) != std::bit_cast<std::uint32_t>(lastDt_) ||
        std::bit_cast<std::uint32_t>(timeScale) != std::bit_cast<std::uint32_t>(lastScale_)) {
        lastDt_ = dt;
        lastScale_ = timeScale;
        lastDelta_ = ToTicks(dt);
        lastScaledDelta_ = ScaleTicks(lastDelta_, timeScale);
    }
    unscaledDelta = lastDelta_;
    scaledDelta = lastScaledDelta_;
    unscaled += unscaledDelta;
    scaled += scaledDelta;
    ++frameCount;
}

float Time::time() {
    return FloatSeconds(Player::Current().time().scaled);
}
Ticks Time::ScaledTicks() {
    return Player::Current().time().scaled;
}
float Time::deltaTime() {
    return FloatSeconds(Player::Current().time().scaledDelta);
}
float Time::unscaledTime() {
    return FloatSeconds(Player::Current().time().unscaled);
}
float Time::unscaledDeltaTime() {
    return FloatSeconds(Player::Current().time().unscaledDelta);
}
float Time::timeScale() {
    return Player::Current().time().timeScale;
}
std::int64_t Time::frameCount() {
    return Player::Current().time().frameCount;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time scale must be zero or positive");
    Player::Current().time().timeScale = scale;
}

}  // namespace engine
