#pragma once

#include "navigation/contexts/panel_context.h"
#include "ui/time/timer_controller.h"

namespace tresk {
class Image;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// Writes the time that a timer has left into a label.
class TimerTextUpdater : public Component {
 public:
  Handle<TimerController> timerController;
  Handle<Text> text;
  /// A text around "{0}", or its key. The human-readable form goes without.
  std::string format;
  bool useTimerTextDays = false;
  bool humanReadable = false;

  void OnEnable() override;
  void OnDisable() override { subscription_.Cancel(); }

 private:
  void Refresh();

  Subscription subscription_;
};

using TimerTextMeshProUpdater = TimerTextUpdater;

/// The same in a translated sentence, rewritten every frame.
class SetTextTimer : public Component {
 public:
  std::string localizedKey;
  std::string fallbacktext;
  Handle<Text> text;
  Handle<TimerController> timer;

  void Update() override;
};

/// Shows the seconds left as a slider's value.
class TimerSlider : public Component {
 public:
  Handle<TimerController> timer;
  Handle<Slider> slider;

  void InitSlider(float maxValue);

  void OnEnable() override;
  void OnDisable() override { subscription_.Cancel(); }

 private:
  void Refresh();

  Subscription subscription_;
};

/// Fills an image by the share of a period that is left, or that has gone.
class ImageFillAmountTimer : public Component {
 public:
  Handle<TimerController> timer;
  Handle<Image> image;
  bool incrementalFilling = false;
  /// In seconds.
  std::int64_t start = 0;
  std::int64_t end = 0;

  void Init(DateTime from, DateTime to);

  void OnEnable() override;
  void OnDisable() override { subscription_.Cancel(); }

 private:
  void Refresh(const SecondsChanged& change);

  Subscription subscription_;
};

/// Starts a timer from a date, or from a panel context that holds one. Others are ignored.
class TimerFiller : public Component {
 public:
  Handle<TimerController> timer;
  bool acceptExpired = false;
  DateTime dateValue;

  void Fill(DateTime date);
  void FillDateTime(Ref<navigation::IPanelContext> context);
  void FillString(Ref<navigation::IPanelContext> context);
};

/// Raises an event once, some seconds after it starts, even if it has been hidden since.
class TimerEvent : public Component {
 public:
  float secondsDelay = 0;
  Event<> actionToDo;
  bool timerStarted = false;

  void Start() override;
};

/// The base of the labels that mirror a share as a percentage.
class PercentLabel : public Component {
 public:
  /// Taken from its own object.
  Handle<Text> t;

  void Awake() override;

 protected:
  void Show(float share);
};

class ImageFillPercentValue : public PercentLabel {
 public:
  Handle<Image> reference;

  void Update() override;
};

/// For a bar that grows by its right anchor.
class BarPercentValue : public PercentLabel {
 public:
  Node reference;

  void Update() override;
};

}  // namespace tresk::ui
