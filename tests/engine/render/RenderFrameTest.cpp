// Frames drawn offscreen (no display): the colours at chosen pixels prove the shaders,
// the cameras, culling, batching, render textures and screenshots do what they say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "RenderTestUtil.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

using namespace sp;
using namespace sp::test;

namespace {

class RenderFrame : public OffscreenFixture {
protected:
    // Reads the pixel where a world point appears. The camera must stand as it did when the shot
    // was taken, and the point must lie on a visible surface, or the colour belongs to whatever
    // covers it. Pixel rows count from the bottom, in the shot as in WorldToScreenPoint, so y
    // isn't flipped.
    Color32 at(const std::shared_ptr<Texture2D>& shot, Camera* cam, const Vector3& world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        int x = int(s.x), y = int(s.y);
        // A point behind the camera can still project to a pixel inside the picture, so the depth
        // is tested along with the borders.
        EXPECT_TRUE(x >= 0 && y >= 0 && x < shot->width() && y < shot->height() && s.z > 0)
            << "point off screen: " << s.x << ", " << s.y;
        return shot->GetPixel32(x, y);
    }
    // The classic test scene: a box on a plane under the sky.
    Camera* boxOnPlane(const std::string& shader, CameraClearFlags clear = CameraClearFlags::SolidColor) {
        // The plane lies at y = 0 and the box stands on it, reaching from y = 0 to 2 with its
        // front face at z = -1. The tests sample (0, 1, -1) for that face, (0, 2, 0) for its top
        // and (0, 0, -3) for the ground before it.
        meshObject("Ground", MeshBuilder::Plane(40, 40, 4), material(shader, Color(0, 1, 0)));
        meshObject("Box", MeshBuilder::Box(Vector3(2, 2, 2)), material(shader, Color(1, 0, 0)), Vector3(0, 1, 0));
        return camera(Vector3(0, 3, -8), Vector3(0, 1, 0), clear, Color(0, 0, 1));
    }
};

TEST_F(RenderFrame, UnlitRedBoxOnGreenPlaneUnderBlueSky) {
    Camera* cam = boxOnPlane("unlit");
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {0, 1, -1}), {255, 0, 0}));         // the box's front face
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -3}), {0, 255, 0}));         // ground before it
    EXPECT_TRUE(near(at(shot, cam, {-6, 0, 3}), {0, 255, 0}));         // ground beside it
    EXPECT_TRUE(near(shot->GetPixel32(80, height - 2), {0, 0, 255}));  // sky at the top
    EXPECT_TRUE(near(shot->GetPixel32(2, height - 2), {0, 0, 255}));
    EXPECT_EQ(shot->width(), width);
    EXPECT_EQ(shot->height(), height);
}

// A mirrored model (a right-hand wheel scaled -1 in x) keeps its outside faces: one side of
// a plane, and the front of a box, drawn beside their unmirrored twins in one frame.
TEST_F(RenderFrame, MirroredModelsKeepTheirOutsideFaces) {
    Camera* cam = boxOnPlane("unlit");
    GameObject* ground = GameObject::Find("Ground");
    ASSERT_NE(ground, nullptr);
    // The plane and the box are symmetric, so a mirror leaves their outline alone and changes
    // nothing but the winding. If that weren't allowed for, back-face culling would drop the
    // ground and the blue clear colour would show.
    ground->transform()->SetLocalScale({-1, 1, 1});
    GameObject* twin =
        meshObject("Twin", MeshBuilder::Box(Vector3(2, 2, 2)), material("unlit", Color(1, 0, 0)), Vector3(-4, 1, 0));
    // The twin shares the frame with an unmirrored box, so the winding has to be handled per
    // object and not by one setting for the whole frame.
    twin->transform()->SetLocalScale({-1, 1, 1});
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -3}), {0, 255, 0}));   // the mirrored ground, seen from above
    EXPECT_TRUE(near(at(shot, cam, {0, 1, -1}), {255, 0, 0}));   // the plain box's front face
    EXPECT_TRUE(near(at(shot, cam, {-4, 1, -1}), {255, 0, 0}));  // the mirrored box's front face
}

