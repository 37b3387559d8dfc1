/*
 * Emitter widgets are loaded from effect files written to the test's folder, run, and drawn
 * through a headless device that records the batches. Checks follow the data along its path: XML
 * into the system's parameters, Shoot, Play and Update into live particles, Draw into vertices,
 * and EndFrame into the device's batches. Error reports are read through a log capture, which has
 * to exist before the load it watches. The fixture supplies the device, a small picture and one
 * full effect file shared by most tests.
 */
#include "AllocationCounter.h"
#include "support/LogCapture.h"

#include "platform/headless/HeadlessRenderDevice.h"
#include "resources/Image.h"
#include "resources/TextureManager.h"
#include "ui/EmitterWidget.h"
#include "ui/ParticleEffect.h"
#include "ui/WidgetKinds.h"
#include "ui/WidgetTestSupport.h"
#include "ui/actions/ParticleActions.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using ORX::Vector;
using ORX::vesper::particles::CEmmiterWidget;

namespace {

// Every parameter element, with values that are easy to recognise.
const char* kFullEffect = R"(<effect texture="images/dot.png" count="50">
  <param id="velocity" velocity="-5" max_velocity="5"/>
  <param id="angle" angle="90" max_angle="180"/>
  <param id="size" sizex="4" sizey="10" sizez="2" maxsizex="6" maxsizey="12" maxsizez="3"/>
  <param id="color">
    <stage id="start" r="255" g="0" b="0" a="255"/>
    <stage id="mid" r="0" g="255" b="0" a="128"/>
    <stage id="end" r="0" g="0" b="255" a="0"/>
  </param>
  <param id="life_time" time="10" max_time="10"/>
  <param id="angular_velocity" velocity="0" max_velocity="0"/>
  <param id="speed" speed="0" max_speed="0"/>
  <param id="emission_rate" rate="100.9"/>
  <param id="additive" additive="true"/>
  <param id="zone" type="rectangle" p1="100" p2="40"/>
  <param id="pre_run" rate="0.1"/>
</effect>)";

class EmitterWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        headless = UseHeadlessRenderer();
        WritePng("images/dot.png", 8, 8);
        folder.Write("xml/effects/full.xml", kFullEffect);
        // Births draw from rand, so a fixed seed gives each test the same particles on every run.
        std::srand(3);
    }
    void TearDown() override {
        // A test may leave drawing unpresented, as the allocation test does by calling Draw
        // without EndFrame, so the frame is closed before the base fixture takes things down.
        app.Render().EndFrame();
        WidgetTest::TearDown();
    }

    // This name hides ORX::WritePng inside the fixture, hence the qualified call below. A failed
    // ASSERT here leaves only this helper; the calling test still goes on.
    void WritePng(const std::string& relative, int w, int h) {
        ORX::CImage image;
        image.Allocate(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel, all at 255, make an opaque white picture, so it adds no tint
                // of its own to the particles.
                std::uint8_t* p = image.Row(y) + x * 4;
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        const std::filesystem::path full = folder.Path() / relative;
        std::filesystem::create_directories(full.parent_path());
        std::string error;
        ASSERT_TRUE(ORX::WritePng(full.string(), image, error)) << error;
    }

    // Draws the emitter as a child of a root at the origin, as a whole frame: the device sees a
    // frame's batches when it is presented.
    void DrawFrame(ORX::vesper::ui::CBaseWidget* widget) {
        // Batches pile up in the device, so the old ones are dropped to leave just this frame's
        // for the checks.
        headless->batches.clear();
        ORX::CRenderState state;
        state.PushIdentity();
        app.Render().BeginFrame();
        widget->Draw(state);
        app.Render().EndFrame();
    }

    ORX::CHeadlessRenderDevice* headless = nullptr;
};

