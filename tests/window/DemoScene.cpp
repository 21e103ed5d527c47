/*
 * Builds a fixed scene with a bit of everything the window draws: sky, ground, a ramp, rows of
 * solid shapes, a card with widgets, and touch controls. The caller chooses the number of shapes
 * and gets back the play button, a click counter and the touch controls through the DemoScene it
 * passes in. Nothing is random, so the same count gives the same scene each time.
 */
#include "DemoScene.h"

#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Widgets.h"

namespace crank::test {

// The count includes the ground and the ramp. With 2 or fewer, no further shapes are added. The
// button keeps a reference to out, so out must live as long as the button can be clicked.
void buildDemoScene(Runtime& rt, DemoScene& out, int shapes) {
  rt.CreateObject("Sky").AddComponent<Skybox>().material = "Day";
  auto& cam = rt.CreateObject("Main Camera");
  cam.transform().setPosition({0, 6, -14});
  cam.transform().setEulerAngles({18, 0, 0});
  cam.AddComponent<Camera>().fieldOfView = 60;

  auto& ground = rt.CreateObject("Ground").AddComponent<MeshRenderer>();
  ground.shape = MeshShape::Box;
  ground.size = {400, 1, 400};
  // Half the thickness down, so the top of the ground lies at y = 0.
  ground.offset = {0, -0.5f, 0};
  ground.color = {0.36f, 0.62f, 0.32f, 1};

  auto& ramp = rt.CreateObject("Ramp");
  ramp.transform().setPosition({0, 1, 6});
  auto& rampMesh = ramp.AddComponent<MeshRenderer>();
  rampMesh.shape = MeshShape::Wedge;
  rampMesh.size = {4, 2, 6};
  rampMesh.color = {0.95f, 0.55f, 0.15f, 1};

  const MeshShape kinds[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule};
  const Color colours[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.95f, 0.85f, 0.2f, 1}, {0.6f, 0.3f, 0.8f, 1}};
  for (int i = 0; i < shapes - 2; ++i) {
    auto& o = rt.CreateObject("Shape" + std::to_string(i));
    // Ten shapes to a row: number 13 is column 3 of row 1, at x = -4.5 and z = 18.
    const int col = i % 10, row = i / 10;
    o.transform().setPosition({-13.5f + 3.0f * static_cast<float>(col), 0.75f, 14.0f + 4.0f * static_cast<float>(row)});
    o.transform().setEulerAngles({0, 20.0f * static_cast<float>(i), 0});
    auto& m = o.AddComponent<MeshRenderer>();
    m.shape = kinds[i % 4];
    m.size = m.shape == MeshShape::Capsule ? Vec3{0.8f, 1.5f, 0.8f} : Vec3{1.5f};
    // The kind changes with each shape and the colour after every fourth, so a pairing repeats
    // only after 16 shapes.
    m.color = colours[(i / 4) % 4];
  }

  auto& card = rt.CreateObject("Card");
  card.AddComponent<RectTransform>().set(440, 40, 400, 300);
  card.AddComponent<Image>().color = {0.1f, 0.14f, 0.26f, 0.92f};
  auto& title = rt.CreateObject("Title", &card.transform());
  title.AddComponent<RectTransform>().set(440, 60, 400, 70);
  auto& t = title.AddComponent<Text>();
  t.text = "CRANKSET";
  t.fontSize = 52;
  t.color = {1.0f, 0.8f, 0.2f, 1};
  auto& play = rt.CreateObject("PlayButton", &card.transform());
  play.AddComponent<RectTransform>().set(520, 150, 240, 80);
  play.AddComponent<Image>().color = {0.15f, 0.75f, 0.35f, 1};
  out.play = &play.AddComponent<Button>();
  out.play->onClick.AddListener([&out] { ++out.clicks; });
  auto& label = rt.CreateObject("PlayLabel", &play.transform());
  // The label has no rectangle of its own and takes that of the button.
  label.AddComponent<Text>().text = "PLAY";
  label.GetComponent<Text>()->fontSize = 36;
  auto& slider = rt.CreateObject("Volume", &card.transform());
  slider.AddComponent<RectTransform>().set(480, 270, 320, 40);
  // Sets the starting value without calling listeners.
  slider.AddComponent<Slider>().SetValueWithoutNotify(0.7f);

  TouchLayoutOptions o;
  // Unlocked from the start, since this scene has no countdown to release the controls.
  o.lockedAtStart = false;
  out.touch = TouchControlsLayout::build(rt, nullptr, o);
}

}  // namespace crank::test