TEST_F(RenderFrame, LitSceneFollowsSunAndAmbient) {
    Camera* cam = boxOnPlane("lit");
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
    Light* l = sun->AddComponent<Light>();
    // Ambient 0.2 and sun 0.8 add up to exactly 1, so a face turned to the sun shows its full
    // colour without clipping that could hide an error.
    l->intensity = 0.8f;
    auto shot = frame();
    // Faces towards the sun get ambient + sun = 1; faces side-on get ambient only.
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -3}), {0, 255, 0}));
    EXPECT_TRUE(near(at(shot, cam, {0, 2, 0}), {255, 0, 0}));
    // The front face looks along -z, at right angles to light falling straight down, and keeps the
    // ambient part: 0.2 * 255 = 51.
    EXPECT_TRUE(near(at(shot, cam, {0, 1, -1}), {51, 0, 0}));

    // Half the light from 60 degrees: the top gets 0.2 + 0.8 * cos 60 = 0.6.
    sun->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
    shot = frame();
    // 0.6 * 255 = 153. For the front face below, 0.2 + 0.8 * 0.866 = 0.893, which makes 228.
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -3}), {0, 153, 0}));
    // The front face now faces into the light (it travels along +Z too): 0.2 + 0.8 * cos 30.
    EXPECT_TRUE(near(at(shot, cam, {0, 1, -1}), {228, 0, 0}, 4));
}

TEST_F(RenderFrame, SkyGradientFromZenithToHorizon) {
    auto& s = RenderSettings::current();
    s.skyColor = Color(0, 0, 1);
    s.horizonColor = Color(1, 1, 1);
    s.groundColor = Color(0, 0, 0);
    // The hair of z keeps the view from being exactly vertical, where the direction would be
    // parallel to the up axis and LookAt would have no defined roll.
    Camera* cam = camera(Vector3::zero(), Vector3(0, 100, 0.01f), CameraClearFlags::Skybox);
    auto shot = frame();
    Color32 up = shot->GetPixel32(width / 2, height / 2);
    EXPECT_TRUE(near(up, {0, 0, 255}, 12));
    cam->transform()->LookAt(Vector3(0, 0, 100));
    shot = frame();
    // Looking level, the middle of the picture is the horizon itself.
    EXPECT_TRUE(near(shot->GetPixel32(width / 2, height / 2), {255, 255, 255}, 12));
    // Below the horizon it darkens towards the ground colour: pow(sin 30, 0.4) of the way.
    uint8_t g = uint8_t(255 * (1 - std::pow(0.5f, 0.4f)));
    // The bottom edge looks 30 degrees down, half the field of view. 0.5 to the power 0.4 is
    // 0.758, so 0.242 of the white is left and g is 61.
    EXPECT_TRUE(near(shot->GetPixel32(width / 2, 0), {g, g, g}, 10));
    EXPECT_GE(renderer->stats().drawCalls, 1);  // the sky is a draw of its own
}

TEST_F(RenderFrame, FogLinearAndExponential) {
    auto white = material("unlit", Color::white());
    meshObject("Near", MeshBuilder::Box(Vector3(2, 2, 2)), white, Vector3(-3, 0, 5));
    // The far box's front face, at z = 49, is well past the fog's end at 20, while the near one's,
    // at z = 4, lies before its start at 10.
    meshObject("Far", MeshBuilder::Box(Vector3(20, 20, 2)), white, Vector3(12, 0, 50));
    Camera* cam = camera(Vector3::zero(), Vector3(0, 0, 10), CameraClearFlags::SolidColor, Color::black());
    cam->fieldOfView = 70;
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(1, 0, 0));
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(20);
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {-3, 0, 4}), {255, 255, 255}));  // before the fog starts
    EXPECT_TRUE(near(at(shot, cam, {12, 0, 49}), {255, 0, 0}));     // past its end: all fog

    // Black fog on a white box leaves a plain grey, so the fog factor can be read straight from
    // the pixel.
    RenderSettings::SetFogMode(FogMode::Exponential);
    RenderSettings::SetFogColor(Color::black());
    RenderSettings::SetFogDensity(0.1f);
    shot = frame();
    // e^(-0.1 d) of white at the near box's face (d ~ 4.6).
    Vector3 p(-3, 0, 4);
    // The point is 5 m from the camera (3 to the side, 4 ahead), so f = e^-0.5 = 0.607 and v =
    // 155. View depth alone, 4 m, would give 171 and fail: fog goes by straight distance.
    float f = std::exp(-0.1f * p.magnitude());
    uint8_t v = uint8_t(255 * f + 0.5f);
    EXPECT_TRUE(near(at(shot, cam, p), {v, v, v}, 4));
}

