// Levels that widgets paint with, driven by per-view timers, and a fixed set of cached drawing
// objects, one per quantised value step. A timer tick only changes a level and marks the owner
// dirty; the owner's notify forwards its timer's messages to these objects.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"

class VLExt;

// True when the message is the timer's "timer fired" from that timer.
bool isTimerTick(VSTGUI::CBaseObject* sender, const VSTGUI::CVSTGUITimer* timer,
                 VSTGUI::IdStringPtr message);
// Stops the timer, drops this holder's reference and clears the pointer.
void releaseTimer(VSTGUI::CVSTGUITimer*& timer);

// A flash that rises, holds and falls (buttons, LEDs).
class VLFlashTimer {
 public:
  explicit VLFlashTimer(VSTGUI::CView* owner) : flashOwner(owner) {}
  VLFlashTimer(const VLFlashTimer&) = delete;
  VLFlashTimer& operator=(const VLFlashTimer&) = delete;
  virtual ~VLFlashTimer();

  // Creates the timer on first use and starts it.
  void start();
  // Level 0.001, rising.
  void trigger();
  // Handles its own timer's ticks; the result is always handled.
  virtual VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message);
  VSTGUI::CVSTGUITimer* getFlashTimer() const { return flashTimer; }
  bool isFlashTimer(VSTGUI::CBaseObject* sender) const { return sender && sender == flashTimer; }

  float steps = 7.f;
  VSTGUI::CView* flashOwner;
  VSTGUI::CVSTGUITimer* flashTimer = nullptr;  // owned
  bool triggered = false;
  float level = 0.f;
  float fallStep = 0.1f;  // in stepped mode also the rise exponent
  float riseStep = 0.1f;
  float holdTime = 15.f;  // ms
  float holdElapsed = 0.f;
  int32_t direction = 1;
  int32_t stepIndex = 0;
  int32_t linearMode = 0;  // 0 stepped
  int32_t period = 10;     // ms
  bool quiet = false;
  bool finished = false;

 private:
  void finish();
};

// A level that decays in steps (meters, indicators) or pulses (help pop-ups).
class VLMeterTimer {
 public:
  enum Mode { kDecay = 0, kPulse = 1 };
  explicit VLMeterTimer(VLExt* owner) : meterOwner(owner) {}
  VLMeterTimer(const VLMeterTimer&) = delete;
  VLMeterTimer& operator=(const VLMeterTimer&) = delete;
  virtual ~VLMeterTimer();

  void start();
  // Level 1; only while the owner is shown.
  void trigger(float value, char tag);
  virtual VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message);
  VSTGUI::CVSTGUITimer* getMeterTimer() const { return meterTimer; }
  bool isMeterTimer(VSTGUI::CBaseObject* sender) const { return sender && sender == meterTimer; }

  char tag = 0;
  VLExt* meterOwner;
  VSTGUI::CVSTGUITimer* meterTimer = nullptr;  // owned
  bool active = false;
  float value = 0.f;
  double level = 0.;
  double decay = 0.2;
  int32_t period = 20;        // ms
  int32_t decayPeriod = 120;  // ms
  int32_t holdTicks = 0;
  int32_t mode = kDecay;
  float pulseStep = 0.f;

 private:
  void setOwnerDirty();
};

// 128 slots of reference-counted drawing objects.
class StepImageCache {
 public:
  static constexpr int kSlots = 128;
  StepImageCache() = default;
  StepImageCache(const StepImageCache&) = delete;
  StepImageCache& operator=(const StepImageCache&) = delete;
  ~StepImageCache();

  // Takes a reference on the object and releases what the slot held; false (nothing changed)
  // for an index outside the slots.
  bool setSlot(int index, VSTGUI::CBaseObject* object);
  // Null for an empty slot or an index outside the slots.
  VSTGUI::CBaseObject* getSlot(int index) const;
  template <class T>
  T* get(int index) const {
    return dynamic_cast<T*>(getSlot(index));
  }
  // Unless frozen: empties every slot first, then releases what they held.
  void releaseAll();

  int32_t activeCount = 0;
  bool frozen = false;

 private:
  void releaseSlots();
  VSTGUI::CBaseObject* slots_[kSlots] = {};
};
