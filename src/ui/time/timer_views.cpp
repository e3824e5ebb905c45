/*
 * Connects labels, sliders and images to a `TimerController`. Several views refresh on its
 * `OnSecondChanged` and hold the subscription only while enabled; others poll every frame. The
 * fillers work the other way, giving the timer a date and starting it.
 */
#include "ui/time/timer_views.h"

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

void TimerTextUpdater::OnEnable() {
  subscription_ = timerController->OnSecondChanged.Subscribe(this, &TimerTextUpdater::Refresh);
  // A timer that isn't running leaves the label's text as it was; the first text then comes with
  // the first change of second.
  if (timerController->IsExecuting) Refresh();
}

void TimerTextUpdater::Refresh() {
  if (humanReadable) return text->SetText(timerController->TimerTextHumanReadable());
  const std::string time =
      useTimerTextDays ? timerController->TimerTextDays() : timerController->TimerText();
  // `format` serves as both key and fallback, so a literal such as "Ends in {0}" works when no
  // text has that key.
  text->SetText(format.empty() ? time : Format(Localization::TextOr(format, format), time));
}

void SetTextTimer::Update() {
  text->SetText(Format(Localization::TextOr(localizedKey, fallbacktext), timer->TimerText()));
}

void TimerSlider::InitSlider(float maxValue) {
  // The slider's value is the seconds left, so `maxValue` must be in seconds too: 3600 for a
  // countdown of one hour.
  slider->wholeNumbers = true;
  slider->SetRange(0, maxValue);
}

void TimerSlider::OnEnable() {
  subscription_ = timer->OnSecondChanged.Subscribe(this, &TimerSlider::Refresh);
  Refresh();
}

void TimerSlider::Refresh() { slider->SetValue(static_cast<float>(timer->SecondsLeft())); }

void ImageFillAmountTimer::Init(DateTime from, DateTime to) {
  start = 0;
  // Only the length of the period is kept: 09:00 to 10:00 gives 0 to 3600, whatever the day.
  end = (to - from).Ticks() / TimeSpan::kTicksPerSecond;
}

void ImageFillAmountTimer::OnEnable() {
  subscription_ = timer->OnSecondChanged.Subscribe(this, &ImageFillAmountTimer::Refresh);
}

void ImageFillAmountTimer::Refresh(const SecondsChanged& change) {
  // With an `end` of 3600 and 900 seconds left, the image is filled to 0.25, or to 0.75 when
  // filling incrementally.
  const std::int64_t value = incrementalFilling ? end - change.NewValue : change.NewValue;
  image->SetFillAmount(
      InverseLerp(static_cast<float>(start), static_cast<float>(end), static_cast<float>(value)));
}

void TimerFiller::Fill(DateTime date) {
  // The empty provider leaves in place any clock the timer was given before.
  timer->Initialize(date.ToUniversalTime(), {}, acceptExpired);
  timer->StartTimer();
}

void TimerFiller::FillDateTime(Ref<navigation::IPanelContext> context) {
  if (const auto date = context.As<navigation::DateTimePanelContext>()) Fill(date->Data);
}

void TimerFiller::FillString(Ref<navigation::IPanelContext> context) {
  const auto text = context.As<navigation::StringPanelContext>();
  if (!text) return;
  // A text that cannot be read still starts the timer, with the default date; only a context
  // without a string leaves the timer alone.
  dateValue = DateTime::TryParse(text->Data, DateStyle::None, Culture::Current()).ValueOrDefault();
  Fill(dateValue);
}

void TimerEvent::Start() {
  // The flag is set before the wait begins, so a second call cannot raise the event twice. Setting
  // `timerStarted` beforehand keeps it from starting at all.
  if (std::exchange(timerStarted, true)) return;
  ServiceLocator::PromiseTimer()
      ->WaitFor(secondsDelay)
      .Then(this, [this] { actionToDo.Raise(); })
      .Forget();
}

void PercentLabel::Awake() { t = GetNode().Get<Text>(); }

// Shares outside 0 to 1 are clamped, so 1.3 shows "100%" and 0.25 shows "25%".
void PercentLabel::Show(float share) { t->SetText(Format("{0:0}%", Clamp01(share) * 100)); }

void ImageFillPercentValue::Update() {
  if (reference) Show(reference->FillAmount());
}

void BarPercentValue::Update() {
  // The anchor's x is a fraction of the parent's width, so it can be read directly as the share.
  if (reference) Show(reference.AnchorMax().x);
}

}  // namespace tresk::ui