TEST_F(RenderFrame, TransparentBlendsOverOpaque) {
    meshObject("Red", MeshBuilder::Box(Vector3(4, 4, 1)), material("unlit", Color(1, 0, 0)), Vector3(0, 0, 3));
    MeshBuilder b;
    // The corners run clockwise as seen from -z, where the camera is, so the quad shows its front.
    b.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    meshObject("Glass", b.Build("glass"), material("transparent", Color(1, 1, 1, 0.5f)), Vector3(0, 0, -1));
    // The scene has no sun, so white ambient light gives lit surfaces their full colour.
    RenderSettings::SetAmbientLight(Color::white());
    Camera* cam = camera(Vector3(0, 0, -5), Vector3::zero(), CameraClearFlags::SolidColor, Color::black());
    auto shot = frame();
    // Half white over red: red stays at 255, green and blue get 0.5 * 255, about 128. The red box
    // must be drawn first, though it is farther away, or there would be nothing to blend with.
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -1}), {255, 128, 128}, 3));
    // The line of sight to this point passes the glass plane at x = 1.7 * 4 / 7.5 = 0.91, outside
    // the quad's half width of 0.5.
    EXPECT_TRUE(near(at(shot, cam, {1.7f, 0, 2.5f}), {255, 0, 0}));  // beside the glass
}

TEST_F(RenderFrame, ReflectiveMixesTheCubeMap) {
    // Each face is the same blue, so the expected colour doesn't depend on which way the
    // reflection points.
    auto cube = std::make_shared<Cubemap>(4);
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) cube->SetPixel(CubemapFace(f), x, y, Color(0, 0, 1));
    auto mat = material("reflective", Color(1, 0, 0));
    mat->cubemap = cube;
    mat->reflectivity = 1.0f;
    meshObject("Mirror", MeshBuilder::Box(Vector3(2, 2, 2)), mat);
    RenderSettings::SetAmbientLight(Color::white());
    Camera* cam = camera(Vector3(0, 0, -5), Vector3::zero(), CameraClearFlags::SolidColor, Color::black());
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -1}), {0, 0, 255}));
    // The object holds the same material, so the change shows in the next frame without building
    // anything anew.
    mat->reflectivity = 0.0f;  // head-on, no reflection: just the lit colour
    shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -1}), {255, 0, 0}));
}

TEST_F(RenderFrame, TextureCornersLandWhereTheUvsSay) {
    auto tex = std::make_shared<Texture2D>(2, 2, false);
    // Without filtering, each of the four texels fills a quarter of the quad with one flat colour.
    // The quad reaches from -2 to 2, so the points at -1 and 1 sit in the middle of a texel, far
    // from its borders.
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color(1, 0, 0));  // bottom-left
    tex->SetPixel(1, 0, Color(0, 1, 0));  // bottom-right
    tex->SetPixel(0, 1, Color(0, 0, 1));  // top-left
    tex->SetPixel(1, 1, Color(1, 1, 1));  // top-right
    tex->Apply();
    MeshBuilder b;
    // The first corner is bottom-left and the second top-left; with texel (0, 0) at the bottom
    // left too, a flipped picture would swap red with blue.
    b.AddQuad({-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0});
    auto mat = material("unlit", Color::white());
    mat->mainTexture = tex;
    meshObject("Picture", b.Build("picture"), mat);
    Camera* cam = camera(Vector3(0, 0, -5), Vector3::zero(), CameraClearFlags::SolidColor, Color::black());
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {-1, -1, 0}), {255, 0, 0}));
    EXPECT_TRUE(near(at(shot, cam, {1, -1, 0}), {0, 255, 0}));
    EXPECT_TRUE(near(at(shot, cam, {-1, 1, 0}), {0, 0, 255}));
    EXPECT_TRUE(near(at(shot, cam, {1, 1, 0}), {255, 255, 255}));

    // Painting at run time shows after Apply.
    tex->SetPixel(0, 0, Color(1, 1, 0));
    tex->Apply();
    shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {-1, -1, 0}), {255, 255, 0}));
}

