#pragma once
// The ride's one message line: gate and checkpoint notes, landed tricks, riding tips and stunt
// hints, one message at a time, so that no two are ever drawn over each other. A message that
// comes while another is on show waits its turn; the one on show then keeps the line only for
// its shorter minimum. A newer message of the same kind takes the place of one still waiting
// (and a trick that of a trick on show: only the latest landing is worth reading). The line
// runs on game time, so a pause holds it.

#include <deque>
#include <string>

#include "platform/engine/Component.h"

namespace crank {

class GameObject;
class Text;

class ScreenNote : public Component {
 public:
  enum class Kind { Note, Trick, Tip };

  Text* text = nullptr;    // the message; its object is shown and hidden
  Text* detail = nullptr;  // an optional smaller second line under it (the combo in hand)
  GameObject* backdrop = nullptr;  // optional: shown with the message
  float seconds = 1.6f;    // how long a note stays when nothing waits behind it
  float minimumSeconds = 0.8f;  // how long any message stays at least
  float tipMinimumSeconds = 2.5f;  // a tip is read, not glanced at

  // "Gate 1 of 3", "Checkpoint". Returns a ticket for done() and dismiss().
  int Show(const std::string& message);
  int post(Kind kind, const std::string& message, const std::string& detailLine = "", float showSeconds = 0.0f);
  // Takes a message off the line, on show or waiting.
  void dismiss(int ticket);
  // New words for a message on show or waiting (a count that runs); false once it has gone.
  bool update(int ticket, const std::string& message);
  // The message has been on the line and gone, or was dismissed.
  bool done(int ticket) const;
  bool showing() const;
  const std::string& current() const { return onShow_.message; }
  size_t waiting() const { return queue_.size(); }

  void Update() override;

 private:
  struct Message {
    int ticket = 0;
    Kind kind = Kind::Note;
    std::string message, detail;
    float seconds = 0.0f;
  };
  void display(const Message& m);
  void clear();

  std::deque<Message> queue_;
  Message onShow_;
  bool on_ = false;
  float shownFor_ = 0.0f;
  int nextTicket_ = 0;
};

}  // namespace crank