TEST_F(EmitterWidgetTest, AnEffectFileSetsEveryRangeAndStaysStopped) {
    auto* emitter = Make<CEmmiterWidget>();
    emitter->LoadEffect("xml/effects/full.xml");
    const auto& p = emitter->System().Params();
    EXPECT_EQ(emitter->System().Capacity(), 50);
    EXPECT_EQ(emitter->GetParticlesCount(), 50);
    EXPECT_TRUE(emitter->System().IsStopped());
    EXPECT_NE(emitter->GetTexture(), nullptr);
    // The builtin texture is the placeholder for a missing picture, so being non-null alone would
    // not prove that dot.png was loaded.
    EXPECT_NE(emitter->GetTexture(), app.TextureManager().Builtin());
    EXPECT_FLOAT_EQ(p.velocity.low, -5.0f);
    EXPECT_FLOAT_EQ(p.velocity.high, 5.0f);
    // The file gives degrees and the parameters hold radians: 90 becomes pi / 2 and 180 becomes
    // pi.
    EXPECT_NEAR(p.angle.low, 3.1415927f / 2.0f, 1e-6f);
    EXPECT_NEAR(p.angle.high, 3.1415927f, 1e-6f);
    // The index is the stage of life: 0 for birth, 1 for the middle, 2 for the end. So sizey="10"
    // lands in size[1].low and maxsizez="3" in size[2].high.
    EXPECT_FLOAT_EQ(p.size[1].low, 10.0f);
    EXPECT_FLOAT_EQ(p.size[2].high, 3.0f);
    EXPECT_FLOAT_EQ(p.midColor.g, 255.0f);
    EXPECT_FLOAT_EQ(p.midColor.a, 128.0f);
    EXPECT_FLOAT_EQ(p.endColor.b, 255.0f);
    EXPECT_FLOAT_EQ(p.rate, 100.0f) << "the rate is a whole number";
    EXPECT_EQ(p.zone, ORX::vesper::particles::ZONE_RECTANGLE);
    // The file holds the full width and height, the parameters their halves: 100 gives 50 and 40
    // gives 20.
    EXPECT_FLOAT_EQ(p.zoneHalf[0], 50.0f);
    EXPECT_FLOAT_EQ(p.zoneHalf[1], 20.0f);
    EXPECT_EQ(emitter->GetBlend(), ORX::vesper::ui::BLEND_ADD);
    EXPECT_EQ(emitter->System().GetLiveCount(), 0) << "loading alone does not pre-run";
}

TEST_F(EmitterWidgetTest, MissingParameterElementsAreReportedAndKeepTheirValues) {
    // The one parameter here is an element named p, not param, and is still read: its id decides
    // what it sets.
    folder.Write("xml/effects/bare.xml",
                 R"(<effect texture="images/dot.png" count="4"><p id="speed" speed="7"/></effect>)");
    auto* emitter = Make<CEmmiterWidget>();
    ORX::test::CLogCapture capture;
    emitter->LoadEffect("xml/effects/bare.xml");
    const std::string printed = capture.Text();
    for (const char* name :
         {"velocity", "angle", "size", "color", "life_time", "angular_velocity", "emission_rate", "additive"})
        EXPECT_NE(printed.find(std::string("ERROR: ") + name + " param is not exist"), std::string::npos) << name;
    EXPECT_EQ(printed.find("speed param"), std::string::npos);
    EXPECT_EQ(printed.find("zone"), std::string::npos) << "a zone is optional";
    // The file names no maximum for speed, so only the low end is checked.
    EXPECT_FLOAT_EQ(emitter->System().Params().speed.low, 7.0f);
    EXPECT_EQ(emitter->System().Params().rate, 0.0f);
    EXPECT_EQ(emitter->GetBlend(), ORX::vesper::ui::BLEND_NORMAL);
    // Without a life, particles end at once and nothing is left to draw.
    emitter->Shoot(4);
    // Even a short step has to leave a live count of zero, neither stuck at four nor negative.
    emitter->Update(0.1f);
    EXPECT_EQ(emitter->System().GetLiveCount(), 0);
}