TEST_F(RenderFrame, CullingMaskAndLayerDistances) {
    GameObject* box =
        meshObject("Box", MeshBuilder::Box(Vector3(2, 2, 2)), material("unlit", Color(1, 0, 0)), Vector3(0, 0, 10));
    box->layer = 8;
    Camera* cam = camera(Vector3::zero(), Vector3(0, 0, 10), CameraClearFlags::SolidColor, Color::black());
    // Each case sets both the mask and the distance, so nothing is left over from the case before.
    // The box is 10 m away: a distance of 5 drops it, 15 keeps it, and 0 means no limit.
    struct Case {
        int mask;
        float cull;
        bool drawn;
    } cases[] = {
        {-1, 0, true},          // everything, no cull distance
        {~(1 << 8), 0, false},  // layer 8 not in the mask
        {1 << 8, 0, true},      // only layer 8
        {-1, 5, false},         // farther than layer 8's distance
        {-1, 15, true},
    };
    for (const Case& c : cases) {
        cam->cullingMask = c.mask;
        cam->layerCullDistances[8] = c.cull;
        auto shot = frame();
        Color32 want = c.drawn ? Color32(255, 0, 0) : Color32(0, 0, 0);
        EXPECT_TRUE(near(at(shot, cam, {0, 0, 9}), want)) << "mask " << c.mask << " cull " << c.cull;
        // The count shows that the box was really skipped and not merely hidden behind something.
        EXPECT_EQ(renderer->stats().visibleRenderers, c.drawn ? 1 : 0);
    }
}

TEST_F(RenderFrame, SphericalCullingMeasuresStraightDistance) {
    // 6 m to the side and 4 m ahead: 4 m deep in the view but 7.2 m away.
    GameObject* box =
        meshObject("Side", MeshBuilder::Box(Vector3(1, 1, 1)), material("unlit", Color(1, 0, 0)), Vector3(6, 0, 4));
    box->layer = 3;
    Camera* cam = camera(Vector3::zero(), Vector3(0, 0, 10), CameraClearFlags::SolidColor, Color::black());
    // The wide view keeps the box, some 56 degrees to the side, inside the frustum. The first
    // count of 1 proves it, so the later 0 can only come from the distance.
    cam->fieldOfView = 100;
    cam->layerCullDistances[3] = 5;
    cam->layerCullSpherical = false;
    frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, 1);
    cam->layerCullSpherical = true;
    frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, 0);
    EXPECT_EQ(renderer->stats().culledRenderers, 1);
}

TEST_F(RenderFrame, FrustumCullsWhatIsBehind) {
    auto mat = material("unlit", Color(1, 0, 0));
    auto mesh = MeshBuilder::Box();
    meshObject("Ahead", mesh, mat, Vector3(0, 0, 10));
    meshObject("Behind", mesh, mat, Vector3(0, 0, -10));
    meshObject("FarAway", mesh, mat, Vector3(0, 0, 5000));
    camera(Vector3::zero(), Vector3(0, 0, 10));
    frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, 1);
    // Two are dropped for different reasons: one lies behind the camera, the other, at 5000 m,
    // beyond its far plane.
    EXPECT_EQ(renderer->stats().culledRenderers, 2);
}

TEST_F(RenderFrame, RenderersComeAndGo) {
    auto mesh = MeshBuilder::Box();
    auto mat = material("unlit", Color(1, 0, 0));
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 20; ++i)
        boxes.push_back(meshObject("B", mesh, mat, Vector3(float(i % 5) - 2, float(i / 5) - 2, 12)));
    camera(Vector3::zero(), Vector3(0, 0, 10));
    frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, 20);
    int expect = 20;
    // This hides 0, 3, 6 and so on up to 18, seven boxes. Numbers 1, 4 and 5, changed below,
    // aren't multiples of 3, so none is subtracted twice: 20 - 7 - 3 = 10.
    for (int i = 0; i < 20; i += 3) {
        boxes[size_t(i)]->SetActive(false);
        --expect;
    }
    boxes[1]->GetComponent<MeshRenderer>()->SetEnabled(false);
    Destroy(boxes[4]);
    boxes[5]->GetComponent<MeshRenderer>()->visible = false;
    expect -= 3;
    frame();  // the destroyed one goes at the end of this frame
    frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, expect);
    // Box 5 has its visible flag off but its component enabled, so it is still registered: 11
    // listed, 10 drawn.
    EXPECT_EQ(renderer->rendererCount(), size_t(expect + 1));  // hidden but enabled stays listed
    // Box 4 is gone and its pointer must not be used again; steps of 3 from 0 never reach it.
    for (int i = 0; i < 20; i += 3) boxes[size_t(i)]->SetActive(true);
    boxes[1]->GetComponent<MeshRenderer>()->SetEnabled(true);
    frame();
    // Of the 20, the destroyed box 4 and the hidden box 5 are still missing.
    EXPECT_EQ(renderer->stats().visibleRenderers, 18);
}

