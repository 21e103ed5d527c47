#include "ui/ScreenNote.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Widgets.h"

namespace crank {

void ScreenNote::Show(const std::string& message) {
  if (!text) return;
  text->text = message;
  text->gameObject().SetActive(true);
  StartCoroutine(HideLater(++shown_));
}

bool ScreenNote::showing() const { return text && text->gameObject().activeInHierarchy(); }

Routine ScreenNote::HideLater(int shown) {
  co_await WaitForSeconds{seconds};
  // A later note has the screen now and its own wait.
  if (shown == shown_ && text) text->gameObject().SetActive(false);
}

}  // namespace crank
