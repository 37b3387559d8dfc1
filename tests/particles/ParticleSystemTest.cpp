/*
 * A bare CParticleSystem is driven without widget, file or renderer, and its pool is read back
 * after each step. Parameters are set first, then Play starts regular emission or Shoot makes a
 * burst, and Update ages, moves and bears particles. What cannot be born yet is kept in an
 * accumulator, which many tests check beside the live count. Parameterised suites cover emission
 * rates and birth zones, and the allocation counter shows that a running system stays within its
 * pool.
 */
#include "AllocationCounter.h"

#include "core/SineTable.h"
#include "ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace ORX::vesper::particles;

namespace {

// A pool with long-lived particles, so counts only grow, and the rand sequence seeded.
class ParticleSystemTest : public testing::Test {
protected:
    // Equal ends make a range a fixed value, here a life of 10 s. Tests that need particles to die
    // set a shorter one before the births, since the life is drawn then.
    void SetUp() override {
        ORX::FillSineTable();
        std::srand(7);
        system.Allocate(100);
        system.Params().life = {10.0f, 10.0f};
    }

    CParticleSystem system;
};

// One run of equal steps; expectedOwed is what the accumulator must hold after the last of them.
struct EmissionCase {
    float rate;
    float step;
    int updates;
    int expectedLive;
    float expectedOwed;
};

class EmissionCountTest : public ParticleSystemTest, public testing::WithParamInterface<EmissionCase> {};

// Rate times step is added to the debt, and births wait until it reaches one. The fraction then
// counts as one more particle: 37 * 0.1 owes 3.7, four are born, and the debt is 0 rather than
// -0.3.
TEST_P(EmissionCountTest, OwedParticlesAreBornOnlyOnceAWholeOneIsOwed) {
    const EmissionCase c = GetParam();
    system.Params().rate = c.rate;
    system.Play(0.0f);
    for (int i = 0; i < c.updates; ++i)
        system.Update(c.step);
    EXPECT_EQ(system.GetLiveCount(), c.expectedLive);
    EXPECT_NEAR(system.GetAccumulator(), c.expectedOwed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, EmissionCountTest,
                         testing::Values(EmissionCase{10.0f, 0.05f, 1, 0, 0.5f}, // half owed: nothing yet
                                         EmissionCase{10.0f, 0.05f, 2, 1, 0.0f}, // one owed: one born
                                         EmissionCase{37.0f, 0.1f, 1, 4, 0.0f},  // 3.7 owed: four, then cleared
                                         EmissionCase{10.0f, 0.05f, 40, 20, 0.0f},
                                         EmissionCase{0.0f, 0.5f, 10, 0, 0.0f}));

TEST_F(ParticleSystemTest, AStoppedEmitterOwesNothingAndAFullPoolDefersTheRest) {
    system.Params().rate = 1000.0f;
    // A playing emitter would owe 1000 after this step.
    system.Update(1.0f);
    EXPECT_EQ(system.GetLiveCount(), 0) << "stopped by default";

    system.Play(0.0f);
    system.Update(0.5f); // 500 owed, 100 slots
    EXPECT_EQ(system.GetLiveCount(), 100);
    // A full pool does not cancel the debt: 500 owed less the 100 born leaves 400, until Stop
    // clears it.
    EXPECT_FLOAT_EQ(system.GetAccumulator(), 400.0f);
    system.Stop();
    EXPECT_EQ(system.GetAccumulator(), 0.0f);
}

TEST_F(ParticleSystemTest, BurstsFillFreeSlotsCarryTheRestAndReplaceWhatWasOwed) {
    // Caps the usable slots at 5 of the 100 allocated, so a small burst can fill the pool.
    system.SetParticlesCount(5);
    system.Shoot(2);
    ASSERT_EQ(system.GetLiveCount(), 2);
    system.Shoot(5); // three free slots
    EXPECT_EQ(system.GetLiveCount(), 5);
    // Five were asked for and three slots were free, so two stay owed.
    EXPECT_FLOAT_EQ(system.GetAccumulator(), 2.0f);
    EXPECT_TRUE(system.IsStopped()) << "a burst does not start regular emission";

    system.Update(0.1f); // stopped: the owed pair stays owed, nothing dies yet
    EXPECT_FLOAT_EQ(system.GetAccumulator(), 2.0f);
    // The pool is still full, so the one particle cannot be born. The debt becomes 1, not 2 + 1 =
    // 3.
    system.Shoot(1); // replaces the owed amount instead of adding to it
    EXPECT_FLOAT_EQ(system.GetAccumulator(), 1.0f);

    // Frees all five slots, so the next burst is born whole and leaves no debt.
    system.KillParticles();
    system.Shoot(3);
    EXPECT_EQ(system.GetLiveCount(), 3);
    EXPECT_EQ(system.GetAccumulator(), 0.0f);
}

TEST_F(ParticleSystemTest, ColourAndSizeMeetEachStageExactly) {
    SEffectParams& p = system.Params();
    p.life = {2.0f, 2.0f};
    // Colour channels are floats from 0 to 255, not 0 to 1.
    p.startColor = {0.0f, 0.0f, 0.0f, 0.0f};
    p.midColor = {100.0f, 150.0f, 200.0f, 250.0f};
    p.endColor = {255.0f, 255.0f, 255.0f, 255.0f};
    p.size = {SRange{4.0f, 4.0f}, SRange{10.0f, 10.0f}, SRange{0.0f, 0.0f}};
    system.Shoot(1);
    // A reference into the pool, followed through the whole life. It still reads the final values
    // after death, as no later birth takes the slot.
    const CParticle& particle = system.Particles()[0];
    EXPECT_EQ(particle.packed, 0x00000000u);
    EXPECT_FLOAT_EQ(particle.size, 4.0f);

    system.Update(0.5f); // a quarter: halfway from birth to mid-life
    // A life of 2 s has its middle at 1 s, so 0.5 s is halfway there: red is 0 + 100 * 0.5 = 50,
    // and size is 4 + (10 - 4) * 0.5 = 7.
    EXPECT_FLOAT_EQ(particle.color.r, 50.0f);
    EXPECT_FLOAT_EQ(particle.size, 7.0f);

    system.Update(0.5f); // half life
    EXPECT_FLOAT_EQ(particle.color.r, 100.0f);
    EXPECT_FLOAT_EQ(particle.color.g, 150.0f);
    EXPECT_FLOAT_EQ(particle.color.b, 200.0f);
    EXPECT_FLOAT_EQ(particle.color.a, 250.0f);
    EXPECT_FLOAT_EQ(particle.size, 10.0f);
    // Packed as alpha, red, green, blue from the top byte: 250, 100, 150 and 200 are FA, 64, 96
    // and C8.
    EXPECT_EQ(particle.packed, 0xFA6496C8u);

    system.Update(1.0f); // death: the end values, and the slot is free
    EXPECT_EQ(particle.packed, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(particle.size, 0.0f);
    EXPECT_FALSE(particle.alive);
    EXPECT_TRUE(particle.died);
    EXPECT_EQ(system.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheirDirectionWithChangingSpeedAndTurn) {
    SEffectParams& p = system.Params();
    p.speed = {100.0f, 100.0f};
    // Here velocity is the change of speed per second, and speed is how fast the particle moves.
    p.velocity = {-50.0f, -50.0f};
    p.angle = {3.1415927f / 2.0f, 3.1415927f / 2.0f}; // straight up the screen
    // The same size at each stage keeps the quad 8 units wide, so its corners stay 4 from the
    // centre as it ages.
    p.size = {SRange{8.0f, 8.0f}, SRange{8.0f, 8.0f}, SRange{8.0f, 8.0f}};
    system.EmissionPoint() = ORX::Vector(10.0f, 20.0f);
    system.Shoot(1);
    const CParticle& particle = system.Particles()[0];
    system.Update(1.0f); // speed 100 - 50 = 50 for the step
    // Cosine of 90 degrees is 0, so x stays. Screen y grows downwards, so moving up lowers it from
    // 20 to -30.
    EXPECT_NEAR(particle.position.x, 10.0f, 1e-3f);
    EXPECT_NEAR(particle.position.y, 20.0f - 50.0f, 1e-3f);
    // The quad is centred on the position.
    EXPECT_NEAR(particle.corners[0], 6.0f, 1e-3f);
    // The corners are stored as x, y pairs: index 0 is the first x, 10 - 4 = 6, and index 7 the
    // last y, -30 + 4 = -26.
    EXPECT_NEAR(particle.corners[7], -26.0f, 1e-3f);

    system.KillParticles();
    p.angle = {0.0f, 0.0f};
    p.velocity = {0.0f, 0.0f};
    p.angularVelocity = {3.1415927f, 3.1415927f}; // half a turn per second
    system.EmissionPoint() = ORX::Vector();
    system.Shoot(1);
    system.Update(0.5f);
    // Half a second at pi radians a second turns the heading from 0 to pi / 2. The direction is
    // (cos, -sin) of that, so it points up the screen as (0, -1), and the picture's rotation turns
    // by the same amount.
    EXPECT_NEAR(system.Particles()[0].angle, 3.1415927f / 2.0f, 1e-5f);
    EXPECT_NEAR(system.Particles()[0].dirX, 0.0f, 2e-3f);
    EXPECT_NEAR(system.Particles()[0].dirY, -1.0f, 2e-3f);
    EXPECT_NEAR(system.Particles()[0].rotation, 3.1415927f / 2.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, RangesDrawBetweenTheirEndsWhicheverIsLarger) {
    SEffectParams& p = system.Params();
    // Both ranges are given with the larger end first, so a draw that relied on low being the
    // smaller end would fail the bounds below.
    p.velocity = {5.0f, 0.0f}; // a maximum that was left out counts as 0
    p.speed = {30.0f, 20.0f};
    system.Shoot(100);
    float lowest = 1e9f, highest = -1e9f;
    // The burst fills all 100 slots, so each slot visited holds values drawn at birth and not
    // leftovers.
    for (const CParticle& particle : system.Particles()) {
        EXPECT_GE(particle.velocity, 0.0f);
        EXPECT_LE(particle.velocity, 5.0f);
        EXPECT_GE(particle.speed, 20.0f);
        EXPECT_LE(particle.speed, 30.0f);
        lowest = std::min(lowest, particle.velocity);
        highest = std::max(highest, particle.velocity);
    }
    // Checking the bounds alone would accept a draw that always returned the same value.
    EXPECT_LT(lowest, 1.0f) << "the draws spread over the range";
    EXPECT_GT(highest, 4.0f);
}

// A zone with its raw parameters p1 to p4 and its half sizes; each case fills only the ones its
// zone uses. The check receives a particle's offset from the emission point and its angle.
struct ZoneCase {
    const char* name;
    int zone;
    std::array<float, 4> params;
    std::array<float, 4> half;
    std::function<void(const ORX::Vector& offset, float angle)> check;
};

class ZoneTest : public ParticleSystemTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTest, BirthPositionsStayInTheZone) {
    const ZoneCase& c = GetParam();
    SEffectParams& p = system.Params();
    p.zone = c.zone;
    p.zoneParams = c.params;
    p.zoneHalf = c.half;
    // A full turn of directions, so the circle and oval checks meet all sides and not one ray.
    p.angle = {0.0f, 6.2831853f};
    // Away from the origin, so positions that left out the emission point would fail. Its whole
    // coordinates also keep the offsets whole for the rectangle checks.
    const ORX::Vector pt(300.0f, 200.0f);
    system.EmissionPoint() = pt;
    system.Shoot(100);
    ASSERT_EQ(system.GetLiveCount(), 100);
    for (const CParticle& particle : system.Particles())
        c.check(particle.position - pt, particle.angle);
}

// Rectangle births are placed on whole units, which the two rectangle cases check.
bool Whole(float v) { return v == std::trunc(v); }

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneTest,
    testing::Values(
        ZoneCase{"point", ZONE_POINT, {}, {}, [](const ORX::Vector& d, float) { EXPECT_EQ(d, ORX::Vector()); }},
        ZoneCase{"circle",
                 ZONE_CIRCLE,
                 {20.0f, 30.0f, 0.0f, 0.0f},
                 {},
                 [](const ORX::Vector& d, float a) {
                     // The radius is drawn at random, so it is recovered from the offset, checked
                     // against 20 to 30, and then used to check the direction.
                     const float r = std::sqrt(d.x * d.x + d.y * d.y);
                     EXPECT_GE(r, 20.0f - 1e-3f);
                     EXPECT_LE(r, 30.0f + 1e-3f);
                     // Outwards along the particle's own direction (cos a, -sin a).
                     EXPECT_NEAR(d.x, std::cos(a) * r, 1e-3f);
                     EXPECT_NEAR(d.y, -std::sin(a) * r, 1e-3f);
                 }},
        ZoneCase{"oval",
                 ZONE_OVAL,
                 {10.0f, 10.0f, 40.0f, 40.0f},
                 {},
                 [](const ORX::Vector& d, float a) {
                     // Equal ends in each pair of radii leave only the angle random, so the offset
                     // can be computed exactly: 40 across and 10 up or down.
                     EXPECT_NEAR(d.x, std::cos(a) * 40.0f, 1e-3f);  // horizontal radius p3..p4
                     EXPECT_NEAR(d.y, -std::sin(a) * 10.0f, 1e-3f); // vertical radius p1..p2
                 }},
        ZoneCase{"rectangle",
                 ZONE_RECTANGLE,
                 {},
                 {50.0f, 20.0f, 0.0f, 0.0f},
                 [](const ORX::Vector& d, float) {
                     EXPECT_TRUE(Whole(d.x) && Whole(d.y)) << d.x << ", " << d.y;
                     EXPECT_LE(std::abs(d.x), 50.0f);
                     EXPECT_LE(std::abs(d.y), 20.0f);
                 }},
        ZoneCase{"rectangle_border",
                 ZONE_RECTANGLE_BORDER,
                 {},
                 {40.0f, 20.0f, 60.0f, 40.0f},
                 [](const ORX::Vector& d, float) {
                     EXPECT_TRUE(Whole(d.x) && Whole(d.y)) << d.x << ", " << d.y;
                     // The first two half sizes, 40 and 20, bound the hole and the last two, 60
                     // and 40, the outside. An offset of (50, 0) is valid because one axis outside
                     // the hole is enough.
                     EXPECT_LE(std::abs(d.x), 60.0f);
                     EXPECT_LE(std::abs(d.y), 40.0f);
                     // Truncation may pull a point one unit into the hole, never further.
                     EXPECT_TRUE(std::abs(d.x) >= 39.0f || std::abs(d.y) >= 19.0f) << d.x << ", " << d.y;
                 }}),
    [](const testing::TestParamInfo<ZoneCase>& param) { return std::string(param.param.name); });

TEST_F(ParticleSystemTest, PlayTimeEndsEmissionWhileLiveParticlesFinish) {
    system.Params().rate = 10.0f;
    system.Params().life = {1.0f, 1.0f};
    system.Play(2.0f);
    // Nineteen steps make 1.9 s, just short of the play time, so the next step is the one that
    // ends emission.
    for (int i = 0; i < 19; ++i)
        system.Update(0.1f);
    EXPECT_FALSE(system.IsStopped());
    system.Update(0.1f); // two seconds
    EXPECT_TRUE(system.IsStopped());
    EXPECT_EQ(system.GetPlayTime(), 0.0f);
    const int live = system.GetLiveCount();
    EXPECT_GT(live, 5);
    // Particles born in the last half second before the stop are younger than their life of 1 s
    // and must survive this step.
    system.Update(0.5f);
    EXPECT_GT(system.GetLiveCount(), 0);
    // Now 1.1 s have passed since the stop, longer than any life, and no births have replaced the
    // dead.
    system.Update(0.6f);
    EXPECT_EQ(system.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesWithoutALifeLeaveTheLiveCountRight) {
    // A particle with no life is dead as soon as it is born. The update afterwards must not count
    // those deaths a second time and take the count below zero.
    system.Params().life = {0.0f, 0.0f};
    system.Shoot(10);
    EXPECT_EQ(system.GetLiveCount(), 0);
    system.Update(0.1f);
    EXPECT_EQ(system.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, PoolSizeNeverExceedsTheAllocatedPool) {
    system.SetParticlesCount(1000);
    EXPECT_EQ(system.GetParticlesCount(), 100);
    // Lowering the count limits births to 10 but leaves the allocation alone, so Capacity stays at
    // 100.
    system.SetParticlesCount(10);
    system.Shoot(50);
    EXPECT_EQ(system.GetLiveCount(), 10);
    EXPECT_EQ(system.Capacity(), 100);
}

TEST_F(ParticleSystemTest, ARunningEffectAllocatesNothing) {
    // Comes before the pool address is taken, since allocating again may move the storage.
    system.Allocate(2000);
    SEffectParams& p = system.Params();
    // With lives of 0.4 s on average, 4000 births a second keep about 1600 alive, so the pool of
    // 2000 is busy without being full all the time.
    p.rate = 4000.0f;
    p.life = {0.2f, 0.6f};
    p.speed = {10.0f, 80.0f};
    p.angularVelocity = {-2.0f, 2.0f};
    p.zone = ZONE_RECTANGLE_BORDER;
    p.zoneHalf = {10.0f, 10.0f, 30.0f, 30.0f};
    const CParticle* pool = system.Particles().data();
    system.Play(0.0f);
    const std::size_t before = AllocationCount();
    // 300 steps of 0.016 s are 4.8 s, many times the longest life, so slots are freed and reused
    // throughout. A burst on every 50th step adds the Shoot path to what is measured.
    for (int i = 0; i < 300; ++i) {
        system.Update(0.016f);
        if (i % 50 == 0)
            system.Shoot(300);
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(system.Particles().data(), pool);
    EXPECT_GT(system.GetLiveCount(), 1000);
}

} // namespace