// Two kinds of bad input part ways here. A missing or unparsable file leaves no pool at all, so
// playing, shooting, updating and drawing must all cope with zero particles. A readable file with
// an absurd count still yields an emitter, with its pool cut to a limit.
TEST_F(EmitterWidgetTest, BrokenEffectsLeaveAnEmptyEmitterThatDrawsNothing) {
    folder.Write("xml/effects/garbage.xml", "not xml at all <<<");
    folder.Write("xml/effects/huge.xml", R"(<effect texture="images/none.png" count="2000000000"/>)");
    ORX::test::CLogCapture capture2;
    auto* missing = Make<CEmmiterWidget>();
    missing->LoadEffect("xml/effects/nowhere.xml");
    auto* garbage = Make<CEmmiterWidget>();
    garbage->LoadEffect("xml/effects/garbage.xml");
    auto* huge = Make<CEmmiterWidget>();
    huge->LoadEffect("xml/effects/huge.xml");
    const std::string printed = capture2.Text();
    EXPECT_NE(printed.find("nowhere.xml"), std::string::npos);
    EXPECT_NE(printed.find("garbage.xml"), std::string::npos);
    EXPECT_NE(printed.find("huge.xml"), std::string::npos);
    // The huge emitter is left out because it does get a pool and a placeholder texture.
    for (CEmmiterWidget* emitter : {missing, garbage}) {
        emitter->Play(0.0f);
        emitter->Shoot(10);
        emitter->Update(0.1f);
        EXPECT_EQ(emitter->System().GetLiveCount(), 0);
        DrawFrame(emitter);
        EXPECT_TRUE(headless->batches.empty());
    }
    // Two billion particles are requested; the count is cut to the widget's limit.
    EXPECT_EQ(huge->System().Capacity(), CEmmiterWidget::kMaxParticles);
    EXPECT_EQ(huge->GetTexture(), app.TextureManager().Builtin()) << "a missing picture shows the placeholder";
}

// Pre-run happens only for an object that plays from the start; the idle twin loads the same file
// and must stay empty and stopped.
TEST_F(EmitterWidgetTest, ALayoutParticleCanStartPlayingAlreadyPopulated) {
    auto* root = Load(R"(<layout>
      <object type="particle" name="fx" x="100" y="50" path="xml/effects/full.xml" play_from_start="1" play_time="3"/>
      <object type="particle" name="idle" path="xml/effects/full.xml"/>
    </layout>)");
    auto* fx = dynamic_cast<CEmmiterWidget*>(root->GetChildByName("fx", false));
    auto* idle = dynamic_cast<CEmmiterWidget*>(root->GetChildByName("idle", false));
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(idle, nullptr);
    // 0.1 s of pre-run is four steps of 0.033 s, each owing 3.3 particles and so bearing four.
    EXPECT_EQ(fx->System().GetLiveCount(), 16);
    EXPECT_FALSE(fx->System().IsStopped());
    // Pre-run uses up play time: four steps of 0.033 s take 0.132 s from the 3 s, leaving 2.868 s.
    // The file's life of 10 s means none of the 16 particles has died by then.
    EXPECT_NEAR(fx->System().GetPlayTime(), 3.0f - 4 * 0.033f, 1e-4f);
    EXPECT_EQ(idle->System().GetLiveCount(), 0);
    EXPECT_TRUE(idle->System().IsStopped());
}

// A huge pre-run once simulated for minutes while the layout loaded; an infinite one was
// undefined in its conversion to a step count.
TEST_F(EmitterWidgetTest, PreRunTimesAreKeptWithinTheLimit) {
    using ORX::vesper::particles::kMaxPreRunSeconds;
    // Each pair holds the text in the file and the seconds kept from it. Values above the limit,
    // infinity included, become the limit; a negative number or one that is not a number becomes
    // 0.
    const std::pair<const char*, float> cases[] = {
        {"0.5", 0.5f}, {"1e30", kMaxPreRunSeconds}, {"inf", kMaxPreRunSeconds}, {"nan", 0.0f}, {"-3", 0.0f}};
    for (const auto& [text, seconds] : cases) {
        pugi::xml_document document;
        document.load_string(("<effect><param id=\"pre_run\" rate=\"" + std::string(text) + "\"/></effect>").c_str());
        ORX::vesper::particles::SEffectParams params;
        ORX::vesper::particles::SEffectFile file;
        ORX::test::CLogCapture capture;
        ORX::vesper::particles::ReadParticleEffect(document.document_element(), params, file, "fx.xml");
        EXPECT_FLOAT_EQ(file.preRunSeconds, seconds) << text;
        // A report is due exactly when the kept value differs from the written one. The nan row
        // fits as well, since nan compares unequal to everything, including the 0 that replaces
        // it.
        EXPECT_EQ(capture.Text().find("\"fx.xml\" pre-runs") != std::string::npos, seconds != std::atof(text))
            << text;
    }
    // Replaces the first "0.1" in the effect text, which is the pre-run rate. A new "0.1" placed
    // earlier in kFullEffect would be changed instead.
    folder.Write("xml/effects/long.xml", std::string(kFullEffect).replace(std::string(kFullEffect).find("0.1"), 3,
                                                                          "1e30"));
    auto* root = Load(R"(<layout><object type="particle" name="fx" path="xml/effects/long.xml"
        play_from_start="1" play_time="1000"/></layout>)");
    auto* fx = dynamic_cast<CEmmiterWidget*>(root->GetChildByName("fx", false));
    ASSERT_NE(fx, nullptr);
    // The play time is far longer than the limit, so what is missing from it shows how long the
    // pre-run lasted. Steps of 0.033 s can overshoot the limit by less than one step, which the
    // tolerance covers.
    EXPECT_NEAR(fx->System().GetPlayTime(), 1000.0f - kMaxPreRunSeconds, 0.05f);
}

