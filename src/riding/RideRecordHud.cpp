/*
 * Polls the recorder on each update and turns its splits and finished ride into text and colours.
 * showSplit notices a new split by comparing the recorder's count with splitsSeen_, and a
 * timestamp decides how long its card stays up. fillCard waits for the recorder to finish and
 * fills the panel once. Both share the same rounding, formatting and colour helpers, and widgets
 * that are not set are skipped.
 */
#include "riding/RideRecordHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "riding/RideRecorder.h"

namespace crank {

namespace {
constexpr float kCardPadding = 14.0f;  // canvas units under the card's last line
constexpr Color kAhead{0.35f, 0.95f, 0.45f, 1.0f};
constexpr Color kBehind{1.0f, 0.38f, 0.32f, 1.0f};

// To the millisecond, as the records keep times.
double against(double split, double best) { return std::round((split - best) * 1000.0) / 1000.0; }

// Changes only a to z; other characters pass through as they are.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}
}  // namespace

// Negative input is clamped to 0. From a minute up, the seconds are padded to four characters:
// 125.3 gives 2 whole minutes and a remainder of 5.3, so "2:05.3".
std::string RideRecordHud::clockText(double seconds) {
  char buf[32];
  const double s = std::max(0.0, seconds);
  if (s < 60.0)
    std::snprintf(buf, sizeof buf, "%.1f s", s);
  else
    std::snprintf(buf, sizeof buf, "%d:%04.1f", static_cast<int>(s / 60.0), std::fmod(s, 60.0));
  return buf;
}

std::string RideRecordHud::deltaText(double delta) {
  // A tie counts as ahead: nothing was lost.
  char buf[32];
  // The sign comes from the delta itself and the digits from its absolute value, so a loss of 0.04
  // still reads "+0.0 s".
  std::snprintf(buf, sizeof buf, "%c%.1f s", delta <= 0.0 ? '-' : '+', std::fabs(delta));
  return buf;
}

Color RideRecordHud::deltaColor(double delta) { return delta <= 0.0 ? kAhead : kBehind; }

void RideRecordHud::showSplit() {
  const RideRecorder* r = recorder.get();
  if (!r) return;
  const std::vector<double>& splits = r->splits();
  if (splits.size() > splitsSeen_) {
    // Jumps to the full count: if several splits arrive in one frame, only the latest is shown,
    // and splitsSeen_ - 1 is its index.
    splitsSeen_ = splits.size();
    // Against the best ride only: the first ride of a level has nothing to beat yet.
    if (const auto best = r->bestSplit(splitsSeen_ - 1)) {
      // Rounded to the millisecond first, so a split 0.0003 s behind the best becomes 0 and takes
      // the colour of a tie.
      const double delta = against(splits.back(), *best);
      if (Text* t = splitText.get()) {
        t->text = deltaText(delta);
        t->color = deltaColor(delta);
      }
      splitShownAt_ = Time::time();
    }
  }
  // splitShownAt_ starts at -100, far more than kSplitSeconds before time 0, so the card is hidden
  // until a split has been compared.
  const bool show = Time::time() - splitShownAt_ < kSplitSeconds;
  if (GameObject* card = splitCard.get(); card && card->activeSelf() != show) card->SetActive(show);
}

void RideRecordHud::fillCard() {
  const RideRecorder* r = recorder.get();
  if (!r || !r->finished() || cardFilled_) return;
  cardFilled_ = true;
  const FinishedRide& ride = r->finishedRide();
  const LevelRecord& best = r->previousBest();
  if (Text* t = timeText.get()) t->text = "Time " + clockText(ride.time);
  if (Text* t = medalText.get()) {
    t->text = ride.medal == Medal::None ? "NO MEDAL" : upper(medalName(ride.medal));
    t->color = medalColor(ride.medal);
  }
  if (Text* t = bestText.get()) {
    if (!best.bestTime)
      t->text = "First finish!";
    else if (r->newBestTime())
      t->text = "New best! Was " + clockText(*best.bestTime);
    else
      t->text = "Best " + clockText(*best.bestTime);
  }
  // Replaces the time line written above, so the score leads where it decides the medal.
  if (r->medalsByScore())
    if (Text* t = timeText.get())
      t->text = "Score " + std::to_string(ride.score) + "  in " + clockText(ride.time);
  // More splits than lines: the first ones and the finish.
  const size_t n = ride.splits.size(), lines = splitLines.size();
  // The card ends under its last line.
  if (GameObject* card = rideCard.get())
    if (auto* box = card->GetComponent<RectTransform>(); box && lines > 0)
      if (const Text* first = splitLines.front().get())
        if (const auto* top = first->gameObject().GetComponent<RectTransform>()) {
          // Only rows in use add height: 4 splits on 6 lines give 4 * 31 + 14 = 138 units below
          // the first line's y.
          const float rows = static_cast<float>(std::min(n, lines));
          box->height = top->y - box->y + rows * kSplitLinePitch + kCardPadding;
        }
  for (size_t row = 0; row < lines; ++row) {
    Text* line = splitLines[row].get();
    if (!line) continue;
    line->gameObject().SetActive(row < n);
    if (row >= n) continue;
    // With 8 splits and 6 lines, rows 0 to 4 show splits 0 to 4 and the last row jumps to index 7,
    // the finish.
    const size_t i = n > lines && row + 1 == lines ? n - 1 : row;
    const bool last = i + 1 == n;
    std::string text = (last ? std::string("Finish ") : "Split " + std::to_string(i + 1) + "  ") +
                       clockText(ride.splits[i]);
    // White stays when the best ride has no split at this index; otherwise the delta's colour
    // replaces it.
    line->color = Color::white();
    if (const auto b = r->bestSplit(i)) {
      const double delta = against(ride.splits[i], *b);
      text += "  " + deltaText(delta);
      line->color = deltaColor(delta);
    }
    line->text = text;
  }
}

void RideRecordHud::Update() {
  showSplit();
  fillCard();
}

}  // namespace crank
