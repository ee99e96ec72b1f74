// The small containers in which the editor's pages show most numeric settings: a numeric field
// with a caption, step arrows, a panel and, in the variants, a check box that switches the
// setting off, an option switch or a level meter. They build their children themselves, are the
// listeners of those children, and report to their own listener the child that changed (the
// field carries the container's tag), so the editor dispatches every change by control tag.
//
// Children are built when the container is attached and built again after every change of its
// size; owners reach the field through the container each time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_control_arrow.h"
#include "ui/toolkit/vl_mouserouter.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_view.h"

// The common base: caption button, numeric field, two arrows and a panel. It builds no children
// itself.
class VLCombinationTextEdit : public VLContainer, public VSTGUI::IControlListener {
 public:
  static constexpr size_t kCaptionSize = 128;  // at most 127 characters
  // The number box of the field, in base units.
  static constexpr float kFieldBoxWidth = 30.f;

  // The listener receives the reports; the caption is also the field's.
  VLCombinationTextEdit(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                        float min, float max, int32_t precision, const char* caption,
                        float baseUnit, float fontSize, VLTipMan* tipManager);
  // The copy keeps the settings and builds its own children when attached.
  VLCombinationTextEdit(const VLCombinationTextEdit& other);

  VSTGUI::CView* newCopy() const override { return new VLCombinationTextEdit(*this); }
  // An arrow steps the field (which then reports itself); the caption button dims the container
  // while it is off and is reported; the field is reported.
  void valueChanged(VSTGUI::CControl* control) override;
  // The field, the panel and the caption button follow; the arrows only while arrowsShown.
  void setShown(bool shown) override;
  // The field, the arrows and the caption button follow.
  void setDimmed(bool dimmed) override;
  void childrenRemoved() override;

  // Each does nothing when the value is unchanged.
  void setColour(const VSTGUI::CColor& colour);
  // The field's display maximum; its text is rebuilt at once.
  void setDisplayMax(float max);
  // The field's display minimum; the text stays until refreshValue or the next value change.
  void setDisplayMin(float min);
  // The caption (at most 127 characters), kept for every later build; the caption button shows
  // it at once.
  void setCaption(const char* text);
  // The numeric field's font size in base units, taken by the next build of the children.
  void setEditFontSize(float size) { fontSize = size; }
  float getEditFontSize() const { return fontSize; }
  // The field's value is set again, which rebuilds its text.
  void refreshValue();
  void setNoteNames(bool on);
  // The field's activity flash, while the field is shown.
  void showActivity(float value, char tag);

  VLBasicNumbericTextEdit* getField() const { return field; }
  VLRoundPanel* getPanel() const { return panel; }
  VLTextButton* getCaptionButton() const { return captionButton; }
  VLControlArrow* getLeftArrow() const { return leftArrow; }
  VLControlArrow* getRightArrow() const { return rightArrow; }
  VLMouseEventRouter* getRouter() const { return router; }
  const VSTGUI::CColor& getColour() const { return colour; }
  const char* getCaption() const { return caption; }
  int32_t getTag() const { return tag; }

  // Handed to the panel.
  float panelFactor = 1.f;
  float captionFontSize;
  // The caption button takes mouse clicks (the check-box variants).
  bool captionClickable = false;
  bool arrowsShown = true;

 protected:
  // The listener of the container.
  VSTGUI::IControlListener* owner() const { return getChildListener(); }
  // Children with the settings every variant shares.
  VLRoundPanel* makePanel(const VSTGUI::CRect& rect, const VSTGUI::CColor& body);
  VLBasicNumbericTextEdit* makeField(const VSTGUI::CRect& rect);
  VLControlArrow* makeArrow(const VSTGUI::CRect& rect, int32_t direction);
  // The end of every variant's child building: links the arrows and the router to the field and
  // gives the new children the container's dimmed and hidden states.
  void finishChildren();
  // The routing of valueChanged, without the check box's part.
  void routeChild(VSTGUI::CControl* control);

  VLBasicNumbericTextEdit* field = nullptr;
  VLRoundPanel* panel = nullptr;
  VLTextButton* captionButton = nullptr;
  VLControlArrow* leftArrow = nullptr;
  VLControlArrow* rightArrow = nullptr;
  VLMouseEventRouter* router = nullptr;
  VSTGUI::CColor colour;
  char caption[kCaptionSize] = {};
  float min;
  float max;
  int32_t precision;
  int32_t tag;
  float fontSize;
  bool noteNames = false;
  // setColour was called: a variant with a panel colour of its own takes this one instead.
  bool colourSet = false;
};
