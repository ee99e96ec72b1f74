/*
 * Keeps a button's caption in step with one stored SysEx message and redraws only when the caption
 * differs.
 */
#include "ui/midi/zd_sysex_view.h"

#include <cstring>

using namespace VSTGUI;

ZD_SysEx_View::ZD_SysEx_View(const CRect& rect, IControlListener* listener, int32_t tag,
                             float baseUnit, float fontSize)
    : VLBeautyButton(rect, listener, tag, kEmptyCaption, baseUnit, fontSize) {
  setFontName("Courier New");
}

void ZD_SysEx_View::setMessage(const uint8_t* message, int messageCount) {
  if (messageCount == 0) {
    clearMessage();
    if (std::strcmp(getCaption(), kEmptyCaption) != 0) {
      setCaption(kEmptyCaption);
      setDirty(true);
    }
    return;
  }
  // A refused count leaves text as it was, so the old caption has to stay too.
  if (!toHexText(message, messageCount, false)) return;
  if (std::strcmp(getCaption(), text) != 0) {
    setCaption(text);
    setDirty(true);
  }
}