TEST_F(RenderFrame, ViewportRectAndCameraDepthOrder) {
    meshObject("Box", MeshBuilder::Box(Vector3(2, 2, 2)), material("unlit", Color(1, 0, 0)), Vector3(0, 0, 5))->layer =
        9;
    Camera* back = camera(Vector3::zero(), Vector3(0, 0, 5), CameraClearFlags::SolidColor, Color(0, 0, 1));
    // This camera leaves out the box's layer, so what it adds to the picture is its blue clear
    // colour and nothing else.
    back->cullingMask = ~(1 << 9);
    // The clear has to keep to the viewport as well; one that ignored it would turn the left half
    // blue.
    back->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half only
    auto shot = frame();
    EXPECT_TRUE(near(shot->GetPixel32(10, height / 2), {0, 0, 0}));  // nothing drew here
    EXPECT_TRUE(near(shot->GetPixel32(width - 10, height / 2), {0, 0, 255}));

    back->rect = Rect(0, 0, 1, 1);
    // Clearing depth alone keeps the colours already there, so this camera adds the box on top of
    // the other one's picture.
    Camera* front = camera(Vector3::zero(), Vector3(0, 0, 5), CameraClearFlags::Depth);
    front->cullingMask = 1 << 9;
    // Cameras draw in rising order of depth, so this one comes after the other, which has the
    // default.
    front->depth = 1;
    shot = frame();
    EXPECT_TRUE(near(shot->GetPixel32(width / 2, height / 2), {255, 0, 0}));  // drawn over the blue
    front->depth = -1;  // now first: the blue clear of the other camera hides it
    shot = frame();
    EXPECT_TRUE(near(shot->GetPixel32(width / 2, height / 2), {0, 0, 255}));
}

TEST_F(RenderFrame, RenderTextureReadBackAndReuse) {
    meshObject("Box", MeshBuilder::Box(Vector3(2, 2, 2)), material("unlit", Color(1, 0, 0)));
    auto rtex = std::make_shared<RenderTexture>(64, 64);
    GameObject* top = GameObject::Create("MapCamera");
    top->transform()->SetPosition(Vector3(0, 10, 0));
    top->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    Camera* map = top->AddComponent<Camera>();
    map->orthographic = true;
    // The view is 10 m high on 64 pixels, 6.4 pixels per metre. The box reaches 1 m either way and
    // covers about 25.6 to 38.4, so pixel 32 is red and pixel 41 already background.
    map->orthographicSize = 5;
    map->clearFlags = CameraClearFlags::SolidColor;
    map->backgroundColor = Color::white();
    map->targetTexture = rtex;
    EXPECT_EQ(map->pixelWidth(), 64);
    frame();
    EXPECT_TRUE(rtex->IsCreated());

    // The size of 4 by 4 is deliberately wrong: ReadPixels must resize the texture to match its
    // source.
    Texture2D read(4, 4);
    ASSERT_TRUE(read.ReadPixels(*rtex));
    ASSERT_EQ(read.width(), 64);
    ASSERT_EQ(read.height(), 64);
    EXPECT_TRUE(near(read.GetPixel32(32, 32), {255, 0, 0}));
    EXPECT_TRUE(near(read.GetPixel32(32 + 9, 32), {255, 255, 255}));  // 2 m of 10 m: 12.8 px wide
    EXPECT_TRUE(near(read.GetPixel32(2, 2), {255, 255, 255}));

    // The same texture on a quad seen by the main camera.
    MeshBuilder b;
    b.AddQuad({-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0});
    auto screenMat = material("unlit", Color::white());
    screenMat->mainTexture = rtex;
    GameObject* screenQuad = meshObject("Screen", b.Build("screen"), screenMat, Vector3(100, 0, 0));
    screenQuad->layer = 5;
    // The map camera must not see the quad that shows its own target: reading a texture while
    // drawing into it is undefined in OpenGL.
    map->cullingMask = ~(1 << 5);
    Camera* cam = camera(Vector3(100, 0, -5), Vector3(100, 0, 0), CameraClearFlags::SolidColor, Color::black());
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {100, 0, 0}), {255, 0, 0}));
    // 1.5 m out of 2 is near the picture's corner, where the map shows its white background.
    EXPECT_TRUE(near(at(shot, cam, {101.5f, 1.5f, 0}), {255, 255, 255}));
}