TEST_F(EmitterWidgetTest, LiveParticlesAreDrawnInOneBatchAndFollowTheEmitter) {
    auto* parent = Make();
    auto* emitter = Make<CEmmiterWidget>();
    parent->AddChild(emitter);
    emitter->LoadEffect("xml/effects/full.xml");
    emitter->Shoot(20);
    // A step of zero seconds leaves the particles at age zero, so they are drawn with the start
    // colour.
    emitter->Update(0.0f);
    DrawFrame(parent);
    ASSERT_EQ(headless->batches.size(), 1u);
    // Each particle is a quad of 4 vertices and 6 indices, so 20 of them give 80 and 120.
    EXPECT_EQ(headless->batches[0].vertices, 80);
    EXPECT_EQ(headless->batches[0].indices, 120);
    EXPECT_EQ(headless->batches[0].texture, emitter->GetTexture());
    EXPECT_EQ(headless->batches[0].blendMode, ORX::vesper::ui::BLEND_ADD);
    // Copied by value, because the next DrawFrame replaces lastVertices and the later checks need
    // the old position.
    const ORX::Vertex first = headless->lastVertices[0];
    EXPECT_EQ(first.color, 0xFFFF0000u) << "the birth colour, untouched by the emitter's own colour";

    // Moving a parent moves the particles already in flight, without an update between.
    parent->SetPosition(Vector(200.0f, -30.0f));
    DrawFrame(parent);
    ASSERT_EQ(headless->batches.size(), 1u);
    EXPECT_NEAR(headless->lastVertices[0].x, first.x + 200.0f, 1e-3f);
    EXPECT_NEAR(headless->lastVertices[0].y, first.y - 30.0f, 1e-3f);

    // The emitter's colour does not tint them.
    emitter->SetColor(0xFF000000u);
    DrawFrame(parent);
    EXPECT_EQ(headless->lastVertices[0].color, 0xFFFF0000u);

    emitter->KillParticles();
    DrawFrame(parent);
    EXPECT_TRUE(headless->batches.empty());
}

TEST_F(EmitterWidgetTest, LargePoolsAreSubmittedInMeshesTheRendererCanHold) {
    auto* emitter = Make<CEmmiterWidget>();
    emitter->CreateParticles(5000, "images/dot.png");
    // CreateParticles reads no effect file, so the life is set here. It has to precede Shoot, as a
    // particle born without a life ends at once.
    emitter->System().Params().life = {5.0f, 5.0f};
    emitter->Shoot(5000);
    ASSERT_EQ(emitter->System().GetLiveCount(), 5000);
    DrawFrame(emitter);
    int vertices = 0, indices = 0;
    // The totals are summed because how many batches the pool is split into is left open: 5000
    // particles need 20000 vertices and 30000 indices in any split.
    for (const auto& batch : headless->batches) {
        vertices += batch.vertices;
        indices += batch.indices;
    }
    EXPECT_EQ(vertices, 20000);
    EXPECT_EQ(indices, 30000);
    // One mesh may hold up to 4096 quads, or 16384 vertices, so the 20000 of this pool cannot fit
    // in a single one.
    EXPECT_LE(emitter->GetMesh().VertexCount(), 4096 * 4);
}

TEST_F(EmitterWidgetTest, AMirroredEmitterDoesNotMirrorItsPictures) {
    auto* emitter = Make<CEmmiterWidget>();
    emitter->LoadEffect("xml/effects/full.xml");
    // A negative x scale swaps the left and right sides of the quad on screen.
    emitter->SetScale(Vector(-1.0f, 1.0f, 1.0f));
    emitter->Shoot(1);
    emitter->Update(0.0f);
    DrawFrame(emitter);
    ASSERT_EQ(headless->lastVertices.size(), 4u);
    const auto& v = headless->lastVertices;
    // Vertex 0 now lies right of vertex 1; its texture coordinate follows it.
    EXPECT_GT(v[0].x, v[1].x);
    // Position and texture coordinate grow in the same direction, so the picture still reads left
    // to right although the quad is flipped.
    EXPECT_GT(v[0].u, v[1].u);
    EXPECT_EQ(v[0].v, v[1].v);
}

