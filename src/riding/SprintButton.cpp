/*
 * Gives a limited speed boost on a button press. Start hooks the button's click to press(), and
 * Update runs the cooldown down and greys the button out until it ends. press() checks everything
 * again itself, since it can also be called directly.
 */
#include "riding/SprintButton.h"

#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"
#include "ui/CountDown.h"

namespace crank {

namespace {
constexpr float kKmhPerUnit = 3.6f;
}  // namespace

void SprintButton::Start() {
  // The listener holds a bare pointer to this component, so it checks the object reference before
  // using it.
  if (auto* button = gameObject().GetComponent<Button>())
    button->onClick.AddListener([self = this, obj = ObjectRef(gameObject())] {
      if (obj.get()) self->press();
    });
}

void SprintButton::Update() {
  if (recover_ > 0.0f) recover_ -= Time::deltaTime();
  if (auto* button = gameObject().GetComponent<Button>()) button->interactable = ready();
}

bool SprintButton::press() {
  if (!ready()) return false;
  auto* manager = runtime().FindObjectOfType<GamePlayManager>();
  GameObject* bike = manager ? manager->PlayerBike() : nullptr;
  Rigidbody* body = manager ? manager->playerBody() : nullptr;
  const auto* model = bike ? bike->GetComponent<BicycleModel>() : nullptr;
  if (!body || !model) return false;
  // Nothing moves the bike before the countdown's GO.
  if (const auto* countdown = manager->gameObject().GetComponent<CountDown>(); countdown && !countdown->finished())
    return false;
  // The model's topSpeed is in km/h and the body's velocity in units per second: 45 becomes 12.5.
  const float top = model->topSpeed / kKmhPerUnit;
  if (glm::length(body->velocity()) >= top) return false;  // already as fast as the legs go
  manager->NitroPower();
  const Vec3 v = body->velocity();
  const float speed = glm::length(v);
  // Scaling the whole vector keeps its direction: a boost to 16 with a top of 12.5 is multiplied
  // by 0.78125.
  if (speed > top) body->setVelocity(v * (top / speed));
  // Reached only after a boost, so a refused press costs no cooldown.
  recover_ = kCooldownSeconds;
  return true;
}

}  // namespace crank