TEST_F(RenderFrame, ScreenshotIsAnUprightPng) {
    Camera* cam = boxOnPlane("unlit");
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("sp-shot-" + std::to_string(::getpid()));
    std::string path = (dir / "sub" / "shot.png").string();
    std::filesystem::create_directories(dir / "sub");  // a screenshot makes no folder
    // The request is only noted here; the picture is taken and written during the next Tick, so
    // the result can't be checked before it.
    renderer->RequestScreenshot(path);
    rt->Tick(1.0f / 60.0f);
    EXPECT_TRUE(renderer->lastScreenshotOk());
    auto bytes = AtomicFile::Read(path);
    ASSERT_TRUE(bytes);
    Texture2D png(1, 1);
    ASSERT_TRUE(png.LoadImage(*bytes));
    EXPECT_EQ(png.width(), width);
    EXPECT_EQ(png.height(), height);
    Vector3 box = cam->WorldToScreenPoint({0, 1, -1});
    // PNG files store the top row first while textures count rows from the bottom, so the rows are
    // turned over on the way out and back in. The sky and ground pixels below would trade places
    // if one of the two were missed.
    EXPECT_TRUE(near(png.GetPixel32(int(box.x), int(box.y)), {255, 0, 0}));
    EXPECT_TRUE(near(png.GetPixel32(width / 2, height - 2), {0, 0, 255}));  // sky on top
    EXPECT_TRUE(near(png.GetPixel32(width / 2, 1), {0, 255, 0}));           // ground below
    std::filesystem::remove_all(dir);
}

TEST_F(RenderFrame, SharedMeshAndLookDrawInOneInstancedCall) {
    auto mesh = MeshBuilder::Box();
    auto mat = material("lit", Color::white());
    RenderSettings::SetAmbientLight(Color::white());
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 50; ++i) {
        // Ten columns and five rows, 1.5 m apart: box 0 is at x = -7, box 1 at -5.5 and box 9 at
        // 6.5, all in the bottom row at y = -3. Those are the three sampled below.
        GameObject* g = meshObject("Crate", mesh, mat, Vector3(float(i % 10) * 1.5f - 7, float(i / 10) * 1.5f - 3, 10));
        boxes.push_back(g->GetComponent<MeshRenderer>());
    }
    // Their own colours (material copies) still batch: colour travels per instance.
    boxes[0]->material()->color = Color(1, 0, 0);
    boxes[9]->material()->color = Color(0, 1, 0);
    Camera* cam = camera(Vector3::zero(), Vector3(0, 0, 10), CameraClearFlags::SolidColor, Color::black());
    // At a depth of 10 m a 90 degree view reaches 10 m up and down, so the whole grid is visible
    // and the count of 50 holds.
    cam->fieldOfView = 90;
    auto shot = frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, 50);
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_TRUE(near(at(shot, cam, {-7, -3, 9.5f}), {255, 0, 0}));
    EXPECT_TRUE(near(at(shot, cam, {6.5f, -3, 9.5f}), {0, 255, 0}));
    EXPECT_TRUE(near(at(shot, cam, {-5.5f, -3, 9.5f}), {255, 255, 255}));

    // Another shader is another draw.
    boxes[5]->material()->SetShader("unlit");
    frame();
    // 49 boxes stay in the instanced call; the one with the other shader needs its own.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(RenderFrame, ParticlesShowAndCountAsADraw) {
    GameObject* fire = GameObject::Create("Fire");
    fire->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
    fire->AddComponent<ParticleSystem>(ParticlePreset::Fire);
    camera(Vector3(0, 0.5f, -4), Vector3(0, 0.5f, 0), CameraClearFlags::SolidColor, Color::black());
    // Half a second of frames gives the fire time to emit; a new system would have too little to
    // show in its first frame.
    for (int i = 0; i < 30; ++i) rt->Tick(1.0f / 60.0f);
    auto shot = frame();
    int lit = 0;
    for (auto p : shot->GetPixels32())
        if (p.r > 40) ++lit;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(renderer->stats().particleSystems, 1);
    // There are no meshes and the background is a plain clear, so this single draw is the whole
    // particle system, however many particles it has.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(RenderFrame, MeshChangesAndBadMeshesAreSafe) {
    // The colour is in the vertices and the material is white, so the pixel shows exactly what the
    // mesh holds.
    auto mesh = MeshBuilder::Box(Vector3(2, 2, 2), Color32(255, 0, 0));
    meshObject("Box", mesh, material("unlit", Color::white()));
    Camera* cam = camera(Vector3(0, 0, -5), Vector3::zero(), CameraClearFlags::SolidColor, Color::black());
    auto shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -1}), {255, 0, 0}));
    // The mesh is on the GPU since the first frame; changing its colours must make the renderer
    // upload it again.
    mesh->SetColors(Color32(0, 255, 0));
    shot = frame();
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -1}), {0, 255, 0}));

    // An index past the vertices: logged, skipped, nothing else breaks.
    auto bad = std::make_shared<Mesh>("bad");
    bad->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Index 7 points past the three vertices and would make the GPU read outside the buffer, so
    // the mesh has to be turned down before upload.
    bad->SetTriangles({0, 1, 7});
    meshObject("Bad", bad, material("unlit", Color::white()), Vector3(1.5f, 1.5f, -1.5f));
    LogCapture cap;
    shot = frame();
    frame();
    // Two frames but one message: a bad mesh is reported once and doesn't fill the log frame after
    // frame.
    EXPECT_EQ(cap.count("mesh 'bad' not drawn"), 1);
    EXPECT_TRUE(near(at(shot, cam, {0, 0, -1}), {0, 255, 0}));
}