TEST_F(EmitterWidgetTest, TheParticleMoveActionsCarryTheEmissionPointAndNewBirthsFollowIt) {
    auto* emitter = Make<CEmmiterWidget>();
    emitter->LoadEffect("xml/effects/full.xml");
    // The file's rectangle would scatter births by up to 50 and 20 units; a point zone puts them
    // exactly on the emission point, so an exact comparison works.
    emitter->System().Params().zone = ORX::vesper::particles::ZONE_POINT;
    ORX::vesper::helpers::CMoveToParticleAction move(1.0f, emitter, Vector(40.0f, -20.0f));
    move.Start();
    // The update is as long as the action's one second, so it reaches the target in a single step.
    move.Update(1.0f);
    move.Finish();
    EXPECT_EQ(emitter->EmissionPoint(), Vector(40.0f, -20.0f));
    EXPECT_EQ(emitter->GetPosition(), Vector()) << "the emitter itself stays";
    emitter->Shoot(1);
    EXPECT_EQ(emitter->System().Particles()[0].position, Vector(40.0f, -20.0f));

    ORX::vesper::helpers::CMoveToBezierParticleAction curve(1.0f, emitter, Vector(0.0f, 0.0f), Vector(20.0f, 40.0f));
    curve.Start();
    curve.Update(1.0f);
    // The curve ends at the first vector; the second, (20, 40), only bends the path and is not the
    // destination.
    EXPECT_EQ(emitter->EmissionPoint(), Vector(0.0f, 0.0f));
}

TEST_F(EmitterWidgetTest, UpdateAndDrawAllocateNothingOnceRunning) {
    auto* emitter = Make<CEmmiterWidget>();
    emitter->LoadEffect("xml/effects/full.xml");
    emitter->Play(0.0f);
    // Equal addresses after the loop show that neither the pool nor the mesh was moved to new
    // storage, in addition to the count of allocations.
    const auto* pool = emitter->System().Particles().data();
    const auto* vertices = emitter->GetMesh().vertices.data();
    // Warm up the renderer's own batch buffers first.
    for (int i = 0; i < 5; ++i) {
        emitter->Update(0.05f);
        DrawFrame(emitter);
    }
    // Built before the first reading, so that storage taken by the state itself is not counted.
    ORX::CRenderState state;
    state.PushIdentity();
    const std::size_t before = AllocationCount();
    for (int i = 0; i < 100; ++i) {
        emitter->Update(0.05f);
        // Draw is called directly rather than through DrawFrame, which keeps the device's
        // recording of presented frames out of the count. At 100 particles a second, each update
        // owes about five, so the 50 slots are soon full and most rounds run on a full pool.
        emitter->Draw(state);
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(emitter->System().Particles().data(), pool);
    EXPECT_EQ(emitter->GetMesh().vertices.data(), vertices);
}

TEST_F(EmitterWidgetTest, TheShippedEffectsLoadCompletelyAndEmit) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORX_EFFECTS_DIR)) {
        const std::string name = "xml/effects/" + entry.path().filename().string();
        // The target folder exists because SetUp has already written full.xml there. copy_file
        // throws if the target exists, so a shipped effect must not bear that name.
        std::filesystem::copy_file(entry.path(), folder.Path() / name);
        auto* emitter = Make<CEmmiterWidget>();
        ORX::test::CLogCapture capture3;
        emitter->LoadEffect(name);
        const std::string printed = capture3.Text();
        EXPECT_EQ(printed.find("param is not exist"), std::string::npos) << name << ": " << printed;
        EXPECT_GT(emitter->System().Capacity(), 0) << name;
        emitter->Play(0.0f);
        // The burst gives each effect particles to show even if its regular rate owes less than
        // one in the single step below.
        emitter->Shoot(10);
        emitter->Update(0.1f);
        EXPECT_GT(emitter->System().GetLiveCount(), 0) << name;
        ++checked;
    }
    // Without this, an empty directory would pass with no effect loaded.
    EXPECT_GE(checked, 2);
}

} // namespace