TEST(RenderLifetime, ResourcesOutliveTheRenderer) {
    // Both are held outside the block, so they live on when the runtime in it is destroyed
    // together with its renderer.
    std::shared_ptr<Mesh> mesh = MeshBuilder::Box();
    auto tex = std::make_shared<Texture2D>(8, 8);
    {
        Runtime rt(quietOptions());
        RendererOptions ro;
        ro.width = 64;
        ro.height = 64;
        std::string err;
        ASSERT_NE(Renderer::Create(rt, ro, &err), nullptr) << err;
        auto mat = material("unlit", Color::white());
        mat->mainTexture = tex;
        meshObject("Box", mesh, mat, Vector3(0, 0, 5));
        camera(Vector3::zero(), Vector3(0, 0, 5));
        // One frame is needed so that the mesh and the texture get their GPU copies; without it
        // there would be nothing to outlive.
        rt.Tick(0.02f);
    }
    // The GL context is gone; dropping the last references must not touch it.
    mesh.reset();
    tex.reset();
    // A second renderer in the same process works as the first did.
    Runtime rt(quietOptions());
    RendererOptions ro;
    ro.width = 32;
    ro.height = 32;
    ASSERT_NE(Renderer::Create(rt, ro), nullptr);
}

TEST(RenderNone, NoRenderModeSkipsDrawingButKeepsState) {
    Runtime rt(quietOptions());
    // No renderer was created for this runtime, so GetOrCreate supplies one that doesn't draw.
    // Code that asks for the renderer gets an object in either mode.
    Renderer& r = Renderer::GetOrCreate(rt);
    EXPECT_FALSE(r.drawing());
    meshObject("Box", MeshBuilder::Box(), material("lit", Color::white()), Vector3(0, 0, 5));
    camera(Vector3::zero(), Vector3(0, 0, 5));
    RenderSettings::SetFog(true);
    rt.RunFrames(3);
    EXPECT_EQ(r.stats().drawCalls, 0);
    EXPECT_EQ(r.stats().cameras, 0);
    EXPECT_EQ(r.CaptureScreen(), nullptr);
    EXPECT_TRUE(RenderSettings::fog());
    // Components register as usual, so the bookkeeping is the same with and without drawing.
    EXPECT_EQ(r.rendererCount(), 1u);

    LogCapture cap;
    // The request is answered in the next Tick with a log line and a failed result, not dropped
    // without a word.
    r.RequestScreenshot("/nonexistent/never.png");
    rt.Tick(0.02f);
    EXPECT_FALSE(r.lastScreenshotOk());
    EXPECT_TRUE(cap.contains("nothing is drawn"));
    RenderTexture rtex(8, 8);
    Texture2D t(2, 2);
    EXPECT_FALSE(t.ReadPixels(rtex));
    // A failed read leaves the destination at the size it had.
    EXPECT_EQ(t.width(), 2);
}

}  // namespace
